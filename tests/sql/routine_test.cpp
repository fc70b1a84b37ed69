// CREATE FUNCTION and CREATE PROCEDURE: parameters, RETURNS, the options, EXTERNAL NAME, the
// choice of the body and the texts a definition keeps; and ALTER ... REPLACE, which reads a
// whole definition for its errors.
#include <gtest/gtest.h>

#include <string>

#include "ddl_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

// A row of the tables below. One shape serves success and failure alike, so a change in the
// printed tree and a change in the wording of an error both show up as a differing string.
struct Case {
  const char* text;
  // Either the printed tree of the statement or the text of its error. A token left over after the
  // statement is printed too: "CREATE PROCEDURE P EXTERNAL;" ends in "then ;" because the parser
  // stops in front of the semicolon.
  const char* result;
};

void expect_all(std::initializer_list<Case> cases, sql::Naming naming = sql::Naming::system) {
  // EXPECT_EQ records a mismatch and goes on, so one run reports every failing row. The SQL text
  // is streamed into the message because the two compared strings alone would not tell which input
  // led to them.
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text, naming), c.result) << c.text;
}

// The definition of `text`, which must parse.
sql::RoutineDefinition definition_of(std::string_view text) {
  auto parser = sql::tokenize(text, sql::Naming::system);
  EXPECT_TRUE(parser.has_value());
  auto s = sql::parse_statement(*parser);
  // The error may be read just when there is no statement, hence the empty string in the other
  // branch.
  EXPECT_TRUE(s.has_value()) << text << ": " << (s ? "" : s.error().text());
  // std::get throws std::bad_variant_access if the text parses to another kind of statement, so
  // callers must pass CREATE FUNCTION or CREATE PROCEDURE; ALTER ... REPLACE gives a different
  // node and cannot be used here. The definition is returned by value since s ends with this
  // function.
  return std::get<support::Box<sql::stmt::CreateRoutine>>(s->node)->definition;
}

// The counterpart of definition_of for texts that must fail. It hands back the whole SqlError, so
// a test can check the kind, SQLCODE and SQLSTATE, which the message compared by expect_all does
// not show. The text has to get through the tokenizer, because the error returned is the one from
// parse_statement.
sql::SqlError error_of(std::string_view text) {
  auto parser = sql::tokenize(text, sql::Naming::system);
  EXPECT_TRUE(parser.has_value());
  auto s = sql::parse_statement(*parser);
  EXPECT_FALSE(s.has_value()) << text;
  // If the text parses after all, the failure is already recorded, and a default SqlError lets the
  // caller's comparisons run without reading an error that does not exist.
  return s ? sql::SqlError{} : s.error();
}

