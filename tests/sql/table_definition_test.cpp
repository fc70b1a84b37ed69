// Table definitions: table and column constraints with the CHECK text, identity and sequence
// options, column attributes in any order, the five body forms and the table options.
#include <gtest/gtest.h>

#include <string>

#include "ddl_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace {

using sql::Naming;

// The result is either the printed tree, with any token left over, or the exact error text, so
// accepted and refused inputs fit in one table.
struct Case {
  const char* text;
  const char* result;
};

// What is left after a reader: " then X" for a token X.
std::string rest(const sql::Parser& p) {
  return sql::at_end_of_statement(p) ? std::string() : " then " + sql::describe_token(sql::current_token(p));
}

std::string constraint(std::string_view text) {
  auto p = sql::tokenize(text, Naming::system);
  if (!p) return "lex error";
  // The start test comes first because words such as CHECK and UNIQUE can also name columns.
  // Without it, "CHECK INT" would be taken for a broken constraint instead of a column definition.
  if (!sql::table_constraint_starts(*p)) return "(no constraint)";
  auto c = sql::parse_table_constraint(*p);
  return c ? sqltest::print(*c) + rest(*p) : c.error().text();
}

std::string column(std::string_view text) {
  auto p = sql::tokenize(text, Naming::system);
  if (!p) return "lex error";
  auto c = sql::parse_column_definition(*p);
  return c ? sqltest::print(*c) + rest(*p) : c.error().text();
}

std::string options(std::string_view text, bool restart_allowed = false) {
  auto p = sql::tokenize(text, Naming::system);
  if (!p) return "lex error";
  sql::IdentityOptions o;
  // The options are filled into a record the caller owns, and the call itself reports only success
  // or an error. An untouched record prints as "by_default", which is why the results below begin
  // with it.
  auto ok = sql::parse_identity_options(*p, o, restart_allowed);
  return ok ? sqltest::print(o) + rest(*p) : ok.error().text();
}

// The delete rule prints as a number: 0 for NO ACTION or no rule, 1 RESTRICT, 2 CASCADE, 3 SET
// NULL, 4 SET DEFAULT. A repeated rule replaces the earlier one, so CASCADE followed by RESTRICT
// gives 1. ON UPDATE RESTRICT has a mark of its own, while ON UPDATE NO ACTION leaves none.
TEST(TableConstraints, KindsNamesAndReferentialRules) {
  // The text between braces is rebuilt from the tokens, each followed by one blank and ordinary
  // words in upper case: "a>0" becomes "A > 0 " with its trailing blank. The tree after it holds
  // the values themselves, so 'it''s' prints there as 'it's'. ENFORCED, NOT DEFERRABLE and
  // INITIALLY IMMEDIATE are accepted without changing the result. NOT NULL and INITIALLY LATER are
  // left unread, because no attribute matches them completely.
  const Case cases[] = {
      {"PRIMARY KEY (A, B)", "PrimaryKey(A,B)"},
      {"CONSTRAINT PK1 PRIMARY KEY (A)", "PrimaryKey[PK1](A)"},
      // The name may be qualified by the table's schema, as the host writes it.
      {"CONSTRAINT LIB.T_PK PRIMARY KEY (A)", "PrimaryKey[LIB.T_PK](A)"},
      {"CONSTRAINT LIB/C1 CHECK (A > 0)", "Check[LIB.C1]{A > 0 }Gt(A,0)"},
      {"CONSTRAINT LIB.T_FK FOREIGN KEY (A) REFERENCES LIB.P", "ForeignKey[LIB.T_FK](A)->LIB.P delete=0"},
      {"CONSTRAINT A.B.C UNIQUE (A)", "qualified name A.B. has too many parts"},
      {"UNIQUE (A)", "Unique(A)"},
      {"constraint \"u 1\" unique (a)", "Unique[\"u 1\"](A)"},
      {"FOREIGN KEY (A) REFERENCES P", "ForeignKey(A)->P delete=0"},
      {"FOREIGN KEY (A) REFERENCES S.P (X) ON UPDATE RESTRICT ON DELETE SET NULL",
       "ForeignKey(A)->S.P(X) delete=3 update_restrict"},
      {"FOREIGN KEY (A) REFERENCES LIB/P ON DELETE CASCADE ON DELETE RESTRICT", "ForeignKey(A)->LIB.P delete=1"},
      {"FOREIGN KEY (A) REFERENCES P ON DELETE SET DEFAULT ON UPDATE NO ACTION", "ForeignKey(A)->P delete=4"},
      {"FOREIGN KEY (A) REFERENCES P ON DELETE NO ACTION", "ForeignKey(A)->P delete=0"},
      {"CHECK (a>0)", "Check{A > 0 }Gt(A,0)"},
      {"CHECK (name <> 'x')", "Check{NAME <> 'x' }Ne(NAME,'x')"},
      // The delimiters inside string constants and delimited identifiers stay doubled.
      {"CHECK (c = 'it''s')", "Check{C = 'it''s' }Eq(C,'it's')"},
      {"CONSTRAINT K CHECK (\"a\"\"b\" > x'0A')", "Check[K]{\"a\"\"b\" > X'0A' }Gt(\"a\"\"b\",X'\n')"},
      {"CHECK (A > 0) ENFORCED NOT DEFERRABLE INITIALLY IMMEDIATE", "Check{A > 0 }Gt(A,0)"},
      {"PRIMARY KEY (A) NOT NULL", "PrimaryKey(A) then NOT"},
      {"PRIMARY KEY (A) INITIALLY LATER", "PrimaryKey(A) then INITIALLY"},
      {"CHECK INT", "(no constraint)"},
      {"UNIQUE INT", "(no constraint)"},
      {"PRIMARY INT", "(no constraint)"},
  };
  for (const Case& c : cases) EXPECT_EQ(constraint(c.text), c.result) << c.text;
}

