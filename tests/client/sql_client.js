// A real protocol client drives the SQL language server: it opens an SQL document, waits for its
// diagnostics, and asks for the statement ranges, the outline and a definition.
//   node sql_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const protocol = require('vscode-languageserver-protocol/node');
const { startSession, runClient } = require('./lsp_session');

const uri = 'file:///home/me/client.sql';
const text = [
  'CREATE TABLE orders (id INT, total DECIMAL(9, 2));',
  'SELECT total FROM orders;',
  'LOCK TABLE orders IN EXCLUSIVE MODE;',
  'COMMIT',
  '',
].join('\n');

async function main(program) {
  const { connection, init, diagnostics, finish } = await startSession(program, 'sql');
  assert.deepEqual(init.capabilities.completionProvider, {});
  assert.equal(init.capabilities.textDocumentSync, protocol.TextDocumentSyncKind.Full);

  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId: 'sql', version: 1, text } });
  const published = await diagnostics;
  assert.equal(published.uri, uri);
  assert.equal(published.version, 1);
  // CREATE TABLE and the query parse: the refused LOCK is the only diagnostic.
  assert.equal(published.diagnostics.length, 1, JSON.stringify(published.diagnostics));
  const lock = published.diagnostics.find((d) => d.code === 'SQL0084' && d.range.start.line === 2);
  assert.ok(lock, JSON.stringify(published.diagnostics));
  assert.equal(lock.message, 'not supported: LOCK statement');
  assert.equal(lock.severity, protocol.DiagnosticSeverity.Error);
  assert.equal(lock.source, 'orvex-sql');
  assert.ok(lock.relatedInformation[0].message.length > 0);

  const statements = await connection.sendRequest('orvex/sqlStatements', { textDocument: { uri } });
  assert.deepEqual(statements.map((s) => [s.range.start.line, s.range.end.line, s.range.end.character]),
    [[0, 0, 49], [1, 1, 24], [2, 2, 35], [3, 3, 6]]);

  const symbols = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
  assert.deepEqual(symbols.map((s) => [s.name, s.kind]), [['orders', protocol.SymbolKind.Class]]);
  assert.deepEqual(symbols[0].children.map((s) => s.name), ['id', 'total']);

  // On "orders" of the SELECT: the CREATE TABLE.
  const definition = await connection.sendRequest(protocol.DefinitionRequest.type,
    { textDocument: { uri }, position: { line: 1, character: 20 } });
  assert.deepEqual(definition, { uri, range: { start: { line: 0, character: 13 }, end: { line: 0, character: 19 } } });

  await finish();
}

runClient('sql_client', main);