// An omitted mode prints as IN and a missing name as "-", so "INTEGER DEFAULT 1 + 2" becomes "IN -
// Integer={1 + 2}". The braces hold the default's source text, not an evaluated value. An absent
// parameter list and an empty one print the same. A default is accepted for IN and INOUT but
// refused for OUT, and functions refuse both OUT and INOUT.
TEST(Routines, Parameters) {
  // Columns count from 1 and point at the token where reading stopped. In "(XML)" the word XML
  // fills columns 21 to 23 and is taken as a parameter name, so the error falls on the ")" at
  // column 24, where the type should be. In "(OUT X INTEGER)" of a function it falls on X, the
  // token after the mode word, and not on OUT. An unfinished list reports the column just past the
  // text: 29 characters give column 30.
  expect_all({
      {"CREATE PROCEDURE P EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P () EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE OR REPLACE PROCEDURE LIB/P (IN A INTEGER, OUT B CHAR(10), INOUT C DATE DEFAULT CURRENT DATE) EXTERNAL",
       "CreateRoutine procedure LIB.P or_replace (IN A Integer, OUT B Char(10), INOUT C Date={CURRENT DATE}) [external] "
       "body=external"},
      {"CREATE PROCEDURE P (INOUT B INTEGER DEFAULT 0) EXTERNAL",
       "CreateRoutine procedure P (INOUT B Integer={0}) [external] body=external"},
      // A type word alone is a nameless parameter; followed by another type word it is a name.
      {"CREATE PROCEDURE P (DATE, DATE DATE, INTEGER DEFAULT 1 + 2, DEC(5, 2)) EXTERNAL",
       "CreateRoutine procedure P (IN - Date, IN DATE Date, IN - Integer={1 + 2}, IN - Decimal(5,2)) [external] "
       "body=external"},
      {"CREATE PROCEDURE P (\"a b\" VARCHAR(5), IN NCHAR INTEGER) EXTERNAL",
       "CreateRoutine procedure P (IN \"a b\" Varchar(5), IN NCHAR Integer) [external] body=external"},
      {"CREATE PROCEDURE P (XML) EXTERNAL", "syntax error at line 1 column 24: ); expected a data type"},
      // A distinct type is a parameter's type, and a function's result and result columns.
      {"CREATE FUNCTION LIB.F (P LIB.MYTYPE, Q \"Money\") RETURNS LIB.MYTYPE CAST FROM MONEY EXTERNAL",
       "CreateRoutine function LIB.F (IN P Distinct(LIB.MYTYPE), IN Q Distinct(Money)) returns Distinct(LIB.MYTYPE) "
       "cast_from Distinct(MONEY) [external] body=external"},
      {"CREATE FUNCTION F () RETURNS TABLE (A LIB.MYTYPE) EXTERNAL",
       "CreateRoutine function F returns table(A Distinct(LIB.MYTYPE)) [external] body=external"},
      {"CREATE PROCEDURE P (A LIB.T.U) EXTERNAL", "qualified name LIB.T. has too many parts"},
      {"CREATE PROCEDURE P (OUT B INTEGER DEFAULT 0) EXTERNAL", "an OUT parameter has no default"},
      {"CREATE FUNCTION F (OUT X INTEGER) RETURNS INTEGER EXTERNAL",
       "syntax error at line 1 column 24: X; expected IN: a function's parameters are input only"},
      {"CREATE FUNCTION F (INOUT X INTEGER) RETURNS INTEGER EXTERNAL",
       "syntax error at line 1 column 26: X; expected IN: a function's parameters are input only"},
      {"CREATE PROCEDURE P (A BLOB(1M) AS LOCATOR) EXTERNAL", "not supported: parameters AS LOCATOR"},
      {"CREATE PROCEDURE P (A INTEGER B INTEGER) EXTERNAL", "syntax error at line 1 column 31: B; expected ,"},
      {"CREATE PROCEDURE P (A INTEGER", "syntax error at line 1 column 30: end of statement; expected ,"},
      {"CREATE PROCEDURE P (A INTEGER DEFAULT) EXTERNAL", "syntax error at line 1 column 38: ); expected an expression"},
  });
  // The table above has already checked this statement's message; the codes are not part of that
  // string and need the error object itself.
  const sql::SqlError out_default = error_of("CREATE PROCEDURE P (OUT B INTEGER DEFAULT 0) EXTERNAL");
  EXPECT_EQ(out_default.sqlcode(), -469);
  EXPECT_EQ(out_default.sqlstate, "42886");
}

TEST(Routines, DefaultNestedTooDeeply) {
  // The 200 pairs of parentheses balance, so the statement is well formed and depth is the one
  // thing that can make it fail. The default of a parameter must come under the same nesting limit
  // as other expressions, or input like this could exhaust the stack of a recursive parser.
  const std::string deep = "CREATE PROCEDURE P (A INTEGER DEFAULT " + std::string(200, '(') + "1" + std::string(200, ')') +
                           ") EXTERNAL";
  // The kind is compared here rather than the text, which keeps this test independent of the
  // message's wording.
  EXPECT_EQ(error_of(deep).kind, sql::SqlErrorKind::TooComplex);
}