TEST(TableConstraints, Errors) {
  // The word CONSTRAINT alone commits the parser, so a wrong word after the name is an error and
  // not "(no constraint)". SET NULL and SET DEFAULT are matched as pairs: a lone SET is not
  // consumed and is reported at its own column, 40. Where one of two words may follow, the message
  // can name just the last one tried, as UPDATE after ON INSERT.
  const Case cases[] = {
      {"CONSTRAINT C1 NOT NULL", "syntax error at line 1 column 15: NOT; expected PRIMARY KEY, UNIQUE, FOREIGN KEY or CHECK"},
      {"CONSTRAINT C1", "syntax error at line 1 column 14: end of statement; expected PRIMARY KEY, UNIQUE, FOREIGN KEY or CHECK"},
      {"FOREIGN KEY (A) P", "syntax error at line 1 column 17: P; expected REFERENCES"},
      {"FOREIGN KEY (A) REFERENCES P ON UPDATE CASCADE", "syntax error at line 1 column 40: CASCADE; expected RESTRICT"},
      {"FOREIGN KEY (A) REFERENCES P ON DELETE SET",
       "syntax error at line 1 column 40: SET; expected NO ACTION, RESTRICT, CASCADE, SET NULL or SET DEFAULT"},
      {"FOREIGN KEY (A) REFERENCES P ON INSERT", "syntax error at line 1 column 33: INSERT; expected UPDATE"},
      {"CHECK (A > 0", "syntax error at line 1 column 13: end of statement; expected )"},
      {"CHECK (A > 0) NOT ENFORCED", "not supported: informational (NOT ENFORCED) and deferrable constraints"},
      {"UNIQUE (A) DEFERRABLE", "not supported: informational (NOT ENFORCED) and deferrable constraints"},
      {"UNIQUE (A) INITIALLY DEFERRED", "not supported: informational (NOT ENFORCED) and deferrable constraints"},
      {"UNIQUE (A) ENABLE QUERY OPTIMIZATION", "not supported: ENABLE/DISABLE QUERY OPTIMIZATION on a constraint"},
      {"UNIQUE (A) DISABLE QUERY OPTIMIZATION", "not supported: ENABLE/DISABLE QUERY OPTIMIZATION on a constraint"},
      {"UNIQUE (A,)", "syntax error at line 1 column 11: ); expected a name"},
  };
  for (const Case& c : cases) EXPECT_EQ(constraint(c.text), c.result) << c.text;
}

TEST(TableConstraints, CheckConditionIsGuarded) {
  auto at_depth = [](std::uint16_t depth) {
    auto p = sql::tokenize("CHECK (A > 0)", Naming::system);
    // The starting depth replaces that many real enclosing levels.
    p->depth = depth;
    auto c = sql::parse_table_constraint(*p);
    EXPECT_EQ(p->depth, depth);
    return c ? std::string("ok") : c.error().text();
  };
  // The condition needs one level: from 63 it reaches the limit of 64 and passes, from 64 it is
  // refused. The comparison and its operands add no level of their own.
  EXPECT_EQ(at_depth(63), "ok");
  EXPECT_EQ(at_depth(64), "the statement is too long or too complex");
}

