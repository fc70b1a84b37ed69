// A real protocol client drives the SQL language server: it opens an SQL document with a table, a
// procedure with a body and one error, waits for its diagnostics, and asks for the statement
// ranges, the outline, a hover, the folding ranges and a definition; then it opens a script of
// the forms host scripts use, which publishes no error, and a document that begins with a byte
// order mark.
//   node sql_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const protocol = require('vscode-languageserver-protocol/node');
const { startSession, runClient, openDocument } = require('./lsp_session');

const uri = 'file:///home/me/client.sql';
const text = [
  'CREATE TABLE orders (id INT, total DECIMAL(9, 2));',
  'CREATE PROCEDURE close_order (IN p_id INT, OUT p_total DECIMAL(9, 2))',
  '  LANGUAGE SQL',
  'BEGIN',
  '  DECLARE v_seen INT DEFAULT 0;',
  '  SELECT total INTO p_total FROM orders WHERE id = = p_id;',
  '  SET v_seen = 1;',
  'END;',
  'SELECT total FROM orders;',
  'COMMIT',
  '',
].join('\n');

async function main(program) {
  const { connection, init, diagnostics, finish } = await startSession(program, 'sql');
  // Completion without trigger characters.
  assert.deepEqual(init.capabilities.completionProvider, {});
  assert.equal(init.capabilities.textDocumentSync, protocol.TextDocumentSyncKind.Full);

  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId: 'sql', version: 1, text } });
  const published = await diagnostics;
  assert.equal(published.uri, uri);
  assert.equal(published.version, 1);
  // The error inside the body is reported on its own line and column, and the body's END after
  // it; the analysis goes on after the whole procedure, so nothing else of the body is reported.
  assert.deepEqual(published.diagnostics.map((d) => [d.code, d.message, d.range.start.line, d.range.start.character]), [
    ['SQL0104', 'syntax error at line 6 column 52: =; expected an expression', 5, 51],
    ['SQL0104', 'syntax error at line 8 column 1: END; expected a statement', 7, 0],
  ]);
  for (const d of published.diagnostics) {
    assert.equal(d.severity, protocol.DiagnosticSeverity.Error);
    assert.equal(d.source, 'orvex-sql');
    assert.ok(d.relatedInformation[0].message.length > 0);
  }

  const statements = await connection.sendRequest('orvex/sqlStatements', { textDocument: { uri } });
  assert.deepEqual(statements.map((s) => [s.range.start.line, s.range.end.line, s.range.end.character]),
    [[0, 0, 49], [1, 7, 3], [8, 8, 24], [9, 9, 6]]);

  const symbols = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri } });
  // The body's variable is under its procedure; the table and the procedure cover their whole
  // statements.
  const outline = (list) => list.map((s) => [s.name, s.kind, s.detail].concat(s.children ? [outline(s.children)] : []));
  assert.deepEqual(outline(symbols), [
    ['orders', protocol.SymbolKind.Class, 'TABLE', [['id', protocol.SymbolKind.Field, 'column'],
      ['total', protocol.SymbolKind.Field, 'column']]],
    ['close_order', protocol.SymbolKind.Function, 'PROCEDURE', [['p_id', protocol.SymbolKind.Variable, 'parameter'],
      ['p_total', protocol.SymbolKind.Variable, 'parameter'], ['v_seen', protocol.SymbolKind.Variable, 'variable']]],
  ]);
  assert.deepEqual(symbols.map((s) => [s.range.start.line, s.range.start.character, s.range.end.line, s.range.end.character]),
    [[0, 0, 0, 50], [1, 0, 7, 4]]);

  // On "p_id" in the body's query: the procedure's parameter.
  const hover = await connection.sendRequest(protocol.HoverRequest.type,
    { textDocument: { uri }, position: { line: 5, character: 54 } });
  assert.deepEqual(hover, {
    contents: { kind: 'markdown', value: '```orvex-sql\nparameter\n```\n\n**p_id** \u00b7 parameter in CLOSE_ORDER' },
    range: { start: { line: 5, character: 53 }, end: { line: 5, character: 57 } },
  });

  const folds = await connection.sendRequest(protocol.FoldingRangeRequest.type, { textDocument: { uri } });
  assert.deepEqual(folds, [{ startLine: 1, endLine: 7, kind: 'region' }]);

  // On "orders" of the last SELECT: the CREATE TABLE.
  const definition = await connection.sendRequest(protocol.DefinitionRequest.type,
    { textDocument: { uri }, position: { line: 8, character: 20 } });
  assert.deepEqual(definition, { uri, range: { start: { line: 0, character: 13 }, end: { line: 0, character: 19 } } });

  // Valid host SQL publishes no error; a statement the checking does not model is information.
  const formsUri = 'file:///home/me/forms.sql';
  const forms = [
    "SELECT LINE FROM TABLE(QSYS2.IFS_READ(PATH_NAME => '/home/x')) WHERE LINE LIKE '%ERROR%';",
    "VALUES JSON_OBJECT('a' : 1), LEFT('abc', 1);",
    'SELECT EMPNO FROM HR.EMP START WITH MGRNO IS NULL CONNECT BY PRIOR EMPNO = MGRNO;',
    'LOCK TABLE HR.EMP IN EXCLUSIVE MODE;',
    'BEGIN',
    '  FOR SELECT EMPNO FROM HR.EMP FOR SYSTEM_TIME AS OF CURRENT TIMESTAMP - 1 DAY DO',
    '    CALL HR.NOTE(EMPNO);',
    '  END FOR;',
    'END;',
    'CREATE OR REPLACE TRIGGER HR.T BEFORE INSERT OR UPDATE ON HR.EMP REFERENCING NEW AS N',
    '  FOR EACH ROW IF INSERTING THEN SET N.EMPNO = 1; END IF;',
    '',
  ];
  const formsDiagnostics = (await openDocument(connection, formsUri, 'sql', forms)).diagnostics;
  assert.deepEqual(formsDiagnostics.map((d) => [d.code, d.severity, d.range.start.line, d.message]), [
    ['SQL0084', protocol.DiagnosticSeverity.Information, 3, 'not supported: LOCK statement'],
  ]);

  // A document saved with a byte order mark is read as if the mark were not there; positions on
  // its first line count the mark, as the client's text does.
  const markedUri = 'file:///home/me/marked.sql';
  const marked = await openDocument(connection, markedUri, 'sql', ['\ufeffSELECT * FROM orders WHERE;', 'COMMIT', '']);
  assert.equal(marked.uri, markedUri);
  assert.deepEqual(marked.diagnostics.map((d) => [d.message, d.range.start.line, d.range.start.character]), [
    ['syntax error at line 1 column 27: ;; expected an expression', 0, 27],
  ]);

  await finish();
}

runClient('sql_client', main);
