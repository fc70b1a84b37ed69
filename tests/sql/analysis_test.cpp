// The document analysis: statements with recovery after ";" or after a whole statement that holds
// a compound body, the names the keyword scan finds (a body's under its routine), the uses and
// their resolution, and the messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "sql/analysis/analysis.hpp"

namespace {

using sql::analyze_sql;

const char* kind_name(lsp::NameKind kind) {
  switch (kind) {
  case lsp::NameKind::Field: return "column";
  case lsp::NameKind::Variable: return "variable";
  case lsp::NameKind::Parameter: return "parameter";
  case lsp::NameKind::Table: return "table";
  case lsp::NameKind::Index: return "index";
  case lsp::NameKind::Schema: return "schema";
  case lsp::NameKind::Routine: return "routine";
  case lsp::NameKind::Cursor: return "cursor";
  default: return "other";
  }
}

std::string at(const lsp::Span& s) {
  return "@" + std::to_string(s.start_line) + ":" + std::to_string(s.start_column) + "-" + std::to_string(s.end_column);
}

// "NAME kind detail [container] @line:column-endcolumn" per declaration.
std::vector<std::string> symbols(const sql::Analysis& a) {
  std::vector<std::string> out;
  for (const auto& s : a.symbols)
    out.push_back(s.name + " " + kind_name(s.kind) + " " + s.detail + (s.container ? " [" + *s.container + "]" : "") + " " + at(s.span));
  return out;
}

// "NAME kind ->target @line:column-endcolumn" per use; "->?" when unresolved.
std::vector<std::string> references(const sql::Analysis& a) {
  std::vector<std::string> out;
  for (const auto& r : a.references)
    out.push_back(r.name + " " + kind_name(r.kind) + " ->" + (r.target ? std::to_string(*r.target) : "?") + " " + at(r.span));
  return out;
}

using Lines = std::vector<std::string>;

struct Case {
  const char* text;
  Lines symbols;
  Lines references;
};

TEST(Analysis, FindsDeclaredNamesAndTheirUses) {
  const Case cases[] = {
      {"", {}, {}},
      {";;", {}, {}},
      {"DECLARE X, Y INTEGER;\nSET x = 1", {"X variable variable @1:9-10", "Y variable variable @1:12-13"}, {"X variable ->0 @2:5-6"}},
      {"DECLARE C1 CURSOR FOR SELECT 1;\n"
       "DECLARE C2 INSENSITIVE SCROLL CURSOR FOR SELECT 1;\n"
       "DECLARE CONTINUE HANDLER FOR NOT FOUND SET z = 1;\n"
       "DECLARE D CONDITION FOR SQLSTATE '01234'",
       {"C1 cursor cursor @1:9-11", "C2 cursor cursor @2:9-11", "D variable condition @4:9-10"},
       {}},
      {"CREATE OR REPLACE TABLE S.T (A INT, B CHAR(10), PRIMARY KEY (A))",
       {"T table TABLE @1:27-28", "A column column [T] @1:30-31", "B column column [T] @1:37-38"},
       {"A column ->1 @1:62-63"}},
      {"CREATE PROCEDURE P (IN X INT, OUT Y INT)",
       {"P routine PROCEDURE @1:18-19", "X parameter parameter [P] @1:24-25", "Y parameter parameter [P] @1:35-36"},
       {}},
      {"CREATE UNIQUE INDEX I1 ON LIB/T (C1, C2 DESC)",
       {"I1 index INDEX @1:21-23"},
       {"T table ->? @1:31-32", "C1 column ->? @1:34-36", "C2 column ->? @1:38-40"}},
      {"create schema s1; create view v as select 1; create or replace variable g int",
       {"S1 schema SCHEMA @1:15-17", "V table VIEW @1:31-32", "G variable VARIABLE @1:73-74"},
       {}},
      {"SELECT * FROM T1 A, T2 WHERE 1 = 1;\n"
       "SELECT * FROM TABLE(F(1)) X;\n"
       "SELECT * FROM (SELECT 1 FROM T3) Y;\n"
       "SELECT * FROM F(1);\n"
       "SELECT SUBSTR(A FROM 2) FROM T4;\n"
       "SELECT * FROM A.B.C",
       {},
       {"T1 table ->? @1:15-17", "T2 table ->? @1:21-23", "T3 table ->? @3:30-32", "F routine ->? @4:15-16",
        "T4 table ->? @5:30-32", "B table ->? @6:17-18"}},
      {"INSERT INTO T1 VALUES 1; UPDATE T2 SET A = 1; DROP TABLE T3; CALL LIB.P(1)",
       {},
       {"T1 table ->? @1:13-15", "T2 table ->? @1:33-35", "T3 table ->? @1:58-60", "P routine ->? @1:71-72"}},
      // The table of a DELETE without FROM; a DELETE that is a trigger's event or MERGE's action
      // names none.
      {"DELETE T5 A WHERE RRN(A) = 6; DELETE FROM T6; CREATE TRIGGER TR AFTER DELETE ON T7 DELETE T8;\n"
       "MERGE INTO T9 USING S ON 1 = 1 WHEN MATCHED THEN DELETE",
       {"TR routine TRIGGER @1:62-64"},
       {"T5 table ->? @1:8-10", "T6 table ->? @1:43-45", "T7 table ->? @1:81-83", "T8 table ->? @1:91-93",
        "T9 table ->? @2:12-14"}},
      // The dropped object after IF EXISTS; a table named IF is itself the use.
      {"DROP TABLE IF EXISTS T3; DROP VIEW IF EXISTS V1; DROP TABLE IF",
       {},
       {"T3 table ->? @1:22-24", "V1 table ->? @1:46-48", "IF table ->? @1:61-63"}},
      // Resolution ignores case and prefers a declaration without a container; the reference pass
      // matches exact texts, so the delimited "x" after SELECT is no use, while the one after
      // FROM is recorded by the scan and resolves.
      {"DECLARE X INT;\nCREATE TABLE T (X INT);\nSELECT x, \"x\" FROM \"x\"",
       {"X variable variable @1:9-10", "T table TABLE @2:14-15", "X column column [T] @2:17-18"},
       {"X variable ->0 @3:8-9", "x table ->0 @3:20-23"}},
      {"SET :hv = :hv2:ind", {}, {"HV variable ->? @1:6-8", "HV2 variable ->? @1:12-15"}},
      {"DECLARE GLOBAL TEMPORARY TABLE SESSION.TMP (A INT) WITH REPLACE;\nSELECT * FROM tmp",
       {"TMP table temporary table @1:40-43"},
       {"TMP table ->0 @2:15-18"}},
      // A national character in a name is one column of its span, as any character is.
      {"CREATE TABLE FICHEROS.T1 (AÑINGE INT, ACLAVE INT);\nSELECT AÑINGE, aclave FROM FICHEROS.T1",
       {"T1 table TABLE @1:23-25", "AÑINGE column column [T1] @1:27-33", "ACLAVE column column [T1] @1:39-45"},
       {"AÑINGE column ->1 @2:8-14", "ACLAVE column ->2 @2:16-22", "T1 table ->0 @2:37-39"}},
      // Every table of a join whose right operand is a join is a use; the outer join's condition
      // names a column of the inner join's table.
      {"CREATE TABLE C (CODE INT);\nSELECT * FROM G X JOIN W Y JOIN C Z ON Y.K = Z.CODE ON X.K = Z.CODE",
       {"C table TABLE @1:14-15", "CODE column column [C] @1:17-21"},
       {"G table ->? @2:15-16", "W table ->? @2:24-25", "C table ->0 @2:33-34", "CODE column ->1 @2:48-52",
        "CODE column ->1 @2:64-68"}},
      {"CREATE TRIGGER TR1 AFTER INSERT ON ORDERS FOR EACH ROW CALL LOG(1)",
       {"TR1 routine TRIGGER @1:16-19"},
       {"ORDERS table ->? @1:36-42", "LOG routine ->? @1:61-64"}},
  };
  for (const Case& c : cases) {
    sql::Analysis a = analyze_sql(c.text, lsp::At());
    EXPECT_EQ(symbols(a), c.symbols) << c.text;
    EXPECT_EQ(references(a), c.references) << c.text;
  }
}

TEST(Analysis, SpansFollowTheSourceAsWritten) {
  sql::Analysis a = analyze_sql("DECLARE \"é1\", abc INT", lsp::At());
  ASSERT_EQ(a.symbols.size(), 2u);
  EXPECT_EQ(a.symbols[0].name, "é1");
  EXPECT_EQ(a.symbols[0].span, (lsp::Span{8, 13, 1, 9, 1, 13}));
  EXPECT_EQ(a.symbols[1].name, "ABC");
  EXPECT_EQ(a.symbols[1].span, (lsp::Span{15, 18, 1, 15, 1, 18}));
}

std::vector<std::string> messages(const sql::Analysis& a) {
  std::vector<std::string> out;
  for (const auto& m : a.messages)
    out.push_back(m.id + " " + std::to_string(m.line) + ":" + std::to_string(m.column) + " " + m.text);
  return out;
}

TEST(Analysis, ReportsEachFailedStatementAndResumesAfterTheNextSemicolon) {
  lsp::At where = lsp::At::member("LIB", "QSQLSRC", "M");
  sql::Analysis a = analyze_sql("foo x;\nfrom t;\ncommit rollback;\n  LOCK TABLE t; commit", where);
  EXPECT_EQ(messages(a), (Lines{"SQL0104 1:1 syntax error at line 1 column 1: FOO; expected a statement",
                                "SQL0199 2:1 keyword FROM not expected at line 2 column 1",
                                "SQL0104 3:8 syntax error at line 3 column 8: ROLLBACK; expected ;",
                                "SQL0084 4:3 not supported: LOCK statement"}));
  for (const auto& m : a.messages) {
    EXPECT_EQ(m.at, where);
    EXPECT_EQ(m.severity, 30);
    EXPECT_FALSE(m.help.empty()) << m.id;
  }
  ASSERT_EQ(a.statements.size(), 5u);
  EXPECT_FALSE(a.statements[0].statement);
  EXPECT_EQ(a.statements[0].span, (lsp::Span{0, 5, 1, 1, 1, 6}));
  EXPECT_EQ(a.statements[2].span, (lsp::Span{15, 30, 3, 1, 3, 16}));
  ASSERT_TRUE(a.statements[4].statement);
  EXPECT_EQ(a.statements[4].statement->tag(), sql::StatementTag::Commit);
  ASSERT_EQ(a.sources.size(), 1u);
  EXPECT_EQ(a.sources[0].at, where);
  EXPECT_TRUE(a.includes.empty());
}

TEST(Analysis, ALexicalErrorIsTheOnlyMessage) {
  sql::Analysis a = analyze_sql("DECLARE X INT;\nselect 'open", lsp::At());
  EXPECT_EQ(messages(a), (Lines{"SQL0104 2:13 syntax error at line 2 column 13: end of text; expected closing '"}));
  EXPECT_TRUE(a.statements.empty());
  EXPECT_TRUE(a.symbols.empty());
  EXPECT_EQ(a.sources.size(), 1u);
  EXPECT_EQ(messages(analyze_sql("commit; x'1'", lsp::At())),
            (Lines{"SQL0302 0:0 literal X'1' is not valid: an even number of hexadecimal digits is needed"}));
}

TEST(Analysis, DeepExplainGivesOneTooComplexMessage) {
  std::string text = "\n";
  while (text.size() < (1u << 20)) text += "EXPLAIN ";
  text += "COMMIT; COMMIT";
  sql::Analysis a = analyze_sql(text, lsp::At());
  EXPECT_EQ(messages(a), (Lines{"SQL0101 2:1 the statement is too long or too complex"}));
  ASSERT_EQ(a.statements.size(), 2u);
  EXPECT_TRUE(a.statements[1].statement);
}

} // namespace

