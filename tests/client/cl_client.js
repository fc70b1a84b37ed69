// A real protocol client drives the CL language server: it opens a CL document, waits for its
// diagnostics, and asks for the outline, a hover and the folding ranges; then it opens a program
// of forms the host accepts and sees no diagnostic.
//   node cl_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const protocol = require('vscode-languageserver-protocol/node');
const { startSession, runClient, openDocument } = require('./lsp_session');

const uri = 'file:///home/me/client.clle';
const text = [
  'PGM',
  '  DCL VAR(&Name) TYPE(*CHAR) LEN(10)',
  'TOP:',
  '  IF COND(&NAME *EQ \' \') THEN(DO)',
  '    CHGVAR VAR(&NAME) VALUE(&MISSING)',
  '  ENDDO',
  'ENDPGM',
  '',
].join('\n');

async function main(program) {
  const { connection, init, diagnostics, finish } = await startSession(program, 'cl');
  assert.deepEqual(init.capabilities.completionProvider, { triggerCharacters: ['%', '&'] });
  assert.equal(init.capabilities.textDocumentSync, protocol.TextDocumentSyncKind.Full);

  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId: 'cl', version: 1, text } });
  const published = await diagnostics;
  assert.equal(published.uri, uri);
  assert.equal(published.version, 1);
  assert.equal(published.diagnostics.length, 1);
  assert.equal(published.diagnostics[0].code, 'CPD0727');
  assert.equal(published.diagnostics[0].message, '&MISSING is not declared');
  assert.equal(published.diagnostics[0].severity, protocol.DiagnosticSeverity.Error);
  assert.equal(published.diagnostics[0].range.start.line, 4);

  const symbols = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
  assert.deepEqual(symbols.map((s) => [s.name, s.kind]),
    [['Name', protocol.SymbolKind.Variable], ['TOP', protocol.SymbolKind.Key]]);

  // On &NAME of CHGVAR: the declaration as written.
  const hover = await connection.sendRequest(protocol.HoverRequest.type,
    { textDocument: { uri }, position: { line: 4, character: 17 } });
  assert.deepEqual(hover.contents, { kind: 'markdown', value: '```orvex-cl\n*CHAR 10\n```\n\n**Name** \u00b7 variable' });
  assert.deepEqual(hover.range, { start: { line: 4, character: 16 }, end: { line: 4, character: 20 } });

  const folds = await connection.sendRequest(protocol.FoldingRangeRequest.type, { textDocument: { uri } });
  assert.deepEqual(folds, [
    { startLine: 0, endLine: 6, kind: 'region' },
    { startLine: 3, endLine: 5, kind: 'region' },
  ]);

  // Forms the host accepts get no diagnostic: a qualifier before a special value is no comment,
  // and operators written against variables are operators.
  const valid = await openDocument(connection, 'file:///home/me/valid.clle', 'cl', [
    'PGM',
    '  DCL &USR *CHAR 10',
    '  DCL &N *DEC 3',
    '  GRTOBJAUT OBJ(MYLIB/*ALL) OBJTYPE(*ALL) USER(&USR) AUT(*USE)',
    "  IF (&USR='QPGMR') (CHGVAR &N (&N+1))",
    'ENDPGM',
    '',
  ]);
  assert.deepEqual(valid.diagnostics, []);

  await finish();
}

runClient('cl_client', main);
