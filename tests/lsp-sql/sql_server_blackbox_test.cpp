// The SQL language server through standard input and output of the real program (`lsp sql`).
#include <gtest/gtest.h>

#include "sql_server_session.hpp"

namespace {

using namespace sqlsession;

// Both spellings must start the same server, and its log line does not change with them. The error
// output is compared whole and after the server has ended, so an extra line of logging fails the
// test as much as a missing one.
TEST(SqlServer, StartsAndEndsUnderEitherSpellingOfTheLanguage) {
  for (const char* language : {"sql", "SQL"}) {
    SqlServer server(language);
    EXPECT_EQ(server.end(), 0) << language;
    EXPECT_EQ(server.process.err(), "[info] orvex-sql language server started\n") << language;
  }
}

// The expected ranges count on the order of these lines, so a line inserted here shifts the
// expectations after it. Correct statements stand between the faulty ones, such as COMMIT WORK
// HOLD, EXPLAIN COMMIT, CLOSE c1 and the last COMMIT; they must give nothing, which shows that one
// error does not spill into the next statement.
constexpr const char* kStatements = "foo x;\n"
                                    "from t;\n"
                                    "LOCK TABLE t IN EXCLUSIVE MODE;\n"
                                    "COMMIT WORK HOLD; ROLLBACK TO s1;\n"
                                    "SAVEPOINT s UNIQUE UNIQUE;\n"
                                    "EXPLAIN EXPLAIN CLOSE;\n"
                                    "RELEASE SAVEPOINT s ON;\n"
                                    "PREPARE s FROM :x; EXECUTE s; CONNECT TO x; REFRESH TABLE t;\n"
                                    "DESCRIBE s; DISCONNECT ALL; RELEASE ALL; RELEASE TO x;\n"
                                    "SAVEPOINT s ON ROLLBACK RETAIN CURSORS ON ROLLBACK RETAIN LOCKS; ROLLBACK WORK TO SAVEPOINT;\n"
                                    "EXPLAIN COMMIT; CLOSE c1; SAVEPOINT s;\n"
                                    "COMMIT";

TEST(SqlServer, PublishesExactDiagnosticsAtOnceAndResumesAfterEachSemicolon) {
  SqlServer server;
  server.process.send({did_open(kStatements)});
  // The whole message is compared, so a diagnostic too many, one missing or two in another order
  // all fail. Where the text gives a line and column, the range starts at that token; where it
  // gives none, as for LOCK or EXECUTE, the range starts at the statement.
  EXPECT_EQ(server.next(), parse(published({
                               diagnostic(range(0, 0, 6), "SQL0104", "syntax error at line 1 column 1: FOO; expected a statement"),
                               diagnostic(range(1, 0, 7), "SQL0199", "keyword FROM not expected at line 2 column 1"),
                               diagnostic(range(2, 0, 31), "SQL0084", "not supported: LOCK statement"),
                               diagnostic(range(3, 30, 33), "SQL0104", "syntax error at line 4 column 31: S1; expected SAVEPOINT"),
                               diagnostic(range(4, 19, 26), "SQL0199", "keyword UNIQUE not expected at line 5 column 20"),
                               diagnostic(range(5, 21, 22), "SQL0104", "syntax error at line 6 column 22: ;; expected a name"),
                               diagnostic(range(6, 20, 23), "SQL0104", "syntax error at line 7 column 21: ON; expected ;"),
                               diagnostic(range(7, 0, 60), "SQL0084", "not supported: PREPARE statement"),
                               diagnostic(range(7, 19, 60), "SQL0084", "not supported: EXECUTE statement"),
                               diagnostic(range(7, 30, 60), "SQL0084", "not supported: CONNECT statement"),
                               diagnostic(range(7, 44, 60), "SQL0084", "not supported: REFRESH statement"),
                               diagnostic(range(8, 0, 54), "SQL0084", "not supported: DESCRIBE statement"),
                               diagnostic(range(8, 12, 54), "SQL0084", "not supported: DISCONNECT statement"),
                               diagnostic(range(8, 28, 54), "SQL0084", "not supported: RELEASE statement"),
                               diagnostic(range(8, 41, 54), "SQL0084", "not supported: RELEASE of a connection"),
                               diagnostic(range(10, 37, 38), "SQL0104", "syntax error at line 11 column 38: ;; expected ON"),
                           })));

  // The raw items, with the document's location.
  server.process.send({request(2, "orvex/diagnostics", R"([")" + std::string(kUri) + R"("])")});
  json::Value items = server.answer(2);
  ASSERT_EQ(items.if_array()->size(), 16u);
  // Index 1 is the misplaced FROM. The raw item keeps the position counted from 1 and has 0 for
  // both end fields, while the published range of the same fault counts from 0 and does have an
  // end, at character 7.
  EXPECT_EQ(items.if_array()->at(1), parse(R"({"at":{"kind":"path","path":"/home/me/q.sql"},"line":2,"column":1,"endLine":0,
      "endColumn":0,"severity":30,"id":"SQL0199","text":"keyword FROM not expected at line 2 column 1","help":)" +
                                           json_string(help("SQL0199")) + "}"));
  // Published as information, a statement the checking does not model keeps its stored score.
  EXPECT_EQ(*items.if_array()->at(2).find("id"), json::Value("SQL0084"));
  // The LOCK statement at index 2 has the same stored severity as the FROM item at index 1, so a
  // reader of the raw items has to go by the id to tell an unsupported statement from a wrong one.
  EXPECT_EQ(*items.if_array()->at(2).find("severity"), json::Value(30));
  EXPECT_EQ(server.end(), 0);
}

TEST(SqlServer, ReportsExpressionErrorsInsideCallFetchOpenAndSignal) {
  SqlServer server;
  server.process.send({did_open("CALL p(1 2);\n"
                                "FETCH c INTO :x +;\n"
                                "OPEN c USING (1;\n"
                                "SIGNAL SQLSTATE '00000';\n"
                                "CALL lib/p(x => 1, y); RESIGNAL SET MESSAGE_TEXT = 'again';\n"
                                "CALL p(CURRENT TIMESTAMP(13));\n"
                                "CALL p(CURRENT ROW);\n"
                                "CALL p(a IS NOT DISTINCT FROM NULL);\n"
                                "CALL p(CAST(a AS VARCHAR), CAST(b AS DECIMAL(5, 6)));\n"
                                "CALL p(CHAR_LENGTH(s USING OCTETS));\n"
                                "CALL p(JSON_TABLE(x, '$'));\n"
                                "CALL p(JSON_UPDATE(x)); CALL p(XMLAGG(x))")});
  EXPECT_EQ(server.next(), parse(published({
                               diagnostic(range(0, 9, 12), "SQL0104", "syntax error at line 1 column 10: 2; expected ,"),
                               diagnostic(range(1, 17, 18), "SQL0104", "syntax error at line 2 column 18: ;; expected an expression"),
                               diagnostic(range(2, 15, 16), "SQL0104", "syntax error at line 3 column 16: ;; expected )"),
                               diagnostic(range(3, 0, 24), "SQL0435", "SQLSTATE 00000 is not one a SIGNAL may raise"),
                               diagnostic(range(5, 25, 30), "SQL0104", "syntax error at line 6 column 26: 13; expected a precision of 0 to 12"),
                               diagnostic(range(6, 0, 20), "SQL0084", "not supported: CURRENT ROW"),
                               diagnostic(range(7, 0, 36), "SQL0206", "column NULL not found"),
                               diagnostic(range(8, 24, 53), "SQL0104", "syntax error at line 9 column 25: ); expected a length"),
                               diagnostic(range(9, 21, 36), "SQL0199", "keyword USING not expected at line 10 column 22"),
                               diagnostic(range(10, 0, 27), "SQL0084", "not supported: JSON_TABLE outside FROM"),
                               diagnostic(range(11, 0, 41), "SQL0204", "function JSON_UPDATE not found"),
                               diagnostic(range(11, 24, 41), "SQL0084", "not supported: the XMLAGG function"),
                           })));
  EXPECT_EQ(server.end(), 0);
}

// The first two statements are correct and use the LIB/T form of a qualified name; the doubled
// quote in 'it''s' has to be read as part of the text, or the CHECK would end early and bring a
// diagnostic of its own.
TEST(SqlServer, ReportsDefinitionErrorsExactly) {
  SqlServer server;
  server.process.send({did_open("CREATE TABLE LIB/T (A DECIMAL(11, 2) NOT NULL, B CHAR(1) CHECK (B <> 'it''s'));\n"
                                "CREATE SEQUENCE LIB/SEQ START WITH 1;\n"
                                "CREATE INDEX I ON T (UPPER(C));\n"
                                "CREATE INDEX I ON T (C) PAGESIZE 48;\n"
                                "CREATE TABLE T (A INT) ON REPLACE DELETE ROWS;\n"
                                "CREATE TABLE T (A INT) IN ASP 2;\n"
                                "CREATE TABLE T (A CHAR(1) FOR MIXED DATA);\n"
                                "CREATE TYPE T AS INTEGER ARRAY[0];\n"
                                "CREATE OR REPLACE TYPE T AS INTEGER;\n"
                                "COMMIT")});
  EXPECT_EQ(server.next(), parse(published({
                               diagnostic(range(2, 0, 31), "SQL0084", "not supported: an expression as an index key (derived-key indexes)"),
                               diagnostic(range(3, 0, 36), "SQL1583", "PAGESIZE 48 is not a page size an index can have"),
                               diagnostic(range(4, 34, 46), "SQL0104",
                                          "syntax error at line 5 column 35: DELETE; expected OR REPLACE before ON REPLACE"),
                               diagnostic(range(5, 26, 32), "SQL0104", "syntax error at line 6 column 27: ASP; expected the end of the statement"),
                               diagnostic(range(6, 0, 42), "SQL0604", "FOR MIXED DATA needs a mixed CCSID; the job's CCSID 37 has none"),
                               diagnostic(range(7, 31, 34), "SQL0104",
                                          "syntax error at line 8 column 32: 0; expected the largest cardinality, 1 to 2147483647"),
                               diagnostic(range(8, 0, 36), "SQL0084", "not supported: CREATE OR REPLACE TYPE"),
                           })));
  EXPECT_EQ(server.end(), 0);
}

