// INSERT, UPDATE, DELETE and MERGE: sources, assignments, positioned WHERE, isolation, the MERGE
// clause rules; FINAL TABLE and NEW TABLE around an INSERT; views and CREATE TABLE AS.
#include <gtest/gtest.h>

#include <string>

#include "ddl_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

// One row of a test table: a SQL text and the exact string that parsed_statement has to return for
// it. Both pointers refer to string literals, so a row owns nothing and needs no cleanup.
struct Case {
  const char* text;
  // Holds either the printed tree or the error text, because parsed_statement gives both back
  // through the same string. A tail such as " then X" means that the parse succeeded and stopped
  // before the token X.
  const char* result;
};

// Accepted statements are checked through their printed form. The number after isolation= is the
// numeric value of the enum, here 0 for NC, 2 for CS and 4 for RR, so renumbering the levels
// breaks these rows. A single assignment is held like a multi-column one, which is why A = 1
// prints as (A)=(1).
TEST(DataChange, InsertUpdateDelete) {
  // A bare value and a parenthesised one give the same kind of row: VALUES 1, (2) prints row(1)
  // row(2). Slash and dot qualifiers both print with a dot. In an UPDATE the target X.A loses its
  // correlation name and prints as (A), while a condition keeps it, as in Between(X.A,1,5).
  const Case cases[] = {
      {"INSERT INTO T (A, B) VALUES (1, 2), (3, 4)", "Insert T (A,B) row(1,2) row(3,4)"},
      {"INSERT INTO LIB/T VALUES 1, (2)", "Insert LIB.T row(1) row(2)"},
      {"INSERT INTO T (SELECT * FROM U)", "Insert T query=Nested(Select(*;from U))"},
      {"INSERT INTO T SELECT A FROM U WHERE B IN (1, 2)", "Insert T query=Select(A;from U;where In(B,[1,2]))"},
      {"INSERT INTO T DEFAULT VALUES", "Insert T default_values"},
      {"INSERT INTO T OVERRIDING USER VALUE SELECT * FROM U", "Insert T overriding_user query=Select(*;from U)"},
      {"INSERT INTO T (A) OVERRIDING SYSTEM VALUE VALUES (DEFAULT)", "Insert T (A) overriding_system row(DEFAULT)"},
      {"INSERT INTO T VALUES (1) WITH NC", "Insert T row(1) isolation=0"},
      {"INSERT INTO T VALUES ((SELECT 1 FROM U))", "Insert T row(Subquery(Nested(Select(1;from U))))"},
      {"UPDATE T SET A = 1", "Update T set[(A)=(1)]"},
      {"UPDATE T X SET X.A = 1 WHERE CURRENT OF C", "Update T X set[(A)=(1)] current_of=C"},
      {"UPDATE LIB/T SET (A, B) = (1, 2), C = C + 1 WHERE D BETWEEN 1 AND 9 WITH RR",
       "Update LIB.T set[(A,B)=(1,2);(C)=(Add(C,1))] where=Between(D,1,9) isolation=4"},
      {"DELETE FROM T", "Delete T"},
      {"DELETE FROM T AS X WHERE X.A BETWEEN 1 AND 5 WITH CS", "Delete T X where=Between(X.A,1,5) isolation=2"},
      {"DELETE FROM T WHERE CURRENT OF C1", "Delete T current_of=C1"},
      // FROM may be left out, in the searched and in the positioned form.
      {"DELETE JOMUMA1.AJEDRECI A WHERE RRN(A) = 6", "Delete JOMUMA1.AJEDRECI A where=Eq(RRN(A),6)"},
      {"DELETE JOMUMA1.NEWTABLE WHERE NEWTABLE_ID = 1", "Delete JOMUMA1.NEWTABLE where=Eq(NEWTABLE_ID,1)"},
      {"DELETE T WHERE CURRENT OF C1", "Delete T current_of=C1"},
      {"DELETE \"t\"", "Delete \"t\""},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed text names the row that
  // failed.
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

// Each row pins the message together with its column. At the end of the text the column is one
// past the last character: INSERT INTO T (A, B has 19 characters, so the missing parenthesis is
// reported at column 20.
TEST(DataChange, InsertUpdateDeleteErrors) {
  // The row with three values for two columns fails at column 32, after all its 31 characters, so
  // the counts are compared once the whole list has been read. DELETE is refused in two ways: a
  // number or the end of the text asks for FROM, while WHERE is reported as an unexpected keyword.
  const Case cases[] = {
      {"INSERT T VALUES (1)", "syntax error at line 1 column 8: T; expected INTO"},
      {"INSERT INTO T OVERRIDING VALUE VALUES (1)", "syntax error at line 1 column 26: VALUE; expected USER"},
      {"INSERT INTO T OVERRIDING USER VALUES (1)", "syntax error at line 1 column 31: VALUES; expected VALUE"},
      {"INSERT INTO T (A, B", "syntax error at line 1 column 20: end of statement; expected )"},
      {"INSERT INTO T VALUES (1, 2", "syntax error at line 1 column 27: end of statement; expected )"},
      {"UPDATE T SET", "syntax error at line 1 column 13: end of statement; expected a name"},
      {"UPDATE T A = 1", "syntax error at line 1 column 12: =; expected SET"},
      {"UPDATE T SET (A, B) = (1, 2, 3)", "syntax error at line 1 column 32: end of statement; expected as many values as columns"},
      {"DELETE WHERE X = 1", "keyword WHERE not expected at line 1 column 8"},
      {"DELETE", "syntax error at line 1 column 7: end of statement; expected FROM"},
      {"DELETE 5", "syntax error at line 1 column 8: 5; expected FROM"},
      {"DELETE FROM T WHERE CURRENT OF", "syntax error at line 1 column 31: end of statement; expected a name"},
  };
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

// Each printed clause starts with when and shows the condition after AND in parentheses. MATCHED
// itself is not printed, since the action tells the two apart: update and delete belong to matched
// rows, insert to unmatched ones.
TEST(DataChange, MergeClauses) {
  // ELSE IGNORE and NOT ATOMIC CONTINUE ON SQLEXCEPTION are accepted, alone or together, and leave
  // no mark in the printed tree. The insert of a MERGE takes a single row, so for VALUES (1), (2)
  // the parser stops at the comma and the result ends with "then ,".
  const Case cases[] = {
      {"MERGE INTO T USING S ON T.A = S.A WHEN MATCHED THEN DELETE", "Merge T using S on Eq(T.A,S.A) when delete"},
      {"MERGE INTO LIB/T X USING (SELECT * FROM S) Y ON X.A = Y.A "
       "WHEN MATCHED AND Y.B > 0 THEN UPDATE SET B = Y.B, C = 1 "
       "WHEN NOT MATCHED THEN INSERT (A, B) VALUES (Y.A, Y.B)",
       "Merge LIB.T X using Derived(Select(*;from S)) AS Y on Eq(X.A,Y.A) when(Gt(Y.B,0)) update set[(B)=(Y.B);(C)=(1)] "
       "when insert(A,B)(Y.A,Y.B)"},
      {"MERGE INTO T USING S ON 1 = 1 WHEN NOT MATCHED THEN INSERT VALUES 5 ELSE IGNORE",
       "Merge T using S on Eq(1,1) when insert(5)"},
      {"MERGE INTO T USING S ON 1 = 1 WHEN MATCHED THEN DELETE ELSE IGNORE NOT ATOMIC CONTINUE ON SQLEXCEPTION",
       "Merge T using S on Eq(1,1) when delete"},
      {"MERGE INTO T USING S ON 1 = 1 WHEN MATCHED THEN DELETE NOT ATOMIC CONTINUE ON SQLEXCEPTION",
       "Merge T using S on Eq(1,1) when delete"},
      {"MERGE INTO T USING S ON 1 = 1 WHEN NOT MATCHED THEN INSERT VALUES (1), (2)",
       "Merge T using S on Eq(1,1) when insert(1) then ,"},
  };
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

TEST(DataChange, MergeErrors) {
  // Serves as the expected ending and also as a marker: a row whose result equals this text is
  // compared by its ending alone, so such a row does not pin the column.
  const char* action = "expected UPDATE or DELETE after MATCHED, INSERT after NOT MATCHED";
  // The head has 30 characters with its trailing blank, so the clause under test starts at column
  // 31. FOUND in WHEN FOUND is five characters further on, at column 36. Changing the head shifts
  // the columns expected in the table.
  const std::string head = "MERGE INTO T USING S ON 1 = 1 ";
  const Case cases[] = {
      {"", "syntax error at line 1 column 31: end of statement; expected WHEN"},
      {"WHEN MATCHED THEN INSERT VALUES (1)", action},
      {"WHEN NOT MATCHED THEN DELETE", action},
      {"WHEN NOT MATCHED THEN UPDATE SET A = 1", action},
      {"WHEN MATCHED THEN", action},
      {"WHEN FOUND THEN DELETE", "syntax error at line 1 column 36: FOUND; expected NOT"},
      {"WHEN NOT FOUND THEN DELETE", "syntax error at line 1 column 40: FOUND; expected MATCHED"},
      {"WHEN MATCHED DELETE", "syntax error at line 1 column 44: DELETE; expected THEN"},
      {"WHEN MATCHED THEN UPDATE A = 1", "syntax error at line 1 column 56: A; expected SET"},
      {"WHEN NOT MATCHED THEN INSERT (A) (1)", "syntax error at line 1 column 64: (; expected VALUES"},
      {"WHEN MATCHED THEN DELETE NOT ATOMIC", "syntax error at line 1 column 66: end of statement; expected CONTINUE"},
      {"WHEN MATCHED THEN DELETE NOT CONTINUE", "syntax error at line 1 column 60: CONTINUE; expected ATOMIC"},
      {"WHEN MATCHED THEN DELETE NOT ATOMIC CONTINUE SQLEXCEPTION",
       "syntax error at line 1 column 76: SQLEXCEPTION; expected ON"},
      {"WHEN MATCHED THEN DELETE NOT ATOMIC CONTINUE ON", "syntax error at line 1 column 78: end of statement; expected SQLEXCEPTION"},
  };
  for (const Case& c : cases) {
    std::string result = sqltest::parsed_statement(head + c.text);
    // The string_view makes this a comparison of characters; two plain const char pointers would
    // compare addresses.
    if (std::string_view(c.result) == action)
      EXPECT_TRUE(result.ends_with(action)) << c.text << ": " << result;
    else
      EXPECT_EQ(result, c.result) << c.text;
  }
  // These three fail inside the part that the head supplies, so they spell out the whole
  // statement.
  EXPECT_EQ(sqltest::parsed_statement("MERGE T USING S ON 1 = 1"), "syntax error at line 1 column 7: T; expected INTO");
  // S is taken as the correlation name of the target here, so the error falls on ON at column 16
  // and not on S.
  EXPECT_EQ(sqltest::parsed_statement("MERGE INTO T S ON 1 = 1"), "syntax error at line 1 column 16: ON; expected USING");
  EXPECT_EQ(sqltest::parsed_statement("MERGE INTO T USING S WHEN"), "syntax error at line 1 column 22: WHEN; expected ON");
}

// The printed reference shows its kind and its correlation name, but not the INSERT inside it.
// Without an AS clause the name is that of the target table with its qualifier dropped: an INSERT
// into S.T gives FinalTable AS T.
TEST(DataChange, FinalAndNewTableHoldAnInsert) {
  // In the last row the opening parenthesis is character 27 and UPDATE is refused right behind it,
  // at column 28, before any of its own clauses are read.
  const Case cases[] = {
      {"SELECT * FROM FINAL TABLE (INSERT INTO S.T (A) VALUES (1))", "Select Select(*;from FinalTable AS T)"},
      {"SELECT * FROM NEW TABLE (INSERT INTO T VALUES 1) AS N", "Select Select(*;from NewTable AS N)"},
      {"INSERT INTO T (A) SELECT A FROM FINAL TABLE (INSERT INTO U (A) VALUES (2))",
       "Insert T (A) query=Select(A;from FinalTable AS U)"},
      {"SELECT * FROM FINAL TABLE (UPDATE T SET A = 1)", "keyword UPDATE not expected at line 1 column 28"},
  };
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

// A statement that fails after a FINAL TABLE (INSERT ... SKIP LOCKED DATA) leaves nothing for
// the next statement once the statement state is cleared.
TEST(DataChange, NoStateCrossesToTheNextStatement) {
  // Both statements lie in one token stream and share one parser, so the second parse would meet
  // whatever the first one left behind.
  auto parser = sql::tokenize("SELECT * FROM FINAL TABLE (INSERT INTO T VALUES 1 WITH CS SKIP LOCKED DATA) X Y Z; COMMIT",
                              sql::Naming::system);
  sql::Parser& p = *parser;
  auto failed = sql::parse_statement(p);
  ASSERT_TRUE(failed); // the statement entry leaves the stray words to its caller
  // Confirms that words are left in front of the semicolon. The loop below skips them and then
  // consumes the semicolon, which places the parser on COMMIT; it relies on the text holding that
  // semicolon.
  EXPECT_FALSE(sql::at_punct(p, ';'));
  while (!sql::accept_punct(p, ';')) sql::skip(p);
  // The reset has to come between the two parses, because the isolation and SKIP LOCKED DATA read
  // inside the first statement must not reach the second.
  sql::reset_statement_state(p);
  auto commit = sql::parse_statement(p);
  // The streamed error is evaluated only when the assertion fails, so error() is not called on a
  // successful result.
  ASSERT_TRUE(commit) << commit.error().text();
  // Success alone would not be enough: the tag shows that the statement read is the COMMIT behind
  // the semicolon.
  EXPECT_EQ(commit->tag(), sql::StatementTag::Commit);
}

TEST(DataChange, NestingIsGuarded) {
  // The INSERT fullselect, VALUES rows, assignments and MERGE's conditions each take a level.
  for (const char* text : {"INSERT INTO T SELECT 1 FROM U", "INSERT INTO T VALUES (1)", "UPDATE T SET A = 1",
                           "UPDATE T SET A = A WHERE B = 1", "MERGE INTO T USING S ON 1 = 1 WHEN MATCHED THEN DELETE"}) {
    auto p = sql::tokenize(text, sql::Naming::system);
    // Presetting the depth puts a short statement at the nesting limit, so the first construct
    // that takes a level is refused. It is set after tokenizing, which creates the parser, and
    // before the statement is dispatched.
    p->depth = 64;
    auto s = sql::dispatch_statement(*p);
    // A successful result has no error to read on the next line, so the test stops here in that
    // case.
    ASSERT_FALSE(s) << text;
    // The kind is compared because a syntax error would also be a failure, yet would not show that
    // the depth guard stopped the parse.
    EXPECT_EQ(s.error().kind, sql::SqlErrorKind::TooComplex) << text;
  }
}

// The braces behind a view's tree hold the source text of its query. That text ends before RCDFMT
// or the check option and carries no trailing blanks, as the row with two blanks before RCDFMT
// shows.
TEST(Definitions, ViewsAndTablesAsQueries) {
  // WITH CHECK OPTION prints like WITH CASCADED CHECK OPTION, and DEFINITION ONLY like WITH NO
  // DATA. Column names without a type are kept apart from defined columns: (A, B) before AS prints
  // names(A,B), while typed columns print in brackets, as in [B Integer].
  const Case cases[] = {
      {"CREATE VIEW V AS SELECT A FROM T WITH LOCAL CHECK OPTION", "CreateView V Select(A;from T) {SELECT A FROM T} local_check"},
      {"CREATE VIEW V AS SELECT A FROM T WITH CASCADED CHECK OPTION", "CreateView V Select(A;from T) {SELECT A FROM T} check"},
      {"CREATE VIEW V AS SELECT A FROM T WITH CHECK OPTION", "CreateView V Select(A;from T) {SELECT A FROM T} check"},
      {"CREATE OR REPLACE VIEW LIB/V FOR SYSTEM NAME VSYS (X, Y) AS SELECT A, B FROM T WHERE A > 0  RCDFMT VR",
       "CreateView LIB.V for=VSYS (X,Y) Select(A,B;from T;where Gt(A,0)) {SELECT A, B FROM T WHERE A > 0} rcdfmt=VR or_replace"},
      // RCDFMT and a name after the query's last table are the view's record format, not a
      // correlation name; RCDFMT alone, or before a reserved word, still names the table.
      {"CREATE VIEW LIB.V AS SELECT A FROM LIB.T RCDFMT VFMT", "CreateView LIB.V Select(A;from LIB.T) {SELECT A FROM LIB.T} rcdfmt=VFMT"},
      {"CREATE VIEW V AS SELECT A FROM T RCDFMT", "CreateView V Select(A;from T AS RCDFMT) {SELECT A FROM T RCDFMT}"},
      {"CREATE VIEW V AS SELECT A FROM T RCDFMT WHERE A = 1",
       "CreateView V Select(A;from T AS RCDFMT;where Eq(A,1)) {SELECT A FROM T RCDFMT WHERE A = 1}"},
      {"CREATE VIEW V AS SELECT A FROM T RCDFMT VFMT X", "CreateView V Select(A;from T) {SELECT A FROM T} rcdfmt=VFMT then X"},
      // The columns of a view take system names, as a table's do.
      {"CREATE VIEW LIB.V (DESCRIPTION_SHORT FOR COLUMN DES_SHORT, B, C FOR CSYS) AS SELECT A, B, C FROM T",
       "CreateView LIB.V (DESCRIPTION_SHORT for=DES_SHORT,B,C for=CSYS) Select(A,B,C;from T) {SELECT A, B, C FROM T}"},
      {"CREATE TABLE T (A, B) AS (SELECT X, Y FROM S) WITH DATA", "CreateTable T names(A,B) as Select(X,Y;from S) with_data"},
      {"CREATE TABLE T (A FOR COLUMN ASYS, B, C FOR CSYS) AS (SELECT X, Y, Z FROM S) WITH NO DATA",
       "CreateTable T names(A for=ASYS,B,C for=CSYS) as Select(X,Y,Z;from S) no_data"},
      {"CREATE TABLE T (A FOR COLUMN ASYS INT, B INT)", "CreateTable T [A Integer for=ASYS] [B Integer]"},
      {"CREATE TABLE T AS (SELECT * FROM S) DEFINITION ONLY", "CreateTable T as Select(*;from S) no_data"},
      {"CREATE TABLE T AS (SELECT * FROM S) WITH NO DATA INCLUDING COLUMN DEFAULTS", "CreateTable T as Select(*;from S) no_data"},
  };
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
  // Two rows here are not errors: the statement parses and stops before DATA. "Statement 1" among
  // them is the printer's fallback, which shows the numeric tag, so that row depends on the order
  // of the tag enum.
  const Case errors[] = {
      {"CREATE VIEW V AS SELECT A FROM T WITH LOCAL OPTION", "syntax error at line 1 column 45: OPTION; expected CHECK"},
      {"CREATE VIEW V AS SELECT A FROM T WITH CHECK", "syntax error at line 1 column 44: end of statement; expected OPTION"},
      {"CREATE VIEW V SELECT A FROM T", "syntax error at line 1 column 15: SELECT; expected AS"},
      {"CREATE VIEW V (A FOR COLUMN, B) AS SELECT A, B FROM T", "syntax error at line 1 column 28: ,; expected a name"},
      {"CREATE VIEW V (A B) AS SELECT A, B FROM T", "syntax error at line 1 column 18: B; expected )"},
      {"CREATE TABLE T (A FOR COLUMN ASYS, B) WITH DATA", "syntax error at line 1 column 39: WITH; expected AS"},
      // A name and its system name before "," begin the name list, where no data type stands.
      {"CREATE TABLE T (A FOR COLUMN ASYS, B INT)", "syntax error at line 1 column 38: INT; expected )"},
      // Materialized query tables and partitioned tables are not modelled; a DATA that begins no
      // option of theirs is a missing data clause.
      {"CREATE TABLE T AS (SELECT A FROM S) DATA INITIALLY IMMEDIATE REFRESH DEFERRED ENABLE QUERY OPTIMIZATION "
       "MAINTAINED BY USER",
       "not supported: partitioned and materialized query tables"},
      {"CREATE TABLE T (X) AS (SELECT A FROM S) MAINTAINED BY SYSTEM DATA INITIALLY DEFERRED REFRESH DEFERRED",
       "not supported: partitioned and materialized query tables"},
      {"CREATE TABLE T (A INT, B INT) PARTITION BY RANGE (A) (STARTING 1 ENDING 9)",
       "not supported: partitioned and materialized query tables"},
      {"CREATE TABLE T AS (SELECT A FROM S) DATA", "syntax error at line 1 column 37: DATA; expected WITH"},
      {"CREATE TABLE T (A INT) DATA INITIALLY DEFERRED", "CreateTable T [A Integer] then DATA"},
      {"DECLARE GLOBAL TEMPORARY TABLE T AS (SELECT A FROM S) DATA INITIALLY DEFERRED",
       "Statement 1 then DATA"},
      {"CREATE TABLE T AS (SELECT * FROM S)", "syntax error at line 1 column 36: end of statement; expected WITH"},
      {"CREATE TABLE T AS (SELECT * FROM S) WITH ROWS", "syntax error at line 1 column 42: ROWS; expected NO"},
      {"CREATE TABLE T AS (SELECT * FROM S WITH DATA", "syntax error at line 1 column 36: WITH; expected )"},
  };
  for (const Case& c : errors) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

} // namespace

namespace {

// Zero levels give INSERT INTO T VALUES 1. One level gives INSERT INTO T SELECT * FROM FINAL TABLE
// (INSERT INTO T VALUES 1).
std::string nested_inserts(int levels) {
  std::string text = "INSERT INTO T ";
  for (int i = 0; i < levels; ++i) text += "SELECT * FROM FINAL TABLE (INSERT INTO T ";
  text += "VALUES 1";
  // As many parentheses are closed as were opened, so a refusal comes from the depth and not from
  // unbalanced text.
  for (int i = 0; i < levels; ++i) text += ")";
  return text;
}

// Each data change reference costs two levels, its INSERT's fullselect and the INSERT itself.
TEST(DataChange, DeepestNestedDataChangeReference) {
  // Reduces a parse to "ok", "left over" or the error text. Leftover tokens need their own answer
  // because parse_statement succeeds even when it stops early.
  auto at = [](int levels) {
    auto p = sql::tokenize(nested_inserts(levels), sql::Naming::system);
    auto s = sql::parse_statement(*p);
    return s ? (sql::at_end_of_statement(*p) ? std::string("ok") : std::string("left over")) : s.error().text();
  };
  // By the count above, 31 references take 62 levels and fit, while 32 take 64 and leave no room
  // for the rest of the statement. NestingIsGuarded shows the same edge from the other side, with
  // a parser already at 64.
  EXPECT_EQ(at(31), "ok");
  EXPECT_EQ(at(32), "the statement is too long or too complex");
  // Far beyond the limit the outcome has to stay an ordinary error, however long the text is.
  EXPECT_EQ(at(3000), "the statement is too long or too complex");
}

} // namespace
