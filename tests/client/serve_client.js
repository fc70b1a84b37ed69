// A real JSON-RPC client drives serve mode against the TEV test host over TLS: it connects a
// session, reads the library list and a source member, deploys an edit of that member, is
// refused a deployment over a stale stamp, creates a member by deploying it, reads a spooled
// file as text and copies it to a local file, runs SQL and pages through its result, sets SQL
// options, commits, browses the catalogue, exports a result to a CSV file, disconnects and
// shuts the program down.
//   node serve_client.js PATH-TO-orvex-code-host PATH-TO-test-host
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawn } = require('node:child_process');
const readline = require('node:readline');
const rpc = require('vscode-jsonrpc/node');
const { runClient } = require('./lsp_session');

const kPassword = 'secret';

// Starts the test host and resolves to { host, port, ca } once it has printed both lines.
async function startTestHost(program) {
  const host = spawn(program, [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const info = {};
  for await (const line of readline.createInterface({ input: host.stdout })) {
    const space = line.indexOf(' ');
    info[line.slice(0, space)] = line.slice(space + 1);
    if (info.port !== undefined && info.ca !== undefined) break;
  }
  return { host, port: Number(info.port), ca: info.ca };
}

async function main(program, testHostProgram) {
  const { host, port, ca } = await startTestHost(testHostProgram);
  const serve = spawn(program, ['serve'], { stdio: ['pipe', 'pipe', 'pipe'] });
  let stderr = '';
  serve.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => serve.on('exit', (code, signal) => resolve({ code, signal })));

  const connection = rpc.createMessageConnection(
    new rpc.StreamMessageReader(serve.stdout), new rpc.StreamMessageWriter(serve.stdin));
  const states = [];
  connection.onNotification('session.changed', (params) => states.push(params.state));
  const progress = [];
  connection.onNotification('spool.progress', (params) => progress.push(params));
  connection.listen();

  try {
    const version = await connection.sendRequest('host.version');
    assert.equal(version.tev, 9);

    const connected = await connection.sendRequest('session.connect',
      { name: 'dev', host: '127.0.0.1', port, user: 'developer', password: kPassword, tls: { caFile: ca } });
    assert.equal(connected.state, 'connected');
    assert.equal(connected.user, 'DEVELOPER');
    assert.deepEqual(states, ['connecting', 'connected']);

    const libl = await connection.sendRequest('libl.get', { name: 'dev' });
    assert.deepEqual(libl.user, ['QGPL', 'QTEMP']);

    const hello = { name: 'dev', library: 'DEVLIB', file: 'QRPGLESRC', member: 'HELLO' };
    const before = await connection.sendRequest('member.read', { ...hello, lock: false });
    assert.deepEqual(before.lines.map((l) => l.text), ['**free', "dsply 'Hello';", '*inlr = *on;']);
    const [listed] = await connection.sendRequest('member.list', { name: 'dev', library: 'DEVLIB', file: 'QRPGLESRC' });
    assert.equal(listed.member, 'HELLO');

    // The edited line keeps its sequence number; the others are kept as they were.
    const deployed = await connection.sendRequest('deploy.member',
      { ...hello, type: 'rpgle', lines: ['**free', "dsply 'hi';", '*inlr = *on;'], expect: listed.changed });
    assert.equal(deployed.outcome, 'written');
    assert.ok(deployed.changed > listed.changed);
    const after = await connection.sendRequest('member.read', { ...hello, lock: false });
    assert.deepEqual(after.lines.map((l) => [l.seq, l.text]),
      [['0001.00', '**free'], ['0002.00', "dsply 'hi';"], ['0003.00', '*inlr = *on;']]);

    // A deployment made against the listing before the edit is refused, and nothing is written.
    await assert.rejects(connection.sendRequest('deploy.member',
      { ...hello, type: 'rpgle', lines: ['lost'], expect: listed.changed }),
    (error) => error.code === -32050 && error.message === 'DEVLIB/QRPGLESRC(HELLO) changed on the system');
    const unchanged = await connection.sendRequest('member.read', { ...hello, lock: false });
    assert.deepEqual(unchanged.lines, after.lines);

    const created = await connection.sendRequest('deploy.member',
      { ...hello, member: 'NEWONE', type: 'rpgle', lines: ['**free', 'return;'] });
    assert.equal(created.outcome, 'created');
    const members = await connection.sendRequest('member.list', { name: 'dev', library: 'DEVLIB', file: 'QRPGLESRC' });
    assert.deepEqual(members.map((m) => [m.member, m.records]), [['HELLO', 3], ['NEWONE', 2]]);

    // Messages: the operator's inquiry answered by its key in either case; a message sent to the
    // own queue comes first in its list, newest first.
    const [inquiry] = await connection.sendRequest('messages.list', { name: 'dev', queue: 'sysopr' });
    assert.equal(inquiry.kind, 'inquiry');
    assert.equal(inquiry.needsReply, true);
    assert.match(inquiry.key, /^[0-9A-F]{8}$/);
    assert.equal(await connection.sendRequest('messages.reply',
      { name: 'dev', queue: 'sysopr', key: inquiry.key.toLowerCase(), reply: 'G' }), null);
    const sent = await connection.sendRequest('messages.send', { name: 'dev', to: { queue: 'own' }, text: 'from the editor' });
    const own = await connection.sendRequest('messages.list', { name: 'dev', queue: 'own', newestFirst: true });
    assert.deepEqual([own[0].key, own[0].text], [sent.key, 'from the editor']);
    assert.deepEqual(await connection.sendRequest('messages.canRead', { name: 'dev', queue: 'own' }), { ok: true });
    assert.equal(await connection.sendRequest('messages.watch', { name: 'dev', queue: 'own' }), null);
    assert.equal(await connection.sendRequest('messages.unwatch', { name: 'dev', queue: 'own' }), null);
    await assert.rejects(connection.sendRequest('messages.watch', { name: 'dev', queue: 'OWN' }),
      (error) => error.code === -32602 && error.message === 'queue must be "own", "sysopr" or { library, queue }: "OWN"');
    // The finished spooled file of a job that already has one is answered at once.
    const printed = await connection.sendRequest('spool.awaitFile',
      { name: 'dev', job: { number: '100000', user: 'DEVELOPER', name: 'QPADEV0' }, timeoutMs: 0 });
    assert.equal(printed.id.file, 'DEVLIST');
    // A query's first page, the next page through its cursor, then its end; the cursor closed.
    const query = await connection.sendRequest('sql.run',
      { name: 'dev', sql: 'select * from demo.every_kind;', maxRows: 2 });
    assert.equal(query.kind, 'query');
    assert.equal(query.columns.length, 10);
    assert.deepEqual(query.rows.map((row) => row[0]), [1, -2]);
    assert.deepEqual(query.rows[0][4], { hex: '00FF10' });
    assert.equal(query.end, false);
    assert.deepEqual(query.messages, []);
    const page = await connection.sendRequest('sql.fetch', { name: 'dev', cursor: query.cursor });
    assert.deepEqual(page.rows.map((row) => row[0]), [3]);
    assert.equal(page.end, true);
    assert.deepEqual(await connection.sendRequest('sql.fetch', rpc.ParameterStructures.byPosition, 'dev', query.cursor), { rows: [], end: true });
    assert.equal(await connection.sendRequest('sql.close', { name: 'dev', cursor: query.cursor }), null);
    await assert.rejects(connection.sendRequest('sql.fetch', { name: 'dev', cursor: query.cursor }),
      (error) => error.code === -32031 && error.message === `no result ${query.cursor}`);
    const deleted = await connection.sendRequest('sql.run', rpc.ParameterStructures.byPosition,
      'dev', 'DELETE FROM DEMO.EVERY_KIND');
    assert.deepEqual(deleted, { kind: 'update', updated: 3, messages: [], uncommitted: false });

    // The session's SQL options, a commit, the catalogue, and a result exported to a CSV file.
    assert.deepEqual(await connection.sendRequest('sql.options.set',
      { name: 'dev', commit: 'readCommitted', defaultSchema: ' DEMO ' }),
      { commit: 'readCommitted', naming: 'sql', defaultSchema: 'DEMO', uncommitted: false });
    assert.deepEqual(await connection.sendRequest('sql.commit', { name: 'dev' }),
      { commit: 'readCommitted', naming: 'sql', defaultSchema: 'DEMO', uncommitted: false });
    const schemas = await connection.sendRequest('sql.schemas', { name: 'dev', pattern: 'Q%' });
    assert.deepEqual(schemas.map((s) => s.name), ['QGPL', 'QSYS2']);
    assert.deepEqual(await connection.sendRequest('sql.tables', { name: 'dev', schema: 'DEMO', kinds: ['view'] }),
      [{ schema: 'DEMO', name: 'EVERY_VIEW', kind: 'view', text: 'A view over it' }]);
    const indexes = await connection.sendRequest('sql.indexes', rpc.ParameterStructures.byPosition, 'dev', 'DEMO', 'EVERY_KIND');
    assert.deepEqual(indexes.map((i) => [i.name, i.unique]), [['EVERY_KIND_PK', true], ['EVERY_KIND_NAME', false]]);
    const every = await connection.sendRequest('sql.run', { name: 'dev', sql: 'SELECT * FROM DEMO.EVERY_KIND' });
    const csv = path.join(os.tmpdir(), `orvex-serve-client-${process.pid}.csv`);
    const exported = [];
    connection.onNotification('sql.progress', (p) => exported.push(p.rows));
    assert.deepEqual(await connection.sendRequest('sql.export', { name: 'dev', cursor: every.cursor, to: csv, format: 'CSV' }), { rows: 3 });
    const lines = fs.readFileSync(csv, 'utf8').split('\r\n');
    fs.unlinkSync(csv);
    assert.equal(lines[0], 'ID,NAME,CODE,NOTE,DATA,DAY,AT,STAMP,OK,GONE');
    assert.equal(lines[3], '3,,,,,,,,,');
    assert.equal(lines.length, 5);
    assert.deepEqual(exported, [3, 3]);
    // The demo host's first spooled file, as text and as a local copy beside a file it replaces.
    const spooled = { job: { name: 'QPADEV0', user: 'DEVELOPER', number: '100000' }, file: 'QSYSPRT', number: 1 };
    const text = await connection.sendRequest('spool.readText', { name: 'dev', id: spooled });
    assert.deepEqual(text, { firstPage: 1, lastPage: 1, pages: 1, text: 'QSYSPRT: page 1 of 1\n' });
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-client-'));
    try {
      const to = path.join(dir, 'qsysprt.txt');
      fs.writeFileSync(to, 'an older copy');
      const copied = await connection.sendRequest('spool.download', { name: 'dev', id: spooled, format: 'text', to });
      assert.deepEqual(copied, { pages: 1, size: 21 });
      assert.equal(fs.readFileSync(to, 'utf8'), 'QSYSPRT: page 1 of 1\n');
      assert.deepEqual(progress, [{ download: 'd1', pages: 1, total: 1 }]);
      assert.deepEqual(fs.readdirSync(dir), ['qsysprt.txt']);
      assert.equal(await connection.sendRequest('spool.cancel', { name: 'dev', download: 'd1' }), null);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }

    assert.equal(await connection.sendRequest('session.disconnect', { name: 'dev' }), null);
    assert.equal(states.at(-1), 'disconnected');
    assert.equal(await connection.sendRequest('host.shutdown'), null);
    const end = await exited;
    assert.deepEqual(end, { code: 0, signal: null }, stderr);
    assert.ok(!stderr.includes(kPassword), stderr);
  } finally {
    connection.dispose();
    serve.kill();
    host.stdin.end();
  }
}

runClient('serve_client', main);