// The positioned UPDATE with NEXT VALUE FOR is the correct statement of this text and must stay
// silent. The SELECT after it is right up to the correlation name X, isolation and lock clauses
// inside the FINAL TABLE included, so that only the extra Y is reported.
TEST(SqlServer, ReportsDataChangeErrorsExactly) {
  SqlServer server;
  server.process.send({did_open("INSERT INTO LIB/T (A) OVERRIDING VALUE VALUES (1);\n"
                                "MERGE INTO T USING S ON 1 = 1 WHEN MATCHED THEN INSERT VALUES (1);\n"
                                "UPDATE LIB/T SET A = NEXT VALUE FOR LIB/SEQ WHERE CURRENT OF C1;\n"
                                "SELECT * FROM FINAL TABLE (INSERT INTO T VALUES 1 WITH CS SKIP LOCKED DATA) X Y;\n"
                                "COMMIT")});
  // The MERGE case checks a rule across clauses: INSERT is a known action, but after WHEN MATCHED
  // only UPDATE or DELETE may follow. The fault is therefore at INSERT, character 48, and not at
  // the start of the clause.
  EXPECT_EQ(server.next(), parse(published({
                               diagnostic(range(0, 33, 50), "SQL0104", "syntax error at line 1 column 34: VALUE; expected USER"),
                               diagnostic(range(1, 48, 66), "SQL0104",
                                          "syntax error at line 2 column 49: INSERT; expected UPDATE or DELETE after MATCHED, INSERT after NOT MATCHED"),
                               diagnostic(range(3, 78, 80), "SQL0104", "syntax error at line 4 column 79: Y; expected ;"),
                           })));
  EXPECT_EQ(server.end(), 0);
}

TEST(SqlServer, ReportsObjectStatementErrorsExactly) {
  SqlServer server;
  server.process.send({did_open("DROP WIDGET W X;\n"
                                "DROP TABLE T CASCADE RESTRICT;\n"
                                "LABEL ON PACKAGE P 'x';\n"
                                "LABEL ON COLUMN lib/t IS 'x';\n"
                                "LABEL ON COLUMN lib/t.c IS 'h';\n"
                                "DECLARE GLOBAL TEMPORARY TABLE T (A INT) ON COMMIT DELETE ROWS ON COMMIT PRESERVE ROWS;\n"
                                "DECLARE GLOBAL TEMPORARY TABLE T (A INT) LOGGED;\n"
                                "DECLARE GLOBAL TEMPORARY TABLE T (A INT) CCSID 37;\n"
                                "DECLARE GLOBAL TEMPORARY TABLE T (A INT) ON ROLLBACK DELETE ROWS;\n"
                                "DECLARE C1 CURSOR FOR STMT1;\n"
                                "GRANT SELECT, ON T TO U;\n"
                                "COMMIT")});
  // A clause given twice and a clause that is not taken at all read differently. The second ON
  // COMMIT is an SQL0104 that expects the end of the statement, while LOGGED, CCSID and ON
  // ROLLBACK directly after the column list are SQL0199, a keyword in the wrong place. The cursor
  // over a prepared statement name parses, so its refusal covers the line from character 0.
  EXPECT_EQ(server.next(),
            parse(published({
                diagnostic(range(0, 14, 16), "SQL0104",
                           "syntax error at line 1 column 15: X; expected TABLE, INDEX, VIEW, ALIAS, SEQUENCE or SCHEMA"),
                diagnostic(range(1, 21, 30), "SQL0104", "syntax error at line 2 column 22: RESTRICT; expected ;"),
                diagnostic(range(2, 19, 23), "SQL0104", "syntax error at line 3 column 20: 'x'; expected IS"),
                diagnostic(range(3, 22, 29), "SQL0104", "syntax error at line 4 column 23: IS; expected a column name"),
                diagnostic(range(5, 63, 87), "SQL0104", "syntax error at line 6 column 64: ON; expected the end of the statement"),
                diagnostic(range(6, 41, 48), "SQL0199", "keyword LOGGED not expected at line 7 column 42"),
                diagnostic(range(7, 41, 50), "SQL0199", "keyword CCSID not expected at line 8 column 42"),
                diagnostic(range(8, 41, 65), "SQL0199", "keyword ON not expected at line 9 column 42"),
                diagnostic(range(9, 0, 28), "SQL0084", "not supported: DECLARE CURSOR FOR a prepared statement name"),
                diagnostic(range(10, 14, 24), "SQL0104", "syntax error at line 11 column 15: ON; expected a privilege"),
            })));
  EXPECT_EQ(server.end(), 0);
}

// An ALTER has to change something. ALTER SEQUENCE S and ALTER PROCEDURE P ALTER end before naming
// an option, so the error is at the semicolon and lists what could have stood there.
TEST(SqlServer, ReportsAlterRefusalsExactly) {
  SqlServer server;
  server.process.send({did_open("ALTER TABLE T ADD PARTITION P1;\n"
                                "ALTER TABLE T APPEND ON;\n"
                                "ALTER SEQUENCE S;\n"
                                "ALTER PROCEDURE P ALTER;\n"
                                "COMMIT")});
  // The first two entries have no token position, so their ranges are the whole lines of 31 and 24
  // characters. The semicolon faults are one character wide, as the semicolon is the last
  // character of its line.
  EXPECT_EQ(server.next(),
            parse(published({
                diagnostic(range(0, 0, 31), "SQL0084", "not supported: partitioned and materialized query tables"),
                diagnostic(range(1, 0, 24), "SQL0084", "not supported: that ALTER TABLE attribute"),
                diagnostic(range(2, 16, 17), "SQL0104",
                           "syntax error at line 3 column 17: ;; expected RESTART, INCREMENT BY, MINVALUE, "
                           "MAXVALUE, CYCLE, CACHE or ORDER"),
                diagnostic(range(3, 23, 24), "SQL0104",
                           "syntax error at line 4 column 24: ;; expected the routine's options"),
            })));
  EXPECT_EQ(server.end(), 0);
}

TEST(SqlServer, ReportsRoutineAndTriggerErrorsExactly) {
  SqlServer server;
  server.process.send({did_open("CREATE PROCEDURE P (OUT B INTEGER DEFAULT 0) EXTERNAL;\n"
                                "CREATE FUNCTION F (OUT X INTEGER) RETURNS INTEGER EXTERNAL;\n"
                                "CREATE PROCEDURE P LANGUAGE FORTRAN EXTERNAL;\n"
                                "CREATE PROCEDURE P AUTONOMOUS EXTERNAL;\n"
                                "CREATE PROCEDURE P LANGUAGE RPGLE EXTERNAL NAME LIB/PGM;\n"
                                "CREATE TRIGGER T AFTER INSERT OR INSERT ON X INSERT INTO L VALUES (1);\n"
                                "CREATE TRIGGER T AFTER UPDATE ON X REFERENCING OLD A OLD ROW B INSERT INTO L VALUES (1);\n"
                                "CREATE TRIGGER T AFTER DELETE ON X WHEN (1 = 1);\n"
                                "COMMIT")});
  // Some errors name the token after the one that is wrong. For LANGUAGE FORTRAN the text points
  // at EXTERNAL, character 36, because the language word has been taken already when it is found
  // unknown; OUT in a function is likewise reported at the parameter name X. An edit that moves
  // these positions back by one token changes the published text.
  EXPECT_EQ(server.next(),
            parse(published({
                diagnostic(range(0, 0, 54), "SQL0469", "an OUT parameter has no default"),
                diagnostic(range(1, 23, 59), "SQL0104",
                           "syntax error at line 2 column 24: X; expected IN: a function's parameters are input only"),
                diagnostic(range(2, 36, 45), "SQL0104",
                           "syntax error at line 3 column 37: EXTERNAL; expected SQL, RPGLE, RPG, CL, C, COBOL, COBOLLE, "
                           "JAVA or PLI"),
                diagnostic(range(3, 0, 39), "SQL0084", "not supported: routines AUTONOMOUS"),
                diagnostic(range(5, 33, 70), "SQL0104", "syntax error at line 6 column 34: INSERT; expected an event not named before"),
                diagnostic(range(6, 0, 88), "SQL0104", "B is the second name of the same kind in REFERENCING"),
                diagnostic(range(7, 47, 48), "SQL0104", "syntax error at line 8 column 48: ;; expected the triggered statement"),
            })));
  EXPECT_EQ(server.end(), 0);
}

// Options, SET OPTION, labels, declarations of every group, IF/ELSEIF/ELSE, FOR, SELECT INTO
// and OPEN: nothing to report.
constexpr const char* kRealisticProcedure =
    "CREATE OR REPLACE PROCEDURE LIB/ORDER_TOTAL (IN CUSTOMER INTEGER, OUT TOTAL DECIMAL(11, 2),\n"
    "    INOUT NOTE VARCHAR(50) DEFAULT 'none')\n"
    "  LANGUAGE SQL\n"
    "  SPECIFIC LIB/ORDTOT\n"
    "  MODIFIES SQL DATA\n"
    "  DYNAMIC RESULT SETS 1\n"
    "  SET OPTION COMMIT = *NONE, DATFMT = *ISO\n"
    "MAIN: BEGIN\n"
    "  DECLARE N INTEGER DEFAULT 0;\n"
    "  DECLARE LIMIT_HIT CONDITION FOR SQLSTATE '75001';\n"
    "  DECLARE C1 CURSOR WITH RETURN FOR SELECT ID, AMOUNT FROM LIB/ORDERS WHERE CUST = CUSTOMER;\n"
    "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET N = -1;\n"
    "  SELECT SUM(AMOUNT) INTO TOTAL FROM LIB/ORDERS WHERE CUST = CUSTOMER;\n"
    "  IF TOTAL IS NULL THEN\n"
    "    SET TOTAL = 0;\n"
    "  ELSEIF TOTAL > 1000 THEN\n"
    "    SIGNAL LIMIT_HIT SET MESSAGE_TEXT = 'large';\n"
    "  ELSE\n"
    "    SET NOTE = 'ok';\n"
    "  END IF;\n"
    "  LINES: FOR R AS SELECT ID FROM LIB/ORDERS WHERE CUST = CUSTOMER DO\n"
    "    SET N = N + 1;\n"
    "  END FOR LINES;\n"
    "  OPEN C1;\n"
    "END MAIN;\n"
    "CREATE TRIGGER LIB/AUDIT NO CASCADE BEFORE UPDATE OF AMOUNT ON LIB/ORDERS\n"
    "  REFERENCING OLD AS O NEW AS NN FOR EACH ROW MODE DB2ROW SET OPTION COMMIT = *NONE\n"
    "  WHEN (NN.AMOUNT < 0)\n"
    "BEGIN ATOMIC\n"
    "  SET NN.AMOUNT = O.AMOUNT;\n"
    "END;\n";