// Commas between options are optional, and a later option overrides an earlier one: CACHE 20
// followed by NO CACHE gives 0. A sign may stand apart from its number. Start values reach 2^127 -
// 1 in both directions. A cache size too large for 32 bits is cut to the largest that fits, so
// 5000000000 becomes 4294967295.
TEST(IdentityOptions, OptionsSignsAndLimits) {
  const Case cases[] = {
      {"START WITH -5 INCREMENT BY +2", "by_default start=-5 increment=2"},
      {"START WITH - 5", "by_default start=-5"},
      {"START WITH 1, INCREMENT BY 1, NO CYCLE", "by_default start=1 increment=1 cycle=no"},
      {"START WITH 1 INCREMENT BY 1 NO CYCLE", "by_default start=1 increment=1 cycle=no"},
      {"MINVALUE 1, NO MINVALUE MAXVALUE 9", "by_default no_min max=9"},
      {"NO MAXVALUE MINVALUE -3", "by_default min=-3 no_max"},
      {"CACHE 5000000000", "by_default cache=4294967295"},
      {"CACHE 20 NO CACHE", "by_default cache=0"},
      {"NOCACHE NOCYCLE NOORDER", "by_default cache=0 cycle=no order=no"},
      {"CYCLE ORDER", "by_default cycle=yes order=yes"},
      {"NO ORDER", "by_default order=no"},
      {"START WITH 170141183460469231731687303715884105727", "by_default start=170141183460469231731687303715884105727"},
      {"START WITH -170141183460469231731687303715884105727", "by_default start=-170141183460469231731687303715884105727"},
      {"RESTART WITH 10", "by_default then RESTART"},
      {"START WITH 1 FOO", "by_default start=1 then FOO"},
  };
  for (const Case& c : cases) EXPECT_EQ(options(c.text), c.result) << c.text;
  // RESTART is read only when the caller allows it. Otherwise the loop stops in front of it and
  // leaves it to the caller, as in the row that ends in "then RESTART". RESTART without WITH
  // records a restart that has no value.
  EXPECT_EQ(options("RESTART WITH 10", true), "by_default restart=10");
  EXPECT_EQ(options("RESTART CYCLE", true), "by_default restart cycle=yes");
}

// A fraction or an exponent is refused at the number itself. A start value of 2^127 is reported
// one token later, because the number has been consumed by then: its 39 digits fill columns 12 to
// 50 and CYCLE begins at 52. CACHE takes no sign, and 2^64 is refused outright, whereas a smaller
// oversized value is cut.
TEST(IdentityOptions, Errors) {
  const Case cases[] = {
      {"START WITH 1.5", "syntax error at line 1 column 12: 1.5; expected an integer"},
      {"START WITH 1E3", "syntax error at line 1 column 12: 1E3; expected an integer"},
      {"INCREMENT BY X", "syntax error at line 1 column 14: X; expected an integer"},
      {"START WITH 170141183460469231731687303715884105728 CYCLE",
       "syntax error at line 1 column 52: CYCLE; expected a smaller integer"},
      {"CACHE -1", "syntax error at line 1 column 7: -; expected an integer"},
      {"CACHE 18446744073709551616", "syntax error at line 1 column 7: 18446744073709551616; expected an integer"},
  };
  for (const Case& c : cases) EXPECT_EQ(options(c.text), c.result) << c.text;
}

TEST(OperandReaders, KeywordsAndStrings) {
  auto p = sql::tokenize("DEFINITION FIRST", Naming::system);
  // The words are matched in order and the error belongs to the first that differs, so DEFINITION
  // passes and FIRST is reported against ONLY.
  auto ok = sql::expect_keywords(*p, {"DEFINITION", "ONLY"});
  ASSERT_FALSE(ok);
  EXPECT_EQ(ok.error().text(), "syntax error at line 1 column 12: FIRST; expected ONLY");
  auto s = sql::tokenize("'abc' x", Naming::system);
  // The value comes back without its quotes and the parser moves past it. The second call
  // therefore meets X at column 7 and has to fail.
  EXPECT_EQ(sql::expect_string(*s).value(), "abc");
  auto e = sql::expect_string(*s);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().text(), "syntax error at line 1 column 7: X; expected a string");
}