// The result type and the CAST FROM type are printed as two separate parts, so swapping them would
// be noticed. AS LOCATOR is refused after either of them. A table result needs at least one
// column, and each column needs a name: "TABLE ()" fails on the ")" at column 37.
TEST(Routines, Returns) {
  // RETURNS is required for a function, so leaving it out is reported at the next token, here
  // EXTERNAL in column 22. Two of the failing rows also lack EXTERNAL; the error in the column
  // list comes first, so the missing body is never reached.
  expect_all({
      {"CREATE FUNCTION F () RETURNS INTEGER CAST FROM DECIMAL(5, 2) EXTERNAL",
       "CreateRoutine function F returns Integer cast_from Decimal(5,2) [external] body=external"},
      {"CREATE FUNCTION F () RETURNS TABLE (A INTEGER, B VARCHAR(20)) EXTERNAL",
       "CreateRoutine function F returns table(A Integer,B Varchar(20)) [external] body=external"},
      {"CREATE FUNCTION F () RETURNS CLOB AS LOCATOR EXTERNAL", "not supported: RETURNS ... AS LOCATOR"},
      {"CREATE FUNCTION F () RETURNS CLOB CAST FROM VARCHAR(10) AS LOCATOR EXTERNAL",
       "not supported: RETURNS ... AS LOCATOR"},
      {"CREATE FUNCTION F () RETURNS TABLE () EXTERNAL", "syntax error at line 1 column 37: ); expected a name"},
      {"CREATE FUNCTION F () RETURNS TABLE A INTEGER", "syntax error at line 1 column 36: A; expected ("},
      {"CREATE FUNCTION F () RETURNS TABLE (A INTEGER B INTEGER)",
       "syntax error at line 1 column 47: B; expected ,"},
      {"CREATE FUNCTION F () EXTERNAL", "syntax error at line 1 column 22: EXTERNAL; expected RETURNS"},
      // RETURNS is no option of a procedure.
      {"CREATE PROCEDURE P EXTERNAL RETURNS INTEGER",
       "syntax error at line 1 column 29: RETURNS; expected end of statement"},
  });
}