// The text is one routine and one trigger in the style of real programs, so it guards against
// false alarms where the other tests guard against missed ones. A new check in the server that
// misjudges any of its clauses shows up here first.
TEST(SqlServer, ARealisticProcedureAndTriggerPublishNoDiagnostic) {
  SqlServer server;
  server.process.send({did_open(kRealisticProcedure)});
  // A correct document is still published, with an empty list. That message is what a client needs
  // to clear older marks, so its absence would fail here too.
  EXPECT_EQ(server.next(), parse(published({})));
  EXPECT_EQ(server.end(), 0);
}

// The nesting tests build their texts from this: the opening pieces n times, the innermost value,
// then the closing pieces n times. A count of 0 gives an empty string.
std::string repeated(std::string_view piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// The codes of the diagnostics of the next publication (sanitizer builds may take long for big
// texts, hence the generous wait).
std::vector<std::string> published_codes(SqlServer& server) {
  // The wait is 120 seconds and ends as soon as a message comes, so the long limit costs time only
  // when the server is stuck. If nothing comes, a placeholder takes the message's place and the
  // lookups below find no diagnostics in it.
  json::Value message = server.process.next(std::chrono::seconds(120)).value_or(json::Value("(nothing)"));
  std::vector<std::string> codes;
  const json::Value* params = message.find("params");
  const json::Value* list = params ? params->find("diagnostics") : nullptr;
  // A missing or malformed publication gives one made-up entry, so that it can't pass for a
  // correct document, for which the result is an empty vector. Tests that expect no diagnostics
  // depend on this difference.
  if (!list || !list->if_array()) return {"(no publication)"};
  for (const auto& d : *list->if_array()) codes.push_back(*d.find("code")->if_string());
  return codes;
}

// The next publication, one "line:character-line:character code message" per diagnostic.
std::vector<std::string> published_lines(SqlServer& server) {
  // Works like published_codes but keeps positions and messages. Comparing plain lines lets a
  // failing test print the published diagnostics in a form that can be read and searched.
  json::Value message = server.process.next(std::chrono::seconds(120)).value_or(json::Value("(nothing)"));
  std::vector<std::string> out;
  const json::Value* params = message.find("params");
  const json::Value* list = params ? params->find("diagnostics") : nullptr;
  if (!list || !list->if_array()) return {"(no publication)"};
  auto position = [](const json::Value& p) { return json::write(*p.find("line")) + ":" + json::write(*p.find("character")); };
  for (const auto& d : *list->if_array()) {
    const json::Value& r = *d.find("range");
    // The code and the message follow the range after one space each, the exact form that the
    // expected lists and the helper shown below also produce.
    out.push_back(position(*r.find("start")) + "-" + position(*r.find("end")) + " " + *d.find("code")->if_string() + " " +
                  *d.find("message")->if_string());
  }
  return out;
}

// Each pair is a construct that can hold itself. Repeated twice, the pair "A IN (" and ")" gives A
// IN (A IN (1)). Running the same two depths over many constructs shows that the guard covers the
// separate paths of the expression parser, since one path without it could exhaust the stack at
// 3000 levels.
TEST(SqlServer, NestingFarPastTheLimitGivesOneTooComplexDiagnostic) {
  const std::pair<const char*, const char*> steps[] = {
      {"NOT ", ""},        {"(", ")"},      {"- ", ""},         {"A IN (", ")"}, {"CASE WHEN ", " THEN 1 END"},
      {"CASE ", " WHEN 1 THEN 1 END"}, {"ARRAY[", "]"}, {"A[", "]"}, {"CAST(", " AS INT)"},
      {"F(", ")"},         {"F(1, ", ")"},  {"SUBSTRING(S FROM ", ")"}, {"INTERPRET(", " AS INT)"},
      {"(1, ", ")"},       {"CASE WHEN 1 THEN ", " END"}, {"CASE WHEN 1 THEN 1 ELSE ", " END"}};
  SqlServer server;
  int n = 0;
  for (auto [open, close] : steps) {
    // COMMIT follows the deep statement so that exactly one code means two things: the nesting is
    // reported once, not once per level, and the analysis goes on to the next statement without a
    // false error.
    std::string text = "CALL p(" + repeated(open, 3000) + "1" + repeated(close, 3000) + ");\nCOMMIT";
    // A new document name for each text keeps the cases apart: every publication belongs to a
    // first opening and not to a second one of the same document. The number is raised here and
    // used again for the shallower text below.
    server.process.send({did_open(text, "file:///home/me/deep" + std::to_string(++n) + ".sql")});
    EXPECT_EQ(published_codes(server), std::vector<std::string>{"SQL0101"}) << open;
    // The deepest nesting the guard takes: the argument of CALL is one level, each step another.
    text = "CALL p(" + repeated(open, 63) + "1" + repeated(close, 63) + ")";
    // With 63 repetitions inside the argument of CALL the text reaches 64 levels by the count
    // given above. This half of the test keeps the guard from being tightened, the 3000 levels
    // keep it from being lost.
    server.process.send({did_open(text, "file:///home/me/deepest" + std::to_string(n) + ".sql")});
    EXPECT_EQ(published_codes(server), std::vector<std::string>{}) << open;
  }
  // IS TRUE copies its operand: 40 levels would double the tree 40 times.
  server.process.send({did_open("CALL p(" + repeated("(", 40) + "A" + repeated(" IS TRUE)", 40) + ")")});
  // Forty parentheses are fewer than the 63 accepted above, so depth alone does not explain the
  // refusal. Doubling 40 times would make about 10 to the power 12 copies of A; the guard has to
  // count the size of the tree as well as its depth, and to stop before the copies are made.
  EXPECT_EQ(published_codes(server), std::vector<std::string>{"SQL0101"});
  EXPECT_EQ(server.end(), 0);
}

// Errors of an embedded query with INTO, through the server: in the targets, in the tokens left
// after them, and before or after the cut, each at its own line and the body's column, however
// deep the body nests it. Each is followed by the error at the body's END and by nothing from the
// rest of the body: the analysis goes on after the whole statement.
TEST(SqlServer, ReportsIntoErrorsInsideBodiesAtTheirLineAndColumn) {
  // In procedure S the faulty SELECT is inside an IF, yet only the END of the body is reported
  // after it; the END IF between them is passed over. That shows that the skipping follows the
  // nesting of the body and does not simply resume at the next semicolon.
  SqlServer server;
  server.process.send({did_open("CREATE PROCEDURE Q BEGIN\n"
                                "  SELECT a, b INTO x,\n"
                                "         'q' FROM t;\n"
                                "END;\n"
                                "CREATE PROCEDURE P BEGIN\n"
                                "  SELECT a INTO x y FROM t;\n"
                                "END;\n"
                                "CREATE PROCEDURE R BEGIN\n"
                                "  SELECT a INTO x\n"
                                "    FROM t WHERE a = ;\n"
                                "END;\n"
                                "CREATE PROCEDURE S BEGIN\n"
                                "  IF c THEN\n"
                                "    SELECT a INTO x FROM t\n"
                                "      WHERE b = 1 GROUP BY ;\n"
                                "  END IF;\n"
                                "END;\n"
                                "CREATE PROCEDURE T BEGIN\n"
                                "  SELECT a, b + INTO x, y.z\n"
                                "  FROM t;\n"
                                "END;\n"
                                "COMMIT")});
  // An embedded query is parsed without its semicolon, so a missing operand is reported as "end of
  // statement" directly after the last token: in "    FROM t WHERE a = ;" the equals sign is
  // character 19, so the range starts at 20, not at the semicolon at 21. In procedure T the INTO
  // clause is cut out, which leaves "b +" followed by FROM; the error is at FROM, on the line
  // where FROM really stands.
  EXPECT_EQ(published_lines(server), (std::vector<std::string>{
                                         "2:9-2:20 SQL0104 syntax error at line 3 column 10: 'q'; expected a name",
                                         "3:0-3:4 SQL0104 syntax error at line 4 column 1: END; expected a statement",
                                         "5:18-5:27 SQL0104 syntax error at line 6 column 19: Y; expected end of statement",
                                         "6:0-6:4 SQL0104 syntax error at line 7 column 1: END; expected a statement",
                                         "9:20-9:22 SQL0104 syntax error at line 10 column 21: end of statement; expected an "
                                         "expression",
                                         "10:0-10:4 SQL0104 syntax error at line 11 column 1: END; expected a statement",
                                         "14:26-14:28 SQL0104 syntax error at line 15 column 27: end of statement; expected an "
                                         "expression",
                                         "16:0-16:4 SQL0104 syntax error at line 17 column 1: END; expected a statement",
                                         "19:2-19:9 SQL0199 keyword FROM not expected at line 20 column 3",
                                         "20:0-20:4 SQL0104 syntax error at line 21 column 1: END; expected a statement",
                                     }));
  EXPECT_EQ(server.end(), 0);
}

// A body of some two hundred lines: declarations (texts and comments that hold END and BEGIN
// among them), then blocks of IF with nested CASE expressions, a labelled compound statement
// with a loop, and a CASE statement with a compound statement inside, one block after another.
// With `fault`, that block's compound statement holds one misspelt keyword.
std::string long_body(bool with_cursor, bool fault) {
  // The text 'END; BEGIN' and later the comment "-- END;" are traps for a search that looks for
  // the end of a body by words alone. If either were taken as code, the skipping after an error
  // would stop at the wrong place.
  std::string out = "  DECLARE V1 INT DEFAULT 0;\n"
                    "  DECLARE V2, V3 INT DEFAULT 1;\n"
                    "  DECLARE V4 VARCHAR(20) DEFAULT 'END; BEGIN';\n";
  // Adds one line, and so moves the line numbers of everything after it. The tests look lines up
  // by their text for this reason and hold no fixed numbers for long bodies.
  if (with_cursor) out += "  DECLARE C1 CURSOR FOR SELECT A FROM T WHERE B = 'CASE';\n";
  // A block takes 8 lines, so 24 of them make 192, and 3 or 4 lines of declarations come before
  // them. The number in the text keeps the labels INNER0 to INNER23 distinct within one body.
  for (int i = 0; i < 24; ++i) {
    const std::string n = std::to_string(i);
    out += "  IF V1 > " + n + " THEN\n"
           "    SET V2 = CASE V1 WHEN " + n + " THEN 1 ELSE CASE WHEN V2 > 0 THEN 2 ELSE 3 END END;\n"
           "  END IF;\n"
           "  INNER" + n + ": BEGIN\n"
           "    DECLARE W INT DEFAULT " + n + ";\n"
           "    WHILE W > 0 DO SET W = W - 1; END WHILE; -- END;\n" +
           (fault && i == 11 ? "    SELEC W INTO V4 FROM T;\n" : "") +
           "  END INNER" + n + ";\n"
           "  CASE WHEN V3 = " + n + " THEN SET V3 = 0; ELSE BEGIN SET V3 = V3 + 1; END; END CASE;\n";
  }
  return out;
}

// The 0-based line of the document that equals `line` (its last such line when `last`).
int line_of(const std::string& text, std::string_view line, bool last = false) {
  // The result stays -1 when no line matches. The comparison takes the whole line with its
  // indentation, so "END;" finds the end of the body at the left margin and not an indented one
  // inside it.
  int found = -1, n = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line need not end in a newline. Setting the end to the size of the text makes the
    // next start one past it, which ends the loop; a text that does end in a newline has one more,
    // empty line.
    if (end == std::string::npos) end = text.size();
    if (std::string_view(text).substr(start, end - start) == line) {
      found = n;
      if (!last) break;
    }
    start = end + 1;
    ++n;
  }
  return found;
}

