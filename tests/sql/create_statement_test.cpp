// CREATE statements other than TABLE: the choice of object, indexes with their keys and options,
// aliases, schemas, sequences, global variables, distinct and array types.
#include <gtest/gtest.h>

#include <string>

#include "ddl_printer.hpp"
#include "sql/error/sql_error.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

// One row of a table: a SQL text and the whole string parsed_statement must give for it. That
// string is either a dump of the statement or the text of its error, so one struct serves the
// table of objects and the table of errors, and a row that parses may stand among the errors, as
// CREATE VARIABLE V S.MYTYPE does.
struct Case {
  const char* text;
  const char* result;
};

// The comparison is on the whole dump, so an option that leaves no mark in it, such as PAGESIZE 64
// or NOT PARTITIONED, is only shown to be accepted. A tail like "then FOO" means that the
// statement parsed and stopped before that token. Where a clause is repeated the last one counts:
// RCDFMT R1 RCDFMT R2 gives R2, and AS BIGINT followed by AS SMALLINT gives Smallint. ARRAY[]
// without a number gets the largest cardinality, 2147483647.
TEST(CreateStatements, ObjectsAndTheirBodies) {
  const Case cases[] = {
      {"CREATE INDEX I ON T (A ASC, B DESC)", "CreateIndex I on T (A,B desc)"},
      {"CREATE INDEX LIB/I ON LIB/T (A)", "CreateIndex LIB.I on LIB.T (A)"},
      {"CREATE UNIQUE INDEX I ON T (A)", "CreateIndex I on T (A) unique"},
      {"CREATE UNIQUE WHERE NOT NULL INDEX I ON T (A)", "CreateIndex I on T (A) unique where_not_null"},
      {"CREATE INDEX I ON T (A) PAGESIZE 64", "CreateIndex I on T (A)"},
      {"CREATE INDEX I ON T (A) PAGESIZE 8 UNIT SSD PAGESIZE 512", "CreateIndex I on T (A)"},
      {"CREATE INDEX I ON T (A) RCDFMT R1 RCDFMT R2", "CreateIndex I on T (A) rcdfmt=R2"},
      {"CREATE INDEX I ON T (A) WHERE A > 0 AND B = 'x'",
       "CreateIndex I on T (A) where=And(Gt(A,0),Eq(B,'x')){A > 0 AND B = 'x'}"},
      {"CREATE ENCODED VECTOR INDEX I ON T (A) INCLUDE (SUM(B), COUNT(*))",
       "CreateIndex I on T (A) encoded_vector include{SUM(B)} include{COUNT(*)}"},
      {"CREATE INDEX I ON T (A) FOO", "CreateIndex I on T (A) then FOO"},
      // An index over a partitioned table may be partitioned too, or not.
      {"CREATE INDEX CDUSRR01 ON CDUSRP (USERID ASC) NOT PARTITIONED", "CreateIndex CDUSRR01 on CDUSRP (USERID)"},
      {"CREATE UNIQUE INDEX I ON T (A) PARTITIONED WHERE A > 0 RCDFMT R1",
       "CreateIndex I on T (A) unique rcdfmt=R1 where=Gt(A,0){A > 0}"},
      {"CREATE INDEX I ON T (A) PARTITIONED BY", "CreateIndex I on T (A) then BY"},
      {"CREATE INDEX I ON T (A) NOT", "CreateIndex I on T (A) then NOT"},
      // The number of distinct keys an encoded vector index expects.
      {"CREATE ENCODED VECTOR INDEX I ON T (A) WITH 100 DISTINCT VALUES", "CreateIndex I on T (A) encoded_vector"},
      {"CREATE ENCODED VECTOR INDEX I ON T (A) WITH DISTINCT VALUES",
       "syntax error at line 1 column 45: DISTINCT; expected an integer"},
      {"CREATE ENCODED VECTOR INDEX I ON T (A) WITH 100 VALUES",
       "syntax error at line 1 column 49: VALUES; expected DISTINCT"},
      {"CREATE INDEX I ON T (A) WITH 100 DISTINCT VALUES", "CreateIndex I on T (A) then WITH"},
      {"CREATE ALIAS A FOR LIB/T", "CreateAlias A for LIB.T"},
      {"CREATE OR REPLACE ALIAS S.A FOR S.T (MBR1)", "CreateAlias S.A for S.T(MBR1) or_replace"},
      {"CREATE SCHEMA S", "CreateSchema S"},
      {"CREATE COLLECTION \"s\"", "CreateSchema \"s\""},
      {"CREATE OR REPLACE SCHEMA S", "CreateSchema S"},
      {"CREATE SEQUENCE S AS INTEGER START WITH 1 INCREMENT BY 1 NO CYCLE",
       "CreateSequence S as Integer by_default start=1 increment=1 cycle=no"},
      {"CREATE SEQUENCE LIB/SEQ", "CreateSequence LIB.SEQ by_default"},
      {"CREATE OR REPLACE SEQUENCE S FOR SYSTEM NAME SSYS START WITH 5 AS BIGINT CACHE 10 AS SMALLINT",
       "CreateSequence S for=SSYS as Smallint by_default start=5 cache=10 or_replace"},
      {"CREATE SEQUENCE S START WITH 1 RESTART WITH 5", "CreateSequence S by_default start=1 then RESTART"},
      {"CREATE VARIABLE V INTEGER", "CreateVariable V Integer"},
      {"CREATE VARIABLE V INTEGER CONSTANT 5", "CreateVariable V Integer constant=5{5}"},
      {"CREATE OR REPLACE VARIABLE LIB/V VARCHAR(10) DEFAULT 'a' || 'b'",
       "CreateVariable LIB.V Varchar(10) default=Concat('a','b'){'a' || 'b'} or_replace"},
      {"CREATE TYPE T AS INTEGER", "CreateType T Integer"},
      {"CREATE TYPE S.T AS DECIMAL(11, 2) WITH COMPARISONS", "CreateType S.T Decimal(11,2)"},
      {"CREATE TYPE T AS INTEGER ARRAY[]", "CreateType T Integer array[2147483647]"},
      {"CREATE TYPE T AS INTEGER ARRAY[10]", "CreateType T Integer array[10]"},
      {"CREATE TYPE T AS VARCHAR(5) ARRAY[2147483647]", "CreateType T Varchar(5) array[2147483647]"},
  };
  // EXPECT lets the loop go on after a failing row, and the streamed text tells which row it was.
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

// Columns count from 1, and an error at the end of the statement names the column after the last
// character: CREATE ALIAS A FOR T (M has 23 characters, so the missing parenthesis is reported at
// column 24.
TEST(CreateStatements, Errors) {
  // Serves as both the expected tail of a message and the mark of the rows compared by that tail
  // alone. The rows using it try both sides of the range and values that are no integer: 0,
  // 2147483648, a number far too long, 1.5 and a name. The upper limit itself, 2147483647, is
  // accepted in the table of objects.
  const char* kLargest = "the largest cardinality, 1 to 2147483647";
  const Case cases[] = {
      {"CREATE OR REPLACE INDEX I ON T (A)",
       "syntax error at line 1 column 25: I; expected VIEW, TABLE, ALIAS or another object OR REPLACE allows"},
      {"CREATE INDEX I ON T (UPPER(C))", "not supported: an expression as an index key (derived-key indexes)"},
      {"CREATE INDEX I ON T (C + 1)", "not supported: an expression as an index key (derived-key indexes)"},
      {"CREATE INDEX I ON T (C AS X)", "not supported: an expression as an index key (derived-key indexes)"},
      {"CREATE INDEX I ON T (C DESC + 1)", "not supported: an expression as an index key (derived-key indexes)"},
      {"CREATE INDEX I T (A)", "syntax error at line 1 column 16: T; expected ON"},
      {"CREATE INDEX I ON T A", "syntax error at line 1 column 21: A; expected ("},
      {"CREATE INDEX I ON T (A) INCLUDE (SUM(B))",
       "syntax error at line 1 column 25: INCLUDE; expected WHERE, RCDFMT or the end of the statement"},
      {"CREATE INDEX I ON T (A) UNIT FAST", "syntax error at line 1 column 30: FAST; expected ANY or SSD"},
      {"CREATE UNIQUE VIEW V AS SELECT 1", "syntax error at line 1 column 15: VIEW; expected INDEX"},
      {"CREATE ENCODED VECTOR VIEW V AS SELECT 1", "syntax error at line 1 column 23: VIEW; expected INDEX"},
      {"CREATE MASK M ON T", "not supported: that CREATE statement"},
      {"CREATE 5", "not supported: that CREATE statement"},
      {"CREATE ALIAS A T", "syntax error at line 1 column 16: T; expected FOR"},
      {"CREATE ALIAS A FOR T (M", "syntax error at line 1 column 24: end of statement; expected )"},
      {"CREATE SCHEMA S AUTHORIZATION U", "not supported: CREATE SCHEMA AUTHORIZATION"},
      {"CREATE VARIABLE V S.MYTYPE", "CreateVariable V Distinct(S.MYTYPE)"},
      {"CREATE OR REPLACE VARIABLE LIB.V QSYS2.ST_POINT DEFAULT NULL", "CreateVariable LIB.V Distinct(QSYS2.ST_POINT) default=NULL{NULL} or_replace"},
      {"CREATE VARIABLE V ARRAY[3] OF INTEGER", "not supported: a global variable of an array type"},
      {"CREATE VARIABLE V S.T.U", "qualified name S.T. has too many parts"},
      {"CREATE VARIABLE V FOR SYSTEM NAME VSYS INTEGER", "not supported: CREATE VARIABLE FOR SYSTEM NAME"},
      {"CREATE VARIABLE V INTEGER DEFAULT", "syntax error at line 1 column 34: end of statement; expected an expression"},
      {"CREATE OR REPLACE TYPE T AS INTEGER", "not supported: CREATE OR REPLACE TYPE"},
      {"CREATE OR REPLACE TYPE T", "not supported: CREATE OR REPLACE TYPE"},
      {"CREATE TYPE T INTEGER", "syntax error at line 1 column 15: INTEGER; expected AS"},
      {"CREATE TYPE T AS INTEGER NOT FINAL", "not supported: structured types"},
      {"CREATE TYPE T UNDER U", "syntax error at line 1 column 15: UNDER; expected AS"},
      {"CREATE TYPE T AS INTEGER UNDER U", "not supported: structured types"},
      {"CREATE TYPE T AS INTEGER ARRAY 5", "syntax error at line 1 column 32: 5; expected ["},
      {"CREATE TYPE T AS INTEGER ARRAY[10", "syntax error at line 1 column 34: end of statement; expected ]"},
      {"CREATE TYPE T AS INTEGER ARRAY[0]", kLargest},
      {"CREATE TYPE T AS INTEGER ARRAY[2147483648]", kLargest},
      {"CREATE TYPE T AS INTEGER ARRAY[99999999999999999999999]", kLargest},
      {"CREATE TYPE T AS INTEGER ARRAY[1.5]", kLargest},
      {"CREATE TYPE T AS INTEGER ARRAY[X]", kLargest},
  };
  for (const Case& c : cases) {
    std::string result = sqltest::parsed_statement(c.text);
    // The string_view makes this a comparison of characters; two plain const char pointers would
    // be compared by address. Rows marked this way check only how the message ends, so the token
    // and column at its front are not pinned down. EXPECT_TRUE would print no more than a false
    // condition, which is why the result is streamed as well.
    if (std::string_view(c.result) == kLargest)
      EXPECT_TRUE(result.ends_with(std::string("expected ") + kLargest)) << c.text << ": " << result;
    else
      EXPECT_EQ(result, c.result) << c.text;
  }
}

// The accepted sizes are the powers of two from 8 to 512. The refused ones lie around and between
// them: 0 and 4 are too small, 1024 is too large, and 48 is within the range but no power of two.
TEST(CreateStatements, PageSizesOfAnIndex) {
  for (int size : {8, 16, 32, 64, 128, 256, 512})
    EXPECT_EQ(sqltest::parsed_statement("CREATE INDEX I ON T (A) PAGESIZE " + std::to_string(size)), "CreateIndex I on T (A)");
  for (int size : {0, 4, 48, 1024}) {
    auto p = sql::tokenize("CREATE INDEX I ON T (A) PAGESIZE " + std::to_string(size), sql::Naming::system);
    // The statement is parsed directly here because the string from parsed_statement would not
    // give the SQLCODE, SQLSTATE and message identifier as separate values.
    auto s = sql::parse_statement(*p);
    // The error may be read only from a failed result, so this has to be an ASSERT. It leaves the
    // test at the first size that is wrongly accepted, and the sizes after it are then not tried.
    ASSERT_FALSE(s) << size;
    EXPECT_EQ(s.error().sqlcode(), -1583);
    EXPECT_EQ(s.error().sqlstate, "428DE");
    EXPECT_EQ(s.error().message_id(), "SQL1583");
    EXPECT_EQ(s.error().text(), "PAGESIZE " + std::to_string(size) + " is not a page size an index can have");
  }
}

// The WHERE of an index, the INCLUDE expressions and the value of a variable are read under the
// nesting guard.
TEST(CreateStatements, ExpressionsAreGuarded) {
  // Each text reaches an expression through another clause: the WHERE of an index, INCLUDE, the
  // DEFAULT of a variable and the CHECK of a table column. A new clause that reads an expression
  // can be covered by adding a text here.
  for (const char* text : {"CREATE INDEX I ON T (A) WHERE A > 0", "CREATE ENCODED VECTOR INDEX I ON T (A) INCLUDE (SUM(B))",
                           "CREATE VARIABLE V INTEGER DEFAULT 1", "CREATE TABLE T (A INT CHECK (A > 0))"}) {
    auto p = sql::tokenize(text, sql::Naming::system);
    // Starting at depth 64 stands for an expression that is already nested that deeply, so even
    // the literal 1 after DEFAULT has to be refused. A clause that read its expression without the
    // guard would parse, and the assertion below would fail.
    p->depth = 64;
    auto s = sql::dispatch_statement(*p);
    ASSERT_FALSE(s) << text;
    // A syntax error would satisfy the assertion above too; only the kind shows that the guard
    // refused the text.
    EXPECT_EQ(s.error().kind, sql::SqlErrorKind::TooComplex) << text;
  }
}

} // namespace
