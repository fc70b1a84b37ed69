// The statements that act on existing objects: routine designators, DROP, COMMENT ON and LABEL
// ON, RENAME, TRUNCATE, GRANT and REVOKE.
#include <gtest/gtest.h>

#include "ddl_printer.hpp"
#include "object_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

// A statement and the exact line expected for it: the printed tree, an error message, or the tree
// followed by "then" and the first token left over. That last form shows where the statement
// stopped, as in "DropTable T cascade then RESTRICT".
struct Case {
  const char* text;
  const char* result;
};

// Takes a pair of pointers, the end exclusive, so that tables of different lengths can share it.
// System naming is the default, under which both a slash and a dot may follow a qualifier; a test
// about SQL naming must pass the mode itself.
void expect_all(const Case* begin, const Case* end, sql::Naming naming = sql::Naming::system) {
  // EXPECT_EQ lets the loop go on after a mismatch, and the source text added to the message tells
  // which row failed.
  for (const Case* c = begin; c != end; ++c) EXPECT_EQ(sqltest::parsed_statement(c->text, naming), c->result) << c->text;
}

// A routine is given by name, with or without parameter types, or by its specific name, which
// takes no list: after SPECIFIC FUNCTION F1 the parenthesis is left over. ROUTINE is recorded as a
// function. CASCADE and RESTRICT are consumed after a routine but leave nothing in the output,
// unlike after a table.
TEST(ObjectStatements, RoutineDesignators) {
  // Types are printed in their normalized form, so CHAR VARYING() becomes Varchar() and NCHAR()
  // becomes Graphic() with ccsid 1200. Error columns count from 1, and the end of the statement
  // lies one past the last character: the text "DROP FUNCTION F (INTEGER" is 24 characters long,
  // so its missing parenthesis is reported at column 25.
  const Case cases[] = {
      {"DROP FUNCTION F (INTEGER, VARCHAR(10))", "DropRoutine function F(Integer,Varchar(10))"},
      {"DROP FUNCTION F ()", "DropRoutine function F()"},
      {"DROP FUNCTION LIB/F", "DropRoutine function LIB.F"},
      {"DROP ROUTINE R", "DropRoutine function R"},
      {"DROP PROCEDURE P", "DropRoutine procedure P"},
      {"DROP SPECIFIC FUNCTION F1 (INTEGER)", "DropRoutine specific function F1 then ("},
      {"DROP SPECIFIC PROCEDURE P1 CASCADE", "DropRoutine specific procedure P1"},
      {"DROP FUNCTION F RESTRICT", "DropRoutine function F"},
      // Empty parentheses leave a type's length, precision or scale out of the match.
      {"DROP FUNCTION F(VARCHAR())", "DropRoutine function F(Varchar())"},
      {"DROP FUNCTION F (DECIMAL(), NUMERIC (), CHAR(), CHAR VARYING(), GRAPHIC(), VARGRAPHIC(), BINARY(), VARBINARY())",
       "DropRoutine function F(Decimal(),Numeric(),Char(),Varchar(),Graphic(),Vargraphic(),Binary(),Varbinary())"},
      {"DROP PROCEDURE P (CLOB(), BLOB(), DBCLOB(), CHARACTER LARGE OBJECT(), TIMESTAMP(), DECFLOAT(), NVARCHAR(), "
       "NCHAR(), VARCHAR() CCSID 1208)",
       "DropRoutine procedure P(Clob(),Blob(),Dbclob(),Clob(),Timestamp(),Decfloat(),Vargraphic() ccsid 1200,"
       "Graphic() ccsid 1200,Varchar() ccsid 1208)"},
      // FLOAT's number tells REAL from DOUBLE; a type without sizes takes no parentheses.
      {"DROP FUNCTION F (FLOAT())", "syntax error at line 1 column 24: ); expected an integer"},
      {"DROP FUNCTION F (INTEGER())", "syntax error at line 1 column 25: (; expected )"},
      {"DROP FUNCTION F (VARCHAR(, 2))", "syntax error at line 1 column 26: ,; expected an integer"},
      {"DROP SPECIFIC TABLE T", "syntax error at line 1 column 15: TABLE; expected PROCEDURE or FUNCTION"},
      {"DROP FUNCTION F (INTEGER VARCHAR)", "syntax error at line 1 column 26: VARCHAR; expected )"},
      {"DROP FUNCTION F (INTEGER", "syntax error at line 1 column 25: end of statement; expected )"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// CASCADE or RESTRICT is read after a table, view or schema, and at most one of them; after an
// index or a sequence it is left over, and after a type it is refused as not supported. A schema
// takes a name of one part, so A.B stops at the dot. COLLECTION gives the same tree as SCHEMA.
TEST(ObjectStatements, Drop) {
  // For an unknown kind of object the error is reported after the kind and the name, not at the
  // kind: in DROP WIDGET W X the token named is X, at column 15. A number in place of the kind is
  // reported at once, with a shorter list of expected words. The kinds that are refused still have
  // their name read first, so DROP MASK alone complains of the missing name.
  const Case cases[] = {
      {"DROP TABLE T", "DropTable T"},
      {"DROP TABLE LIB/T CASCADE", "DropTable LIB.T cascade"},
      {"DROP TABLE T CASCADE RESTRICT", "DropTable T cascade then RESTRICT"},
      {"DROP VIEW S.V RESTRICT", "DropView S.V restrict"},
      {"DROP SCHEMA LIB", "DropSchema LIB"},
      {"DROP COLLECTION LIB", "DropSchema LIB"},
      {"DROP SCHEMA A.B", "DropSchema A then ."},
      {"DROP INDEX I RESTRICT", "DropIndex I then RESTRICT"},
      {"DROP ALIAS A", "DropAlias A"},
      {"DROP TRIGGER TR", "DropTrigger TR"},
      {"DROP SEQUENCE S CASCADE", "DropSequence S then CASCADE"},
      {"DROP VARIABLE V", "DropVariable V"},
      {"DROP TYPE T", "DropType T"},
      {"DROP TYPE T RESTRICT", "not supported: DROP TYPE CASCADE or RESTRICT"},
      {"DROP 5", "syntax error at line 1 column 6: 5; expected TABLE, INDEX, VIEW, ALIAS or SCHEMA"},
      {"DROP WIDGET W X", "syntax error at line 1 column 15: X; expected TABLE, INDEX, VIEW, ALIAS, SEQUENCE or SCHEMA"},
      {"DROP WIDGET W", "syntax error at line 1 column 14: end of statement; expected TABLE, INDEX, VIEW, ALIAS, SEQUENCE or SCHEMA"},
      // The objects that are not modelled.
      {"DROP MASK LIB.M", "not supported: that DROP statement"},
      {"DROP PERMISSION LIB.P", "not supported: that DROP statement"},
      {"DROP PACKAGE LIB.K", "not supported: that DROP statement"},
      {"DROP XSROBJECT LIB.X", "not supported: that DROP statement"},
      {"DROP MASK", "syntax error at line 1 column 10: end of statement; expected a name"},
      {"DROP TABLE A.B.C", "qualified name A.B. has too many parts"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// IF EXISTS right after the kind of object, on every DROP; IF alone is a name.
TEST(ObjectStatements, DropIfExists) {
  // IF opens the clause only when EXISTS comes next, so DROP TABLE IF T1 names a table IF and
  // leaves T1. In DROP TABLE IF EXISTS both words are consumed, and the name is then missing at
  // column 21, one past the end. With SPECIFIC the clause follows PROCEDURE or FUNCTION, although
  // the printed line puts it ahead of the whole designator.
  const Case cases[] = {
      {"drop table if exists DEPARTMENT", "DropTable if exists DEPARTMENT"},
      {"drop alias if exists DEPT", "DropAlias if exists DEPT"},
      {"drop index if exists custmast_name", "DropIndex if exists CUSTMAST_NAME"},
      {"drop schema if exists corpdata", "DropSchema if exists CORPDATA"},
      {"DROP COLLECTION IF EXISTS LIB CASCADE", "DropSchema if exists LIB cascade"},
      {"DROP VIEW IF EXISTS S/V RESTRICT", "DropView if exists S.V restrict"},
      {"DROP SEQUENCE IF EXISTS S", "DropSequence if exists S"},
      {"DROP TRIGGER IF EXISTS TR", "DropTrigger if exists TR"},
      {"DROP VARIABLE IF EXISTS V", "DropVariable if exists V"},
      {"DROP TYPE IF EXISTS T", "DropType if exists T"},
      {"DROP FUNCTION IF EXISTS F (INTEGER)", "DropRoutine if exists function F(Integer)"},
      {"DROP SPECIFIC PROCEDURE IF EXISTS P1", "DropRoutine if exists specific procedure P1"},
      {"DROP ROUTINE IF EXISTS R", "DropRoutine if exists function R"},
      {"DROP MASK IF EXISTS LIB.M", "not supported: that DROP statement"},
      {"DROP PERMISSION IF EXISTS LIB.P", "not supported: that DROP statement"},
      // A table or a function named IF, and what is left after it.
      {"DROP TABLE IF", "DropTable IF"},
      {"DROP TABLE IF T1", "DropTable IF then T1"},
      {"DROP FUNCTION IF F", "DropRoutine function IF then F"},
      {"DROP TABLE IF EXISTS", "syntax error at line 1 column 21: end of statement; expected a name"},
      {"DROP TABLE T IF EXISTS", "DropTable T then IF"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// COMMENT marks its strings as text in every form, while LABEL does so only where TEXT is written;
// inside a COMMENT list the word TEXT is an error. A bare name, without a kind word, is accepted
// only with a column list, so COMMENT ON T IS 'x' fails at T. VIEW gives the same target as TABLE,
// and LABEL ON COLUMN T with a list is the same as LABEL ON T with that list.
TEST(ObjectStatements, CommentAndLabel) {
  const Case cases[] = {
      {"COMMENT ON T (A IS 'x', B IS 'y')", "CommentOn Table T text (A='x' text,B='y' text)"},
      {"LABEL ON T (A TEXT IS 'x', B IS 'y')", "LabelOn Table T (A='x' text,B='y')"},
      {"LABEL ON COLUMN T (A IS 'x')", "LabelOn Table T (A='x')"},
      {"COMMENT ON TABLE LIB/T IS 'x'", "CommentOn Table LIB.T 'x' text"},
      {"LABEL ON VIEW V IS 'x'", "LabelOn Table V 'x'"},
      {"LABEL ON INDEX I IS 'x'", "LabelOn Index I 'x'"},
      {"COMMENT ON ALIAS A (C IS 'x')", "CommentOn Alias A text (C='x' text)"},
      {"COMMENT ON SEQUENCE S IS 'x'", "CommentOn Sequence S 'x' text"},
      {"LABEL ON TRIGGER LIB/TR IS 'x'", "LabelOn Trigger LIB.TR 'x'"},
      {"LABEL ON COLUMN lib/t.c IS 'h'", "LabelOn Column LIB.T.C 'h'"},
      {"LABEL ON COLUMN t.c TEXT IS 'x'", "LabelOn Column T.C 'x' text"},
      {"COMMENT ON COLUMN t.c IS 'x'", "CommentOn Column T.C 'x' text"},
      {"LABEL ON COLUMN lib/t IS 'x'", "syntax error at line 1 column 23: IS; expected a column name"},
      {"LABEL ON COLUMN t IS 'x'", "syntax error at line 1 column 19: IS; expected ."},
      {"COMMENT ON T (A TEXT IS 'x')", "syntax error at line 1 column 17: TEXT; expected IS"},
      {"COMMENT ON T (A IS 'x' B IS 'y')", "syntax error at line 1 column 24: B; expected )"},
      {"COMMENT ON TABLE T IS 5", "syntax error at line 1 column 23: 5; expected a string"},
      {"COMMENT ON T IS 'x'", "syntax error at line 1 column 12: T; expected TABLE, COLUMN, INDEX or ALIAS"},
      // Routines, their parameters and the objects named by their kind word.
      {"COMMENT ON SPECIFIC FUNCTION LIB.F1 IS 'x'", "CommentOn Routine specific function LIB.F1 'x' text"},
      {"LABEL ON FUNCTION F (INTEGER, CHAR(2)) IS 'x'", "LabelOn Routine function F(Integer,Char(2)) 'x'"},
      {"LABEL ON SPECIFIC PROCEDURE LIB/P1 IS 'x'", "LabelOn Routine specific procedure LIB.P1 'x'"},
      {"COMMENT ON ROUTINE R IS 'x'", "CommentOn Routine function R 'x' text"},
      {"COMMENT ON PARAMETER SPECIFIC FUNCTION LIB.F1 (P1 IS 'x', P2 IS 'y')",
       "CommentOn Parameters specific function LIB.F1 text (P1='x' text,P2='y' text)"},
      {"COMMENT ON PARAMETER PROCEDURE P (A IS 'x')", "CommentOn Parameters procedure P text (A='x' text)"},
      {"Label On Routine WrtXML2IFSChar(Clob(), Varchar(), Smallint) Is 'x'",
       "LabelOn Routine function WRTXML2IFSCHAR(Clob(),Varchar(),Smallint) 'x'"},
      {"Comment On Parameter Routine WrtXML2IFSChar(Clob(), Varchar(), Smallint) (ParXML Is 'a', ParPath Is 'b')",
       "CommentOn Parameters function WRTXML2IFSCHAR(Clob(),Varchar(),Smallint) text (PARXML='a' text,PARPATH='b' text)"},
      {"COMMENT ON PARAMETER FUNCTION F (INTEGER) IS 'x'", "syntax error at line 1 column 43: IS; expected ("},
      {"COMMENT ON PARAMETER FUNCTION F (INTEGER) (A 'x')", "syntax error at line 1 column 46: 'x'; expected IS"},
      // The routine's name alone, as ROUTINE names it.
      {"COMMENT ON PARAMETER LIB.P1 (A IS 'x', B IS 'y')", "CommentOn Parameters function LIB.P1 text (A='x' text,B='y' text)"},
      {"COMMENT ON PARAMETER LIB.P1 (A 'x')", "syntax error at line 1 column 32: 'x'; expected IS"},
      {"COMMENT ON PARAMETER LIB.P1 IS 'x'", "syntax error at line 1 column 22: LIB; expected PROCEDURE or FUNCTION"},
      {"COMMENT ON COLUMN lib.emp.empno IS 'x'", "CommentOn Column LIB.EMP.EMPNO 'x' text"},
      {"COMMENT ON PACKAGE P IS 'x'", "CommentOn PACKAGE P 'x' text"},
      {"LABEL ON SCHEMA S IS 'x'", "LabelOn SCHEMA S 'x'"},
      {"COMMENT ON CONSTRAINT LIB.T_PK IS 'x'", "CommentOn CONSTRAINT LIB.T_PK 'x' text"},
      {"COMMENT ON VARIABLE V IS 'x'", "CommentOn VARIABLE V 'x' text"},
      {"LABEL ON TYPE LIB/MONEY IS 'x'", "LabelOn TYPE LIB.MONEY 'x'"},
      {"COMMENT ON MASK M IS 'x'", "CommentOn MASK M 'x' text"},
      {"COMMENT ON PERMISSION P IS 'x'", "CommentOn PERMISSION P 'x' text"},
      {"COMMENT ON XSROBJECT X IS 'x'", "CommentOn XSROBJECT X 'x' text"},
      {"COMMENT ON SPECIFIC BANANA X IS 'y'", "syntax error at line 1 column 21: BANANA; expected PROCEDURE or FUNCTION"},
      {"COMMENT ON FUNCTION F (INTEGER IS 'x'", "syntax error at line 1 column 32: IS; expected )"},
      {"COMMENT ON SCHEMA A.B IS 'x'", "syntax error at line 1 column 20: .; expected IS"},
      {"COMMENT ON PARAMETER FUNCTION F IS 'x'", "syntax error at line 1 column 33: IS; expected ("},
      {"COMMENT ON PARAMETER TABLE T (A IS 'x')", "syntax error at line 1 column 22: TABLE; expected PROCEDURE or FUNCTION"},
      {"LABEL ON PARAMETER FUNCTION F (A IS 'x')",
       "syntax error at line 1 column 10: PARAMETER; expected TABLE, COLUMN, INDEX or ALIAS"},
      {"COMMENT ON COLUMN a.b.c.d IS 'x'", "syntax error at line 1 column 24: .; expected IS"},
      {"LABEL T IS 'x'", "syntax error at line 1 column 7: T; expected ON"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// Under SQL naming the three parts are all joined by dots, and the result has the same shape as
// lib/t.c under system naming. The mode is passed explicitly because expect_all would otherwise
// use system naming.
TEST(ObjectStatements, ColumnsUnderSqlNaming) {
  const Case cases[] = {
      {"LABEL ON COLUMN s.t.c IS 'h'", "LabelOn Column S.T.C 'h'"},
      {"LABEL ON COLUMN t.c IS 'h'", "LabelOn Column T.C 'h'"},
  };
  expect_all(std::begin(cases), std::end(cases), sql::Naming::sql);
}

// The new name and the new system name are separate fields, and either can stand alone: TO SYSTEM
// NAME B sets just the system name, and TO J FOR SYSTEM NAME K sets both. Without a kind word
// RENAME takes the object as a table, with the same output as TABLE.
TEST(ObjectStatements, RenameAndTruncate) {
  // Of two opposite TRUNCATE options the later one counts: DROP STORAGE REUSE STORAGE reuses the
  // storage, and IGNORE DELETE TRIGGERS clears an earlier RESTRICT. Options that state the unset
  // choice, such as CONTINUE IDENTITY, print nothing, and neither does IMMEDIATE. An option must
  // be complete to be read, so a lone REUSE is left over.
  const Case cases[] = {
      {"RENAME TABLE A TO SYSTEM NAME B", "Rename A system=B"},
      {"RENAME INDEX I TO J FOR SYSTEM NAME K", "Rename index I to=J system=K"},
      {"RENAME LIB/A TO B", "Rename LIB.A to=B"},
      {"RENAME TABLE A B", "syntax error at line 1 column 16: B; expected TO"},
      {"RENAME TABLE A TO 5", "syntax error at line 1 column 19: 5; expected a name"},
      {"TRUNCATE T", "Truncate T"},
      {"TRUNCATE T REUSE STORAGE IMMEDIATE RESTART IDENTITY", "Truncate T reuse_storage restart_identity"},
      {"TRUNCATE TABLE T DROP STORAGE REUSE STORAGE", "Truncate T reuse_storage"},
      {"TRUNCATE T RESTRICT WHEN DELETE TRIGGERS", "Truncate T restrict_when_delete_triggers"},
      {"TRUNCATE T RESTRICT WHEN DELETE TRIGGERS IGNORE DELETE TRIGGERS CONTINUE IDENTITY", "Truncate T"},
      {"TRUNCATE T REUSE", "Truncate T then REUSE"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// The parentheses after a routine's name are skipped, not parsed as types, which is why p ((1)), q
// is accepted and prints as P,Q. Skipping runs until they balance: in the row with (INTEGER TO u
// they never do, so the error is at the end of the statement, column 42, and not at TO.
TEST(ObjectStatements, GrantAndRevoke) {
  // A privilege is not checked against a list, so FOO passes, but ON cannot be one; that is how a
  // missing privilege is noticed. ALL takes no column list. Words that add nothing are dropped:
  // TABLE before the object, DISTINCT before TYPE and USER before a grantee. WITH GRANT OPTION
  // belongs to GRANT alone, so REVOKE leaves WITH unread. Using FROM with GRANT and TO with REVOKE
  // gives two differently worded errors.
  const Case cases[] = {
      {"GRANT SELECT, UPDATE (c1, c2) ON t TO bob, PUBLIC WITH GRANT OPTION",
       "Grant SELECT,UPDATE(C1,C2) on T to BOB,public with_grant_option"},
      {"GRANT ALL ON t TO u", "Grant all on T to U"},
      {"GRANT ALL PRIVILEGES ON TABLE t TO u", "Grant all on T to U"},
      {"GRANT FOO ON t TO u", "Grant FOO on T to U"},
      {"GRANT EXECUTE ON FUNCTION lib.f (INTEGER, VARCHAR(10)) TO u", "Grant EXECUTE on FUNCTION LIB.F to U"},
      {"GRANT EXECUTE ON PROCEDURE p ((1)), q TO u", "Grant EXECUTE on PROCEDURE P,Q to U"},
      {"GRANT EXECUTE ON SPECIFIC FUNCTION lib.f1 TO u", "Grant EXECUTE on SPECIFIC FUNCTION LIB.F1 to U"},
      {"GRANT USAGE ON SCHEMA a, b TO u", "Grant USAGE on SCHEMA A,B to U"},
      {"GRANT USAGE ON DISTINCT TYPE t TO u", "Grant USAGE on TYPE T to U"},
      {"GRANT SELECT ON t TO USER bob", "Grant SELECT on T to BOB"},
      {"REVOKE SELECT ON t FROM u", "Revoke SELECT on T to U"},
      {"REVOKE SELECT ON t FROM u WITH GRANT OPTION", "Revoke SELECT on T to U then WITH"},
      {"GRANT ALL (c) ON t TO u", "syntax error at line 1 column 11: (; expected ON"},
      {"GRANT ON t TO u", "syntax error at line 1 column 7: ON; expected a privilege"},
      {"GRANT SELECT, ON t TO u", "syntax error at line 1 column 15: ON; expected a privilege"},
      {"GRANT SELECT ON t FROM u", "keyword FROM not expected at line 1 column 19"},
      {"REVOKE SELECT ON t TO u", "syntax error at line 1 column 20: TO; expected FROM"},
      {"GRANT SELECT ON t TO 5", "syntax error at line 1 column 22: 5; expected a name"},
      {"GRANT EXECUTE ON FUNCTION f (INTEGER TO u", "syntax error at line 1 column 42: end of statement; expected TO"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// A declaration that parses gives only "Statement 1", which shows none of its clauses, so these
// rows prove acceptance and error texts. The values of the clauses are checked in the next test.
TEST(ObjectStatements, DeclareGlobalTemporaryTable) {
  // ON COMMIT may appear once; a second one is an error at its ON, column 64. ON ROLLBACK is valid
  // only as part of NOT LOGGED, so on its own it is refused at ON, as is LOGGED without NOT. After
  // ON COMMIT an unknown word is reported with DELETE as the expected one, although PRESERVE is
  // accepted there too. The last row has two WITH clauses in a row, WITH DATA for the query and
  // WITH REPLACE for the table.
  const Case cases[] = {
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT)", "Statement 1"},
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT) ON COMMIT DELETE ROWS ON COMMIT PRESERVE ROWS",
       "syntax error at line 1 column 64: ON; expected the end of the statement"},
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT) ON ROLLBACK DELETE ROWS", "keyword ON not expected at line 1 column 42"},
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT) LOGGED", "keyword LOGGED not expected at line 1 column 42"},
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT) CCSID 37", "keyword CCSID not expected at line 1 column 42"},
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT) ON COMMIT KEEP ROWS",
       "syntax error at line 1 column 52: KEEP; expected DELETE"},
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT) NOT LOGGED ON ROLLBACK PRESERVE",
       "syntax error at line 1 column 73: end of statement; expected ROWS"},
      {"DECLARE GLOBAL TEMPORARY T (A INT)", "syntax error at line 1 column 26: T; expected TABLE"},
      {"DECLARE GLOBAL TEMPORARY TABLE T AS (SELECT * FROM (SELECT 1 FROM U) X) WITH DATA WITH REPLACE", "Statement 1"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// The flags of the temporary table, read from the record.
TEST(ObjectStatements, DeclareGlobalTemporaryTableFlags) {
  // Expected fields for one declaration; an empty record_format means that none was given.
  struct Flags {
    const char* text;
    // The rows below fill these by position, so changing the order here would silently swap
    // expectations of the same type.
    bool delete_rows, not_logged, rollback_preserve, replace;
    const char* record_format;
  };
  // The first row fixes the defaults: rows are deleted on commit and the other flags are off. The
  // second turns every flag the other way. The third shows that ON ROLLBACK DELETE ROWS equals
  // leaving the clause out, and that the later of two RCDFMT clauses is kept, here R2.
  const Flags cases[] = {
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT)", true, false, false, false, ""},
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT) ON COMMIT PRESERVE ROWS NOT LOGGED ON ROLLBACK PRESERVE ROWS WITH "
       "REPLACE",
       false, true, true, true, ""},
      {"DECLARE GLOBAL TEMPORARY TABLE T (A INT) NOT LOGGED ON ROLLBACK DELETE ROWS RCDFMT R1 RCDFMT R2", true, true,
       false, false, "R2"},
  };
  for (const Flags& c : cases) {
    auto parser = sql::tokenize(c.text, sql::Naming::system);
    // ASSERT, not EXPECT, because the next line dereferences the result; a failure here ends the
    // whole test, including the rows still to come. The same holds for the parsed statement below.
    ASSERT_TRUE(parser);
    auto s = sql::parse_statement(*parser);
    ASSERT_TRUE(s) << c.text << ": " << s.error().text();
    // The variant holds this statement in a Box, so std::get yields the box and the star in front
    // reaches the record. If the node held another kind, std::get would throw. The reference
    // points into s and must not outlive this pass of the loop.
    const auto& t = *std::get<support::Box<sql::stmt::DeclareGlobalTemporaryTable>>(s->node);
    EXPECT_EQ(t.on_commit_delete_rows, c.delete_rows) << c.text;
    EXPECT_EQ(t.not_logged, c.not_logged) << c.text;
    EXPECT_EQ(t.on_rollback_preserve_rows, c.rollback_preserve) << c.text;
    EXPECT_EQ(t.with_replace, c.replace) << c.text;
    // The record format and the name sit in the nested table, while the commit and rollback flags
    // belong to the declaration itself. An absent format is compared as an empty string.
    EXPECT_EQ(t.table.record_format ? t.table.record_format->text : "", c.record_format) << c.text;
    EXPECT_EQ(t.table.name.name.text, "T");
  }
}

// SENSITIVE, SCROLL and HOLD are the options that show in the output; INSENSITIVE, NO SCROLL,
// DYNAMIC and WITH RETURN TO CLIENT are read without leaving a word. WITH HOLD stands even when
// WITHOUT HOLD follows it, unlike the TRUNCATE options, where the later one counts.
TEST(ObjectStatements, DeclareCursor) {
  // The cursor's query may also be VALUES or a query in parentheses, and the latter keeps its own
  // Nested level. A plain name after FOR is recognized as a prepared statement and refused as not
  // supported, not as a syntax error.
  const Case cases[] = {
      {"DECLARE C1 CURSOR FOR SELECT * FROM T", "DeclareCursor C1 Select(*;from T)"},
      {"DECLARE C1 SENSITIVE DYNAMIC SCROLL CURSOR WITH HOLD WITH RETURN TO CLIENT FOR SELECT A FROM T",
       "DeclareCursor C1 sensitive scroll hold Select(A;from T)"},
      {"DECLARE C1 INSENSITIVE NO SCROLL CURSOR WITH HOLD WITHOUT HOLD FOR VALUES 1", "DeclareCursor C1 hold Values((1))"},
      {"DECLARE C1 CURSOR FOR (SELECT 1 FROM T)", "DeclareCursor C1 Nested(Select(1;from T))"},
      {"DECLARE C1 CURSOR FOR STMT1", "not supported: DECLARE CURSOR FOR a prepared statement name"},
      {"DECLARE C1 STATEMENT", "syntax error at line 1 column 12: STATEMENT; expected CURSOR"},
      {"DECLARE C1 CURSOR SELECT 1", "syntax error at line 1 column 19: SELECT; expected FOR"},
  };
  expect_all(std::begin(cases), std::end(cases));
}

// Alterations may be separated by commas or simply follow one another. A DROP without a behaviour
// prints cascade, so DROP D gives "drop D cascade". VERSIONING is an ordinary column name unless
// the next words make it a clause: ADD VERSIONING INT adds a column and DROP VERSIONING RESTRICT
// drops one. Once USE has been read the clause is settled, and a missing HISTORY is an error.
TEST(ObjectStatements, Alter) {
  // The end of the message for an unknown column change. The rows that use it fail at different
  // places, so they leave out the position and the token found.
  const char* kLong = "expected SET DATA TYPE, SET/DROP DEFAULT, SET/DROP NOT NULL, SET GENERATED, DROP IDENTITY or RESTART";
  // The digit after "constraint" tells how the constraint was named: 0 for CONSTRAINT, 1 for
  // UNIQUE, 2 for FOREIGN KEY and 3 for CHECK; a primary key has its own form. APPEND as the first
  // attribute is refused as not supported, but after a complete alteration it is left over. The
  // options of an altered routine are kept as text, shown in braces.
  const Case cases[] = {
      {"ALTER TABLE T ADD COLUMN C INT, DROP COLUMN D RESTRICT, ALTER COLUMN E SET NOT NULL",
       "AlterTable T; add C Integer; drop D restrict; alter E not_null"},
      {"ALTER TABLE T ADD C INT DROP D ALTER E DROP NOT NULL", "AlterTable T; add C Integer; drop D cascade; alter E null"},
      {"ALTER TABLE T DROP CONSTRAINT K CASCADE", "AlterTable T; drop constraint0 K cascade"},
      // The system time of a temporal table.
      {"ALTER TABLE LIB.T ADD VERSIONING USE HISTORY TABLE LIB.T_HIST ON DELETE ADD EXTRA ROW",
       "AlterTable LIB.T; add versioning LIB.T_HIST extra_row"},
      {"ALTER TABLE T ADD PERIOD SYSTEM_TIME (B, E), ADD VERSIONING USE HISTORY TABLE H",
       "AlterTable T; add period(B,E); add versioning H"},
      {"ALTER TABLE T DROP VERSIONING DROP PERIOD SYSTEM_TIME", "AlterTable T; drop versioning; drop period"},
      {"ALTER TABLE T DROP VERSIONING RESTRICT", "AlterTable T; drop VERSIONING restrict"},
      {"ALTER TABLE T ADD VERSIONING INT", "AlterTable T; add VERSIONING Integer"},
      {"ALTER TABLE T ADD VERSIONING USE TABLE H", "syntax error at line 1 column 34: TABLE; expected HISTORY"},
      {"ALTER TABLE T ADD PERIOD SYSTEM_TIME (B)", "syntax error at line 1 column 40: ); expected ,"},
      {"ALTER TABLE LIB.T DROP CONSTRAINT LIB.K RESTRICT", "AlterTable LIB.T; drop constraint0 LIB.K restrict"},
      {"ALTER TABLE T DROP FOREIGN KEY K, DROP CHECK C, DROP UNIQUE U RESTRICT, DROP PRIMARY KEY",
       "AlterTable T; drop constraint2 K cascade; drop constraint3 C cascade; drop constraint1 U restrict; drop primary "
       "key cascade"},
      {"ALTER TABLE T ADD PARTITION P1", "not supported: partitioned and materialized query tables"},
      {"ALTER TABLE T DROP MATERIALIZED QUERY", "not supported: partitioned and materialized query tables"},
      {"ALTER TABLE T ADD PARTITIONING KEY (A)", "not supported: partitioned and materialized query tables"},
      {"ALTER TABLE T APPEND ON", "not supported: that ALTER TABLE attribute"},
      {"ALTER TABLE T DROP COLUMN C APPEND ON", "AlterTable T; drop C cascade then APPEND"},
      {"ALTER TABLE T NOT VOLATILE", "AlterTable T; not_volatile"},
      {"ALTER TABLE T ALTER C SET DATA TYPE VARCHAR(20)", "AlterTable T; alter C type Varchar(20)"},
      {"ALTER TABLE T ALTER C SET DEFAULT 5, ALTER D DROP DEFAULT", "AlterTable T; alter C default=5; alter D drop_default"},
      {"ALTER TABLE T ALTER C DROP IDENTITY", "AlterTable T; alter C drop_identity"},
      {"ALTER TABLE T ALTER C DROP ROW CHANGE TIMESTAMP", "AlterTable T; alter C drop_generated"},
      {"ALTER TABLE T ALTER C SET IMPLICITLY HIDDEN", "not supported: changing whether a column is hidden"},
      {"ALTER TABLE T ALTER C", kLong},
      {"ALTER TABLE T ALTER C SET FOO", kLong},
      {"ALTER TABLE T ALTER C SET GENERATED BY 5", "syntax error at line 1 column 40: 5; expected DEFAULT"},
      {"ALTER TABLE T", "syntax error at line 1 column 14: end of statement; expected ADD, DROP or ALTER"},
      {"ALTER VIEW V", "syntax error at line 1 column 7: VIEW; expected TABLE"},
      {"ALTER TRIGGER LIB.TR DISABLE", "not supported: that ALTER statement"},
      {"ALTER MASK LIB.M ENABLE", "not supported: that ALTER statement"},
      {"ALTER PERMISSION LIB.P DISABLE", "not supported: that ALTER statement"},
      {"ALTER SEQUENCE S AS BIGINT", "not supported: ALTER SEQUENCE ... AS data-type"},
      {"ALTER SEQUENCE S", "syntax error at line 1 column 17: end of statement; expected RESTART, INCREMENT BY, MINVALUE, "
                           "MAXVALUE, CYCLE, CACHE or ORDER"},
      {"ALTER PROCEDURE P ALTER", "syntax error at line 1 column 24: end of statement; expected the routine's options"},
      {"ALTER PROCEDURE P (INT) ALTER NOT DETERMINISTIC", "AlterRoutine procedure P(Integer) {NOT DETERMINISTIC}"},
      {"ALTER SPECIFIC FUNCTION F1 ALTER SPECIFIC X", "syntax error at line 1 column 34: SPECIFIC; expected an option of the routine"},
      {"ALTER FUNCTION F NOT FENCED", "syntax error at line 1 column 18: NOT; expected ALTER"},
  };
  // This loop stands in for expect_all because some results must be shortened before they are
  // compared.
  for (const Case* c = std::begin(cases); c != std::end(cases); ++c) {
    std::string got = sqltest::parsed_statement(c->text);
    if (got.starts_with("syntax error") && std::string_view(c->result).starts_with("expected"))
      got = got.substr(got.find("expected"));
    EXPECT_EQ(got, c->result) << c->text;
  }
}

} // namespace
