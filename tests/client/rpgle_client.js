// A real protocol client drives the RPG language server: it opens an RPG document, waits for its
// (still empty) diagnostics, asks for the specification layouts of the column rulers and for
// completion, then asks about the names of a free-form program: hover, definition, rename and
// the outline. Last, as an editor would, it answers the server's requests for copy members
// (orvex/fetchInclude) and for the members of a source file (orvex/listMembers) while it works on
// a program that copies a member with a fault in it: the summary on the /COPY line, hover and
// definition there, the outline, folding, member completion and the names in scope.
//   node rpgle_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const { RequestType, RequestType0 } = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol/node');
const { startSession, runClient } = require('./lsp_session');

const uri = 'file:///home/me/client.rpgle';
const text = [
  '     D count           S             10I 0',
  '     C                   EVAL      count = count + 1',
  '',
].join('\n');
const specForms = new RequestType0('orvex/specForms');

async function main(program) {
  const { connection, init, diagnostics, finish } = await startSession(program, 'rpgle');
  assert.deepEqual(init.capabilities.completionProvider, { triggerCharacters: ['%', ','] });
  assert.equal(init.capabilities.textDocumentSync, protocol.TextDocumentSyncKind.Full);

  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId: 'rpgle', version: 4, text } });
  assert.deepEqual(await diagnostics, { uri, version: 4, diagnostics: [] });

  // The rulers: twelve forms; the calculation's factor 2 and its extended form.
  const forms = await connection.sendRequest(specForms);
  assert.deepEqual(forms.map((f) => f.id), ['H', 'F', 'D', 'I', 'IX', 'IR', 'IF', 'C', 'CX', 'O', 'OF', 'P']);
  const field = (id, name) => forms.find((f) => f.id === id).fields.find((x) => x.name === name);
  assert.deepEqual(field('C', 'factor2'), { name: 'factor2', from: 36, to: 49, ruler: 'Factor2' });
  assert.deepEqual(field('CX', 'factor2'), { name: 'factor2', from: 36, to: 80, ruler: 'Extended-factor2' });

  const items = await connection.sendRequest(protocol.CompletionRequest.type,
    { textDocument: { uri }, position: { line: 1, character: 30 } });
  assert.equal(items.length, 217);
  assert.deepEqual(items[0], { label: 'ACQ', kind: protocol.CompletionItemKind.Keyword, detail: 'keyword' });
  assert.deepEqual(items[122], { label: '%ABS', kind: protocol.CompletionItemKind.Function, detail: 'built-in function' });
  assert.deepEqual(items[215], { label: '*END', kind: protocol.CompletionItemKind.Constant, detail: 'special register' });
  // The document's own name, with its fixed-form details.
  assert.deepEqual(items[216], { label: 'count', kind: protocol.CompletionItemKind.Variable, detail: 'S 10I0', sortText: '0COUNT' });

  // The names of a free-form program.
  const namesUri = 'file:///home/me/names.rpgle';
  const names = [
    '**FREE',
    'dcl-ds cust qualified;',
    '  name char(10);',
    'end-ds;',
    'dcl-proc show;',
    '  dcl-s count int(10);',
    '  cust.name = \'x\';',
    '  count += 1;',
    'end-proc;',
    'dcl-pr send;',
    '  to char(10) const;',
    'end-pr;',
    '',
  ].join('\n');
  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri: namesUri, languageId: 'rpgle', version: 1, text: names } });
  const at = (line, character) => ({ textDocument: { uri: namesUri }, position: { line, character } });
  const range = (line, character, length) =>
    ({ start: { line, character }, end: { line, character: character + length } });

  const hover = await connection.sendRequest(protocol.HoverRequest.type, at(7, 3));
  assert.deepEqual(hover, {
    contents: { kind: 'markdown', value: '```orvex-rpgle\nS INT\n```\n\n**count** · variable in SHOW' },
    range: range(7, 2, 5),
  });
  const definition = await connection.sendRequest(protocol.DefinitionRequest.type, at(6, 8));
  assert.deepEqual(definition, { uri: namesUri, range: range(2, 2, 4) });
  const edit = await connection.sendRequest(protocol.RenameRequest.type, { ...at(7, 3), newName: 'total' });
  assert.deepEqual(edit, { changes: { [namesUri]: [
    { range: range(5, 8, 5), newText: 'total' },
    { range: range(7, 2, 5), newText: 'total' },
  ] } });
  const outline = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri: namesUri } });
  // Subfields under their structure, parameters under their prototype, a procedure's names under
  // it; the procedure's range runs from DCL-PROC to END-PROC.
  const shape = (list) => list.map((s) => (s.children ? [s.name, shape(s.children)] : s.name));
  assert.deepEqual(shape(outline), [['cust', ['name']], ['show', ['count']], ['send', ['to']]]);
  assert.deepEqual(outline[1].range, { start: { line: 4, character: 0 }, end: { line: 8, character: 9 } });
  assert.deepEqual(outline[1].selectionRange, range(4, 9, 4));

  await copyingProgram(connection);
  await finish();
}

