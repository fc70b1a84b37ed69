// Valid SQL of the host through the real program (`lsp sql`): each form publishes nothing, and
// the near form beside it, which is really wrong, keeps its error at its place. A form the
// checking does not model is published as information, never as an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "sql_server_session.hpp"

namespace {

using namespace sqlsession;

// The diagnostic a wrong form publishes.
struct Error {
  // The range as JSON text, built by range() with zero-based positions. In this table it starts at
  // the offending token, or at character 0 when the whole statement is blamed, and runs to the end
  // of the line, final semicolon included. In the first form WHERE starts at character 59 and the
  // line is 76 long, hence range(0, 59, 76).
  std::string range;
  // Must be an id the message catalogue holds, since help() dereferences the entry it finds. It
  // also selects the severity through severity_of().
  const char* id;
  const char* message;
};

// One row of the table: a valid text, a text close to it that must fail, and what that failure
// publishes. Rows are filled in by position, so the order of the fields matters; the last field
// has a default and can be left out.
struct Form {
  // Serves both as the label in failure output and as the stem of the two document names, so it
  // has to differ from row to row.
  const char* kind;
  // May hold several statements, and then each of them must pass, because the whole document is
  // expected to publish an empty list.
  const char* valid;
  // Differs from a valid form in a small detail, such as a missing parenthesis, keyword or name,
  // so that accepting the valid form cannot have been achieved by simply no longer checking that
  // place.
  const char* wrong;
  // The diagnostic expected first. Where a row also gives a second one, that one starts further
  // right on the same line: 36 then 38 for INCLUDE, 0 then 79 for the routine header, 43 then 95
  // for the routine language.
  Error error;
  // The one other diagnostic: the body's END, where a fault inside a compound body is also
  // reported once, or an independent fault of the statement that follows.
  std::optional<Error> second = std::nullopt;
};

std::string uri_of(const char* kind, const char* which) {
  std::string name = kind;
  // Only spaces are replaced. Other characters, such as the apostrophe or the equals sign in some
  // kinds, stay as they are, and the expected message is built from the same string, so both sides
  // agree.
  for (char& c : name)
    if (c == ' ') c = '_';
  return "file:///home/me/" + name + "_" + which + ".sql";
}

// Each row costs two documents and two replies: the valid text must be answered by an empty
// diagnostics list, and the wrong one by exactly the listed diagnostics. Because whole messages
// are compared, an additional diagnostic, a shifted range, a reworded message or a changed help
// text fails the row.
TEST(ValidForms, PublishNothingWhileTheirNearFormsKeepTheirErrors) {
  const Form forms[] = {
      {"table function without a correlation name",
       "SELECT * FROM TABLE(QSYS2.IFS_READ(PATH_NAME => '/home/x')) WHERE LINE <> '';",
       "SELECT * FROM TABLE(QSYS2.IFS_READ(PATH_NAME => '/home/x') WHERE LINE <> '';",
       Error{range(0, 59, 76), "SQL0199", "keyword WHERE not expected at line 1 column 60"}},
      {"named arguments of a function", "VALUES MYLIB.ADD(X => 1, Y => 3);", "VALUES MYLIB.ADD(=> 1);",
       Error{range(0, 17, 23), "SQL0104", "syntax error at line 1 column 18: =>; expected an expression"}},
      {"comment on a specific routine", "COMMENT ON SPECIFIC FUNCTION MYLIB.F1 IS 'x';",
       "COMMENT ON SPECIFIC BANANA X IS 'y';",
       Error{range(0, 20, 36), "SQL0104", "syntax error at line 1 column 21: BANANA; expected PROCEDURE or FUNCTION"}},
      {"comment on parameters", "COMMENT ON PARAMETER SPECIFIC FUNCTION MYLIB.F1 (P1 IS 'x');",
       "COMMENT ON PARAMETER SPECIFIC FUNCTION MYLIB.F1 (P1 'x');",
       Error{range(0, 52, 57), "SQL0104", "syntax error at line 1 column 53: 'x'; expected IS"}},
      {"label on objects", "LABEL ON SPECIFIC PROCEDURE MYLIB.P1 IS 'x'; LABEL ON VARIABLE MYLIB.V IS 'v';",
       "LABEL ON VARIABLE MYLIB.V 'v';",
       Error{range(0, 26, 30), "SQL0104", "syntax error at line 1 column 27: 'v'; expected IS"}},
      {"comment on a column with its schema", "COMMENT ON COLUMN MYLIB.EMP.EMPNO IS 'x';",
       "COMMENT ON COLUMN MYLIB.EMP.EMPNO.X IS 'x';",
       Error{range(0, 33, 43), "SQL0104", "syntax error at line 1 column 34: .; expected IS"}},
      {"column qualified by schema and table",
       "SELECT A.X FROM MYLIB.T A JOIN MYLIB.S B ON MYLIB.T.X = MYLIB.S.X;",
       "SELECT 1 FROM MYLIB.T WHERE MYLIB.T.X.Y = 1;",
       Error{range(0, 0, 44), "SQL0104", "qualified name MYLIB.T.X... has too many parts"}},
      {"LEFT and RIGHT as functions", "VALUES LEFT(DIGITS(1), 6) CONCAT RIGHT('abc', 2);", "VALUES LEFT;",
       Error{range(0, 7, 12), "SQL0104", "syntax error at line 1 column 8: LEFT; expected an expression"}},
      {"colon form of JSON_OBJECT", "VALUES JSON_OBJECT('a' : 1, 'b':X);", "VALUES JSON_OBJECT('a' 1);",
       Error{range(0, 23, 26), "SQL0104", "syntax error at line 1 column 24: 1; expected VALUE"}},
      {"compound statement on its own", "BEGIN DECLARE V INT DEFAULT 0; CALL MYLIB.LOG_LINE('x'); END;",
       "BEGIN CALL MYLIB.LOG_LINE('x') END;",
       Error{range(0, 31, 35), "SQL0104", "syntax error at line 1 column 32: END; expected ;"}},
      {"FOR without names", "BEGIN FOR SELECT A FROM MYLIB.T DO CALL P(A); END FOR; FOR C1 CURSOR FOR VALUES 1 DO END FOR; END;",
       "CREATE TRIGGER TR AFTER INSERT ON T FOR R SELECT A FROM T DO END FOR",
       Error{range(0, 42, 68), "SQL0104", "syntax error at line 1 column 43: SELECT; expected AS"}},
      {"host-generated columns and constraints",
       "CREATE TABLE MYLIB.T (A VARCHAR(3300) ALLOCATE(33) CCSID 37 NOT NULL DEFAULT '', "
       "CONSTRAINT MYLIB.T_PK PRIMARY KEY (A)) RCDFMT TFMT;",
       "CREATE TABLE MYLIB.T (A CHAR(10) ALLOCATE(5));",
       Error{range(0, 33, 46), "SQL0104", "syntax error at line 1 column 34: ALLOCATE; expected )"}},
      {"record format of a view", "CREATE VIEW MYLIB.V AS SELECT A FROM MYLIB.T RCDFMT VFMT;",
       "CREATE VIEW MYLIB.V AS SELECT A FROM MYLIB.T RCDFMT VFMT X;",
       Error{range(0, 57, 59), "SQL0104", "syntax error at line 1 column 58: X; expected ;"}},
      {"SET OPTION lists", "CREATE PROCEDURE P () SET OPTION COMMIT = *NONE, DECRESULT = (31, 31, 00) BEGIN END;",
       "CREATE PROCEDURE P () SET OPTION DECRESULT = (31, 31 BEGIN END;",
       Error{range(0, 62, 63), "SQL0104", "syntax error at line 1 column 63: ;; expected )"}},
      {"hierarchical query",
       "SELECT DEPTNO, CONNECT_BY_ROOT DEPTNO AS ROOT FROM MYLIB.EMP START WITH MGR IS NULL "
       "CONNECT BY PRIOR EMPNO = MGR ORDER SIBLINGS BY DEPTNO;",
       "SELECT * FROM MYLIB.EMP CONNECT BY;",
       Error{range(0, 34, 35), "SQL0104", "syntax error at line 1 column 35: ;; expected an expression"}},
      {"result set locators",
       "BEGIN DECLARE V_RS RESULT_SET_LOCATOR VARYING; CALL P(); ASSOCIATE RESULT SET LOCATOR (V_RS) WITH "
       "PROCEDURE P; ALLOCATE C1 CURSOR FOR RESULT SET V_RS; CLOSE C1; END;",
       "CREATE PROCEDURE P () BEGIN DECLARE V_RS RESULT_SET_LOCATOR END",
       Error{range(0, 60, 63), "SQL0104", "syntax error at line 1 column 61: END; expected VARYING"}},
      {"trigger for several events",
       "CREATE OR REPLACE TRIGGER MYLIB.TRG BEFORE INSERT OR UPDATE ON MYLIB.T REFERENCING NEW AS N FOR EACH ROW "
       "BEGIN IF INSERTING THEN SET N.A = 1; END IF; END;",
       "CREATE TRIGGER MYLIB.TRG AFTER DELETE OR DELETE ON MYLIB.T DELETE FROM L;",
       Error{range(0, 41, 73), "SQL0104", "syntax error at line 1 column 42: DELETE; expected an event not named before"}},
      {"distinct types of parameters and variables",
       "CREATE FUNCTION MYLIB.F (P MYLIB.MYTYPE) RETURNS MYLIB.MYTYPE RETURN P; "
       "CREATE VARIABLE MYLIB.V QSYS2.ST_POINT;",
       "CREATE VARIABLE MYLIB.V QSYS2.ST.POINT;",
       Error{range(0, 0, 39), "SQL0104", "qualified name QSYS2.ST. has too many parts"}},
      {"temporal table",
       "CREATE TABLE MYLIB.T (A INT, B TIMESTAMP(12) NOT NULL GENERATED ALWAYS AS ROW BEGIN, "
       "E TIMESTAMP(12) NOT NULL GENERATED ALWAYS AS ROW END, PERIOD SYSTEM_TIME (B, E)); "
       "ALTER TABLE MYLIB.T ADD VERSIONING USE HISTORY TABLE MYLIB.T_HIST; "
       "SELECT * FROM MYLIB.T FOR SYSTEM_TIME AS OF CURRENT TIMESTAMP - 6 MONTHS;",
       "CREATE TABLE MYLIB.T (B TIMESTAMP, PERIOD SYSTEM_TIME (B));",
       Error{range(0, 56, 59), "SQL0104", "syntax error at line 1 column 57: ); expected ,"}},
      {"period of a query", "SELECT * FROM MYLIB.T FOR SYSTEM_TIME BETWEEN CURRENT DATE - 1 YEAR AND CURRENT DATE;",
       "SELECT * FROM MYLIB.T FOR SYSTEM_TIME OF CURRENT DATE;",
       Error{range(0, 38, 54), "SQL0104", "syntax error at line 1 column 39: OF; expected AS OF, FROM or BETWEEN"}},
      {"XMLTABLE in FROM",
       "SELECT * FROM XMLTABLE('$d/x' PASSING XMLPARSE(DOCUMENT '<x/>') AS \"d\" COLUMNS A INT PATH '.') X;",
       "SELECT * FROM XMLTABLE('$d/x' COLUMNS A INT PATH 5) X;",
       Error{range(0, 49, 54), "SQL0104", "syntax error at line 1 column 50: 5; expected a string"}},
      {"INCLUDE in a body", "CREATE PROCEDURE P () BEGIN INCLUDE '/tmp/main.c'; END;",
       "CREATE PROCEDURE P () BEGIN INCLUDE 5 END",
       Error{range(0, 36, 41), "SQL0104", "syntax error at line 1 column 37: 5; expected a name"},
       Error{range(0, 38, 41), "SQL0104", "syntax error at line 1 column 39: END; expected a statement"}},
      // A fault in a routine's header spoils no body: it is the statement's one diagnostic, and
      // the statement after the body's END is checked on its own.
      {"routine header before its body",
       "CREATE PROCEDURE MYLIB.P (IN X INT DEFAULT 1, OUT Y INT) LANGUAGE SQL BEGIN SET Y = X; END; VALUES 1;",
       "CREATE PROCEDURE MYLIB.P (OUT Y INT DEFAULT 1) BEGIN SET Y = 2; END; VALUES 1 +;",
       Error{range(0, 0, 80), "SQL0469", "an OUT parameter has no default"},
       Error{range(0, 79, 80), "SQL0104", "syntax error at line 1 column 80: ;; expected an expression"}},
      {"language of a routine with a body",
       "CREATE PROCEDURE MYLIB.P () LANGUAGE RPGLE EXTERNAL NAME MYLIB/PGM; CREATE PROCEDURE MYLIB.Q () BEGIN END;",
       "CREATE PROCEDURE MYLIB.P () LANGUAGE RPGLE BEGIN CASE WHEN 1 = 1 THEN CALL Q(); END CASE; END; SELEC 1;",
       Error{range(0, 43, 103), "SQL0104", "syntax error at line 1 column 44: BEGIN; expected EXTERNAL for a routine that is not LANGUAGE SQL"},
       Error{range(0, 95, 103), "SQL0104", "syntax error at line 1 column 96: SELEC; expected a statement"}},
      {"temporal sensitivity of a routine",
       "CREATE PROCEDURE MYLIB.P () LANGUAGE SQL NOT DETERMINISTIC MODIFIES SQL DATA SYSTEM_TIME SENSITIVE NO "
       "SET OPTION COMMIT = *NONE BEGIN END; CREATE FUNCTION MYLIB.F () RETURNS INT SYSTEM_TIME SENSITIVE YES RETURN 1;",
       "CREATE PROCEDURE MYLIB.P () SYSTEM_TIME SENSITIVE MAYBE BEGIN END;",
       Error{range(0, 50, 66), "SQL0104", "syntax error at line 1 column 51: MAYBE; expected YES or NO"}},
      {"JSON_TABLE and UNNEST without a correlation name",
       "SELECT * FROM JSON_TABLE(QSYS2.HTTP_GET(:URL), 'lax $.*' COLUMNS (CODE CHAR(3) PATH '$.code')) WHERE CODE <> ''; "
       "SELECT * FROM UNNEST(:NAMES) WITH ORDINALITY;",
       "SELECT * FROM JSON_TABLE(D, 'lax $.*' COLUMNS (CODE CHAR(3) PATH '$.code') WHERE CODE <> '';",
       Error{range(0, 75, 92), "SQL0199", "keyword WHERE not expected at line 1 column 76"}},
      {"comment on a routine's parameters by its name",
       "COMMENT ON PARAMETER MYLIB.P1 (A IS 'first', B IS 'second');",
       "COMMENT ON PARAMETER MYLIB.P1 (A IS 'first' B IS 'second');",
       Error{range(0, 44, 59), "SQL0104", "syntax error at line 1 column 45: B; expected )"}},
      {"system names of a view's columns",
       "CREATE VIEW MYLIB.V (DESCRIPTION_SHORT FOR COLUMN DES_SHORT, B FOR BSYS) AS SELECT A, B FROM MYLIB.T;",
       "CREATE VIEW MYLIB.V (DESCRIPTION_SHORT FOR COLUMN, B) AS SELECT A, B FROM MYLIB.T;",
       Error{range(0, 49, 82), "SQL0104", "syntax error at line 1 column 50: ,; expected a name"}},
      {"fullselect of JSON_ARRAY in JSON",
       "VALUES JSON_ARRAY((SELECT JSON_OBJECT('a' : A) FROM MYLIB.T) FORMAT JSON); "
       "VALUES JSON_ARRAY(SELECT JSON_OBJECT('a' : A) FROM MYLIB.T FORMAT JSON); "
       "VALUES JSON_ARRAY((SELECT COUNT(*) FROM MYLIB.T), 2);",
       "VALUES JSON_ARRAY((SELECT JSON_OBJECT('a' : A) FROM MYLIB.T) FORMAT);",
       Error{range(0, 61, 69), "SQL0104", "syntax error at line 1 column 62: FORMAT; expected )"}},
      {"system names of a table's columns made as a query",
       "CREATE TABLE MYLIB.T2 (CUSTOMER_NUMBER FOR COLUMN CUSNO, CITY) AS (SELECT A, B FROM MYLIB.T) WITH DATA;",
       "CREATE TABLE MYLIB.T2 (CUSTOMER_NUMBER FOR COLUMN CUSNO, CITY) (SELECT A, B FROM MYLIB.T) WITH DATA;",
       Error{range(0, 63, 100), "SQL0104", "syntax error at line 1 column 64: (; expected AS"}},
      {"table as a query beside a materialized query table",
       "CREATE TABLE MYLIB.T2 AS (SELECT A FROM MYLIB.T) WITH NO DATA;",
       "CREATE TABLE MYLIB.T2 AS (SELECT A FROM MYLIB.T) DATA;",
       Error{range(0, 49, 54), "SQL0104", "syntax error at line 1 column 50: DATA; expected WITH"}},
      {"DROP IF EXISTS on every kind of object",
       "drop table if exists DEPARTMENT; drop alias if exists DEPT; drop index if exists custmast_name; "
       "drop schema if exists corpdata; DROP VIEW IF EXISTS MYLIB.V; DROP SEQUENCE IF EXISTS MYLIB.S; "
       "DROP PROCEDURE IF EXISTS MYLIB.P; DROP SPECIFIC FUNCTION IF EXISTS MYLIB.F1; DROP FUNCTION IF EXISTS MYLIB.F (INTEGER); "
       "DROP TRIGGER IF EXISTS MYLIB.TR; DROP VARIABLE IF EXISTS MYLIB.G; DROP TYPE IF EXISTS MYLIB.T;",
       "DROP TABLE IF T1;",
       Error{range(0, 14, 17), "SQL0104", "syntax error at line 1 column 15: T1; expected ;"}},
      {"routine signatures with empty parentheses",
       "Label On Routine WrtXML2IFSChar(Clob(), Varchar(), Smallint) Is 'Write XML to a file';\n"
       "Comment On Parameter Routine WrtXML2IFSChar(Clob(), Varchar(), Smallint) (ParXML Is 'the document', "
       "ParPath Is 'the path');\nDROP FUNCTION F(VARCHAR());",
       "CREATE TABLE T (C VARCHAR());",
       Error{range(0, 26, 29), "SQL0104", "syntax error at line 1 column 27: ); expected an integer"}},
      {"DELETE without FROM",
       "DELETE JOMUMA1.AJEDRECI A WHERE RRN(A) = 6; DELETE JOMUMA1.NEWTABLE WHERE NEWTABLE_ID = 1;",
       "DELETE WHERE X = 1;",
       Error{range(0, 7, 19), "SQL0199", "keyword WHERE not expected at line 1 column 8"}},
      {"SET SESSION AUTHORIZATION without =",
       "set session authorization jomuma; SET SESSION AUTHORIZATION = USER;",
       "SET SESSION AUTHORIZATION;",
       Error{range(0, 25, 26), "SQL0104", "syntax error at line 1 column 26: ;; expected a name"}},
      {"nested table expressions without a correlation name",
       "SELECT * FROM QSYS2.SQL_ERROR_LOG, LATERAL (SELECT * FROM TABLE (SYSTOOLS_SQLCODE_INFO(P_SQLCODE => LOGGED_SQLCODE)));\n"
       "SELECT * FROM (SELECT * FROM T);\nSELECT * FROM TABLE (SELECT A FROM T) ORDER BY A;",
       "SELECT * FROM (SELECT * FROM T) AS;",
       Error{range(0, 34, 35), "SQL0104", "syntax error at line 1 column 35: ;; expected a name"}},
      {"partitioning of an index",
       "CREATE INDEX CDUSRR01 ON CDUSRP (USERID ASC) NOT PARTITIONED; CREATE INDEX CDUSRR02 ON CDUSRP (USERID) PARTITIONED; "
       "CREATE ENCODED VECTOR INDEX CDUSRR03 ON CDUSRP (USERID) WITH 100 DISTINCT VALUES;",
       "CREATE INDEX CDUSRR01 ON CDUSRP (USERID ASC) PARTITIONED BY;",
       Error{range(0, 57, 60), "SQL0104", "syntax error at line 1 column 58: BY; expected ;"}},
      // A Spanish shop's script: its code page puts N WITH TILDE where others put "#".
      {"national characters in names",
       "SELECT AÑINGE, ACLAVE FROM FICHEROS.T1; SELECT §X, ÆØÅ, ÄÖ, £A, àB, ÐD, #@$ FROM T;",
       "SELECT AÉINGE FROM FICHEROS.T1;",
       Error{range(0, 8, 31), "SQL0104", "syntax error at line 1 column 9: É; expected a token"}},
      // A join's right operand is a joined table: each condition goes to the nearest join before
      // it that still lacks one.
      {"a joined table as the right operand of a join",
       "select * from growers join wines join cellar on wines.code = cellar.code on growers.id = wines.grower;\n"
       "SELECT * FROM A LEFT JOIN B INNER JOIN C USING (K) ON A.K = B.K;\nSELECT * FROM A JOIN B CROSS JOIN C ON A.K = B.K;\n"
       "CREATE VIEW MYLIB.V AS SELECT A.X FROM A RIGHT JOIN B JOIN C JOIN D ON C.K = D.K ON B.K = C.K ON A.K = B.K;",
       "SELECT * FROM A JOIN B JOIN C ON B.K = C.K;",
       Error{range(0, 42, 43), "SQL0104", "syntax error at line 1 column 43: ;; expected ON"}},
      {"a condition after a joined table that no join is left to take",
       "SELECT * FROM A JOIN B JOIN C ON B.K = C.K ON A.K = B.K;",
       "SELECT * FROM A JOIN B ON A.K = B.K ON A.K = B.K;",
       Error{range(0, 36, 49), "SQL0104", "syntax error at line 1 column 37: ON; expected ;"}},
  };
  // One process serves all rows, so documents opened earlier are still open while later ones are
  // checked. A row must therefore not depend on being the first, and a server that stops halfway
  // fails the rows after it as well.
  SqlServer server;
  for (const Form& form : forms) {
    const std::string valid = uri_of(form.kind, "valid"), wrong = uri_of(form.kind, "wrong");
    // Sending and reading alternate. Each next() is taken as the reply to the document opened just
    // before it, so an unexpected extra message would also upset the comparisons that follow.
    server.process.send({did_open(form.valid, valid)});
    // An empty list is still a message: the server is expected to publish for a document without
    // faults too, with version 1 as given by did_open.
    EXPECT_EQ(server.next(), parse(published({}, valid))) << form.kind;
    server.process.send({did_open(form.wrong, wrong)});
    // A reference into the table, which outlives the loop.
    const Error& e = form.error;
    // The name of the wrong document is passed on because it appears inside the diagnostic as
    // well, as the location of the related help.
    std::vector<std::string> expected{diagnostic(e.range, e.id, e.message, wrong)};
    // Three rows have a second diagnostic; for the others the list keeps its single element.
    if (const auto& second = form.second) expected.push_back(diagnostic(second->range, second->id, second->message, wrong));
    // The comparison is on parsed JSON, so the spacing of the expected text has no influence.
    EXPECT_EQ(server.next(), parse(published(expected, wrong))) << form.kind;
  }
  // Reached after the last row, since the checks in the loop are expectations, which record a
  // failure and carry on. It requires the process to finish with status 0.
  EXPECT_EQ(server.end(), 0);
}

// What the checking does not model is valid SQL: information, at the statement.
TEST(ValidForms, AFormTheCheckingDoesNotModelIsInformation) {
  SqlServer server;
  server.process.send({did_open("LOCK TABLE T IN EXCLUSIVE MODE;\nCREATE FUNCTION F () RETURNS TABLE (A INT) PIPE (1);\n"
                                "CREATE TABLE MYLIB.MQT AS (SELECT A FROM MYLIB.T) DATA INITIALLY IMMEDIATE REFRESH DEFERRED "
                                "ENABLE QUERY OPTIMIZATION MAINTAINED BY USER;\n"
                                "CREATE TABLE MYLIB.P (A INT, B INT) PARTITION BY HASH (A) INTO 4 PARTITIONS;\n"
                                "DROP MASK MYLIB.M;\nALTER TRIGGER MYLIB.TR DISABLE;\nDROP PERMISSION IF EXISTS MYLIB.P;\n"
                                "SET ENCRYPTION PASSWORD = 'secret';\n")});
  // All eight ranges begin at character 0 and end with the line, whichever word is not modelled.
  // The id SQL0084 makes severity_of() choose 3, the protocol's value for information. Some
  // messages are shared: the materialized and the partitioned table get the same text, and so do
  // the two DROP statements.
  EXPECT_EQ(server.next(), parse(published({
                               diagnostic(range(0, 0, 31), "SQL0084", "not supported: LOCK statement"),
                               diagnostic(range(1, 0, 52), "SQL0084", "not supported: PIPE: pipelined table functions"),
                               diagnostic(range(2, 0, 137), "SQL0084", "not supported: partitioned and materialized query tables"),
                               diagnostic(range(3, 0, 76), "SQL0084", "not supported: partitioned and materialized query tables"),
                               diagnostic(range(4, 0, 18), "SQL0084", "not supported: that DROP statement"),
                               diagnostic(range(5, 0, 31), "SQL0084", "not supported: that ALTER statement"),
                               diagnostic(range(6, 0, 34), "SQL0084", "not supported: that DROP statement"),
                               diagnostic(range(7, 0, 35), "SQL0084", "not supported: SET of that register or variable"),
                           })));
  // Unmodelled statements must not affect the exit status either.
  EXPECT_EQ(server.end(), 0);
}

// A form the checking does not model inside a compound body spoils no part of the statement: it
// is information at the statement, and the body's END is no fault (a real fault inside a body is
// also reported at its END: the "INCLUDE in a body" form above).
TEST(ValidForms, AFormTheCheckingDoesNotModelInsideABodyLeavesItsEndAlone) {
  SqlServer server;
  server.process.send({did_open("CREATE PROCEDURE P () BEGIN DESCRIBE S; END;\n"
                                "CREATE FUNCTION F () RETURNS TABLE (A INT) BEGIN PIPE (1); RETURN; END;\n"
                                "VALUES 1;\n")});
  EXPECT_EQ(server.next(),
            parse(published({
                diagnostic(range(0, 0, 44), "SQL0084",
                           "not supported: DESCRIBE in a routine: result set locators and descriptors"),
                diagnostic(range(1, 0, 71), "SQL0084", "not supported: PIPE: pipelined table functions"),
            })));
  EXPECT_EQ(server.end(), 0);
}

// Realistic scripts written for the tests: procedures with handlers and cursors, a trigger for
// several events, a temporal table with its history, table function, hierarchical and JSON
// queries, and DDL as the host writes it with labels and comments. None publishes an error.
TEST(ValidForms, RealisticScriptsPublishNoError) {
  // Shared by all scripts, which are told apart by their document names.
  SqlServer server;
  // Counts the scripts really checked; see the lower bound after the loop.
  std::size_t scripts = 0;
  // The directory comes from a macro set outside this code. The iterator gives entries in no
  // particular order and does not descend into subdirectories, so no check may rely on which
  // script came before.
  for (const auto& entry : std::filesystem::directory_iterator(ORVEX_SQL_VALID_SCRIPTS)) {
    std::ifstream file(entry.path());
    std::stringstream text;
    // Copies the whole file, line breaks included, into the text that is sent as one document.
    text << file.rdbuf();
    // The document's name in the editor's own form, wherever the test reads it from.
    const std::string uri = "file:///home/me/" + entry.path().filename().generic_string();
    // did_open escapes the text for JSON, so a script may contain quotes and line breaks freely.
    server.process.send({did_open(text.str(), uri)});
    // Kept in a local variable because params and diagnostics below are pointers into it; they
    // would dangle if the message were a temporary.
    json::Value message = server.next();
    const json::Value* params = message.find("params");
    // An assertion, not an expectation, as the next line dereferences the pointer. It leaves the
    // test at once and prints the message that came instead.
    ASSERT_TRUE(params) << json::write(message);
    const json::Value* diagnostics = params->find("diagnostics");
    // Tests two things in order, that the member exists and that it is an array, because the loop
    // reads it as one.
    ASSERT_TRUE(diagnostics && diagnostics->if_array()) << json::write(message);
    // Severity 1 is an error in the protocol. Anything else passes, so a script may use a form
    // that is only reported as information, unlike the table above, where valid texts must publish
    // nothing.
    for (const json::Value& d : *diagnostics->if_array())
      EXPECT_NE(*d.find("severity"), json::Value(1)) << entry.path().filename() << ": " << json::write(d);
    // Incremented after the checks, so a script abandoned by an assertion is not counted.
    ++scripts;
  }
  // Without this bound an empty directory would pass, as the loop would never run. Five is a
  // minimum: scripts can be added without touching the test, but removing them below five fails
  // it.
  EXPECT_GE(scripts, 5u);
  EXPECT_EQ(server.end(), 0);
}

} // namespace
