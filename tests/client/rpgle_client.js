// A real protocol client drives the RPG language server: it opens an RPG document, waits for its
// (still empty) diagnostics, asks for the specification layouts of the column rulers and for
// completion, then asks about the names of a free-form program: hover, definition, rename and
// the outline.
//   node rpgle_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const { RequestType0 } = require('vscode-jsonrpc/node');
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
  const shape = (list) => list.map((s) => (s.children ? [s.name, shape(s.children)] : s.name));
  assert.deepEqual(shape(outline), ['cust', 'name', ['show', ['count']]]);

  await finish();
}

runClient('rpgle_client', main);
