// What every language-server client does around its own checks: starts `PROGRAM lsp LANGUAGE`
// under a protocol connection and initializes it; at the end shuts it down and checks that it
// left cleanly, having logged only its start line. runClient gives a client its time limit and
// its exit status.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { StreamMessageReader, StreamMessageWriter } = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol/node');

const kLimitMs = 20000;

// Resolves to { connection, init, diagnostics, finish }: init is the initialize result,
// diagnostics the first published diagnostics (listened for before anything is sent), finish()
// ends the session and checks how the server left.
async function startSession(program, language) {
  const server = spawn(program, ['lsp', language], { stdio: ['pipe', 'pipe', 'pipe'] });
  let stderr = '';
  server.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));

  const connection = protocol.createProtocolConnection(
    new StreamMessageReader(server.stdout), new StreamMessageWriter(server.stdin));
  const diagnostics = new Promise((resolve) =>
    connection.onNotification(protocol.PublishDiagnosticsNotification.type, resolve));
  connection.listen();

  const init = await connection.sendRequest(protocol.InitializeRequest.type,
    { processId: process.pid, rootUri: null, capabilities: {} });
  await connection.sendNotification(protocol.InitializedNotification.type, {});

  async function finish() {
    await connection.sendRequest(protocol.ShutdownRequest.type);
    await connection.sendNotification(protocol.ExitNotification.type);
    const end = await exited;
    connection.dispose();
    assert.deepEqual(end, { code: 0, signal: null }, stderr);
    assert.equal(stderr, `[info] orvex-${language} language server started\n`);
  }

  return { connection, init, diagnostics, finish };
}

// Runs main(PATH-TO-orvex-code-host, further arguments...) and exits 0 when it resolves, 1 when it throws or when it
// has not finished within the time limit.
function runClient(name, main) {
  const timer = setTimeout(() => {
    console.error(`${name}: no result within ${kLimitMs} ms`);
    process.exit(1);
  }, kLimitMs);

  main(...process.argv.slice(2)).then(() => {
    clearTimeout(timer);
    console.log(`${name}: the server answered as expected`);
    process.exit(0);
  }, (error) => {
    console.error(`${name}:`, error);
    process.exit(1);
  });
}

// Opens a document of the lines and resolves to the first diagnostics the server publishes for
// it (this takes over the connection's handler of published diagnostics).
async function openDocument(connection, uri, languageId, lines) {
  const published = new Promise((resolve) => connection.onNotification(protocol.PublishDiagnosticsNotification.type,
    (params) => { if (params.uri === uri) resolve(params); }));
  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId, version: 1, text: lines.join('\n') } });
  return published;
}

module.exports = { startSession, runClient, openDocument };
