// A real debug-adapter client drives `dap`: it asks for the capabilities and the threads, is
// refused what the adapter does not do, terminates the session and disconnects.
//   node dap_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { test } = require('node:test');
const { DebugClient } = require('@vscode/debugadapter-testsupport');
const { ProtocolClient } = require('@vscode/debugadapter-testsupport/lib/protocolClient');

const program = process.argv[2];
const kTimeoutMs = 20000; // loaded CI machines

async function refusal(promise) {
  try {
    await promise;
  } catch (e) {
    return e.message;
  }
  assert.fail('the request succeeded');
}

test('the adapter answers what it serves and refuses the rest', { timeout: kTimeoutMs }, async () => {
  const client = new DebugClient(program, 'dap', 'orvex');
  client.defaultTimeout = kTimeoutMs;
  await client.start();
  try {
    const init = await client.initializeRequest();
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

    assert.deepEqual((await client.threadsRequest()).body, { threads: [] });
    assert.equal(await refusal(client.pauseRequest({ threadId: 1 })),
      'The Orvex debugger cannot pause a running job: set a breakpoint where it should stop.');
    assert.equal(await refusal(client.setExceptionBreakpointsRequest({ filters: [] })),
      'setExceptionBreakpoints is not something the Orvex debugger does');

    const terminated = client.waitForEvent('terminated');
    assert.equal((await client.terminateRequest()).success, true);
    assert.deepEqual((await terminated).body, {});
  } finally {
    await client.stop(); // disconnects, then ends the process
  }
});

// The client's protocol side over a process of our own, to see how the adapter ends.
class Client extends ProtocolClient {
  constructor(adapter) {
    super();
    this.connect(adapter.stdout, adapter.stdin);
  }
}

test('after disconnect the adapter ends with status 0 and nothing on stderr', { timeout: kTimeoutMs }, async () => {
  const adapter = spawn(program, ['dap'], { stdio: ['pipe', 'pipe', 'pipe'] });
  let stderr = '';
  adapter.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => adapter.on('exit', (code, signal) => resolve({ code, signal })));
  const client = new Client(adapter);
  await client.send('initialize', { adapterID: 'orvex' });
  assert.equal((await client.send('disconnect', { terminateDebuggee: true })).success, true);
  // Its input is still open: the adapter ends on its own.
  assert.deepEqual(await exited, { code: 0, signal: null }, stderr);
  assert.equal(stderr, '');
});