// The printed form has a fixed order, so DEFAULT 5 NOT NULL and NOT NULL DEFAULT 5 must give the
// same result. A repeated DEFAULT keeps the last value. Constraints written on a column become
// table constraints over that one column, hence "PrimaryKey[K1](C)".
TEST(ColumnDefinitions, AttributesInAnyOrder) {
  // DEFAULT has to decide whether a value follows. A comma, a closing parenthesis, the end of the
  // text or NOT NULL means there is none, while NULL is an explicit value. A generated column over
  // one of the listed special values prints in braces with its ALWAYS or BY DEFAULT. A larger
  // expression such as USER || 'x' is kept as a tree after an equals sign. The system name may
  // stand before or after the type, and COLUMN is optional before the type.
  const Case cases[] = {
      {"ID INTEGER GENERATED ALWAYS AS IDENTITY (START WITH 1, INCREMENT BY 1)",
       "ID Integer identity(always start=1 increment=1)"},
      {"ID INT GENERATED BY DEFAULT AS IDENTITY", "ID Integer identity(by_default)"},
      {"TS TIMESTAMP NOT NULL GENERATED ALWAYS FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP",
       "TS Timestamp(6) not_null row_change_timestamp(always)"},
      {"TS TIMESTAMP GENERATED BY DEFAULT FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP",
       "TS Timestamp(6) row_change_timestamp(by_default)"},
      {"U VARCHAR(18) GENERATED ALWAYS AS (USER)", "U Varchar(18) generated{USER}(always)"},
      {"U VARCHAR(18) GENERATED ALWAYS AS (CURRENT SERVER)", "U Varchar(18) generated{CURRENT SERVER}(always)"},
      {"U VARCHAR(18) GENERATED BY DEFAULT AS (SESSION_USER)", "U Varchar(18) generated{SESSION_USER}(by_default)"},
      {"U VARCHAR(18) GENERATED ALWAYS AS (USER || 'x')", "U Varchar(18) generated=Concat(Register(User),'x')"},
      {"OP CHAR(1) GENERATED ALWAYS AS (DATA CHANGE OPERATION)", "OP Char(1) generated{DATA CHANGE OPERATION}(always)"},
      {"C INT WITH DEFAULT", "C Integer default"},
      {"C INT WITH DEFAULT)", "C Integer default then )"},
      {"C INT DEFAULT 5 NOT NULL", "C Integer not_null default=5"},
      {"C INT NOT NULL DEFAULT 5", "C Integer not_null default=5"},
      {"C INT DEFAULT, D INT", "C Integer default then ,"},
      {"C INT DEFAULT NOT NULL", "C Integer not_null default"},
      {"C INT DEFAULT NULL", "C Integer default=NULL"},
      {"C TIMESTAMP DEFAULT CURRENT_TIMESTAMP", "C Timestamp(6) default=Register(CurrentTimestamp/6)"},
      {"C INT DEFAULT 1 DEFAULT 2", "C Integer default=2"},
      {"C INT NOT NULL NOT NULL", "C Integer not_null"},
      {"C INT IMPLICITLY HIDDEN", "C Integer hidden"},
      {"C INT CONSTRAINT K1 PRIMARY KEY", "C Integer PrimaryKey[K1](C)"},
      {"C INT CONSTRAINT LIB.K1 UNIQUE", "C Integer Unique[LIB.K1](C)"},
      // ALLOCATE of a varying-length or LOB column, with the type's attributes after it.
      {"A VARCHAR(3300) ALLOCATE(33) CCSID 37 NOT NULL DEFAULT ''", "A Varchar(3300) allocate 33 ccsid 37 not_null default=''"},
      {"N CLOB(1M) ALLOCATE(100) DEFAULT NULL", "N Clob(1048576) allocate 100 default=NULL"},
      {"C INT UNIQUE REFERENCES P (X) ON DELETE CASCADE", "C Integer Unique(C) ForeignKey(C)->P(X) delete=2"},
      {"C INT PRIMARY KEY NOT NULL", "C Integer not_null PrimaryKey(C)"},
      {"C INT CHECK (C > 0) NOT NULL", "C Integer not_null Check{C > 0 }Gt(C,0)"},
      {"C INT FOR COLUMN CSYS", "C Integer for=CSYS"},
      {"C FOR COLUMN CSYS INT", "C Integer for=CSYS"},
      {"C FOR CSYS INT", "C Integer for=CSYS"},
      {"C T.MONEY NOT NULL", "C Distinct(T.MONEY) not_null"},
      {"C DECIMAL(11, 2) NOT NULL WITH DEFAULT", "C Decimal(11,2) not_null default"},
      {"C INT)", "C Integer then )"},
  };
  for (const Case& c : cases) EXPECT_EQ(column(c.text), c.result) << c.text;
}

