// A real debug-adapter client drives `dap`: it asks for the capabilities and the threads, is
// refused what the adapter does not do, terminates the session and disconnects. With the test
// host's program it then debugs on the host: each scenario starts its own test host, answers the
// adapter's `orvex/debugSource` questions and reads the host's log of debug requests.
//   node dap_client.js PATH-TO-orvex-code-host [PATH-TO-test-host]
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { test } = require('node:test');
const { DebugClient } = require('@vscode/debugadapter-testsupport');
const { ProtocolClient } = require('@vscode/debugadapter-testsupport/lib/protocolClient');

const program = process.argv[2];
const testHost = process.argv[3];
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

// The test host as a child process: its port and CA file, and the debug requests it logged.
async function startHost(options = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'dap-client-'));
  const log = path.join(dir, 'requests.jsonl');
  const child = spawn(testHost, [...options, '--request-log', log], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: child.stdout });
  const found = {};
  for await (const line of lines) {
    const [key, value] = line.split(' ');
    found[key] = value;
    if (found.port && found.ca) break;
  }
  assert.ok(found.port && found.ca, 'the test host did not start');
  return {
    orvex: { host: '127.0.0.1', port: Number(found.port), user: 'DEVELOPER', password: 'secret', caFile: found.ca },
    // The logged requests of a kind (all when none is named).
    requests(kind) {
      const text = fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : '';
      return text.split('\n').filter((l) => l).map((l) => JSON.parse(l)).filter((r) => !kind || r.kind === kind);
    },
    async stop() {
      const exited = new Promise((resolve) => child.on('exit', resolve));
      child.stdin.end();
      await exited;
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

const kSource = '/home/dev/hello.rpgle';

// A client whose editor answers every source question with the local file of the module.
async function startClient() {
  const client = new DebugClient(program, 'dap', 'orvex');
  client.defaultTimeout = kTimeoutMs;
  await client.start();
  client.questions = [];
  client.on('orvex/debugSource', (event) => {
    client.questions.push(event.body);
    client.send('orvex/debugSource', { id: event.body.id, path: kSource });
  });
  return client;
}

// Runs one scenario with its own host and client, whatever it throws.
function scenario(name, hostOptions, body) {
  test(name, { timeout: 3 * kTimeoutMs, skip: !testHost && 'no test host given' }, async () => {
    const host = await startHost(hostOptions);
    const client = await startClient();
    try {
      await body(client, host);
    } finally {
      await client.stop();
      await host.stop();
    }
  });
}

// Waits for an output event of a category that holds a line, whatever came before it: the end of
// the call and the program's end event come from two threads, in either order.
function outputLine(client, category, line) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${category} output "${line}"`)), kTimeoutMs);
    const listen = (event) => {
      if (event.body.category === category && event.body.output.split('\n').includes(line)) {
        clearTimeout(timer);
        client.removeListener('output', listen);
        resolve(event);
      }
    };
    client.on('output', listen);
  });
}

// Launches DEVLIB/HELLO in call mode with a breakpoint on line 3 and waits for the stop there.
async function stopAtLine3(client, host) {
  await client.hitBreakpoint({ program: 'DEVLIB/HELLO', orvex: host.orvex }, { path: kSource, line: 3 });
}

scenario('a called program stops at its breakpoint and shows its stack, variables and values',
  ['--debug-scenario', 'inspect'], async (client, host) => {
    await stopAtLine3(client, host);
    // HELLO's source at the launch; ORDERS' when the stack first showed its frame.
    assert.deepEqual(client.questions, [{ id: 1, module: 'HELLO', program: 'DEVLIB/HELLO' },
      { id: 2, module: 'ORDERS', program: 'DEVLIB/ORDERS' }]);

    const stack = (await client.stackTraceRequest({ threadId: 1 })).body;
    assert.equal(stack.totalFrames, 5);
    assert.deepEqual(stack.stackFrames.map((f) => [f.name, f.line, f.column, f.source && f.source.path, f.presentationHint]), [
      ['HELLO \u203a HELLO \u203a HELLO \u00b7 stmt 300', 3, 1, kSource, undefined],
      ['ORDERS \u203a ORDERS \u203a MAIN \u00b7 stmt 1200', 12, 1, kSource, undefined],
      ['ORDERS \u203a ORDCALC \u203a CALCTOTAL \u00b7 stmt 310', 310, 1, 'orvexdbg:/DEVLIB/ORDERS/ORDCALC', undefined],
      ['ORDERS \u00b7 stmt 45', 45, 1, 'orvexdbg:/DEVLIB/ORDERS/', undefined],
      ['QCMD \u00b7 stmt 0', 0, 0, undefined, 'subtle'],
    ]);
    const page = (await client.stackTraceRequest({ threadId: 1, startFrame: 3, levels: 1 })).body;
    assert.deepEqual(page.stackFrames.map((f) => f.id), [4]);
    assert.equal(page.totalFrames, 5);

    const scopes = (await client.scopesRequest({ frameId: 1 })).body.scopes;
    assert.deepEqual(scopes, [{ name: 'Locals', presentationHint: 'locals', variablesReference: 1, expensive: false }]);
    // The listing of the locals announces that values can be set.
    const capabilities = client.waitForEvent('capabilities');
    const locals = (await client.variablesRequest({ variablesReference: 1 })).body.variables;
    assert.deepEqual((await capabilities).body, { capabilities: { supportsSetVariable: true } });
    assert.deepEqual(locals.map((v) => [v.name, v.value]), [['COUNT', '3'], ['DS', ''], ['TOTAL', '12.50'], ['NAME', "'ACME'"]]);
    const ds = locals[1].variablesReference;
    const members = (await client.variablesRequest({ variablesReference: ds })).body.variables;
    assert.deepEqual(members.map((v) => v.name), ['FLD', 'x', 'X', 'DS', 'OTHER', 'SUB']);
    assert.deepEqual(host.requests('Eval'), [], 'a listing evaluates nothing');

    const set = await client.setVariableRequest({ variablesReference: ds, name: 'FLD', value: "'XYZ'" });
    assert.equal(set.body.value, "DS.FLD = 'XYZ'");
    const evaluated = await client.evaluateRequest({ expression: 'EVAL  DS.FLD ', context: 'repl', frameId: 1 });
    assert.equal(evaluated.body.result, "DS.FLD = 'XYZ'");
    assert.deepEqual(host.requests('Eval').map((r) => r.payload.expression), ["DS.FLD = 'XYZ'", 'DS.FLD', 'DS.FLD']);

    // On to the end of the program.
    const ended = outputLine(client, 'console', 'ProgramEnd: DEVLIB/HELLO ended');
    const terminated = client.waitForEvent('terminated');
    assert.equal((await client.continueRequest({ threadId: 1 })).body.allThreadsContinued, true);
    await ended;
    await terminated;
  });

scenario('a hover never evaluates an assignment', ['--debug-scenario', 'inspect'], async (client, host) => {
  await stopAtLine3(client, host);
  assert.equal(await refusal(client.evaluateRequest({ expression: 'COUNT = 0', context: 'hover', frameId: 1 })),
    'A hover only shows values; it does not evaluate an assignment.');
  assert.equal((await client.evaluateRequest({ expression: 'COUNT', context: 'hover', frameId: 1 })).body.result, 'COUNT = 3');
  assert.deepEqual(host.requests('Eval').map((r) => r.payload.expression), ['COUNT']);
});

scenario('a service entry waits for the user\'s job and stops at its entry', [], async (client, host) => {
  const waiting = client.assertOutput('console', 'Waiting for a job of JDOE to call DEVLIB/HELLO.');
  const thread = client.waitForEvent('orvex/thread');
  const stopped = client.waitForEvent('stopped');
  await Promise.all([client.configurationSequence(),
    client.launch({ program: 'DEVLIB/HELLO', mode: 'serviceEntry', user: 'jdoe', orvex: host.orvex })]);
  await waiting;
  assert.equal((await thread).body.threadId, 1);
  assert.equal((await stopped).body.reason, 'entry');
  assert.deepEqual(host.requests('SetServiceEntry').map((r) => r.payload),
    [{ program: { library: 'DEVLIB', name: 'HELLO' }, user: 'JDOE' }]);
});

scenario('attach debugs a running job', [], async (client, host) => {
  const thread = client.waitForEvent('orvex/thread');
  await client.initializeRequest();
  await client.attachRequest({ job: '234567/jdoe/qpadev0001', programs: ['DEVLIB/HELLO'], orvex: host.orvex });
  assert.deepEqual((await thread).body, { job: '234567/JDOE/QPADEV0001', threadId: 1 });
  assert.deepEqual(host.requests('DebugStart').map((r) => r.payload.job), ['234567/JDOE/QPADEV0001']);
  assert.deepEqual((await client.threadsRequest()).body.threads, [{ id: 1, name: '234567/JDOE/QPADEV0001' }]);
});

scenario('a module without a source view is shown by statements and takes no breakpoints',
  ['--debug-scenario', 'inspect'], async (client, host) => {
    await stopAtLine3(client, host);
    const frame = (await client.stackTraceRequest({ threadId: 1 })).body.stackFrames[2];
    assert.deepEqual(frame.source, { name: 'ORDCALC (statements)', path: 'orvexdbg:/DEVLIB/ORDERS/ORDCALC',
      origin: 'statement numbers', presentationHint: 'deemphasize' });
    const answer = await client.setBreakpointsRequest({ source: frame.source, breakpoints: [{ line: 310 }] });
    assert.deepEqual(answer.body.breakpoints.map((b) => [b.verified, b.message]), [[false,
      'This module has no source view: compile it with DBGVIEW(*SOURCE) to set breakpoints in its source.']]);
  });

scenario('a dropped connection ends the session', ['--drop-call'], async (client, host) => {
  const lines = [];
  client.on('output', (event) => lines.push(event.body.output));
  const terminated = client.waitForEvent('terminated');
  await Promise.all([client.configurationSequence(), client.launch({ program: 'DEVLIB/HELLO', orvex: host.orvex })]);
  await terminated;
  // Whichever of the session's threads saw it first tells the editor.
  assert.ok(lines.some((l) => l === 'The debug session ended: its connection closed.\n' ||
    l.startsWith('CALL PGM(DEVLIB/HELLO): ')), JSON.stringify(lines));
});

scenario('a second launch replaces the first session', [], async (client, host) => {
  await client.launch({ program: 'DEVLIB/HELLO', orvex: host.orvex });
  assert.equal((await client.launchRequest({ program: 'DEVLIB/HELLO', orvex: host.orvex })).success, true);
  assert.equal((await client.threadsRequest()).body.threads.length, 1);
  assert.equal(host.requests('DebugEnd').length, 1);
  assert.equal(host.requests('DebugStart').length, 2);
});

scenario('a host that chooses version 8 is refused', ['--tev-version', '8'], async (client, host) => {
  assert.equal(await refusal(client.launch({ program: 'DEVLIB/HELLO', orvex: host.orvex })),
    'TEV version 9 not available on this server');
  assert.deepEqual(host.requests(), []);
});