// One row per option; the options of a definition print only what differs from the initial
// value.
TEST(Routines, OptionsLoop) {
  // Options may come in different orders but print in a fixed one: "DETERMINISTIC EXTERNAL" and
  // "SCRATCHPAD EXTERNAL" put external last and first. A later opposite replaces an earlier option
  // in pairs such as NOT FENCED FENCED, yet COMMIT ON RETURN YES and PROGRAM TYPE SUB are expected
  // to stay, so do not assume one rule for repeats. Limits are tested on both sides: 65535 result
  // sets pass and 65536 fail, 4294967295 passes as a scratchpad length and 4294967296 fails. The
  // number is consumed before its range is checked, so these errors name the following EXTERNAL.
  expect_all({
      {"CREATE PROCEDURE P EXTERNAL;", "CreateRoutine procedure P [external] body=external then ;"},
      {"CREATE FUNCTION F (INTEGER) RETURNS INTEGER SOURCE LIB.G (INTEGER, CHAR(2))",
       "CreateRoutine function F (IN - Integer) returns Integer source=LIB.G(Integer,Char(2))"},
      {"CREATE FUNCTION F () RETURNS INTEGER SOURCE G () NOT FENCED", "CreateRoutine function F returns Integer [not_fenced] source=G()"},
      // The source's signature may leave sizes open; the function's own parameters may not.
      {"CREATE FUNCTION F (VARCHAR(20)) RETURNS INTEGER SOURCE G (VARCHAR())",
       "CreateRoutine function F (IN - Varchar(20)) returns Integer source=G(Varchar())"},
      {"CREATE FUNCTION F (VARCHAR()) RETURNS INTEGER SOURCE G (VARCHAR())",
       "syntax error at line 1 column 28: ); expected an integer"},
      {"CREATE FUNCTION F () RETURNS INTEGER SOURCE G SOURCE H", "CreateRoutine function F returns Integer source=H"},
      {"CREATE FUNCTION F () RETURNS INTEGER SOURCE G (INTEGER", "syntax error at line 1 column 55: end of statement; expected )"},
      {"CREATE PROCEDURE P EXTERNAL SOURCE G", "syntax error at line 1 column 29: SOURCE; expected end of statement"},
      {"CREATE PROCEDURE P DETERMINISTIC EXTERNAL", "CreateRoutine procedure P [deterministic external] body=external"},
      {"CREATE PROCEDURE P LANGUAGE COBOLLE EXTERNAL", "CreateRoutine procedure P [language=6 external] body=external"},
      {"CREATE PROCEDURE P SPECIFIC LIB/P1 EXTERNAL", "CreateRoutine procedure P [specific=LIB.P1 external] body=external"},
      {"CREATE PROCEDURE P DETERMINISTIC NOT DETERMINISTIC EXTERNAL",
       "CreateRoutine procedure P [not_deterministic external] body=external"},
      {"CREATE PROCEDURE P NO SQL EXTERNAL", "CreateRoutine procedure P [access=0 external] body=external"},
      {"CREATE PROCEDURE P CONTAINS SQL EXTERNAL", "CreateRoutine procedure P [access=1 external] body=external"},
      {"CREATE PROCEDURE P READS SQL DATA EXTERNAL", "CreateRoutine procedure P [access=2 external] body=external"},
      {"CREATE PROCEDURE P MODIFIES SQL DATA EXTERNAL", "CreateRoutine procedure P [access=3 external] body=external"},
      {"CREATE PROCEDURE P DYNAMIC RESULT SETS 65535 EXTERNAL",
       "CreateRoutine procedure P [external result_sets=65535] body=external"},
      {"CREATE PROCEDURE P RESULT SETS 2 EXTERNAL", "CreateRoutine procedure P [external result_sets=2] body=external"},
      {"CREATE PROCEDURE P DYNAMIC RESULT SETS 65536 EXTERNAL",
       "syntax error at line 1 column 46: EXTERNAL; expected a count of result sets"},
      {"CREATE PROCEDURE P RESULT SETS X EXTERNAL", "syntax error at line 1 column 32: X; expected an integer"},
      {"CREATE PROCEDURE P COMMIT ON RETURN YES EXTERNAL",
       "CreateRoutine procedure P [external commit_on_return] body=external"},
      {"CREATE PROCEDURE P COMMIT ON RETURN YES COMMIT ON RETURN NO EXTERNAL",
       "CreateRoutine procedure P [external commit_on_return] body=external"},
      {"CREATE PROCEDURE P COMMIT ON RETURN MAYBE", "syntax error at line 1 column 37: MAYBE; expected NO"},
      {"CREATE PROCEDURE P PARAMETER STYLE GENERAL WITH NULLS EXTERNAL",
       "CreateRoutine procedure P [style=2 external] body=external"},
      {"CREATE PROCEDURE P PARAMETER STYLE GENERAL EXTERNAL", "CreateRoutine procedure P [style=1 external] body=external"},
      {"CREATE PROCEDURE P PARAMETER STYLE SQL EXTERNAL", "CreateRoutine procedure P [style=0 external] body=external"},
      {"CREATE PROCEDURE P PARAMETER STYLE DB2SQL EXTERNAL", "CreateRoutine procedure P [style=5 external] body=external"},
      {"CREATE PROCEDURE P PARAMETER STYLE DB2GENERAL EXTERNAL",
       "CreateRoutine procedure P [style=3 external] body=external"},
      {"CREATE PROCEDURE P PARAMETER STYLE JAVA EXTERNAL", "CreateRoutine procedure P [style=4 external] body=external"},
      {"CREATE PROCEDURE P PARAMETER STYLE PLAIN EXTERNAL",
       "syntax error at line 1 column 36: PLAIN; expected SQL, GENERAL, GENERAL WITH NULLS, DB2SQL, DB2GENERAL or JAVA"},
      {"CREATE PROCEDURE P PARAMETER CCSID 1208 EXTERNAL",
       "CreateRoutine procedure P [external noted{PARAMETER CCSID 1208}] body=external"},
      {"CREATE PROCEDURE P EXTERNAL ACTION", "syntax error at line 1 column 35: end of statement; expected a routine body or EXTERNAL"},
      {"CREATE PROCEDURE P NO EXTERNAL ACTION EXTERNAL ACTION EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P NO EXTERNAL ACTION EXTERNAL", "CreateRoutine procedure P [external no_external_action] body=external"},
      {"CREATE PROCEDURE P PROGRAM TYPE SUB PROGRAM TYPE MAIN EXTERNAL",
       "CreateRoutine procedure P [external sub] body=external"},
      {"CREATE PROCEDURE P PROGRAM TYPE MAIN EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P PROGRAM TYPE SERVICE", "syntax error at line 1 column 33: SERVICE; expected MAIN"},
      {"CREATE FUNCTION F () RETURNS INTEGER RETURNS NULL ON NULL INPUT EXTERNAL",
       "CreateRoutine function F returns Integer [external null_on_null] body=external"},
      {"CREATE FUNCTION F () RETURNS INTEGER RETURNS NULL ON NULL INPUT CALLED ON NULL INPUT EXTERNAL",
       "CreateRoutine function F returns Integer [external] body=external"},
      {"CREATE PROCEDURE P NOT FENCED EXTERNAL", "CreateRoutine procedure P [external not_fenced] body=external"},
      {"CREATE PROCEDURE P NOT FENCED FENCED EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P ALLOW PARALLEL EXTERNAL", "CreateRoutine procedure P [external parallel] body=external"},
      {"CREATE PROCEDURE P ALLOW PARALLEL DISALLOW PARALLEL EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P FINAL CALL EXTERNAL", "CreateRoutine procedure P [external final_call] body=external"},
      {"CREATE PROCEDURE P FINAL CALL NO FINAL CALL EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P SCRATCHPAD EXTERNAL", "CreateRoutine procedure P [external scratchpad=100] body=external"},
      {"CREATE PROCEDURE P SCRATCHPAD 200 EXTERNAL", "CreateRoutine procedure P [external scratchpad=200] body=external"},
      {"CREATE PROCEDURE P SCRATCHPAD 4294967295 EXTERNAL",
       "CreateRoutine procedure P [external scratchpad=4294967295] body=external"},
      {"CREATE PROCEDURE P SCRATCHPAD 4294967296 EXTERNAL",
       "syntax error at line 1 column 42: EXTERNAL; expected a scratchpad length"},
      {"CREATE PROCEDURE P SCRATCHPAD NO SCRATCHPAD EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P DBINFO EXTERNAL", "CreateRoutine procedure P [external dbinfo] body=external"},
      {"CREATE PROCEDURE P DBINFO NO DBINFO EXTERNAL", "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P SET OPTION COMMIT = *NONE, DATFMT = *ISO EXTERNAL",
       "CreateRoutine procedure P [external set(COMMIT=*NONE,DATFMT=*ISO)] body=external"},
      // A value is a word, a qualified object or a parenthesised list, as the host writes them.
      {"CREATE PROCEDURE P SET OPTION DECRESULT = (31, 31, 00), SRTSEQ = QSYS/QASCII, TGTRLS = V7R4M0 EXTERNAL",
       "CreateRoutine procedure P [external set(DECRESULT=(31, 31, 00),SRTSEQ=QSYS/QASCII,TGTRLS=V7R4M0)] body=external"},
      {"CREATE PROCEDURE P NEW SAVEPOINT LEVEL EXTERNAL",
       "CreateRoutine procedure P [external new_savepoint_level] body=external"},
      {"CREATE PROCEDURE P NEW SAVEPOINT LEVEL OLD SAVEPOINT LEVEL EXTERNAL",
       "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P DEFAULT SPECIAL REGISTERS EXTERNAL",
       "CreateRoutine procedure P [external default_special_registers] body=external"},
      {"CREATE PROCEDURE P DEFAULT SPECIAL REGISTERS INHERIT SPECIAL REGISTERS EXTERNAL",
       "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P CARDINALITY 10 STATEMENT DETERMINISTIC NOT SECURED SECURED EXTERNAL",
       "CreateRoutine procedure P [external noted{CARDINALITY 10} noted{STATEMENT DETERMINISTIC} noted{SECURED} "
       "noted{SECURED}] body=external"},
      {"CREATE PROCEDURE P CARDINALITY TEN EXTERNAL", "syntax error at line 1 column 32: TEN; expected an integer"},
      {"CREATE PROCEDURE P SYSTEM_TIME SENSITIVE NO SYSTEM_TIME SENSITIVE YES EXTERNAL",
       "CreateRoutine procedure P [external noted{SYSTEM_TIME SENSITIVE NO} noted{SYSTEM_TIME SENSITIVE YES}] "
       "body=external"},
      {"CREATE PROCEDURE P SYSTEM_TIME SENSITIVE EXTERNAL",
       "syntax error at line 1 column 42: EXTERNAL; expected YES or NO"},
      {"CREATE PROCEDURE P ALLOW DEBUG MODE DISALLOW DEBUG MODE DISABLE DEBUG MODE EXTERNAL",
       "CreateRoutine procedure P [external] body=external"},
      {"CREATE PROCEDURE P AUTONOMOUS EXTERNAL", "not supported: routines AUTONOMOUS"},
      {"CREATE PROCEDURE P EXTERNAL WRAPPED X", "not supported: routines WRAPPED"},
      {"CREATE PROCEDURE P CONCURRENT ACCESS EXTERNAL", "not supported: routines CONCURRENT"},
      {"CREATE PROCEDURE P EXTERNAL CONCURRENT", "syntax error at line 1 column 29: CONCURRENT; expected end of statement"},
  });
}