// One diagnostic as published_lines shows it, from its line's `column` to the line's end.
std::string shown(const std::string& text, int line, int column, std::string_view message) {
  std::size_t start = 0;
  for (int i = 0; i < line; ++i) start = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', start);
  const std::string l = std::to_string(line);
  // For "SELECT * FROM T WHERE;" on line L with column 21 the length is 22, so the text begins
  // "L:21-L:22 SQL0104". The code is fixed, so the helper serves syntax errors of that one code
  // only.
  return l + ":" + std::to_string(column) + "-" + l + ":" + std::to_string(end - start) + " SQL0104 " + std::string(message);
}

// One misspelt keyword in a long body publishes its own diagnostic and the one at the body's END,
// nothing from the rest of the body, and the statement after the routine is checked: its own
// fault is reported too. A body that never closes is the rest of the document.
TEST(SqlServer, OneFaultInALongBodyGivesItsDiagnosticAndTheOneAtTheBodysEnd) {
  // The parts of a document that differ between kinds of body: the text up to its BEGIN, whether a
  // cursor is declared, and how it closes. The end line is held apart from the tail because a tail
  // can have other lines, such as the function's RETURN.
  struct Row {
    const char* name;
    std::string head;
    bool cursor;
    std::string tail;     // what closes the body; empty for a body that never closes
    std::string end_line; // the tail's line of the END
  };
  // The last row has no tail, and that empty string is what the test below goes by to expect one
  // diagnostic only. The head of the compound statement is compared with "BEGIN\n" later, so
  // changing it needs the same change there.
  const Row rows[] = {
      {"procedure", "CREATE OR REPLACE PROCEDURE LIB/P (IN A INT)\n  LANGUAGE SQL\nMAIN: BEGIN\n", true, "END MAIN;\n", "END MAIN;"},
      {"function", "CREATE FUNCTION F (A INT) RETURNS INT\nBEGIN\n", true, "  RETURN V1;\nEND;\n", "END;"},
      {"trigger", "CREATE TRIGGER TR AFTER INSERT ON T REFERENCING NEW AS N FOR EACH ROW\nBEGIN ATOMIC\n", false, "END;\n",
       "END;"},
      {"compound statement", "BEGIN\n", false, "END;\n", "END;"},
      {"body that never closes", "CREATE PROCEDURE P\nBEGIN\n", true, "", ""},
  };
  const std::string after = "SELECT * FROM T WHERE;\nCOMMIT\n";
  // Takes the last line equal to the END line and expects the error in its column 1. The same
  // message is used for the faulty text and, for a BEGIN that is not read, for the correct one,
  // where the line number differs by the one misspelt line.
  auto end_diagnostic = [](const std::string& text, const std::string& end_line) {
    const int end = line_of(text, end_line, true);
    return shown(text, end, 0, "syntax error at line " + std::to_string(end + 1) + " column 1: END; expected a statement");
  };
  SqlServer server;
  int n = 0;
  for (const Row& row : rows) {
    // The statement after the routine has a fault of its own at the end of its WHERE. Its
    // diagnostic is the proof that checking resumed once the body was over; a silent result would
    // look the same as skipping the rest of the document.
    const std::string text = row.head + long_body(row.cursor, true) + row.tail + after;
    const int fault = line_of(text, "    SELEC W INTO V4 FROM T;");
    // SELEC comes after four spaces, hence character 4 and column 5. This value is a first guess
    // for the compound statement row, which may replace it below before it is used.
    std::string first =
        shown(text, fault, 4, "syntax error at line " + std::to_string(fault + 1) + " column 5: SELEC; expected a statement");
    std::vector<std::string> rest;
    // A body that never closes takes the trailing SELECT with it, so its expected list stays at
    // the one fault, even though the text still ends with the same faulty statement as the other
    // rows.
    if (!row.tail.empty()) {
      const int select = line_of(text, "SELECT * FROM T WHERE;");
      rest = {end_diagnostic(text, row.end_line),
              shown(text, select, 21, "syntax error at line " + std::to_string(select + 1) + " column 22: ;; expected an expression")};

      // Without the fault the body is clean. A parser that does not read compound statements of
      // their own stops at their BEGIN instead, which then takes the fault's place.
      const std::string clean = row.head + long_body(row.cursor, false) + row.tail;
      // The correct text goes to the server before the faulty one, since its outcome decides what
      // the faulty one should give. It also shows that the constructs in the long body cause no
      // diagnostic by themselves.
      server.process.send({did_open(clean, "file:///home/me/clean" + std::to_string(++n) + ".sql")});
      const std::vector<std::string> published = published_lines(server);
      if (row.head == "BEGIN\n" && !published.empty()) {
        // The error at BEGIN comes before the misspelt keyword is reached, and the rest of the
        // statement is then skipped, so the SELEC line gives nothing. The assignment has to happen
        // before the expected list is put together.
        first = shown(text, 0, 0, "syntax error at line 1 column 1: BEGIN; expected a statement");
        EXPECT_EQ(published, (std::vector<std::string>{first, end_diagnostic(clean, row.end_line)}));
      } else {
        EXPECT_EQ(published, std::vector<std::string>{}) << row.name;
      }
    }
    // The order is that of the text: the fault in the body, the END of the body, then the
    // statement after it. The lists are compared whole, so any follow-up error from the blocks
    // after the fault would fail the row.
    std::vector<std::string> expected{first};
    expected.insert(expected.end(), rest.begin(), rest.end());
    server.process.send({did_open(text, "file:///home/me/fault" + std::to_string(++n) + ".sql")});
    EXPECT_EQ(published_lines(server), expected) << row.name;
  }
  EXPECT_EQ(server.end(), 0);
}