namespace {

// A statement that holds a compound body ends after the END of its outermost BEGIN: a fault
// inside the body, after its BEGIN and before that END, gives its own message and one at that
// END ("END; expected a statement"), nothing from the rest of the body, and the statement after
// it is checked again ("foo" on the last line). Each text ends with that line; `last_line` is the
// failed statement's.
TEST(Analysis, AFaultInACompoundBodyGivesItsMessageAndOneAtTheBodysEnd) {
  struct Row {
    const char* text;
    Lines messages;
    std::uint32_t last_line;
  };
  const Row rows[] = {
      {"CREATE PROCEDURE P BEGIN\n"
       "  DECLARE N INTEGER;\n"
       "  SELEC 1;\n"
       "  SET N = 1;\n"
       "END;\n"
       "foo",
       {"SQL0104 3:3 syntax error at line 3 column 3: SELEC; expected a statement",
        "SQL0104 5:1 syntax error at line 5 column 1: END; expected a statement",
        "SQL0104 6:1 syntax error at line 6 column 1: FOO; expected a statement"},
       5},
      // Nested compound statements, both forms of CASE, and the statements whose END names them.
      {"CREATE OR REPLACE FUNCTION F (X INT) RETURNS INT LANGUAGE SQL\n"
       "BEGIN\n"
       "  SET X = X +;\n"
       "  INNER: BEGIN NOT ATOMIC DECLARE Y INT; SET Y = CASE X WHEN 1 THEN 2 ELSE 3 END; END INNER;\n"
       "  CASE WHEN X = 1 THEN SET X = 2; ELSE BEGIN SET X = 3; END; END CASE;\n"
       "  IF X = 1 THEN SET X = 2; END IF; L: LOOP LEAVE L; END LOOP L;\n"
       "  WHILE X < 9 DO SET X = X + 1; END WHILE; REPEAT SET X = X + 1; UNTIL X > 9 END REPEAT;\n"
       "  FOR R AS SELECT A FROM T DO SET X = R.A; END FOR;\n"
       "  RETURN X;\n"
       "END;\n"
       "foo",
       {"SQL0104 3:14 syntax error at line 3 column 14: ;; expected an expression",
        "SQL0104 10:1 syntax error at line 10 column 1: END; expected a statement",
        "SQL0104 11:1 syntax error at line 11 column 1: FOO; expected a statement"},
       10},
      // Texts, delimited names and comments that hold the words count for nothing.
      {"CREATE PROCEDURE P BEGIN\n"
       "  SET A = 'END; BEGIN' || \"END\" +;  -- END;\n"
       "  /* END; BEGIN */ SET \"BEGIN\" = 1;\n"
       "END P;\n"
       "foo",
       {"SQL0104 2:34 syntax error at line 2 column 34: ;; expected an expression",
        "SQL0104 4:1 syntax error at line 4 column 1: END; expected a statement",
        "SQL0104 5:1 syntax error at line 5 column 1: FOO; expected a statement"},
       4},
      {"CREATE TRIGGER T AFTER INSERT ON X REFERENCING NEW AS N FOR EACH ROW\n"
       "BEGIN ATOMIC\n"
       "  INSERT INTO L VALUES (N.A,);\n"
       "  UPDATE S SET C = C + 1;\n"
       "END;\n"
       "foo",
       {"SQL0104 3:29 syntax error at line 3 column 29: ); expected an expression",
        "SQL0104 5:1 syntax error at line 5 column 1: END; expected a statement",
        "SQL0104 6:1 syntax error at line 6 column 1: FOO; expected a statement"},
       5},
      {"ALTER PROCEDURE P REPLACE (IN X INT) BEGIN\n"
       "  SET X = ;\n"
       "  SET X = 2;\n"
       "END;\n"
       "foo",
       {"SQL0104 2:11 syntax error at line 2 column 11: ;; expected an expression",
        "SQL0104 4:1 syntax error at line 4 column 1: END; expected a statement",
        "SQL0104 5:1 syntax error at line 5 column 1: FOO; expected a statement"},
       4},
      // A fault at or after the END is the only one.
      {"CREATE PROCEDURE P BEGIN\n"
       "  SET A = 1;\n"
       "END P Q;\n"
       "foo",
       {"SQL0104 3:7 syntax error at line 3 column 7: Q; expected end of statement",
        "SQL0104 4:1 syntax error at line 4 column 1: FOO; expected a statement"},
       3},
      // A refusal without a place of its own stands at the statement's first token.
      {"CREATE PROCEDURE P BEGIN\n"
       "  SIGNAL SQLSTATE '00000';\n"
       "  SET A = 1;\n"
       "END;\n"
       "foo",
       {"SQL0435 1:1 SQLSTATE 00000 is not one a SIGNAL may raise",
        "SQL0104 4:1 syntax error at line 4 column 1: END; expected a statement",
        "SQL0104 5:1 syntax error at line 5 column 1: FOO; expected a statement"},
       4},
  };
  for (const Row& row : rows) {
    sql::Analysis a = analyze_sql(row.text, lsp::At());
    EXPECT_EQ(messages(a), row.messages) << row.text;
    ASSERT_GE(a.statements.size(), 2u) << row.text;
    EXPECT_EQ(a.statements[0].span.start_line, 1u) << row.text;
    EXPECT_EQ(a.statements[0].span.end_line, row.last_line) << row.text;
    EXPECT_EQ(a.statements.size(), 2u) << row.text;
  }
}

// A fault in a routine's or a trigger's header, anywhere before the body's BEGIN (the BEGIN
// included), spoils no body: it is the statement's one message, the statement still ends after
// its body's END, and the statement after it ("foo" on the last line) is checked again.
TEST(Analysis, AFaultInAHeaderIsItsStatementsOneMessage) {
  struct Row {
    const char* text;
    const char* message;
  };
  const Row rows[] = {
      // A parameter rule.
      {"CREATE PROCEDURE P (OUT X INT DEFAULT 1) BEGIN\n"
       "  SET X = 2;\n"
       "END;\n"
       "foo",
       "SQL0469 1:1 an OUT parameter has no default"},
      // An unknown language shows at the word after it.
      {"CREATE PROCEDURE P LANGUAGE FORTRAN BEGIN\n"
       "  SET A = 1;\n"
       "END;\n"
       "foo",
       "SQL0104 1:37 syntax error at line 1 column 37: BEGIN; expected SQL, RPGLE, RPG, CL, C, COBOL, COBOLLE, JAVA or PLI"},
      {"CREATE OR REPLACE PROCEDURE P () LANGUAGE RPGLE BEGIN\n"
       "  CASE WHEN 1 = 1 THEN SET A = 1; END CASE;\n"
       "END;\n"
       "foo",
       "SQL0104 1:49 syntax error at line 1 column 49: BEGIN; expected EXTERNAL for a routine that is not LANGUAGE SQL"},
      // An option that is none.
      {"CREATE FUNCTION F () RETURNS INT NOT DETERMINISTIC SOMETIMES SENSITIVE SET OPTION COMMIT = *NONE\n"
       "BEGIN\n"
       "  RETURN 1;\n"
       "END;\n"
       "foo",
       "SQL0104 1:52 syntax error at line 1 column 52: SOMETIMES; expected a statement"},
      {"CREATE TRIGGER T AFTER INSERT ON X REFERENCING NEW AS N NEW AS M FOR EACH ROW\n"
       "BEGIN ATOMIC\n"
       "  INSERT INTO L VALUES (N.A);\n"
       "END;\n"
       "foo",
       "SQL0104 1:1 M is the second name of the same kind in REFERENCING"},
      {"ALTER PROCEDURE P REPLACE (IN X INT DEFAULT) BEGIN\n"
       "  SET X = 2;\n"
       "END;\n"
       "foo",
       "SQL0104 1:44 syntax error at line 1 column 44: ); expected an expression"},
  };
  for (const Row& row : rows) {
    sql::Analysis a = analyze_sql(row.text, lsp::At());
    const std::uint32_t last_line = static_cast<std::uint32_t>(std::count(row.text, row.text + std::strlen(row.text), '\n'));
    EXPECT_EQ(messages(a), (Lines{row.message, "SQL0104 " + std::to_string(last_line + 1) + ":1 syntax error at line " +
                                                   std::to_string(last_line + 1) + " column 1: FOO; expected a statement"}))
        << row.text;
    ASSERT_EQ(a.statements.size(), 2u) << row.text;
    EXPECT_EQ(a.statements[0].span.end_line, last_line) << row.text;
  }
}

} // namespace