// The editor's side of the copy members: one member with a fault, and the members of QCPYSRC.
const faultyUri = 'orvexmbr://dev/APPLIB/QCPYSRC/FAULTY.rpgleinc';
const faulty = ['**FREE', '/endif', 'dcl-s value int(10);', ''].join('\n');
const members = [{ member: 'FAULTY', type: 'RPGLE', text: 'Shared names' }, ['FIXED'], { member: 'other' }];

async function copyingProgram(connection) {
  const copyUri = 'orvexmbr://dev/APPLIB/QRPGLESRC/COPYING.rpgle';
  const fetched = [];
  connection.onRequest(new RequestType('orvex/fetchInclude'), (params) => {
    fetched.push(params.member);
    if (params.file !== 'QCPYSRC' || params.member !== 'FAULTY') return null;
    return { uri: faultyUri, at: { kind: 'member', library: 'APPLIB', file: 'QCPYSRC', member: 'FAULTY' }, text: faulty };
  });
  const listed = [];
  connection.onRequest(new RequestType('orvex/listMembers'), (params) => {
    listed.push(params);
    return members;
  });
  const published = new Promise((resolve) =>
    connection.onNotification(protocol.PublishDiagnosticsNotification.type, (p) => { if (p.uri === copyUri) resolve(p); }));

  const text = [
    '**FREE',
    '/copy qcpysrc,faulty',
    'dcl-s total int(10);',
    'dcl-proc show;',
    '  dcl-s inner int(10);',
    '  if inner = 1;',
    '    total = inner + value;',
    '  endif;',
    'end-proc;',
    '/copy qcpysrc,f',
    '',
  ].join('\n');
  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri: copyUri, languageId: 'rpgle', version: 1, text } });
  const { diagnostics } = await published;
  assert.deepEqual(fetched.sort(), ['F', 'FAULTY']);
  // The member's fault is summed up on its /COPY line.
  const summary = diagnostics.find((d) => d.range.start.line === 1);
  assert.ok(summary && summary.message.includes('1 message in APPLIB/QCPYSRC(FAULTY)'), JSON.stringify(diagnostics));

  const at = (line, character) => ({ textDocument: { uri: copyUri }, position: { line, character } });
  const hover = await connection.sendRequest(protocol.HoverRequest.type, at(1, 3));
  assert.deepEqual(hover, { contents: { kind: 'markdown', value: '```orvex-rpgle\n/copy qcpysrc,faulty\n```\n\nAPPLIB/QCPYSRC(FAULTY)' } });
  const definition = await connection.sendRequest(protocol.DefinitionRequest.type, at(1, 3));
  assert.deepEqual(definition, { uri: faultyUri, range: { start: { line: 0, character: 0 }, end: { line: 0, character: 0 } } });

  const outline = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri: copyUri } });
  assert.deepEqual(outline.map((s) => s.name), ['total', 'show']);
  assert.deepEqual(outline[1].children.map((s) => s.name), ['inner']);
  assert.deepEqual(outline[1].range, { start: { line: 3, character: 0 }, end: { line: 8, character: 9 } });

  const folds = await connection.sendRequest(protocol.FoldingRangeRequest.type, { textDocument: { uri: copyUri } });
  assert.deepEqual(folds, [{ startLine: 3, endLine: 8, kind: 'region' }, { startLine: 5, endLine: 7, kind: 'region' }]);

  // After the comma: the members of QCPYSRC that begin with what was typed, as the editor spelt them.
  const offered = await connection.sendRequest(protocol.CompletionRequest.type, at(9, 15));
  assert.deepEqual(listed, [{ uri: copyUri, library: '*LIBL', file: 'QCPYSRC' }]);
  assert.deepEqual(offered, [
    { label: 'FAULTY', kind: protocol.CompletionItemKind.File, detail: 'RPGLE', documentation: 'Shared names' },
    { label: 'FIXED', kind: protocol.CompletionItemKind.File },
  ]);

  // A procedure's own names only inside it; the document's names before the member's.
  const names = async (line) => (await connection.sendRequest(protocol.CompletionRequest.type, at(line, 4)))
    .slice(216).map((item) => item.label);
  assert.deepEqual(await names(6), ['total', 'show', 'inner', 'value']);
  assert.deepEqual(await names(2), ['total', 'show', 'value']);
}

runClient('rpgle_client', main);