// The printed number is the language's position, from 0, in the list the error message gives:
// RPGLE is 1, COBOLLE 6 and PLI 8. CPP is not in that list and prints 4, the position of C.
// Reordering the underlying values would change these expectations.
TEST(Routines, Language) {
  // An unknown word and a token that is no plain word fail differently. FORTRAN is consumed and
  // then answered with the list of languages; the quoted "SQL" is not matched as a keyword and
  // gives the shorter message. Both errors point at the token after the rejected one, at columns
  // 37 and 35. When LANGUAGE is repeated, the last one counts.
  expect_all({
      {"CREATE PROCEDURE P LANGUAGE CPP EXTERNAL", "CreateRoutine procedure P [language=4 external] body=external"},
      {"CREATE PROCEDURE P LANGUAGE SQL LANGUAGE PLI EXTERNAL",
       "CreateRoutine procedure P [language=8 external] body=external"},
      {"CREATE PROCEDURE P LANGUAGE FORTRAN EXTERNAL",
       "syntax error at line 1 column 37: EXTERNAL; expected SQL, RPGLE, RPG, CL, C, COBOL, COBOLLE, JAVA or PLI"},
      {"CREATE PROCEDURE P LANGUAGE \"SQL\" EXTERNAL",
       "syntax error at line 1 column 35: EXTERNAL; expected a language"},
      {"CREATE PROCEDURE P LANGUAGE", "syntax error at line 1 column 28: end of statement; expected a language"},
  });
}

