// A real protocol client opens a fixed-form RPG program with one fault of each kind the
// specification parsers report and checks the published diagnostics: their codes, where they
// start and their texts, in the order the editor lists them. Then it asks about the names of a
// fixed-form program: hover with the column details, definition, rename and the outline.
//   node rpgle_fixed_client.js PATH-TO-orvex-code-host
'use strict';

const assert = require('node:assert/strict');
const protocol = require('vscode-languageserver-protocol/node');
const { startSession, runClient } = require('./lsp_session');

// A fixed-form line: the letter in column 6 and each text placed from its (1-based) column.
function fixed(letter, pieces = []) {
  let line = '     ' + letter;
  for (const [column, text] of pieces) {
    line = line.padEnd(column - 1 + text.length, ' ');
    line = line.slice(0, column - 1) + text + line.slice(column - 1 + text.length);
  }
  return line;
}

const uri = 'file:///home/me/fixed.rpgle';
// Each line with the messages it gives, as [code, 1-based column, text].
const program = [
  [fixed('H', [[7, 'DATEDIT(*YMD)']]), []],
  [fixed('F', [[7, 'CUSTFILE'], [17, 'IF'], [22, 'F'], [24, '80'], [36, 'DISK'], [43, 'X']]),
    [['RNF0263', 24, 'A numeric entry is not right-aligned in its columns.'],
      ['RNF2016', 43, 'Column 43 of a file specification must be blank.']]],
  [fixed('D', [[7, 'bad'], [24, 'X'], [39, '1']]), [['RNF3304', 24, 'The definition type is not valid; S is used.']]],
  [fixed('D', [[7, 'loose'], [39, '1']]),
    [['RNF3703', 7, 'A subfield or parameter appears outside any structure, prototype or interface.']]],
  [fixed('D', [[7, 'cut'], [24, 'S'], [39, '1'], [44, 'INZ(1) DIM(10'], [81, 'comment']]),
    [['RNF0609', 80, 'The keyword is cut off at the end of the entry; it is ignored.']]],
  [fixed('C', [[9, 'X01'], [26, 'SETON'], [71, '50']]),
    [['RNF5006', 9, 'Column 9 holds neither N nor a blank; a blank is assumed.']]],
  [fixed('C', [[10, '1P'], [26, 'SETON'], [71, '50']]),
    [['RNF5007', 10, 'The conditioning indicator entry is not valid; it is taken as blank.']]],
  [fixed('C', [[26, 'EVAL(HX)'], [36, 'cut = 1']]), [['RNF5048', 26, 'The operation extender is not valid; it is ignored.']]],
  [fixed('C', [[12, 'A'], [26, 'ADD(R)'], [36, 'B'], [50, 'C']]),
    [['RNF5049', 30, 'The extender is not one this operation takes; it is ignored.']]],
  [fixed('C', [[12, 'A'], [81, 'note']]),
    [['RNF5013', 26, 'The TAG name  is defined already or is a reserved word; the specification is ignored.']]],
  [fixed('C', [[26, 'FOR-EACH'], [36, 'x in y']]),
    [['RNF5014', 26, 'Operation code FOR-EACH is not valid; the specification is ignored.']]],
  [fixed('C', [[26, 'IFEQ'], [36, 'B']]), [['RNF5009', 12, 'The operation needs a factor 1.']]],
  [fixed('C', [[12, 'X'], [26, 'EXSR'], [36, 'SUB']]),
    [['RNF5010', 12, 'The operation does not take a factor 1; it is ignored.']]],
  [fixed('C', [[12, '12ABC'], [26, 'COMP'], [36, 'B']]),
    [['RNF0289', 12, 'Part of the entry is not valid and is dropped; the rest is used.']]],
  [fixed('C', [[12, 'A'], [26, 'ADD'], [36, 'B'], [50, 'C'], [69, '64']]),
    [['RNF5044', 69, 'The decimal positions entry must be blank or 0 to 63; it is taken as 0.']]],
  [fixed('C', [[26, 'SETON'], [71, '1P']]),
    [['RNF5053', 71, 'The operation needs a resulting indicator.'],
      ['RNF5270', 71, 'This indicator cannot be set as a resulting indicator; it is ignored.']]],
  [fixed('C', [[26, 'SETON'], [71, '50'], [73, 'KO']]),
    [['RNF5051', 73, 'The resulting indicator is not valid; it is taken as blank.']]],
  [fixed('C', [[7, 'L1'], [26, 'SETON'], [71, '50']]), []],
  [fixed('C', [[26, 'SETON'], [71, '51']]),
    [['RNF5002', 7, 'A calculation without a control level follows total calculations; the previous level is used.']]],
  [fixed('O', [[7, 'QPRINT'], [17, 'X'], [21, 'X01']]),
    [['RNF6005', 17, 'The output record type must be H, D, T or E; D is used.'],
      ['RNF6003', 21, 'The output indicator entry is not valid; it is taken as blank.']]],
  [fixed('O', [[30, 'A'], [51, '5'], [52, 'X']]),
    [['RNF6028', 52, 'The output data format is not valid; it is taken as blank.']]],
  [fixed('O', [[51, '5'], [53, "X'ABC'"]]), [['RNF6030', 53, 'The output constant is not valid; the field is ignored.']]],
  [fixed('E', [[7, 'ARR']]), [['RNF0257', 6, 'The specification type is out of sequence or not valid.']]],
  [fixed('P', [[7, 'ONE'], [24, 'B']]), []],
  [fixed('D', [[24, 'PI']]), []],
  [fixed('D', [[24, 'PI']]), [['RNF3768', 7, 'The procedure already has an interface; this one is ignored.']]],
  [fixed('P', [[7, 'TWO'], [24, 'B']]), []],
  [fixed('P', [[24, 'E']]), []],
  [fixed('P', [[24, 'E']]), [['RNF1509', 24, 'END-PROC has no procedure to end.']]],
  [fixed('P', [[7, 'X'], [81, 'note']]), [['RNF0203', 24, 'The operand of  is not valid.']]],
  [fixed('C', [[7, 'L1'], [26, 'SETON'], [71, '50']]), [['RNF0256', 26, 'A main-procedure statement after a procedure is ignored.']]],
];
// RNF1502 belongs to the procedure ONE, left open when TWO began.
const beginOfOne = program.findIndex(([line]) => line.includes('ONE'));
const text = program.map(([line]) => line).join('\n') + '\n';