namespace {

std::string lines_of(const lsp::Span& s) { return std::to_string(s.start_line) + "-" + std::to_string(s.end_line); }

// "NAME detail [container] @line:column-endcolumn", and "lines a-b" for a declaration whose
// extent covers its statement.
std::vector<std::string> declarations(const sql::Analysis& a) {
  std::vector<std::string> out;
  for (const auto& s : a.symbols)
    out.push_back(s.name + " " + s.detail + (s.container ? " [" + *s.container + "]" : "") + " " + at(s.span) +
                  (s.extent ? " lines " + lines_of(*s.extent) : ""));
  return out;
}

// What a body declares, nested compound statements and handlers included, belongs to its routine
// or trigger, or to the label of a compound statement that stands alone; the object a CREATE
// statement makes covers the statement, up to its ";" when it has one.
TEST(Analysis, ABodyDeclaresItsNamesInsideItsRoutine) {
  sql::Analysis a = analyze_sql("CREATE TABLE T (N INT);\n"
                                "CREATE PROCEDURE P (IN X INT)\n"
                                "MAIN: BEGIN\n"
                                "  DECLARE N, K INT DEFAULT 0;\n"
                                "  DECLARE OOPS CONDITION FOR SQLSTATE '75001';\n"
                                "  DECLARE C1 CURSOR FOR SELECT N FROM T;\n"
                                "  DECLARE EXIT HANDLER FOR OOPS H: BEGIN SET N = 1; END H;\n"
                                "  INNER: BEGIN DECLARE M INT; L1:LOOP LEAVE L1; END LOOP L1; END INNER;\n"
                                "END MAIN;\n"
                                "TOP: BEGIN DECLARE Q INT; W : WHILE Q < 1 DO END WHILE; END TOP;\n"
                                "CREATE TRIGGER TR AFTER INSERT ON T FOR EACH ROW\n"
                                "BEGIN ATOMIC DECLARE Z INT; END;\n"
                                "DECLARE G INT;\n"
                                "CREATE VIEW V AS SELECT N FROM T",
                                lsp::At());
  EXPECT_EQ(declarations(a), (Lines{"T TABLE @1:14-15 lines 1-1",
                                    "N column [T] @1:17-18",
                                    "P PROCEDURE @2:18-19 lines 2-9",
                                    "X parameter [P] @2:24-25",
                                    "MAIN label [P] @3:1-5",
                                    "N variable [P] @4:11-12",
                                    "K variable [P] @4:14-15",
                                    "OOPS condition [P] @5:11-15",
                                    "C1 cursor [P] @6:11-13",
                                    "H label [P] @7:33-34",
                                    "INNER label [P] @8:3-8",
                                    "M variable [P] @8:24-25",
                                    "L1 label [P] @8:31-33",
                                    "TOP label @10:1-4 lines 10-10",
                                    "Q variable [TOP] @10:20-21",
                                    "W label [TOP] @10:27-28",
                                    "TR TRIGGER @11:16-18 lines 11-12",
                                    "Z variable [TR] @12:22-23",
                                    "G variable @13:9-10",
                                    "V VIEW @14:13-14 lines 14-14"}));
  // The routine's statement reaches its ";", the view's its last word.
  EXPECT_EQ(a.symbols[2].extent->end_column, 10u);
  EXPECT_EQ(a.symbols.back().extent->end_column, 33u);
}

// A use inside a routine resolves to what that routine declares before anything else of the name:
// N in P's body is P's variable, not T's column nor Q's variable; outside a routine a declaration
// without a container still comes first.
TEST(Analysis, AUseInARoutineResolvesToTheRoutinesOwnNameFirst) {
  sql::Analysis a = analyze_sql("CREATE TABLE T (N INT);\n"                               // 0 T, 1 N
                                "DECLARE N INT;\n"                                       // 2 N
                                "CREATE PROCEDURE Q BEGIN DECLARE N INT; SET N = 1; END;\n" // 3 Q, 4 N
                                "CREATE PROCEDURE P (X INT) BEGIN DECLARE N INT; SET N = X; END;\n" // 5 P, 6 X, 7 N
                                "SELECT N FROM T",
                                lsp::At());
  // (A use found by its spelling has the kind of the first declaration spelled the same.)
  EXPECT_EQ(references(a), (Lines{"N column ->4 @3:45-46", "N column ->7 @4:53-54", "X parameter ->6 @4:57-58",
                                  "N column ->2 @5:8-9", "T table ->0 @5:15-16"}));
}

} // namespace