// A name in a string literal is kept exactly as written, including its case and the entry in
// parentheses. A name written as identifiers is rebuilt: unquoted parts are folded to upper case,
// quoted parts keep their case, and the separator always becomes a slash. So "lib"."Pgm"("e")
// gives lib/Pgm(e), while mylib/mypgm gives MYLIB/MYPGM.
TEST(Routines, ExternalName) {
  expect_all({
      {"CREATE PROCEDURE P LANGUAGE RPGLE EXTERNAL NAME 'MYLIB/MYPGM'",
       "CreateRoutine procedure P [language=1 external_name=MYLIB/MYPGM external] body=external"},
      {"CREATE PROCEDURE P EXTERNAL NAME 'mylib/mypgm(Entry)'",
       "CreateRoutine procedure P [external_name=mylib/mypgm(Entry) external] body=external"},
      {"CREATE PROCEDURE P EXTERNAL NAME MYLIB.MYPGM(ENTRY)",
       "CreateRoutine procedure P [external_name=MYLIB/MYPGM(ENTRY) external] body=external"},
      {"CREATE PROCEDURE P EXTERNAL NAME mylib/mypgm", "CreateRoutine procedure P [external_name=MYLIB/MYPGM external] body=external"},
      {"CREATE PROCEDURE P EXTERNAL NAME \"lib\".\"Pgm\"(\"e\")",
       "CreateRoutine procedure P [external_name=lib/Pgm(e) external] body=external"},
      {"CREATE PROCEDURE P EXTERNAL NAME PGM", "CreateRoutine procedure P [external_name=PGM external] body=external"},
      {"CREATE PROCEDURE P EXTERNAL NAME LIB/PGM(ENTRY", "syntax error at line 1 column 47: end of statement; expected )"},
      {"CREATE PROCEDURE P EXTERNAL NAME LIB/5", "syntax error at line 1 column 38: 5; expected a name"},
      {"CREATE PROCEDURE P EXTERNAL NAME 5", "syntax error at line 1 column 34: 5; expected a name"},
  });
  // SQL naming changes what may be written, not what is stored. The period form still gives
  // MYLIB/MYPGM(ENTRY), the same text as in system naming, whereas the slash is refused with a
  // message of its own instead of a general syntax error.
  expect_all(
      {
          {"CREATE PROCEDURE P EXTERNAL NAME MYLIB.MYPGM(ENTRY)",
           "CreateRoutine procedure P [external_name=MYLIB/MYPGM(ENTRY) external] body=external"},
          {"CREATE PROCEDURE P EXTERNAL NAME MYLIB/MYPGM", "MYLIB/...: a qualified name in SQL naming takes a period"},
      },
      sql::Naming::sql);
  // error_of is fixed to system naming, in which this statement parses, so the steps are written
  // out here with SQL naming to reach the codes.
  auto parser = sql::tokenize("CREATE PROCEDURE P EXTERNAL NAME MYLIB/MYPGM", sql::Naming::sql);
  auto s = sql::parse_statement(*parser);
  // ASSERT and not EXPECT, because the lines below read the error, which exists just when parsing
  // failed.
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error().sqlcode(), -5016);
  EXPECT_EQ(s.error().sqlstate, "42833");
}

