// A real protocol client drives the DDS language server: it opens a physical file with a record
// format, fields and keys, waits for its diagnostics, and asks for the outline, a hover and the
// folding ranges.
//   node dds_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { StreamMessageReader, StreamMessageWriter } = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol/node');

const kLimitMs = 20000;
const uri = 'file:///home/me/src/cust.pf';
// The second key names no field of the record format.
const text = [
  '     A          R CUSTREC                   TEXT(\'Customer\')',
  '     A            CUSTNO         5S 0',
  '     A            NAME          30A',
  '     A          K CUSTNO',
  '     A          K NOSUCH',
  '',
].join('\n');

async function main(program) {
  const server = spawn(program, ['lsp', 'dds'], { stdio: ['pipe', 'pipe', 'pipe'] });
  let stderr = '';
  server.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));

  const connection = protocol.createProtocolConnection(
    new StreamMessageReader(server.stdout), new StreamMessageWriter(server.stdin));
  const diagnostics = new Promise((resolve) =>
    connection.onNotification(protocol.PublishDiagnosticsNotification.type, resolve));
  connection.onRequest((method) => { throw new Error(`the server sent a request: ${method}`); });
  connection.listen();

  const init = await connection.sendRequest(protocol.InitializeRequest.type,
    { processId: process.pid, rootUri: null, capabilities: {} });
  assert.deepEqual(init.capabilities.completionProvider, {});
  assert.equal(init.capabilities.textDocumentSync, protocol.TextDocumentSyncKind.Full);
  await connection.sendNotification(protocol.InitializedNotification.type, {});

  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId: 'dds', version: 1, text } });
  const published = await diagnostics;
  assert.equal(published.uri, uri);
  assert.equal(published.version, 1);
  assert.deepEqual(published.diagnostics.map((d) => [d.code, d.range.start.line, d.severity]),
    [['DDS1008', 4, protocol.DiagnosticSeverity.Error]]);

  const symbols = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
  assert.deepEqual(symbols.map((s) => [s.name, s.kind, (s.children || []).map((c) => [c.name, c.kind, c.detail])]), [
    ['CUSTREC', protocol.SymbolKind.Struct, [
      ['CUSTNO', protocol.SymbolKind.Field, '5S 0'],
      ['NAME', protocol.SymbolKind.Field, '30A'],
    ]],
  ]);
  // The record format's range covers its R line and every specification after it, keys included.
  assert.deepEqual(symbols[0].range, { start: { line: 0, character: 0 }, end: { line: 4, character: 24 } });
  assert.deepEqual(symbols[0].selectionRange, { start: { line: 0, character: 18 }, end: { line: 0, character: 25 } });

  // The key names the field declared on line 1.
  const hover = await connection.sendRequest(protocol.HoverRequest.type,
    { textDocument: { uri }, position: { line: 3, character: 20 } });
  assert.deepEqual(hover.range, { start: { line: 3, character: 18 }, end: { line: 3, character: 24 } });
  assert.match(hover.contents.value, /5S 0/);

  const folds = await connection.sendRequest(protocol.FoldingRangeRequest.type, { textDocument: { uri } });
  assert.deepEqual(folds, [{ startLine: 0, endLine: 4, kind: 'region' }]);

  await connection.sendRequest(protocol.ShutdownRequest.type);
  await connection.sendNotification(protocol.ExitNotification.type);
  const end = await exited;
  connection.dispose();
  assert.deepEqual(end, { code: 0, signal: null }, stderr);
  assert.equal(stderr, '[info] orvex-dds language server started\n');
}

const timer = setTimeout(() => {
  console.error(`dds_client: no result within ${kLimitMs} ms`);
  process.exit(1);
}, kLimitMs);

main(process.argv[2]).then(() => {
  clearTimeout(timer);
  console.log('dds_client: the server answered as expected');
  process.exit(0);
}, (error) => {
  console.error('dds_client:', error);
  process.exit(1);
});
