// A real protocol client drives the RPG language server: it opens an RPG document, waits for its
// (still empty) diagnostics, asks for the specification layouts of the column rulers and for
// completion.
//   node rpgle_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { StreamMessageReader, StreamMessageWriter, RequestType0 } = require('vscode-jsonrpc/node');
const protocol = require('vscode-languageserver-protocol/node');

const kLimitMs = 20000;
const uri = 'file:///home/me/client.rpgle';
const text = [
  '     D count           S             10I 0',
  '     C                   EVAL      count = count + 1',
  '',
].join('\n');
const specForms = new RequestType0('orvex/specForms');

async function main(program) {
  const server = spawn(program, ['lsp', 'rpgle'], { stdio: ['pipe', 'pipe', 'pipe'] });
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
  assert.deepEqual(init.capabilities.completionProvider, { triggerCharacters: ['%', ','] });
  assert.equal(init.capabilities.textDocumentSync, protocol.TextDocumentSyncKind.Full);
  await connection.sendNotification(protocol.InitializedNotification.type, {});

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
  assert.equal(items.length, 216);
  assert.deepEqual(items[0], { label: 'ACQ', kind: protocol.CompletionItemKind.Keyword, detail: 'keyword' });
  assert.deepEqual(items[122], { label: '%ABS', kind: protocol.CompletionItemKind.Function, detail: 'built-in function' });
  assert.deepEqual(items[215], { label: '*END', kind: protocol.CompletionItemKind.Constant, detail: 'special register' });

  await connection.sendRequest(protocol.ShutdownRequest.type);
  await connection.sendNotification(protocol.ExitNotification.type);
  const end = await exited;
  connection.dispose();
  assert.deepEqual(end, { code: 0, signal: null }, stderr);
  assert.equal(stderr, '[info] orvex-rpgle language server started\n');
}

const timer = setTimeout(() => {
  console.error(`rpgle_client: no result within ${kLimitMs} ms`);
  process.exit(1);
}, kLimitMs);

main(process.argv[2]).then(() => {
  clearTimeout(timer);
  console.log('rpgle_client: the server answered as expected');
  process.exit(0);
}, (error) => {
  console.error('rpgle_client:', error);
  process.exit(1);
});