// Statements nested inside routine bodies thousands of levels deep: one SQL0101 over the whole
// statement. Every level opens and none closes, so the parse goes down until the guard stops it;
// a BEGIN body that never closes takes the rest of the document, the others end at their
// semicolon.
TEST(SqlServer, RoutineBodiesNestedFarPastTheLimitGiveOneTooComplexDiagnostic) {
  // A document is the head once, the opening piece `levels` times and the innermost text. There is
  // no closing piece, unlike in the tests of expressions, because the guard must act on the way
  // down.
  struct Row {
    const char* head;
    const char* open;
    const char* inner;
    std::size_t levels;
  };
  // The rows with an empty head nest whole routine definitions, the next ones compound and control
  // statements, and the last ones expressions and queries inside a statement of a body. Each is a
  // way for the parser to call itself again, so a construct that can hold statements deserves a
  // row here.
  const Row rows[] = {
      {"", "CREATE PROCEDURE P BEGIN ", "RETURN", 20000},
      {"", "CREATE PROCEDURE P ", "RETURN", 20000},
      {"", "CREATE FUNCTION F () RETURNS INTEGER BEGIN ", "RETURN 1", 20000},
      {"", "CREATE TRIGGER T AFTER INSERT ON X ", "RETURN", 20000},
      {"", "CREATE TRIGGER T AFTER INSERT ON X BEGIN ATOMIC ", "RETURN", 20000},
      {"", "ALTER PROCEDURE P REPLACE BEGIN ", "RETURN", 20000},
      {"CREATE PROCEDURE P ", "BEGIN ", "RETURN", 5000},
      {"CREATE PROCEDURE P ", "L: BEGIN ", "RETURN", 5000},
      {"CREATE PROCEDURE P ", "BEGIN NOT ATOMIC DECLARE CONTINUE HANDLER FOR NOT FOUND ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "IF c THEN ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "CASE WHEN c THEN ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "CASE x WHEN 1 THEN ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "WHILE c DO ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "LOOP ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "REPEAT ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "L: REPEAT ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "FOR R AS SELECT a FROM t DO ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "FOR R AS C CURSOR FOR SELECT a FROM t DO ", "RETURN", 5000},
      {"CREATE PROCEDURE P BEGIN ", "IF (((c))) THEN WHILE ((c)) DO BEGIN LOOP ", "RETURN", 3000},
      {"CREATE PROCEDURE P BEGIN ", "(", "SELECT 1 FROM t", 5000},
      {"CREATE PROCEDURE P BEGIN RETURN ", "(", "1", 5000},
      {"CREATE PROCEDURE P BEGIN SET x = ", "(", "1", 5000},
      {"CREATE PROCEDURE P BEGIN SELECT a INTO v FROM ", "(SELECT a FROM ", "t", 5000},
      {"CREATE PROCEDURE P BEGIN CALL Q(", "(", "1", 5000},
      {"CREATE PROCEDURE P BEGIN SIGNAL SQLSTATE '75001' SET MESSAGE_TEXT = ", "(", "'x'", 5000},
      {"CREATE PROCEDURE P BEGIN IF ", "(", "c", 5000},
      {"CREATE PROCEDURE P BEGIN DECLARE C CURSOR FOR SELECT * FROM ", "(", "t", 5000},
  };
  SqlServer server;
  int n = 0;
  for (const Row& r : rows) {
    const std::string statement = r.head + repeated(r.open, r.levels) + r.inner;
    server.process.send({did_open(statement + ";\nCOMMIT", "file:///home/me/body" + std::to_string(++n) + ".sql")});
    // The range takes the statement's semicolon.
    EXPECT_EQ(published_lines(server), std::vector<std::string>{"0:0-0:" + std::to_string(statement.size() + 1) +
                                              " SQL0101 the statement is too long or too complex"})
        << r.open;
  }
  EXPECT_EQ(server.end(), 0);
}

// One layer of nesting. The closing texts of statements begin with a semicolon, because the
// statement inside has to be ended before END can follow.
struct Level {
  const char* open;
  const char* close;
};

// `inner` inside `n` levels, taken from `cycle` in turn.
std::string nested_in(const std::vector<Level>& cycle, std::size_t n, const std::string& inner) {
  // The closing pieces are added from the last level back to the first, so each meets its own
  // opening piece. With the control list and two levels the result is "FOR R AS SELECT a FROM t DO
  // BEGIN ", the inner text and "; END; END FOR". The second loop tests before it decrements,
  // which keeps the unsigned index from going below 0.
  std::string open, close;
  for (std::size_t i = 0; i < n; ++i) open += cycle[i % cycle.size()].open;
  for (std::size_t i = n; i-- > 0;) close += cycle[i % cycle.size()].close;
  return open + inner + close;
}

// The deepest routine bodies the guard takes, mixing control statements, compound statements and
// handlers, embedded statements with their own bodies, queries and expressions: they parse on the
// server's own thread and stack (this test runs in the sanitizer builds too), and one level more
// around the innermost value makes SQL0101 the first diagnostic.
TEST(SqlServer, TheDeepestRoutineBodiesTheGuardTakesParseAndOneLevelMoreIsTooComplex) {
  // FOR comes first: its query nests three levels of its own.
  const std::vector<Level> control = {
      {"FOR R AS SELECT a FROM t DO ", "; END FOR"}, {"BEGIN ", "; END"}, {"IF c THEN ", "; END IF"},
      {"WHILE c DO ", "; END WHILE"}, {"L: LOOP ", "; END LOOP L"}, {"REPEAT ", "; UNTIL c END REPEAT"},
      {"CASE WHEN c THEN ", "; END CASE"}, {"BEGIN DECLARE CONTINUE HANDLER FOR NOT FOUND ", "; END"}};
  // Some layers cost more than one level: the query test below takes only 31 of the nested scalar
  // SELECTs where it takes 62 or 63 parentheses. In 25 layers taken from this list of five, five
  // are such SELECTs.
  const std::vector<Level> expressions = {{"F() OVER (ORDER BY ", ")"}, {"JSON_OBJECT(KEY 'a' VALUE ", ")"},
                                          {"CASE WHEN 1 THEN ", " END"}, {"(SELECT ", " FROM t)"}, {"- ", ""}};
  // An embedded statement is one level and its routine body another.
  const std::vector<Level> procedures = {{"CREATE PROCEDURE Q ", ""}};
  // Windows alone are tried as well, since the mixed list reaches only a few of them in one text.
  const std::vector<Level> windows = {expressions[0]};
  // Builds the four texts around one innermost value. Passing "(1)" instead of "1" adds a single
  // parenthesis at the deepest point and leaves the rest as it is, so the pair differs by exactly
  // one level.
  auto rows = [&](const std::string& value) {
    // Three rows come to 62 levels inside the outer procedure: 62 control statements, 31 embedded
    // procedures at two levels each, and 62 windows. The mixed row gets there as well: 16 control
    // levels, 16 for the 8 procedures, and 30 for 25 expressions of which five count twice.
    // Changing one count means changing another to stay on the edge.
    return std::vector<std::string>{
        "CREATE PROCEDURE P " +
            nested_in(control, 16, nested_in(procedures, 8, "SET x = " + nested_in(expressions, 25, value))),
        "CREATE PROCEDURE P " + nested_in(control, 62, "SET x = " + value),
        "CREATE PROCEDURE P " + nested_in(procedures, 31, "SET x = " + value),
        "CREATE PROCEDURE P SET x = " + nested_in(windows, 62, value),
    };
  };
  const std::vector<std::string> deepest = rows("1"), deeper = rows("(1)");
  SqlServer server;
  // Both sides of the limit are tried in one server process, so a refusal must also leave it able
  // to take the next deep text.
  for (std::size_t i = 0; i < deepest.size(); ++i) {
    server.process.send({did_open(deepest[i], "file:///home/me/deepest" + std::to_string(i) + ".sql")});
    EXPECT_EQ(published_codes(server), std::vector<std::string>{}) << deepest[i];
    server.process.send({did_open(deeper[i], "file:///home/me/deeper" + std::to_string(i) + ".sql")});
    const std::vector<std::string> codes = published_codes(server);
    // Only the first code is compared, because the closing ENDs left after a refused statement may
    // bring diagnostics of their own. An empty publication is compared as an empty text, which
    // fails in the normal way and keeps front() from being called on an empty vector.
    EXPECT_EQ(codes.empty() ? "" : codes.front(), "SQL0101") << deeper[i];
  }
  EXPECT_EQ(server.end(), 0);
}

// The chain has 200000 operands but no written nesting, so the depth guard must not refuse it. The
// test then closes the document and ends the process by hand, because the tree for such a text
// takes long to free and the waits have to be longer than usual.
TEST(SqlServer, ALongOrChainIsCheckedClosedAndReleased) {
  SqlServer server;
  server.process.send({did_open("CALL p(" + repeated("A OR ", 199999) + "A)")});
  EXPECT_EQ(published_codes(server), std::vector<std::string>{});
  // The three messages go out together, so the close is still at work when the shutdown arrives.
  // The id 99 is what tells the shutdown's answer from other traffic.
  server.process.send({notification("textDocument/didClose", document()),
                       R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
  // A message with a method and no id is a notification, for instance a publication caused by the
  // close, and is passed over until the answer comes. When the wait runs out, a null value takes
  // the message's place; it has neither member, so the loop ends and the assertion below fails.
  json::Value answer = server.process.next(std::chrono::seconds(120)).value_or(json::Value());
  while (!answer.find("id") && answer.find("method")) answer = server.process.next(std::chrono::seconds(120)).value_or(json::Value());
  ASSERT_TRUE(answer.find("id"));
  EXPECT_EQ(*answer.find("id"), json::Value(99));
  // The exit status is the check on the release: a process that ran out of stack while freeing a
  // chain this long would not end with 0.
  EXPECT_EQ(server.process.finish(std::chrono::seconds(120)), 0);
}

// A text that can't be split into tokens is not parsed at all, so one diagnostic stands for the
// whole document, and the correct COMMIT before the open quote makes no difference.
TEST(SqlServer, ReportsLexicalErrorsAsTheOnlyDiagnostic) {
  SqlServer server;
  server.process.send({did_open("COMMIT;\nSELECT 'open"), did_open("COMMIT;\n  X'ABC'", "file:///home/me/hex.sql"),
                       did_open("SELECT a ^ b", "file:///home/me/op.sql")});
  // The fault is at the end of the text, character 12, where no character is left to mark. The
  // range is still one wide, 12 to 13, so that an editor has something to show.
  EXPECT_EQ(server.next(), parse(published({diagnostic(
                               range(1, 12, 13), "SQL0104", "syntax error at line 2 column 13: end of text; expected closing '")})));
  // The literal is on the second line, but the message has no line and column, so the range falls
  // back to the first line, the 7 characters of "COMMIT;". This is the rule for messages without a
  // position, applied to a whole document instead of a statement.
  EXPECT_EQ(server.next(), parse(published({diagnostic(range(0, 0, 7), "SQL0302",
                                                       "literal X'ABC' is not valid: an even number of hexadecimal digits is needed",
                                                       "file:///home/me/hex.sql")},
                                           "file:///home/me/hex.sql")));
  // The publications are read in the order the documents were opened. Each has to name its own
  // document, which shows that the faults of one are not published under another.
  EXPECT_EQ(server.next(), parse(published({diagnostic(range(0, 9, 12), "SQL0104", "syntax error at line 1 column 10: ^; expected a token",
                                                       "file:///home/me/op.sql")},
                                           "file:///home/me/op.sql")));
  EXPECT_EQ(server.end(), 0);
}

// The text holds semicolons that end nothing, one in a string and one in a comment, and one that
// stands on the line after its statement. The three last requests have a uri of the wrong type, no
// uri and no textDocument.
TEST(SqlServer, GivesStatementRanges) {
  SqlServer server;
  server.process.send({did_open("SELECT ';' FROM T;\n"
                                "SELECT 'it''s' /* a; b */ ;\n"
                                "COMMIT -- note\n"
                                ";  SELECT '\xF0\x9F\x98\x80' FROM T  -- end"),
                       request(2, "orvex/sqlStatements", document()),
                       request(3, "orvex/sqlStatements", document("file:///home/me/other.sql")),
                       request(4, "orvex/sqlStatements", R"({"textDocument":{"uri":5}})"),
                       request(5, "orvex/sqlStatements", R"({"textDocument":{}})"),
                       request(6, "orvex/sqlStatements", R"({})")});
  server.next(); // the diagnostics
  // Unlike the ranges of diagnostics, these leave out the semicolon and any comment after the last
  // token: "SELECT ';' FROM T" ends at 17, COMMIT at 6. Characters are UTF-16 units: the emoji on
  // the last line takes two, so a statement of 17 characters that starts at 3 ends at 21, not at
  // 20.
  EXPECT_EQ(server.answer(2), parse("[" + std::string(R"({"range":)") + range(0, 0, 17) + "}," + R"({"range":)" +
                                    range(1, 0, 14) + "}," + R"({"range":)" + range(2, 0, 6) + "}," + R"({"range":)" +
                                    range(3, 3, 21) + "}]"));
  // A document that was never opened is no error; the answer is null. Only parameters that can't
  // be read give an error, as the next check shows.
  EXPECT_EQ(server.answer(3), json::Value());
  for (int id : {4, 5, 6}) EXPECT_EQ(server.answer(id), json::Value("error -32803: bad params: textDocument.uri missing"));
  EXPECT_EQ(server.end(), 0);
}

// A change is not analysed the moment it arrives, but a request must not be answered from the
// older text. Asking straight after the change forces the analysis, so the publication is read
// first here and the answer after it.
TEST(SqlServer, StatementRangesAnalyseAndPublishAWaitingChangeFirst) {
  SqlServer server;
  server.process.send({did_open("COMMIT")});
  EXPECT_EQ(server.next(), parse(published({})));
  server.process.send({did_change("COMMIT;\nfoo", 2), request(2, "orvex/sqlStatements", document())});
  // The expected message has version 2, the version sent with the change. A publication for the
  // text as first opened would fail on that even if its diagnostics were the same.
  EXPECT_EQ(server.next(), parse(published({diagnostic(range(1, 0, 3), "SQL0104",
                                                       "syntax error at line 2 column 1: FOO; expected a statement")},
                                           kUri, 2)));
  // Two ranges show that the new text was used: the old one had a single statement. The second is
  // the faulty foo, since a statement that does not parse still has a range.
  EXPECT_EQ(server.answer(2), parse("[" + std::string(R"({"range":)") + range(0, 0, 6) + "}," + R"({"range":)" +
                                    range(1, 0, 3) + "}]"));
  EXPECT_EQ(server.end(), 0);
}

// The change lacks the version its document identifier needs; the same record with a version and
// no changes can be read. A notification gets no answer, so the refusal shows only in what does
// not happen, while the requests with unreadable parameters get an error.
TEST(SqlServer, RefusesUnreadableParamsAndDropsUnreadableChanges) {
  SqlServer server;
  server.process.send({did_open("COMMIT"),
                       notification("textDocument/didChange", R"({"textDocument":{"uri":"file:///home/me/q.sql"},"contentChanges":[]})"),
                       request(2, "textDocument/hover", R"([{"uri":"file:///home/me/q.sql"},{"line":0,"character":0}])"),
                       request(3, "textDocument/rename", document()),
                       request(4, "orvex/sqlStatements", document())});
  EXPECT_EQ(server.next(), parse(published({})));
  EXPECT_EQ(server.answer(2), json::Value("error -32803: bad params: invalid type: sequence, expected struct HoverParams"));
  // The rename has only its textDocument. Position is missing too, but newName is the one named,
  // as in the decoder's own tests.
  EXPECT_EQ(server.answer(3), json::Value("error -32803: bad params: missing field `newName`"));
  // The unreadable change left the text as it was.
  EXPECT_EQ(server.answer(4), parse("[" + std::string(R"({"range":)") + range(0, 0, 6) + "}]"));
  EXPECT_EQ(server.end(), 0);
}

// The CREATE TABLE declares ORDERS with its columns; the SELECT uses AMOUNT and ORDERS.
constexpr const char* kNames = "CREATE TABLE orders (id INT,\n"
                               "  amount INT);\n"
                               "SELECT amount FROM orders";

// The two places used most are character 9 of the last line, inside amount (7 to 13), and
// character 20, inside orders (19 to 25). Characters 15 and 16 are inside the keyword FROM, where
// there is nothing to rename or to go to.
TEST(SqlServer, AnswersTheFeatureRequestsOverTheScannedNames) {
  SqlServer server;
  server.process.send({did_open(kNames)});
  server.next(); // the diagnostics
  // The requests are sent after the first publication has been read, so no waiting analysis mixes
  // its messages with the answers. The answers are then matched by id.
  server.process.send({
      request(2, "textDocument/hover", at(2, 9)),
      request(3, "textDocument/definition", at(2, 20)),
      request(4, "textDocument/prepareRename", at(2, 20)),
      request(5, "textDocument/rename", at(2, 20, R"(,"newName":"ord")")),
      request(6, "textDocument/rename", at(2, 20, R"(,"newName":"a b")")),
      request(7, "textDocument/prepareRename", at(2, 15)),
      request(8, "textDocument/documentSymbol", document()),
      request(9, "textDocument/foldingRange", document()),
      request(10, "textDocument/completion", at(2, 0)),
      request(11, "textDocument/definition", at(2, 16)),
  });
  // The name is shown as written where the hover is, the table it belongs to in upper case. The
  // range is that of the use in the SELECT, not of the declaration.
  EXPECT_EQ(server.answer(2), parse(R"({"contents":{"kind":"markdown","value":"```orvex-sql\ncolumn\n```\n\n**amount** \u00B7 field in ORDERS"},
                                        "range":)" + range(2, 7, 13) + "}"));
  EXPECT_EQ(server.answer(3), parse(R"({"uri":")" + std::string(kUri) + R"(","range":)" + range(0, 13, 19) + "}"));
  EXPECT_EQ(server.answer(4), parse(range(2, 19, 25)));
  // A rename gives one edit for the declaration and one for the use, in the order of the text.
  // Both the new text and the line are part of each edit, so a place left out would fail the
  // comparison.
  auto edit = [&](int line, int from, int to) { return R"({"newText":"ord","range":)" + range(line, from, to) + "}"; };
  EXPECT_EQ(server.answer(5), parse(R"({"changes":{")" + std::string(kUri) + R"(":[)" + edit(0, 13, 19) + "," + edit(2, 19, 25) + "]}}"));
  // The new name is checked before any edit is made: "a b" would turn one name into two tokens, so
  // the request is refused as a whole.
  EXPECT_EQ(server.answer(6), json::Value("error -32803: a b is not a name"));
  EXPECT_EQ(server.answer(7), json::Value());
  // Builds one expected entry whose range and selection are the same, as for columns. The table is
  // written out by hand below because its two ranges differ.
  auto symbol = [&](const char* name, const char* detail, int kind, const std::string& where, std::string extra = "") {
    return R"({"name":")" + std::string(name) + R"(","detail":")" + detail + R"(","kind":)" + std::to_string(kind) +
           R"(,"range":)" + where + R"(,"selectionRange":)" + where + extra + "}";
  };
  std::string children = R"(,"children":[)" + symbol("id", "column", 8, range(0, 21, 23)) + "," +
                         symbol("amount", "column", 8, range(1, 2, 8)) + "]";
  json::Value outline = server.answer(8);
  // The table's range is its whole statement, to the ";".
  EXPECT_EQ(outline, parse(R"([{"name":"orders","detail":"TABLE","kind":5,"range":)" + range(0, 0, 14, 1) +
                           R"(,"selectionRange":)" + range(0, 13, 19) + children + "}]"));
  // The fold covers the two lines of the CREATE TABLE. The SELECT takes one line and so has
  // nothing to fold.
  EXPECT_EQ(server.answer(9), parse(R"([{"startLine":0,"endLine":1,"kind":"region"}])"));
  json::Value completion = server.answer(10);
  const json::Array& items = *completion.if_array();
  // The 114 entries are 111 that do not depend on the document and 3 names from it. A keyword or
  // register added to the server changes this count and can move the indexes 92 and 111 used
  // below, so these numbers have to be changed together.
  ASSERT_EQ(items.size(), 114u);
  EXPECT_EQ(items[0], parse(R"({"label":"ADD","kind":14,"detail":"keyword"})"));
  EXPECT_EQ(items[92], parse(R"({"label":"CURRENT DEGREE","kind":21,"detail":"special register"})"));
  // Names from the document carry a sort text that begins with 0. That sorts before letters, so an
  // editor lists them ahead of keywords, which have no sort text here and are sorted by their
  // label.
  EXPECT_EQ(json::write(json::Value(json::Array(items.begin() + 111, items.end()))),
            parse(R"([{"label":"orders","kind":22,"detail":"TABLE","sortText":"0ORDERS"},
                       {"label":"id","kind":5,"detail":"column","sortText":"0ID"},
                       {"label":"amount","kind":5,"detail":"column","sortText":"0AMOUNT"}])").text);
  EXPECT_EQ(server.answer(11), json::Value());
  EXPECT_EQ(server.end(), 0);
}

// The outline, one line per entry: indented by depth, "name kind detail range / selection".
void outline_lines(const json::Value& entries, std::vector<std::string>& out, std::string indent = "") {
  // Gives a range as "line:character-line:character", counted from 0 as sent. The inner function
  // does one end of it.
  auto place = [](const json::Value& r) {
    auto at = [](const json::Value& p) { return json::write(*p.find("line")) + ":" + json::write(*p.find("character")); };
    return at(*r.find("start")) + "-" + at(*r.find("end"));
  };
  // Writes an entry before its children, so the lines come out in the order of the outline. With
  // the indentation this makes a misplaced child visible as a difference in one line.
  for (const json::Value& e : *entries.if_array()) {
    // The detail may be absent from an entry; a dash then takes its place, so the number of words
    // in a line stays the same.
    const json::Value* detail = e.find("detail");
    out.push_back(indent + *e.find("name")->if_string() + " " + json::write(*e.find("kind")) + " " +
                  (detail ? *detail->if_string() : "-") + " " + place(*e.find("range")) + " / " + place(*e.find("selectionRange")));
    // Each depth adds two spaces. The lines go to the same vector, and an entry without children
    // ends the recursion.
    if (const json::Value* children = e.find("children")) outline_lines(*children, out, indent + "  ");
  }
}

// Several routines: what each body declares, nested compound statements, handlers and loops
// included, is under its routine, and each routine's range is its whole statement; a compound
// statement of its own holds its declarations under its label.
constexpr const char* kRoutines = "CREATE TABLE T (N INT);\n"
                                  "CREATE PROCEDURE P (IN X INT)\n"
                                  "MAIN: BEGIN\n"
                                  "  DECLARE N INT DEFAULT 0;\n"
                                  "  DECLARE OOPS CONDITION FOR SQLSTATE '75001';\n"
                                  "  DECLARE C1 CURSOR FOR SELECT N FROM T;\n"
                                  "  DECLARE EXIT HANDLER FOR OOPS H: BEGIN SET N = 1; END H;\n"
                                  "  INNER: BEGIN\n"
                                  "    DECLARE M INT;\n"
                                  "    L1: LOOP SET M = N + X; LEAVE L1; END LOOP L1;\n"
                                  "  END INNER;\n"
                                  "END MAIN;\n"
                                  "CREATE FUNCTION F () RETURNS INT\n"
                                  "BEGIN\n"
                                  "  DECLARE R INT DEFAULT 1;\n"
                                  "  RETURN R;\n"
                                  "END;\n"
                                  "TOP: BEGIN DECLARE Q INT; SET Q = 1; END TOP;\n"
                                  "CREATE TRIGGER TR AFTER INSERT ON T FOR EACH ROW\n"
                                  "BEGIN ATOMIC DECLARE Z INT; SET Z = 1; END";

// Position 9:21 is the N in "SET M = N + X", inside a loop, inside INNER, inside MAIN. The name is
// declared twice in the text, as a column of T and as a variable of P, so the answer depends on
// the scope and not just on the spelling.
TEST(SqlServer, TheOutlineHoldsEachRoutinesDeclarationsAndCoversItsStatement) {
  SqlServer server;
  server.process.send({did_open(kRoutines), request(2, "textDocument/documentSymbol", document()),
                       request(3, "textDocument/definition", at(9, 21)), request(4, "textDocument/hover", at(9, 21))});
  server.next(); // the diagnostics
  std::vector<std::string> outline;
  outline_lines(server.answer(2), outline);
  // The declarations are one level under their routine however deep the body nests them: M from
  // the inner block stands beside N from the outer one. Labels are entries too, with a short
  // range, but TOP is a statement of its own, so its range covers it to the semicolon at 17:45 and
  // Q is under it.
  EXPECT_EQ(outline, (std::vector<std::string>{
                         "T 5 TABLE 0:0-0:23 / 0:13-0:14",
                         "  N 8 column 0:16-0:17 / 0:16-0:17",
                         "P 12 PROCEDURE 1:0-11:9 / 1:17-1:18",
                         "  X 13 parameter 1:23-1:24 / 1:23-1:24",
                         "  MAIN 20 label 2:0-2:4 / 2:0-2:4",
                         "  N 13 variable 3:10-3:11 / 3:10-3:11",
                         "  OOPS 13 condition 4:10-4:14 / 4:10-4:14",
                         "  C1 19 cursor 5:10-5:12 / 5:10-5:12",
                         "  H 20 label 6:32-6:33 / 6:32-6:33",
                         "  INNER 20 label 7:2-7:7 / 7:2-7:7",
                         "  M 13 variable 8:12-8:13 / 8:12-8:13",
                         "  L1 20 label 9:4-9:6 / 9:4-9:6",
                         "F 12 FUNCTION 12:0-16:4 / 12:16-12:17",
                         "  R 13 variable 14:10-14:11 / 14:10-14:11",
                         "TOP 20 label 17:0-17:45 / 17:0-17:3",
                         "  Q 13 variable 17:19-17:20 / 17:19-17:20",
                         // No ";" after it: the range ends with the body.
                         "TR 12 TRIGGER 18:0-19:42 / 18:15-18:17",
                         "  Z 13 variable 19:21-19:22 / 19:21-19:22",
                     }));
  // N in the loop is the procedure's variable, not the table's column.
  EXPECT_EQ(server.answer(3), parse(R"({"uri":")" + std::string(kUri) + R"(","range":)" + range(3, 10, 11) + "}"));
  // The hover names the routine as the owner, not the label MAIN of the compound statement that
  // holds the declaration.
  EXPECT_EQ(*server.answer(4).find("contents")->find("value"), json::Value("```orvex-sql\nvariable\n```\n\n**N** \u00B7 variable in P"));
  EXPECT_EQ(server.end(), 0);
}

TEST(SqlServer, DeepExplainNestingGivesOneTooComplexDiagnostic) {
  // EXPLAIN and its space are 8 characters, so the loop stops at exactly 1048576 after 131072
  // rounds. COMMIT brings the text to 1048582 characters, on one line.
  std::string text;
  while (text.size() < (1u << 20)) text += "EXPLAIN ";
  text += "COMMIT";
  SqlServer server;
  server.process.send({did_open(text)});
  json::Value message = server.next();
  const json::Value* diagnostics = message.find("params") ? message.find("params")->find("diagnostics") : nullptr;
  // The text of a failure is cut to 200 characters, as a message about a document of this size
  // could be very long. The assertions guard the dereferences that follow them.
  ASSERT_TRUE(diagnostics) << json::write(message).substr(0, 200);
  ASSERT_EQ(diagnostics->if_array()->size(), 1u);
  const json::Value& d = diagnostics->if_array()->at(0);
  EXPECT_EQ(*d.find("code"), json::Value("SQL0101"));
  EXPECT_EQ(*d.find("message"), json::Value("the statement is too long or too complex"));
  // There is no semicolon, so the range ends with the text, at 1048582. The fault is reported over
  // the whole statement, not at the word where the guard stopped.
  EXPECT_EQ(*d.find("range"), parse(range(0, 0, static_cast<int>(text.size()))));
  EXPECT_EQ(server.end(), 0);
}

} // namespace

namespace {

TEST(SqlServer, ReportsQueryErrorsAtTheirToken) {
  SqlServer server;
  server.process.send({did_open("SELECT * FROM a JOIN b WHERE c;\n"
                                "SELECT 1 FROM t OPTIMIZE FOR 0 ROWS;\n"
                                "WITH r AS (SELECT 1 FROM r UNION SELECT 1 FROM r) SELECT 1 FROM r;\n"
                                "WITH r AS (SELECT 1 FROM x UNION ALL SELECT 1 FROM r) SELECT 1 FROM r;\n"
                                "WITH r AS (SELECT 1 FROM r UNION ALL SELECT 1 FROM r) SELECT 1 FROM r;\n"
                                "SELECT 1 EXCEPT ALL SELECT 2;\n"
                                "SELECT 1 FROM t FETCH 5 ROWS ONLY;\n"
                                "SELECT * FROM (SELECT 1 FROM t) AS;\n"
                                "SELECT * FROM TABLE (SELECT 1 FROM t) AS;\n"
                                "WITH c (id) AS (SELECT id FROM orders) SELECT c.*, (SELECT 1 FROM u) x FROM c LEFT JOIN t USING (id)\n"
                                "  WHERE EXISTS (SELECT 1 FROM v) GROUP BY ROLLUP (id) OFFSET 2 ROWS FETCH NEXT 5 ROWS ONLY WITH CS")});
  EXPECT_EQ(server.next(),
            parse(published({
                diagnostic(range(0, 23, 31), "SQL0199", "keyword WHERE not expected at line 1 column 24"),
                diagnostic(range(1, 0, 36), "SQL0405", "OPTIMIZE FOR 0 ROWS: the number of rows must be 1 or more"),
                diagnostic(range(2, 0, 66), "SQL0342", "recursive common table expression R: UNION without ALL"),
                diagnostic(range(3, 0, 70), "SQL0343", "recursive common table expression R: no column list"),
                diagnostic(range(4, 0, 70), "SQL0346", "recursive common table expression R: no initial rows: it names only itself"),
                diagnostic(range(5, 16, 29), "SQL0104", "syntax error at line 6 column 17: ALL; expected DISTINCT or a query"),
                diagnostic(range(6, 22, 34), "SQL0104", "syntax error at line 7 column 23: 5; expected NEXT"),
                diagnostic(range(7, 34, 35), "SQL0104", "syntax error at line 8 column 35: ;; expected a name"),
                diagnostic(range(8, 40, 41), "SQL0104", "syntax error at line 9 column 41: ;; expected a name"),
            })));
  EXPECT_EQ(server.end(), 0);
}

// Takes the test of deep expressions to queries, where a step can cost more than one level: the
// scalar SELECT goes 31 deep, while the parenthesized table reference goes 63. Both depths of a
// row are numbers tied to the guard and have to be revised with it.
TEST(SqlServer, DeepQueriesEndInOneTooComplexDiagnosticAndTheDeepestParse) {
  // The head and the inner text stand once, the opening and closing pieces as often as the depth
  // says. `far` must be refused, `deepest` must be accepted.
  struct Step {
    const char* head;
    const char* open;
    const char* inner;
    const char* close;
    std::size_t far;
    std::size_t deepest;
  };
  // In the join row the opening pieces all come first: two levels give "SELECT * FROM t JOIN t
  // JOIN t ON 1 = 1 ON 1 = 1", where the first condition belongs to the inner join. The nesting is
  // real although no parenthesis shows it.
  const Step steps[] = {
      {"SELECT * FROM ", "(", "t", ")", 100000, 63},
      {"SELECT 1 FROM t GROUP BY ", "ROLLUP (", "a", ")", 100000, 62},
      {"SELECT ", "(SELECT ", "1", " FROM t)", 5000, 31},
      {"SELECT * FROM ", "(SELECT * FROM ", "t", ") x", 5000, 63},
      {"", "(", "SELECT 1", ")", 5000, 62},
      // Joins whose right operands are joins, each condition after the ones nested in it.
      {"SELECT * FROM t", " JOIN t", "", " ON 1 = 1", 100000, 63},
  };
  SqlServer server;
  int n = 0;
  for (const auto& s : steps) {
    // The refused depth is sent first, so the accepted one also shows that the server recovered
    // from it. COMMIT follows in both texts and must add nothing.
    for (std::size_t levels : {s.far, s.deepest}) {
      std::string text = s.head + repeated(s.open, levels) + s.inner + repeated(s.close, levels) + ";\nCOMMIT";
      server.process.send({did_open(text, "file:///home/me/query" + std::to_string(++n) + ".sql")});
      EXPECT_EQ(published_codes(server), levels == s.far ? std::vector<std::string>{"SQL0101"} : std::vector<std::string>{})
          << s.open << levels;
    }
  }
  // Common table expressions that each name the one before twice: the copies double at each.
  for (auto [levels, codes] : {std::pair{30, std::vector<std::string>{"SQL0101"}}, {6, std::vector<std::string>{}}}) {
    std::string text = "WITH a0 AS (SELECT 1 FROM t)";
    for (int i = 1; i <= levels; ++i)
      text += ", a" + std::to_string(i) + " AS (SELECT 1 FROM a" + std::to_string(i - 1) + ", a" + std::to_string(i - 1) + ")";
    text += " SELECT * FROM a" + std::to_string(levels);
    server.process.send({did_open(text, "file:///home/me/cte" + std::to_string(levels) + ".sql")});
    EXPECT_EQ(published_codes(server), codes) << levels;
  }
  EXPECT_EQ(server.end(), 0);
}

TEST(SqlServer, ChecksEverySetStatement) {
  SqlServer server;
  server.process.send({did_open("SET CURRENT DECFLOAT ROUNDING MODE = round_nearest;\n"
                                "SET CURRENT DECFLOAT ROUNDING MODE = 'Round_Nearest';\n"
                                "SET CURRENT DECFLOAT ROUNDING MODE = 'round_half_up';\n"
                                "SET CURRENT DECFLOAT ROUNDING MODE :m;\n"
                                "SET TRANSACTION ISOLATION LEVEL READ;\n"
                                "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ; SET TRANSACTION ISOLATION CS;\n"
                                "SET (a, b) = (1);\n"
                                "SET (a, b) = (1, DEFAULT); SET a = 1, b = NULL;\n"
                                "SET RESULT SETS ARRAY :a FOR 2 ROWS;\n"
                                "SET RESULT SETS WITH RETURN TO CLIENT CURSOR c1, c2;\n"
                                "SET PATH = *LIBL, SYSTEM PATH, 'lib', lib2 lib3;\n"
                                "SET CURRENT DEGREE = ANY; SET CURRENT DEGREE = ANY MORE;\n"
                                "SET SCHEMA = :hv; SET SCHEMA 1; SET :hv = 1")});
  // An unquoted rounding mode is a name and is shown in upper case, a quoted one keeps its case;
  // neither is known, while 'round_half_up' in lower case is accepted. SET (a, b) = (1) parses and
  // fails on the count, two variables for one value. In the list of cursors each needs the word
  // CURSOR again, so c2 is reported and not the comma.
  EXPECT_EQ(published_lines(server),
            (std::vector<std::string>{
                "0:0-0:51 SQL0206 column ROUND_NEAREST not found",
                "1:0-1:53 SQL0206 column Round_Nearest not found",
                "3:0-3:38 SQL0084 not supported: the rounding mode from host variable :M (embedded SQL)",
                "4:32-4:37 SQL0104 syntax error at line 5 column 33: READ; expected an isolation level",
                "5:49-5:78 SQL0084 not supported: SET TRANSACTION / SET OPTION",
                "6:0-6:17 SQL0117 the number of values differs from the number of variables",
                "8:0-8:36 SQL0084 not supported: SET RESULT SETS ARRAY: result sets from host arrays",
                "9:49-9:52 SQL0104 syntax error at line 10 column 50: C2; expected CURSOR",
                "10:43-10:48 SQL0104 syntax error at line 11 column 44: LIB3; expected ;",
                "11:51-11:56 SQL0104 syntax error at line 12 column 52: MORE; expected ;",
                "12:29-12:43 SQL0104 syntax error at line 13 column 30: 1; expected a name",
                "12:32-12:43 SQL0084 not supported: SET of that register or variable",
            }));
  EXPECT_EQ(server.end(), 0);
}

// These functions take clauses inside or after their parentheses that no ordinary call has, such
// as OVER, WITHIN GROUP or INCLUDING XMLDECLARATION. The last CALL joins several of them over
// three lines without a fault, so a clause that is wrongly refused shows up as an extra line.
TEST(SqlServer, ChecksTheFunctionsWithAGrammarOfTheirOwn) {
  SqlServer server;
  server.process.send({did_open("CALL p(SUM(x) OVER (PARTITION BY g ORDER BY a NULLS LAST));\n"
                                "CALL p(LAG(x) IGNORE NULLS, 1);\n"
                                "CALL p(NTH_VALUE(x, 2) FROM LAST OVER (ORDER BY d));\n"
                                "CALL p(XMLPARSE(CONTENT x));\n"
                                "CALL p(JSON_VALUE(doc, '$.a' PASSING 1 AS x));\n"
                                "CALL p(JSON_OBJECT(KEY 'a' VALUE NULL));\n"
                                "CALL p(LISTAGG(n, ',' ON OVERFLOW TRUNCATE '...' WITH COUNT) WITHIN GROUP (ORDER BY n),\n"
                                "       JSON_ARRAYAGG(c ORDER BY a DESC), XMLSERIALIZE(x AS CLOB(1M) INCLUDING XMLDECLARATION),\n"
                                "       ROW_NUMBER() OVER (ROWS BETWEEN UNBOUNDED PRECEDING AND 1 FOLLOWING))")});
  // IGNORE NULLS after LAG is accepted, and OVER must then follow, so the comma after it is the
  // fault. The refusals of whole features have no position and cover their line, as with NTH_VALUE
  // from the last row.
  EXPECT_EQ(published_lines(server),
            (std::vector<std::string>{
                "0:46-0:59 SQL0199 keyword NULLS not expected at line 1 column 47",
                "1:26-1:31 SQL0104 syntax error at line 2 column 27: ,; expected OVER",
                "2:0-2:52 SQL0084 not supported: NTH_VALUE ... FROM LAST",
                "3:0-3:28 SQL0084 not supported: XMLPARSE(CONTENT ...): only DOCUMENT",
                "4:0-4:46 SQL0084 not supported: PASSING variables in an SQL/JSON path",
                "5:0-5:40 SQL0206 column NULL not found",
            }));
  EXPECT_EQ(server.end(), 0);
}

// JSON_OBJECT in its own VALUE and a window in the ORDER BY of a window, thousands deep, give one
// SQL0101; the deepest nesting the guard takes (the CALL argument is one level) gives none.
TEST(SqlServer, DeepFunctionNestingGivesOneTooComplexDiagnostic) {
  // In the two window rows the nesting passes through the ORDER BY or PARTITION BY of a window and
  // not through an argument, and in the LISTAGG row through WITHIN GROUP. Those paths need the
  // guard as much as the argument list does.
  const std::pair<const char*, const char*> steps[] = {
      {"JSON_OBJECT(KEY 'a' VALUE ", ")"},
      {"F() OVER (ORDER BY ", ")"},
      {"F() OVER (PARTITION BY ", ")"},
      {"JSON_ARRAY(", ")"},
      {"XMLSERIALIZE(", " AS CLOB)"},
      {"LISTAGG(N) WITHIN GROUP (ORDER BY ", ")"},
  };
  SqlServer server;
  int n = 0;
  for (auto [open, close] : steps) {
    std::string text = "CALL p(" + repeated(open, 3000) + "1" + repeated(close, 3000) + ");\nCOMMIT";
    server.process.send({did_open(text, "file:///home/me/fdeep" + std::to_string(++n) + ".sql")});
    EXPECT_EQ(published_codes(server), std::vector<std::string>{"SQL0101"}) << open;
    // The accepted depth is the same 63 as for plain expressions, so each of these functions costs
    // one level. A construct that began to take two would be refused here.
    text = "CALL p(" + repeated(open, 63) + "1" + repeated(close, 63) + ")";
    server.process.send({did_open(text, "file:///home/me/fdeepest" + std::to_string(n) + ".sql")});
    EXPECT_EQ(published_codes(server), std::vector<std::string>{}) << open;
  }
  EXPECT_EQ(server.end(), 0);
}

// The query has 100000 SELECTs in a row, the first and 99999 more. Like the chain of OR, it is
// long without being nested, so it must be accepted, and freeing it must not need stack for each
// SELECT.
TEST(SqlServer, ALongUnionAllIsCheckedClosedAndReleased) {
  SqlServer server;
  server.process.send({did_open("SELECT a FROM t" + repeated(" UNION ALL SELECT a FROM t", 99999))});
  EXPECT_EQ(published_codes(server), std::vector<std::string>{});
  // The close makes the server drop the text while it is still running; the shutdown and the exit
  // come after it. So both the release and the normal end are covered by the exit status.
  server.process.send({notification("textDocument/didClose", document()),
                       R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
  // Skips notifications until the answer with id 99, as in the test of the OR chain.
  json::Value answer = server.process.next(std::chrono::seconds(120)).value_or(json::Value());
  while (!answer.find("id") && answer.find("method")) answer = server.process.next(std::chrono::seconds(120)).value_or(json::Value());
  ASSERT_TRUE(answer.find("id"));
  EXPECT_EQ(*answer.find("id"), json::Value(99));
  EXPECT_EQ(server.process.finish(std::chrono::seconds(120)), 0);
}

// The fullselect of a cursor is reached through DECLARE, by another way than a SELECT statement of
// its own, so it needs its own proof that the guard is passed. The parentheses are closed, and the
// single code shows that neither they nor COMMIT add an error.
TEST(SqlServer, ACursorFullselectNestedFarPastTheLimitGivesOneTooComplexDiagnostic) {
  SqlServer server;
  server.process.send({did_open("DECLARE C1 CURSOR FOR " + repeated("(", 5000) + "SELECT 1 FROM T" + repeated(")", 5000) +
                                ";\nCOMMIT")});
  EXPECT_EQ(published_codes(server), std::vector<std::string>{"SQL0101"});
  EXPECT_EQ(server.end(), 0);
}

TEST(SqlServer, DataChangeReferencesNestedFarPastTheLimitGiveOneTooComplexDiagnostic) {
  // One reference gives "INSERT INTO T SELECT * FROM FINAL TABLE (INSERT INTO T VALUES 1)": a
  // statement inside a table reference inside a statement. VALUES 1 ends the innermost INSERT, and
  // one parenthesis closes each reference.
  auto nested = [](std::size_t levels) {
    return "INSERT INTO T " + repeated("SELECT * FROM FINAL TABLE (INSERT INTO T ", levels) + "VALUES 1" + repeated(")", levels);
  };
  SqlServer server;
  server.process.send({did_open(nested(3000) + ";\nCOMMIT")});
  EXPECT_EQ(published_codes(server), std::vector<std::string>{"SQL0101"});
  // The deepest nesting the guard takes: two levels for each reference.
  server.process.send({did_open(nested(31), "file:///home/me/deepest.sql")});
  EXPECT_EQ(published_codes(server), std::vector<std::string>{});
  EXPECT_EQ(server.end(), 0);
}

} // namespace