async function main(path) {
  const { connection, diagnostics, finish } = await startSession(path, 'rpgle');
  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri, languageId: 'rpgle', version: 1, text } });
  const published = await diagnostics;

  const expected = [];
  program.forEach(([, messages], line) => {
    if (line === beginOfOne) expected.push([line, 6, 'RNF1502', 'The procedure has no end; one is assumed.']);
    for (const [code, column, message] of messages) expected.push([line, column - 1, code, message]);
  });
  expected.sort((a, b) => a[0] - b[0] || a[1] - b[1] || (a[2] < b[2] ? -1 : a[2] > b[2] ? 1 : 0));
  assert.deepEqual(published.diagnostics.map((d) => [d.range.start.line, d.range.start.character, d.code, d.message]),
    expected);

  const namesUri = 'file:///home/me/names.rpgle';
  const names = [
    fixed('F', [[7, 'CUSTFILE'], [17, 'IF'], [22, 'E'], [34, 'K'], [36, 'DISK']]),
    fixed('D', [[7, 'MyDs'], [24, 'DS']]),
    fixed('D', [[7, 'amount'], [39, '7'], [40, 'P'], [42, '2']]),
    fixed('D', [[7, 'name'], [24, 'S'], [38, '10'], [40, 'A']]),
    fixed('C', [[12, 'LOOP'], [26, 'TAG']]),
    fixed('C', [[26, 'EVAL'], [36, "name = 'x'"]]),
    fixed('C', [[26, 'EVAL'], [36, 'amount = amount + 1']]),
    fixed('C', [[26, 'GOTO'], [36, 'LOOP']]),
    fixed('P', [[7, 'show'], [24, 'B']]),
    fixed('D', [[7, 'count'], [24, 'S'], [38, '10'], [40, 'I'], [42, '0']]),
    fixed('C', [[26, 'EVAL'], [36, 'count = count + 1']]),
    fixed('P', [[24, 'E']]),
    '',
  ].join('\n');
  await connection.sendNotification(protocol.DidOpenTextDocumentNotification.type,
    { textDocument: { uri: namesUri, languageId: 'rpgle', version: 1, text: names } });
  const at = (line, character) => ({ textDocument: { uri: namesUri }, position: { line, character } });
  const range = (line, character, length) =>
    ({ start: { line, character }, end: { line, character: character + length } });
  const hover = async (line, character) =>
    (await connection.sendRequest(protocol.HoverRequest.type, at(line, character))).contents.value;
  // Hover shows the column details of each kind of name.
  const shown = (detail, name, kind) => '```orvex-rpgle\n' + detail + '\n```\n\n**' + name + '** · ' + kind;
  assert.equal(await hover(5, 36), shown('S 10A', 'name', 'variable'));
  assert.equal(await hover(6, 37), shown('subfield 7P2 of MYDS', 'amount', 'subfield'));
  assert.equal(await hover(7, 36), shown('tag', 'LOOP', 'label'));
  assert.equal(await hover(0, 7), shown('file DISK', 'CUSTFILE', 'file'));
  assert.equal(await hover(10, 36), shown('S 10I0', 'count', 'variable in SHOW'));

  // Definition goes from a use in an extended factor 2 to the subfield's line.
  assert.deepEqual(await connection.sendRequest(protocol.DefinitionRequest.type, at(6, 46)),
    { uri: namesUri, range: range(2, 6, 6) });
  // Rename edits the definition in columns 7-21 and the use.
  assert.deepEqual(await connection.sendRequest(protocol.RenameRequest.type, { ...at(5, 36), newName: 'title' }),
    { changes: { [namesUri]: [{ range: range(3, 6, 4), newText: 'title' }, { range: range(5, 35, 4), newText: 'title' }] } });
  // The outline nests a structure's subfields and a procedure's names under them; the
  // procedure's range runs from its P B line to its P E line.
  const outline = await connection.sendRequest(protocol.DocumentSymbolRequest.type, { textDocument: { uri: namesUri } });
  const shape = (list) => list.map((s) => (s.children ? [s.name, shape(s.children)] : s.name));
  assert.deepEqual(shape(outline), ['CUSTFILE', ['MyDs', ['amount']], 'name', 'LOOP', ['show', ['count']]]);
  const show = outline[outline.length - 1];
  assert.deepEqual([show.range.start, show.range.end.line], [{ line: 8, character: 0 }, 11]);
  assert.deepEqual(show.selectionRange, range(8, 6, 4));
  await finish();
}

runClient('rpgle_fixed_client', main);