// A body comes from SOURCE, from EXTERNAL or from an SQL statement. LANGUAGE SQL by itself
// supplies none, so the statement that ends after it is an error. With another language an SQL
// body is refused, and the message then asks for EXTERNAL alone: after LANGUAGE RPGLE it points at
// BEGIN in column 35.
TEST(Routines, BodyChoiceWithoutSqlBody) {
  expect_all({
      // SOURCE decides whatever EXTERNAL and LANGUAGE say.
      {"CREATE FUNCTION F (INTEGER) RETURNS INTEGER LANGUAGE RPGLE EXTERNAL SOURCE G",
       "CreateRoutine function F (IN - Integer) returns Integer [language=1 external] source=G"},
      {"CREATE PROCEDURE P LANGUAGE SQL", "syntax error at line 1 column 32: end of statement; expected a routine body or EXTERNAL"},
      {"CREATE PROCEDURE P (A INTEGER);", "syntax error at line 1 column 31: ;; expected a routine body or EXTERNAL"},
      {"CREATE PROCEDURE P LANGUAGE RPGLE BEGIN END",
       "syntax error at line 1 column 35: BEGIN; expected EXTERNAL for a routine that is not LANGUAGE SQL"},
  });
}

// The readers that take whatever token follows never take the ";" that ends the statement, so
// the next statement is still read on its own.
TEST(Routines, TheNextStatementIsNeverTakenAsAnOptionsToken) {
  // Here the semicolon itself is named in the error, which shows it was not consumed; compare
  // LANGUAGE FORTRAN, where the bad word is taken and the next token is named. For "COMMIT = *;"
  // the star at column 49 is taken as the start of a value and reading stops at the ";" in column
  // 50. An open list also ends there, at column 59, instead of running on into COMMIT in search of
  // its ")".
  expect_all({
      {"CREATE PROCEDURE P EXTERNAL LANGUAGE;", "syntax error at line 1 column 37: ;; expected a language"},
      {"CREATE PROCEDURE P EXTERNAL PARAMETER CCSID; COMMIT", "syntax error at line 1 column 44: ;; expected a CCSID"},
      {"CREATE PROCEDURE P EXTERNAL SET OPTION; COMMIT", "syntax error at line 1 column 39: ;; expected an option"},
      {"CREATE PROCEDURE P EXTERNAL SET OPTION COMMIT = *; COMMIT",
       "syntax error at line 1 column 50: ;; expected a value"},
      {"CREATE PROCEDURE P EXTERNAL SET OPTION COMMIT =", "syntax error at line 1 column 48: end of statement; expected a value"},
      {"CREATE PROCEDURE P EXTERNAL SET OPTION DECRESULT = (31, 31; COMMIT",
       "syntax error at line 1 column 59: ;; expected )"},
  });
}

// The kept text runs from the first token to the last one. The two leading blanks, the blank
// before the semicolon and everything after it are dropped, while the line break and the
// indentation between tokens stay as they were written.
TEST(Routines, StatementTextStopsBeforeTheSemicolon) {
  const sql::RoutineDefinition d = definition_of("  CREATE PROCEDURE P ()\n  EXTERNAL NAME X ;  ");
  EXPECT_EQ(d.statement_text, "CREATE PROCEDURE P ()\n  EXTERNAL NAME X");
  // An external routine has no SQL body, and its body text is then empty.
  EXPECT_EQ(d.body_text, "");
}

