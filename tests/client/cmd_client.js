// A real protocol client drives the command-definition language server: it opens a command
// definition, waits for its diagnostics, and asks for the outline, a hover and the folding ranges;
// then it opens a definition written with values by position and reads its outline.
//   node cmd_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const protocol = require('vscode-languageserver-protocol/node');
const { startSession, runClient, openDocument } = require('./lsp_session');

const uri = 'file:///home/me/src/crtthing.cmd';
const text = [
  'CMD PROMPT(\'Create a thing\')',
  'PARM KWD(NAME) TYPE(*NAME) LEN(10) +',
  '     MIN(1) PROMPT(\'Name\')',
  'PARM KWD(SIZE) TYPE(*DEC) LEN(5 0) RANGE(9 1)',
  '',
].join('\n');

async function main(program) {
  const { connection, init, diagnostics, finish } = await startSession(program, 'cmd');
  assert.deepEqual(init.capabilities.completionProvider, {});
  assert.equal(init.capabilities.textDocumentSync, protocol.TextDocumentSyncKind.Full);

  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId: 'cmd', version: 1, text } });
  const published = await diagnostics;
  assert.equal(published.uri, uri);
  assert.equal(published.version, 1);
  assert.equal(published.diagnostics.length, 1);
  assert.equal(published.diagnostics[0].code, 'CPD0232');
  assert.equal(published.diagnostics[0].message, 'RANGE on SIZE: the lower value is above the upper one.');
  assert.equal(published.diagnostics[0].severity, protocol.DiagnosticSeverity.Error);
  // Placed by its keyword on the PARM that defines SIZE.
  assert.equal(published.diagnostics[0].range.start.line, 3);

  const symbols = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
  assert.deepEqual(symbols.map((s) => [s.name, s.kind]), [
    ['CRTTHING', protocol.SymbolKind.Module],
    ['NAME', protocol.SymbolKind.Property],
    ['SIZE', protocol.SymbolKind.Property],
  ]);

  const hover = await connection.sendRequest(protocol.HoverRequest.type,
    { textDocument: { uri }, position: { line: 3, character: 10 } });
  assert.deepEqual(hover.contents, { kind: 'markdown', value: '```orvex-cmd\n*DEC 5 0\n```\n\n**SIZE** \u00b7 keyword' });
  assert.deepEqual(hover.range, { start: { line: 3, character: 9 }, end: { line: 3, character: 13 } });

  const folds = await connection.sendRequest(protocol.FoldingRangeRequest.type, { textDocument: { uri } });
  assert.deepEqual(folds, [{ startLine: 1, endLine: 2, kind: 'region' }]);

  // Parameters written by position, as the command prompter writes them: no diagnostic, and the
  // outline lists each of them.
  const positionalUri = 'file:///home/me/src/sndnote.cmd';
  const positional = await openDocument(connection, positionalUri, 'cmd', [
    'CMD PROMPT(\'Send a note\')',
    'PARM TEXT *CHAR 512 MIN(1) VARY(*YES *INT2)',
    'PARM CODE *HEX 2',
    'PARM TOUSR Q1',
    'Q1: QUAL *NAME 10',
    '',
  ]);
  assert.deepEqual(positional.diagnostics, []);
  const outline = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri: positionalUri } });
  assert.deepEqual(outline.map((s) => [s.name, s.detail]), [
    ['SNDNOTE', 'Send a note'], ['TEXT', '*CHAR 512'], ['CODE', '*HEX 2'], ['TOUSR', 'Q1'], ['Q1', 'QUAL list'],
  ]);

  await finish();
}

runClient('cmd_client', main);