TEST(ColumnDefinitions, Errors) {
  // ALLOCATE is read after a varying-length type, so behind CHAR it stays as a leftover token and
  // raises no error here. When an alternative fails, the message names what the last one tried
  // needs: GENERATED AS misses BY, and GENERATED BY IDENTITY misses DEFAULT. Identity options are
  // read here without permission to restart, so the loop stops at RESTART and the closing
  // parenthesis is reported as missing.
  const Case cases[] = {
      {"C INT CONSTRAINT K1 NOT NULL", "syntax error at line 1 column 21: NOT; expected PRIMARY KEY, UNIQUE, CHECK or REFERENCES"},
      // A fixed-length column allocates nothing, and no column more than its length.
      {"C CHAR(10) ALLOCATE(5)", "C Char(10) then ALLOCATE"},
      {"C VARCHAR(10) ALLOCATE(50)", "syntax error at line 1 column 24: 50; expected an allocated length within the column's length"},
      {"C VARCHAR(10) ALLOCATE 5", "syntax error at line 1 column 24: 5; expected ("},
      {"C INT GENERATED AS IDENTITY", "syntax error at line 1 column 17: AS; expected BY"},
      {"C INT GENERATED BY IDENTITY", "syntax error at line 1 column 20: IDENTITY; expected DEFAULT"},
      {"C INT GENERATED ALWAYS IDENTITY", "syntax error at line 1 column 24: IDENTITY; expected AS"},
      {"C INT GENERATED ALWAYS AS ROW",
       "syntax error at line 1 column 27: ROW; expected IDENTITY, ( or FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP"},
      {"C INT GENERATED ALWAYS AS IDENTITY (START WITH 1", "syntax error at line 1 column 49: end of statement; expected )"},
      {"C INT GENERATED ALWAYS AS IDENTITY (RESTART WITH 1)", "syntax error at line 1 column 37: RESTART; expected )"},
      {"C INT GENERATED ALWAYS AS (USER", "syntax error at line 1 column 32: end of statement; expected )"},
      {"C CHAR(1) GENERATED ALWAYS AS (DATA CHANGE OPERATION", "syntax error at line 1 column 53: end of statement; expected )"},
      {"C INT GENERATED ALWAYS AS (A + 1", "syntax error at line 1 column 33: end of statement; expected )"},
      {"1 INT", "syntax error at line 1 column 1: 1; expected a name"},
      {"C FOR 1 INT", "syntax error at line 1 column 7: 1; expected a name"},
      {"C INT DEFAULT FROM", "keyword FROM not expected at line 1 column 15"},
  };
  for (const Case& c : cases) EXPECT_EQ(column(c.text), c.result) << c.text;
}

TEST(ColumnDefinitions, DefaultAndGeneratedExpressionsAreGuarded) {
  for (const char* text : {"C INT DEFAULT 1", "C INT GENERATED ALWAYS AS (A + 1)"}) {
    auto p = sql::tokenize(text, Naming::system);
    // 64 is the nesting limit, so nothing is left for the expression. Even the constant 1 is
    // refused, which shows that the guard applies to any expression, however simple.
    p->depth = 64;
    auto c = sql::parse_column_definition(*p);
    ASSERT_FALSE(c) << text;
    EXPECT_EQ(c.error().kind, sql::SqlErrorKind::TooComplex) << text;
  }
}

