// A real debug-adapter client drives `dap`: it asks for the capabilities and the threads, is
// refused what the adapter does not do, terminates the session and disconnects.
//   node dap_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { ProtocolClient } = require('@vscode/debugadapter-testsupport/lib/protocolClient');

const kLimitMs = 20000;

// The client's protocol side over the adapter's standard input and output.
class Client extends ProtocolClient {
  constructor(adapter) {
    super();
    this.connect(adapter.stdout, adapter.stdin);
  }
  nextEvent(name) {
    return new Promise((resolve) => this.once(name, resolve));
  }
}

async function refusal(promise) {
  try {
    await promise;
  } catch (e) {
    return e.message;
  }
  assert.fail('the request succeeded');
}

async function main(program) {
  const adapter = spawn(program, ['dap'], { stdio: ['pipe', 'pipe', 'pipe'] });
  let stderr = '';
  adapter.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => adapter.on('exit', (code, signal) => resolve({ code, signal })));
  const client = new Client(adapter);

  const init = await client.send('initialize',
    { adapterID: 'orvex', linesStartAt1: true, columnsStartAt1: true, pathFormat: 'path' });
  assert.deepEqual(init.body, {
    supportsConditionalBreakpoints: true,
    supportsConfigurationDoneRequest: true,
    supportsEvaluateForHovers: true,
    supportsFunctionBreakpoints: false,
    supportsRestartRequest: false,
    supportsSetVariable: false,
    supportsStepBack: false,
    supportsTerminateRequest: true,
  });
  assert.equal(init.seq, 1);

  const threads = await client.send('threads');
  assert.deepEqual(threads.body, { threads: [] });

  assert.equal(await refusal(client.send('pause', { threadId: 1 })),
    'The Orvex debugger cannot pause a running job: set a breakpoint where it should stop.');
  assert.equal(await refusal(client.send('setExceptionBreakpoints', { filters: [] })),
    'setExceptionBreakpoints is not something the Orvex debugger does');

  const terminated = client.nextEvent('terminated');
  const terminate = await client.send('terminate', {});
  assert.equal(terminate.success, true);
  assert.deepEqual((await terminated).body, {});

  const disconnect = await client.send('disconnect', { terminateDebuggee: true });
  assert.equal(disconnect.success, true);
  // The adapter ends on its own; its input is still open.
  assert.deepEqual(await exited, { code: 0, signal: null }, stderr);
  assert.equal(stderr, '');
}

const timer = setTimeout(() => {
  console.error(`dap_client: no result within ${kLimitMs} ms`);
  process.exit(1);
}, kLimitMs);

main(process.argv[2]).then(() => {
  clearTimeout(timer);
  console.log('dap_client: the adapter answered as expected');
  process.exit(0);
}, (error) => {
  console.error('dap_client:', error);
  process.exit(1);
});
