// The SQL PL core: labels, the statement chosen by its first word and the refusals, statement
// lists, compound statements with their declarations, IF, CASE, the loops, handler condition
// values and the nesting limit. Each table row is one statement and its tree or its error.
#include <gtest/gtest.h>

#include <string>

#include "pl_printer.hpp"
#include "sql/parse/productions.hpp"
#include "testkit/small_stack.hpp"

namespace {

using sqltest::parsed_pl;

struct Row {
  const char* text;
  const char* result;
};

void check(const Row& row) { EXPECT_EQ(parsed_pl(row.text), row.result) << row.text; }

TEST(PlStatement, LabelsAndTransfers) {
  const Row rows[] = {
      {"L1: LOOP LEAVE L1; END LOOP L1", "L1: Loop[Leave L1]"},
      // Written without blanks, the label's ":" and the keyword reach the parser as a host variable.
      {"L1:LOOP LEAVE L1; END LOOP L1", "L1: Loop[Leave L1]"},
      {"L1:BEGIN END L1", "L1: Begin()"},
      {"\"lbl\": LOOP ITERATE \"lbl\"; END LOOP", "\"lbl\": Loop[Iterate \"lbl\"]"},
      // A host variable after a delimited identifier is no label.
      {"\"lbl\":LOOP END LOOP", "SQL0104: syntax error at line 1 column 1: \"lbl\"; expected an SQL PL statement"},
      // The closing label is skipped without comparing it.
      {"L1: LOOP GOTO L1; END LOOP L2", "L1: Loop[Goto L1]"},
      {"LOOP LEAVE X; END LOOP;", "Loop[Leave X] then ;"},
      {"LEAVE", "SQL0104: syntax error at line 1 column 6: end of statement; expected a name"},
      {"ITERATE 'x'", "SQL0104: syntax error at line 1 column 9: 'x'; expected a name"},
  };
  for (const Row& row : rows) check(row);
}

TEST(PlStatement, LabelWrittenWithoutBlanksBecomesTheWordItNames) {
  auto parser = sql::tokenize("L1:LOOP END LOOP", sql::Naming::system);
  ASSERT_TRUE(parser);
  ASSERT_EQ(parser->tokens[1].kind, sql::TokenKind::HostVariable);
  auto statement = sql::parse_pl_statement(*parser);
  ASSERT_TRUE(statement) << sqltest::print(statement.error());
  const sql::Token& word = parser->tokens[1];
  EXPECT_EQ(word.kind, sql::TokenKind::Word);
  EXPECT_EQ(word.text, "LOOP");
  // It stands where its text stands, after the ":", so a text cut from it starts with the word.
  EXPECT_EQ(word.line, 1u);
  EXPECT_EQ(word.column, 4u);
  EXPECT_EQ(sql::source_text_between(*parser, 1, 2), "LOOP ");
}

TEST(PlStatement, ReturnAndHandOvers) {
  const Row rows[] = {
      {"RETURN", "Return"},
      {"RETURN;", "Return then ;"},
      {"RETURN END", "Return then END"},
      {"RETURN (1 + 2)", "Return((1 + 2))"},
      {"RETURN x  +  1 ;", "Return(x  +  1) then ;"},
      {"RETURN 1 2", "Return(1) then 2"},
      {"SET RESULT SETS CURSOR c1, CURSOR c2", "SetResultSets(C1,C2)"},
      {"SET RESULT SETS NONE", "SetResultSets()"},
      {"SIGNAL SQLSTATE '75001' SET MESSAGE_TEXT = 'no rows'", "Signal('no rows')"},
      {"RESIGNAL", "Resignal"},
  };
  for (const Row& row : rows) check(row);
}

// Result set locators: declared, associated with a procedure's result sets, and a cursor
// allocated for one of them; and INCLUDE of source.
TEST(PlStatement, ResultSetLocatorsAndIncludes) {
  const Row rows[] = {
      {"BEGIN DECLARE V_RS RESULT_SET_LOCATOR VARYING; CALL P(); ASSOCIATE RESULT SET LOCATOR (V_RS) WITH "
       "PROCEDURE LIB.P; ALLOCATE C1 CURSOR FOR RESULT SET V_RS; END",
       "Begin(var V_RS result set locator; Call P(); Associate(V_RS) LIB.P; Allocate C1 for V_RS)"},
      {"ASSOCIATE LOCATORS (A, B) WITH PROCEDURE P", "Associate(A,B) P"},
      {"allocate c CURSOR FOR RESULT SET r", "Allocate C for R"},
      {"ASSOCIATE RESULT SET LOCATOR V WITH PROCEDURE P", "SQL0104: syntax error at line 1 column 30: V; expected ("},
      {"ASSOCIATE LOCATOR (V) PROCEDURE P", "SQL0104: syntax error at line 1 column 23: PROCEDURE; expected WITH"},
      {"ALLOCATE C CURSOR FOR V", "SQL0104: syntax error at line 1 column 23: V; expected RESULT"},
      {"BEGIN DECLARE V RESULT_SET_LOCATOR; END", "SQL0104: syntax error at line 1 column 35: ;; expected VARYING"},
      {"INCLUDE '/tmp/main.c'", "Include '/tmp/main.c'"},
      {"INCLUDE LIB/QSQLSRC(COMMON)", "Include LIB.QSQLSRC(COMMON)"},
      {"INCLUDE 5", "SQL0104: syntax error at line 1 column 9: 5; expected a name"},
  };
  for (const Row& row : rows) check(row);
}

TEST(PlStatement, Refusals) {
  const Row rows[] = {
      {"DECLARE v INTEGER",
       "SQL0104: syntax error at line 1 column 1: DECLARE; expected a statement: declarations come first in a "
       "compound statement"},
      {"PIPE (1)", "SQL0084: not supported: PIPE: pipelined table functions"},
      {"DESCRIBE s", "SQL0084: not supported: DESCRIBE in a routine: result set locators and descriptors"},
      // Keywords are words; a delimited identifier, a host variable, a constant or a marker
      // starts no statement.
      {"\"IF\" c THEN END IF", "SQL0104: syntax error at line 1 column 1: \"IF\"; expected an SQL PL statement"},
      {":v = 1", "SQL0104: syntax error at line 1 column 1: :V; expected an SQL PL statement"},
      {"42", "SQL0104: syntax error at line 1 column 1: 42; expected an SQL PL statement"},
      {"?", "SQL0104: syntax error at line 1 column 1: ?; expected an SQL PL statement"},
      {"", "SQL0104: syntax error at line 1 column 1: end of statement; expected an SQL PL statement"},
      // The empty statement.
      {"IF c THEN ; END IF", "SQL0104: syntax error at line 1 column 11: ;; expected an SQL PL statement"},
  };
  for (const Row& row : rows) check(row);
}

TEST(PlStatement, StatementLists) {
  const Row rows[] = {
      // Every statement of a list ends with ";", the last one included.
      {"LOOP LEAVE A; ITERATE B; END LOOP", "Loop[Leave A; Iterate B]"},
      {"IF c THEN LEAVE A END IF", "SQL0104: syntax error at line 1 column 19: END; expected ;"},
      {"LOOP LEAVE A;", "SQL0104: syntax error at line 1 column 14: end of statement; expected END"},
      // A list stops at a word its statement does not expect.
      {"LOOP ELSE LEAVE A; END LOOP", "SQL0104: syntax error at line 1 column 6: ELSE; expected END"},
      {"WHILE c DO ELSE LEAVE A; END WHILE", "SQL0104: syntax error at line 1 column 12: ELSE; expected END"},
      // END IF takes no label: the enclosing list wants its ";" there.
      {"IF c THEN RETURN; END IF L1", "If(c then [Return]) then L1"},
      {"BEGIN IF c THEN RETURN; END IF L1; END", "SQL0104: syntax error at line 1 column 32: L1; expected ;"},
      {"LOOP LOOP RETURN; END LOOP L1; END LOOP", "Loop[Loop[Return]]"},
      // The clause words of a query make the keyword-not-expected error.
      {"LOOP RETURN WHERE", "SQL0199: keyword WHERE not expected at line 1 column 13"},
  };
  for (const Row& row : rows) check(row);
}

TEST(PlStatement, LinesOfStatementsAndLabels) {
  EXPECT_EQ(parsed_pl("BEGIN\n  L1:\n  LOOP\n    LEAVE L1;\n  END LOOP;\n  RETURN;\nEND"),
            "Begin(@2 L1: Loop[@4 Leave L1]; @6 Return)");
}

TEST(Control, IfAndCase) {
  const Row rows[] = {
      {"IF a > 0 THEN RETURN 1; ELSEIF a < 0 THEN RETURN -1; ELSE RETURN 0; END IF",
       "If(a > 0 then [Return(1)] elseif a < 0 then [Return(-1)] else [Return(0)])"},
      {"IF c THEN END IF", "If(c then [])"},
      {"IF c THEN ELSE END IF", "If(c then [] else [])"},
      {"IF c RETURN; END IF", "SQL0104: syntax error at line 1 column 6: RETURN; expected THEN"},
      {"IF c THEN RETURN; END", "SQL0104: syntax error at line 1 column 22: end of statement; expected IF"},
      {"IF THEN END IF", "SQL0104: syntax error at line 1 column 4: THEN; expected an expression"},
      {"CASE v WHEN 1 THEN RETURN 1; WHEN 2 THEN RETURN 2; END CASE",
       "Case(v when 1 then [Return(1)] when 2 then [Return(2)])"},
      {"CASE WHEN a = 1 THEN RETURN; ELSE LEAVE L; END CASE", "Case(when a = 1 then [Return] else [Leave L])"},
      {"CASE v END CASE", "SQL0104: syntax error at line 1 column 8: END; expected WHEN"},
      {"CASE v ELSE RETURN; END CASE", "SQL0104: syntax error at line 1 column 8: ELSE; expected WHEN"},
      {"CASE WHEN a THEN RETURN; END", "SQL0104: syntax error at line 1 column 29: end of statement; expected CASE"},
      {"CASE WHEN a THEN RETURN; END CASE L1", "Case(when a then [Return]) then L1"},
  };
  for (const Row& row : rows) check(row);
}

TEST(Control, Loops) {
  const Row rows[] = {
      {"LOOP END LOOP", "Loop[]"},
      {"WHILE i < 10 DO ITERATE W; END WHILE W", "While(i < 10)[Iterate W]"},
      {"WHILE c RETURN; END WHILE", "SQL0104: syntax error at line 1 column 9: RETURN; expected DO"},
      {"WHILE c DO END", "SQL0104: syntax error at line 1 column 15: end of statement; expected WHILE"},
      // The condition of UNTIL ends where the expression grammar stops, before END.
      {"REPEAT LEAVE R; UNTIL x > 10 END REPEAT R", "Repeat[Leave R](until x > 10)"},
      {"REPEAT LEAVE R; END REPEAT", "SQL0104: syntax error at line 1 column 17: END; expected UNTIL"},
      {"LOOP RETURN; END WHILE", "SQL0104: syntax error at line 1 column 18: WHILE; expected LOOP"},
      {"FOR r c1 CURSOR FOR SELECT 1 DO END FOR", "SQL0104: syntax error at line 1 column 7: C1; expected AS"},
      // The loop's name and the cursor's are each optional.
      {"FOR SELECT a FROM t DO CALL p(a); END FOR", "For(- as SELECT a FROM t)[Call P(a)]"},
      {"FOR c1 CURSOR FOR SELECT 1 FROM t DO END FOR", "For(- cursor C1 as SELECT 1 FROM t)[]"},
      {"FOR c1 INSENSITIVE CURSOR FOR VALUES 1 DO END FOR L", "For(- cursor C1 as VALUES 1)[]"},
      {"FOR r AS (SELECT 1 FROM t) DO END FOR", "For(R as (SELECT 1 FROM t))[]"},
      {"FOR r SELECT a FROM t DO END FOR", "SQL0104: syntax error at line 1 column 7: SELECT; expected AS"},
      {"FOR DO END FOR", "SQL0104: syntax error at line 1 column 8: END; expected AS"},
      {"FOR 'r' AS SELECT 1 DO END FOR", "SQL0104: syntax error at line 1 column 5: 'r'; expected a name"},
      {"FOR r AS c1 CURSOR WITH HOLD FOR SELECT 1 DO END FOR", "SQL0084: not supported: FOR ... CURSOR WITH HOLD"},
      {"FOR r AS c1 INSENSITIVE SCROLL", "SQL0104: syntax error at line 1 column 31: end of statement; expected CURSOR"},
      {"FOR r AS c1 CURSOR SELECT 1 DO END FOR", "SQL0104: syntax error at line 1 column 20: SELECT; expected FOR"},
  };
  for (const Row& row : rows) check(row);
}

TEST(Compound, BlocksAndStatements) {
  const Row rows[] = {
      {"BEGIN END", "Begin()"},
      {"BEGIN NOT ATOMIC END", "Begin()"},
      {"BEGIN ATOMIC END", "Atomic()"},
      {"BEGIN RETURN; END L1", "Begin(Return)"},
      {"BEGIN RETURN; END L1;", "Begin(Return) then ;"},
      {"BEGIN BEGIN END; END", "Begin(Begin())"},
      {"BEGIN RETURN;", "SQL0104: syntax error at line 1 column 14: end of statement; expected END"},
      {"BEGIN RETURN END", "SQL0104: syntax error at line 1 column 14: END; expected ;"},
      {"BEGIN ; END", "SQL0104: syntax error at line 1 column 7: ;; expected an SQL PL statement"},
      {"BEGIN RETURN; DECLARE v INTEGER; END",
       "SQL0104: syntax error at line 1 column 15: DECLARE; expected a statement: declarations come first in a "
       "compound statement"},
  };
  for (const Row& row : rows) check(row);
}

TEST(Compound, Declarations) {
  const Row rows[] = {
      {"BEGIN DECLARE a, b, c INTEGER DEFAULT 0; END", "Begin(var A,B,C Integer default 0)"},
      {"BEGIN DECLARE k INTEGER CONSTANT 10 ; END", "Begin(var K Integer constant 10)"},
      {"BEGIN DECLARE d DECIMAL(9, 2) DEFAULT 1.5 * 2; END", "Begin(var D Decimal(9,2) default 1.5 * 2)"},
      // A name that is no built-in type names a user-defined one.
      {"BEGIN DECLARE v MYSCHEMA.MONEY; DECLARE w MONEY; END", "Begin(var V type MYSCHEMA.MONEY; var W type MONEY)"},
      {"BEGIN DECLARE v INTEGER ARRAY[10]; END", "SQL0199: keyword ARRAY not expected at line 1 column 25"},
      {"BEGIN DECLARE v 'x'; END", "SQL0104: syntax error at line 1 column 17: 'x'; expected a data type"},
      {"BEGIN DECLARE v INTEGER DEFAULT; END", "SQL0104: syntax error at line 1 column 32: ;; expected an expression"},
      {"BEGIN DECLARE v INTEGER RETURN; END", "SQL0104: syntax error at line 1 column 25: RETURN; expected ;"},
      {"BEGIN DECLARE s STATEMENT; END", "SQL0204 42704: type STATEMENT not found"},
      {"BEGIN DECLARE s, t STATEMENT; END", "SQL0204 42704: type STATEMENT not found"},
      {"BEGIN DECLARE e CONDITION FOR SQLSTATE VALUE '23505'; DECLARE f CONDITION FOR '02000'; END",
       "Begin(condition E '23505'; condition F '02000')"},
      {"BEGIN DECLARE e CONDITION FOR SQLSTATE 23505; END",
       "SQL0104: syntax error at line 1 column 40: 23505; expected a string"},
      {"BEGIN DECLARE e CONDITION '23505'; END", "SQL0104: syntax error at line 1 column 27: '23505'; expected FOR"},
  };
  for (const Row& row : rows) check(row);
}

TEST(Compound, CursorsAndHandlers) {
  const Row rows[] = {
      {"BEGIN DECLARE c1 SCROLL CURSOR FOR s1; END", "Begin(cursor C1 scroll for S1)"},
      {"BEGIN DECLARE c1 NO SCROLL ASENSITIVE CURSOR WITHOUT HOLD WITHOUT RETURN FOR s1; END",
       "Begin(cursor C1 for S1)"},
      {"BEGIN DECLARE c1 CURSOR WITH HOLD WITH RETURN TO CLIENT FOR s1; END",
       "Begin(cursor C1 hold return client for S1)"},
      {"BEGIN DECLARE c1 DYNAMIC SENSITIVE CURSOR WITH RETURN TO CALLER FOR s1; END",
       "Begin(cursor C1 return caller for S1)"},
      {"BEGIN DECLARE c1 INSENSITIVE CURSOR WITH RETURN FOR s1; END", "Begin(cursor C1 return caller for S1)"},
      {"BEGIN DECLARE c1 NO CURSOR FOR s1; END", "SQL0104: syntax error at line 1 column 18: NO; expected CURSOR"},
      {"BEGIN DECLARE c1 CURSOR s1; END", "SQL0104: syntax error at line 1 column 25: S1; expected FOR"},
      {"BEGIN DECLARE c1 CURSOR FOR 's'; END", "SQL0104: syntax error at line 1 column 29: 's'; expected a name"},
      // With two names CURSOR is a type's name, and FOR is left over.
      {"BEGIN DECLARE a, b CURSOR FOR s1; END", "SQL0104: syntax error at line 1 column 27: FOR; expected ;"},
      {"BEGIN DECLARE CONTINUE HANDLER FOR SQLSTATE '23505', NOT FOUND LEAVE L; END",
       "Begin(continue handler for SQLSTATE '23505',NOT FOUND: Leave L)"},
      {"BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION, SQLWARNING, overflow BEGIN RETURN; END; END",
       "Begin(exit handler for SQLEXCEPTION,SQLWARNING,condition OVERFLOW: Begin(Return))"},
      {"BEGIN DECLARE UNDO HANDLER FOR SQLEXCEPTION RETURN; END",
       "SQL0780 428D6: an UNDO handler needs an ATOMIC compound statement"},
      {"BEGIN NOT ATOMIC DECLARE UNDO HANDLER FOR SQLEXCEPTION RETURN; END",
       "SQL0780 428D6: an UNDO handler needs an ATOMIC compound statement"},
      {"BEGIN ATOMIC DECLARE UNDO HANDLER FOR SQLEXCEPTION RETURN; END",
       "Atomic(undo handler for SQLEXCEPTION: Return)"},
      {"BEGIN DECLARE EXIT FOR SQLEXCEPTION RETURN; END",
       "SQL0104: syntax error at line 1 column 20: FOR; expected HANDLER"},
      {"BEGIN DECLARE EXIT HANDLER SQLEXCEPTION RETURN; END",
       "SQL0104: syntax error at line 1 column 28: SQLEXCEPTION; expected FOR"},
      {"BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION; END",
       "SQL0104: syntax error at line 1 column 44: ;; expected an SQL PL statement"},
  };
  for (const Row& row : rows) check(row);
}

TEST(Compound, DeclarationOrder) {
  const Row rows[] = {
      // Variables and conditions mix in any order.
      {"BEGIN DECLARE v INT; DECLARE e CONDITION FOR '23505'; DECLARE w INT; END",
       "Begin(var V Integer; var W Integer; condition E '23505')"},
      {"BEGIN DECLARE c1 CURSOR FOR s1; DECLARE EXIT HANDLER FOR NOT FOUND RETURN; END",
       "Begin(cursor C1 for S1; exit handler for NOT FOUND: Return)"},
      // The position is that of the token after the offending DECLARE.
      {"BEGIN\n  DECLARE c1 CURSOR FOR s1;\n  DECLARE v INTEGER;\nEND",
       "SQL0199 42601: DECLARE at line 3 column 11: variables and conditions come before cursors, cursors before "
       "handlers"},
      {"BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION RETURN; DECLARE c1 CURSOR FOR s1; END",
       "SQL0199 42601: DECLARE at line 1 column 61: variables and conditions come before cursors, cursors before "
       "handlers"},
      {"BEGIN DECLARE c1 CURSOR FOR s1;\n DECLARE\n  e CONDITION FOR '1'; END",
       "SQL0199 42601: DECLARE at line 3 column 3: variables and conditions come before cursors, cursors before "
       "handlers"},
      // The order is checked before the ";" is looked at.
      {"BEGIN DECLARE c1 CURSOR FOR s1; DECLARE v INTEGER END",
       "SQL0199 42601: DECLARE at line 1 column 41: variables and conditions come before cursors, cursors before "
       "handlers"},
  };
  for (const Row& row : rows) check(row);
}

struct ConditionRow {
  const char* text;
  const char* value;
  const char* next; // the token left after it
};

TEST(ConditionValue, GeneralConditionsStatesAndNames) {
  const ConditionRow rows[] = {
      {"SQLEXCEPTION", "SQLEXCEPTION", "end of statement"},
      {"SQLWARNING ,", "SQLWARNING", ","},
      {"NOT FOUND", "NOT FOUND", "end of statement"},
      {"SQLSTATE VALUE '23505'", "SQLSTATE '23505'", "end of statement"},
      {"SQLSTATE '23505'", "SQLSTATE '23505'", "end of statement"},
      {"SQLSTATE 'X'", "SQLSTATE 'X'", "end of statement"},
      // NOT without FOUND is a condition's name; the rest is the caller's.
      {"NOT THERE", "condition NOT", "THERE"},
      {"\"SQLEXCEPTION\"", "condition \"SQLEXCEPTION\"", "end of statement"},
      {"not_found", "condition NOT_FOUND", "end of statement"},
      {"SQLSTATE", "SQL0104: syntax error at line 1 column 9: end of statement; expected a string", ""},
      {"SQLSTATE VALUE 23505", "SQL0104: syntax error at line 1 column 16: 23505; expected a string", ""},
      {"'23505'", "SQL0104: syntax error at line 1 column 1: '23505'; expected a name", ""},
  };
  for (const auto& row : rows) {
    auto parser = sql::tokenize(row.text, sql::Naming::system);
    ASSERT_TRUE(parser);
    auto value = sql::parse_condition_value(*parser);
    if (!value) {
      EXPECT_EQ(sqltest::print(value.error()), row.value) << row.text;
      continue;
    }
    EXPECT_EQ(sqltest::print(*value), row.value) << row.text;
    EXPECT_EQ(sql::describe_token(sql::current_token(*parser)), row.next) << row.text;
  }
}

// `levels` statements of one kind, each inside the one before, around a RETURN.
std::string nested(const std::string& open, const std::string& close, int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += "RETURN";
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

TEST(Nesting, EachStatementIsOneLevel) {
  struct Kind {
    const char* open;
    const char* close;
  };
  const Kind kinds[] = {
      {"BEGIN ", "; END"},       {"LOOP ", "; END LOOP"}, {"IF c THEN ", "; END IF"},
      {"WHILE c DO ", "; END WHILE"}, {"REPEAT ", "; UNTIL c END REPEAT"}, {"CASE WHEN c THEN ", "; END CASE"},
      {"BEGIN DECLARE EXIT HANDLER FOR SQLEXCEPTION ", "; END"},
  };
  for (const Kind& k : kinds) {
    // The statement read at the top is level 1, so 63 statements around the RETURN still parse.
    auto deepest = parsed_pl(nested(k.open, k.close, 63));
    EXPECT_FALSE(deepest.starts_with("SQL0")) << k.open << deepest.substr(0, 80);
    EXPECT_EQ(parsed_pl(nested(k.open, k.close, 64)), "SQL0101: the statement is too long or too complex") << k.open;
  }
}

// A loop nests as one statement, named or not, and its query is read three levels below it (the
// embedded statement, the query and its select item): the query of the 62nd loop would be
// read at level 65.
TEST(Nesting, ALoopWithoutNamesNestsAsANamedOne) {
  for (const char* open : {"FOR SELECT 1 FROM t DO ", "FOR r AS SELECT 1 FROM t DO ", "FOR c CURSOR FOR SELECT 1 FROM t DO "}) {
    EXPECT_FALSE(parsed_pl(nested(open, "; END FOR", 61)).starts_with("SQL0")) << open;
    EXPECT_EQ(parsed_pl(nested(open, "; END FOR", 62)), "SQL0101: the statement is too long or too complex") << open;
  }
}

TEST(Nesting, ConditionsCountInsideStatements) {
  // 62 loops, then the RETURN at level 63 with its value read at level 64.
  std::string deepest = nested("LOOP ", "; END LOOP", 62);
  deepest.replace(deepest.find("RETURN"), 6, "RETURN 1");
  EXPECT_FALSE(parsed_pl(deepest).starts_with("SQL0"));
  // A parenthesis is one level more.
  std::string deeper = nested("LOOP ", "; END LOOP", 62);
  deeper.replace(deeper.find("RETURN"), 6, "RETURN (1)");
  EXPECT_EQ(parsed_pl(deeper), "SQL0101: the statement is too long or too complex");
}

TEST(Nesting, ListAtTheLimit) {
  auto parser = sql::tokenize("RETURN; END", sql::Naming::system);
  ASSERT_TRUE(parser);
  parser->depth = 63;
  auto list = sql::parse_statement_list(*parser);
  ASSERT_TRUE(list) << sqltest::print(list.error());
  EXPECT_EQ(list->size(), 1u);
  EXPECT_EQ(parser->depth, 63);

  parser->position = 0;
  parser->depth = 64;
  list = sql::parse_statement_list(*parser);
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error().kind, sql::SqlErrorKind::TooComplex);
  EXPECT_EQ(parser->position, 0u); // nothing was read
  EXPECT_EQ(parser->depth, 64);
}

TEST(Nesting, ThousandsOfLevelsEndInOneErrorOnASmallStack) {
  const std::string texts[] = {
      nested("BEGIN ", "; END", 20000),
      nested("IF c THEN ", "; END IF", 20000),
      nested("L: LOOP ", "; END LOOP L", 20000),
      nested("BEGIN DECLARE CONTINUE HANDLER FOR NOT FOUND ", "; END", 20000),
      nested("WHILE (((c))) DO ", "; END WHILE", 20000),
  };
  // The guard lets 63 statements recurse before it refuses; 4 MiB holds them in every build,
  // the sanitizers' larger frames included, and 20,000 unguarded levels would not fit.
  testkit::on_small_stack([&] {
    for (const auto& text : texts) {
      auto parser = sql::tokenize(text, sql::Naming::system);
      ASSERT_TRUE(parser);
      auto statement = sql::parse_pl_statement_nested(*parser);
      ASSERT_FALSE(statement);
      EXPECT_EQ(statement.error().kind, sql::SqlErrorKind::TooComplex);
      EXPECT_EQ(parser->depth, 0); // restored on the way out
    }
  }, std::size_t{4} << 20);
}

} // namespace