// The replacement prints as the source text after REPLACE, so a successful row shows what is kept
// but not how it was understood. The failing rows prove that the text is really parsed: an OUT
// default, a missing body and an unknown word give the same messages as in CREATE.
TEST(Routines, AlterReplaceReadsTheWholeDefinition) {
  // Columns are counted in the whole ALTER statement, not in the replaced part; the A after OUT is
  // at column 31. The "(INTEGER)" before REPLACE belongs to the routine's designator and must not
  // be mistaken for the new parameter list. The option loop ends at the first word it does not
  // know, so NOT_AN_OPTION is reported as text after the statement's end.
  expect_all({
      {"ALTER PROCEDURE P REPLACE (IN A INTEGER) EXTERNAL NAME LIB/PGM",
       "AlterRoutine procedure P replace {(IN A INTEGER) EXTERNAL NAME LIB/PGM}"},
      {"ALTER PROCEDURE P (INTEGER) REPLACE (OUT A INTEGER DEFAULT 1) EXTERNAL", "an OUT parameter has no default"},
      // The designator's kind decides: a function's parameters are input only.
      {"ALTER FUNCTION F REPLACE (OUT A INTEGER) RETURNS INTEGER EXTERNAL",
       "syntax error at line 1 column 31: A; expected IN: a function's parameters are input only"},
      {"ALTER FUNCTION F REPLACE () RETURNS INTEGER", "syntax error at line 1 column 44: end of statement; expected a routine body or EXTERNAL"},
      {"ALTER PROCEDURE P REPLACE EXTERNAL NOT_AN_OPTION",
       "syntax error at line 1 column 36: NOT_AN_OPTION; expected end of statement"},
  });
}

// LANGUAGE may be left out before an SQL body. It prints as language=0 just when it was written,
// so the definition tells a stated language from an assumed one. A label appears twice, once as
// the label of the statement and once inside the body's text. A second END is not absorbed by the
// block: it is reported at column 30.
TEST(Routines, SqlBodies) {
  expect_all({
      {"CREATE PROCEDURE P LANGUAGE SQL BEGIN END", "CreateRoutine procedure P [language=0] body=Compound{BEGIN END}"},
      {"CREATE PROCEDURE P () BEGIN END;", "CreateRoutine procedure P body=Compound{BEGIN END} then ;"},
      {"CREATE PROCEDURE P MAIN: BEGIN END MAIN", "CreateRoutine procedure P body=MAIN:Compound{MAIN: BEGIN END MAIN}"},
      {"CREATE FUNCTION F (A INTEGER) RETURNS INTEGER LANGUAGE SQL DETERMINISTIC RETURN A + 1",
       "CreateRoutine function F (IN A Integer) returns Integer [language=0 deterministic] body=Return{RETURN A + 1}"},
      {"CREATE PROCEDURE P BEGIN END END", "syntax error at line 1 column 30: END; expected end of statement"},
  });
}

// The semicolons inside BEGIN ... END belong to the body and must not cut either text short; the
// one after END closes the statement and is left out of both. The body text is the tail of the
// statement text, beginning at BEGIN.
TEST(Routines, BodyAndStatementTexts) {
  const sql::RoutineDefinition d =
      definition_of("CREATE PROCEDURE P (IN A INTEGER)\n  LANGUAGE SQL\nBEGIN\n  DECLARE X INTEGER;\n  SET X = A;\nEND ;");
  EXPECT_EQ(d.body_text, "BEGIN\n  DECLARE X INTEGER;\n  SET X = A;\nEND");
  EXPECT_EQ(d.statement_text,
            "CREATE PROCEDURE P (IN A INTEGER)\n  LANGUAGE SQL\nBEGIN\n  DECLARE X INTEGER;\n  SET X = A;\nEND");
  // std::get below would throw for another kind of body, so the test stops here if the choice was
  // wrong.
  ASSERT_TRUE(std::holds_alternative<sql::body::Sql>(d.body));
  EXPECT_EQ(std::get<sql::body::Sql>(d.body).statement->line, 3u);
}

// Positions in a body must fit the text the user sent, for CREATE as well as for ALTER ...
// REPLACE. In "  SET X = = 1;" the second "=" is the eleventh character of the third line.
TEST(Routines, AnErrorInTheBodyKeepsItsLineAndColumn) {
  // In the DELETE row the token at column 22 is the semicolon after WHERE, yet the message calls
  // it the end of the statement.
  expect_all({
      {"CREATE PROCEDURE P ()\nBEGIN\n  SET X = = 1;\nEND", "syntax error at line 3 column 11: =; expected an expression"},
      {"ALTER PROCEDURE P REPLACE ()\nBEGIN\n  DELETE FROM T WHERE;\nEND",
       "syntax error at line 3 column 22: end of statement; expected an expression"},
  });
}

} // namespace