TEST(CreateTable, BodyFormsAndOptions) {
  // CHECK, PRIMARY, UNIQUE, FOREIGN and PERIOD start a constraint or a period only when the
  // following tokens fit. Before a type they are column names. LIKE is accepted with and without
  // parentheses, and the two print differently. Options may come in any order. A second RCDFMT
  // replaces the first, IN prints without its name, UNIT leaves no trace, and an unknown word such
  // as FOO is left to the caller.
  const Case cases[] = {
      {"CREATE TABLE T (A INT, B CHAR(10) NOT NULL, PRIMARY KEY (A))",
       "CreateTable T [A Integer] [B Char(10) not_null] [PrimaryKey(A)]"},
      {"CREATE TABLE T (CHECK INT)", "CreateTable T [CHECK Integer]"},
      {"CREATE TABLE T (PRIMARY INT, UNIQUE INT, FOREIGN INT)",
       "CreateTable T [PRIMARY Integer] [UNIQUE Integer] [FOREIGN Integer]"},
      {"CREATE TABLE LIB/T (A INT, CONSTRAINT C CHECK (A > 0), UNIQUE (A))",
       "CreateTable LIB.T [A Integer] [Check[C]{A > 0 }Gt(A,0)] [Unique(A)]"},
      {"CREATE TABLE T FOR SYSTEM NAME TSYS (A INT)", "CreateTable T for=TSYS [A Integer]"},
      // A system-period temporal table: its three generated columns and its period.
      {"CREATE TABLE T (A INT, B TIMESTAMP(12) NOT NULL GENERATED ALWAYS AS ROW BEGIN IMPLICITLY HIDDEN, "
       "E TIMESTAMP(12) GENERATED ALWAYS AS ROW END, X TIMESTAMP(12) GENERATED ALWAYS AS TRANSACTION START ID, "
       "PERIOD SYSTEM_TIME (B, E))",
       "CreateTable T [A Integer] [B Timestamp(12) not_null hidden row_begin] [E Timestamp(12) row_end] "
       "[X Timestamp(12) transaction_start_id] [period(B,E)]"},
      {"CREATE TABLE T (PERIOD INT, SYSTEM_TIME INT)", "CreateTable T [PERIOD Integer] [SYSTEM_TIME Integer]"},
      {"CREATE TABLE T LIKE S INCLUDING COLUMN DEFAULTS EXCLUDING IDENTITY COLUMN ATTRIBUTES", "CreateTable T like S"},
      {"CREATE TABLE T LIKE S EXCLUDING IDENTITY", "CreateTable T like S"},
      {"CREATE TABLE T (LIKE S.U)", "CreateTable T (like S.U)"},
      {"CREATE OR REPLACE TABLE T (A INT) ON REPLACE DELETE ROWS", "CreateTable T [A Integer] or_replace on_replace_delete"},
      {"CREATE OR REPLACE TABLE T (A INT) ON REPLACE PRESERVE ROWS", "CreateTable T [A Integer] or_replace"},
      {"CREATE TABLE T (A INT) RCDFMT TREC NOT VOLATILE CARDINALITY", "CreateTable T [A Integer] rcdfmt=TREC not_volatile"},
      {"CREATE TABLE T (A INT) VOLATILE", "CreateTable T [A Integer] volatile"},
      {"CREATE TABLE T (A INT) IN SPACE1", "CreateTable T [A Integer] in"},
      {"CREATE TABLE T (A INT) UNIT SSD", "CreateTable T [A Integer]"},
      {"CREATE TABLE T (A INT) UNIT ANY RCDFMT R1 IN X RCDFMT R2", "CreateTable T [A Integer] rcdfmt=R2 in"},
      {"CREATE TABLE T (A INT) FOO", "CreateTable T [A Integer] then FOO"},
      {"CREATE TABLE T (A DECIMAL(11, 2), B DECIMAL(11, 2) NOT NULL DEFAULT 0)",
       "CreateTable T [A Decimal(11,2)] [B Decimal(11,2) not_null default=0]"},
  };
  // parsed_statement goes through the statement entry, so these rows also cover the CREATE words
  // in front of the definition.
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

TEST(CreateTable, Errors) {
  // A parenthesized list of bare names is read as the column list of AS with a query, so "(A)"
  // asks for AS at column 19 and not for a type. ROW BEGIN and ROW END are accepted after
  // GENERATED ALWAYS; with BY DEFAULT, or with START, the error goes back to the word ROW. ON
  // REPLACE without OR REPLACE is reported at the word that follows it. VOLATILE may be given
  // once, in either form, unlike RCDFMT, which may be repeated.
  const Case cases[] = {
      {"CREATE TABLE T (B TIMESTAMP, PERIOD SYSTEM_TIME (B))", "syntax error at line 1 column 51: ); expected ,"},
      {"CREATE TABLE T (B TIMESTAMP GENERATED BY DEFAULT AS ROW BEGIN)",
       "syntax error at line 1 column 53: ROW; expected IDENTITY, ( or FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP"},
      {"CREATE TABLE T (B TIMESTAMP GENERATED ALWAYS AS ROW START)",
       "syntax error at line 1 column 49: ROW; expected IDENTITY, ( or FOR EACH ROW ON UPDATE AS ROW CHANGE TIMESTAMP"},
      {"CREATE TABLE T", "syntax error at line 1 column 15: end of statement; expected ("},
      {"CREATE TABLE T (A)", "syntax error at line 1 column 19: end of statement; expected AS"},
      {"CREATE TABLE T (A, B) SELECT", "syntax error at line 1 column 23: SELECT; expected AS"},
      {"CREATE TABLE T AS SELECT", "syntax error at line 1 column 19: SELECT; expected ("},
      {"CREATE TABLE T (A INT,)", "syntax error at line 1 column 23: ); expected a name"},
      {"CREATE TABLE T (A INT B INT)", "syntax error at line 1 column 23: B; expected )"},
      {"CREATE TABLE T LIKE S INCLUDING IDENTITY", "not supported: INCLUDING IDENTITY: the identity attribute is not copied"},
      {"CREATE TABLE T LIKE S EXCLUDING COLUMN DEFAULTS",
       "not supported: EXCLUDING COLUMN DEFAULTS and USING TYPE DEFAULTS: column defaults are copied"},
      {"CREATE TABLE T LIKE S USING TYPE DEFAULTS",
       "not supported: EXCLUDING COLUMN DEFAULTS and USING TYPE DEFAULTS: column defaults are copied"},
      {"CREATE TABLE T LIKE S INCLUDING COLUMN ATTRIBUTES", "not supported: that copy option"},
      {"CREATE TABLE T (LIKE S", "syntax error at line 1 column 23: end of statement; expected )"},
      {"CREATE TABLE T (A INT) ON REPLACE DELETE ROWS",
       "syntax error at line 1 column 35: DELETE; expected OR REPLACE before ON REPLACE"},
      {"CREATE OR REPLACE TABLE T (A INT) ON REPLACE KEEP ROWS", "syntax error at line 1 column 46: KEEP; expected DELETE"},
      {"CREATE OR REPLACE TABLE T (A INT) ON REPLACE DELETE", "syntax error at line 1 column 52: end of statement; expected ROWS"},
      {"CREATE TABLE T (A INT) IN ASP 2", "syntax error at line 1 column 27: ASP; expected the end of the statement"},
      {"CREATE TABLE T (A INT) VOLATILE VOLATILE", "syntax error at line 1 column 33: VOLATILE; expected the end of the statement"},
      {"CREATE TABLE T (A INT) VOLATILE NOT VOLATILE",
       "syntax error at line 1 column 33: NOT; expected the end of the statement"},
      {"CREATE TABLE T (A INT) UNIT FAST", "syntax error at line 1 column 29: FAST; expected ANY or SSD"},
      {"CREATE TABLE A/B/C (X INT)", "qualified name A/B/ has too many parts"},
  };
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_statement(c.text), c.result) << c.text;
}

// DECLARE GLOBAL TEMPORARY TABLE reads its own clauses after the definition: the option loop
// stops in front of ON COMMIT, and ON REPLACE is refused there.
TEST(CreateTable, StopsInFrontOfOnCommit) {
  // The text starts at the table name because create_table is entered after the leading words have
  // been read. Its second argument tells it whether OR REPLACE was among them.
  auto p = sql::tokenize("T (A INT) ON COMMIT PRESERVE ROWS", Naming::system);
  auto t = sql::create_table(*p, false);
  ASSERT_TRUE(t);
  EXPECT_EQ(sqltest::print(*t), "T [A Integer]");
  // ON can begin either clause, so the loop has to look at the word after it before consuming
  // anything. Taking ON too early would leave the caller with COMMIT alone.
  EXPECT_EQ(rest(*p), " then ON");
  auto r = sql::tokenize("T (A INT) ON REPLACE DELETE ROWS", Naming::system);
  auto refused = sql::create_table(*r, false);
  ASSERT_FALSE(refused);
  // Once ON REPLACE has matched, the clause can no longer be left to the caller. The error stands
  // on DELETE at column 22, the first token after the two words.
  EXPECT_EQ(refused.error().text(), "syntax error at line 1 column 22: DELETE; expected OR REPLACE before ON REPLACE");
}

} // namespace
