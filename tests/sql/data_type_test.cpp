// Data types: every default, every limit with its text, the national forms, the attributes and
// the names of distinct types.
#include <gtest/gtest.h>

#include <string>

#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"

namespace {

using sql::Naming;

// The type, with " then X" when a token X is left, or the error text.
std::string type(std::string_view text, bool distinct = false) {
  // System naming lets a slash qualify a name, which the MYLIB/MONEY row below needs.
  auto parser = sql::tokenize(text, Naming::system);
  if (!parser) return "lex error";
  // The flag picks the entry point. An unknown name is a distinct type only for the first one:
  // MONEY gives Distinct(MONEY) with the flag set, while MYTYPE without it is a syntax error.
  auto t = distinct ? sql::parse_type_or_distinct_type(*parser) : sql::parse_data_type(*parser);
  if (!t) return t.error().text();
  std::string out = sqltest::print(*t);
  // A leftover token is reported and not treated as a failure, because it may belong to whoever
  // asked for the type: VARCHAR(10) FOR UPDATE gives "Varchar(10) then FOR".
  if (!sql::at_end_of_statement(*parser)) out += " then " + sql::describe_token(sql::current_token(*parser));
  return out;
}

struct Case {
  const char* text;
  // The exact string that type() has to return, which may be a printed type, a type with a
  // leftover token, or an error text.
  const char* type;
};

// K, M and G multiply by powers of 1024, so 64 K is 65536 and 1 M is 1048576. 2G would be
// 2147483648 and is held as 2147483647, the largest signed 32-bit value. VARCHAR(4294967295) shows
// that a plain length may use the full unsigned 32-bit range.
TEST(DataTypes, DefaultsAndSizes) {
  // FLOAT changes from Real to Double between precision 24 and 25. A second number is read and
  // dropped for CHAR(10, 2) and FLOAT(10, 2). TIME takes no precision at all, so in TIME(0) the
  // parenthesis is left unread.
  const Case cases[] = {
      {"CHAR", "Char(1)"},
      {"CHARACTER(10)", "Char(10)"},
      {"CHAR(10, 2)", "Char(10)"},
      {"CHAR VARYING(7)", "Varchar(7)"},
      {"CHARACTER LARGE OBJECT", "Clob(1048576)"},
      {"VARCHAR(4294967295)", "Varchar(4294967295)"},
      {"GRAPHIC", "Graphic(1)"},
      {"VARGRAPHIC(3)", "Vargraphic(3)"},
      {"BINARY", "Binary(1)"},
      {"BINARY(8)", "Binary(8)"},
      {"BINARY VARYING(8)", "Varbinary(8)"},
      {"BINARY LARGE OBJECT(1K)", "Blob(1024)"},
      {"BLOB", "Blob(1048576)"},
      {"BLOB(2G)", "Blob(2147483647)"},
      {"BLOB(2147483647)", "Blob(2147483647)"},
      {"CLOB(64 K)", "Clob(65536)"},
      {"DBCLOB(1 M)", "Dbclob(1048576)"},
      {"DECIMAL", "Decimal(5,0)"},
      {"DEC(7)", "Decimal(7,0)"},
      {"DECIMAL(63, 63)", "Decimal(63,63)"},
      {"NUMERIC(10, 2)", "Numeric(10,2)"},
      {"NUM", "Numeric(5,0)"},
      {"SMALLINT", "Smallint"},
      {"INT", "Integer"},
      {"INTEGER", "Integer"},
      {"BIGINT", "Bigint"},
      {"REAL", "Real"},
      {"FLOAT", "Double"},
      {"FLOAT(53)", "Double"},
      {"FLOAT(25)", "Double"},
      {"FLOAT(24)", "Real"},
      {"FLOAT(0)", "Real"},
      {"FLOAT(10, 2)", "Real"},
      {"DOUBLE", "Double"},
      {"DOUBLE PRECISION", "Double"},
      {"DATE", "Date"},
      {"TIME", "Time"},
      {"TIME(0)", "Time then ("},
      {"TIMESTAMP", "Timestamp(6)"},
      {"TIMESTAMP(0)", "Timestamp(0)"},
      {"TIMESTAMP(12)", "Timestamp(12)"},
      {"DECFLOAT", "Decfloat(34)"},
      {"DECFLOAT(16)", "Decfloat(16)"},
      {"DECFLOAT(34)", "Decfloat(34)"},
      {"BOOLEAN", "Boolean"},
  };
  for (const Case& c : cases) EXPECT_EQ(type(c.text), c.type) << c.text;
}

// The national spellings map onto the graphic types with a fixed CCSID. A CCSID or FOR BIT DATA
// clause behind them is not consumed, so it shows up as a leftover token and does not change the
// 1200.
TEST(DataTypes, NationalFormsTakeCcsid1200AndNoAttributes) {
  // The varying forms need a length, while NCHAR defaults to 1 and NCLOB to 1048576.
  const Case cases[] = {
      {"NCHAR", "Graphic(1) ccsid 1200"},
      {"NCHAR(5)", "Graphic(5) ccsid 1200"},
      {"NCHAR(5) CCSID 1208", "Graphic(5) ccsid 1200 then CCSID"},
      {"NATIONAL CHARACTER VARYING(20)", "Vargraphic(20) ccsid 1200"},
      {"NATIONAL CHAR(3)", "Graphic(3) ccsid 1200"},
      {"NCHAR VARYING(4)", "Vargraphic(4) ccsid 1200"},
      {"NVARCHAR(20)", "Vargraphic(20) ccsid 1200"},
      {"NCHAR LARGE OBJECT(2K)", "Dbclob(2048) ccsid 1200"},
      {"NCLOB", "Dbclob(1048576) ccsid 1200"},
      {"NCLOB(1G) FOR BIT DATA", "Dbclob(1073741824) ccsid 1200 then FOR"},
      {"NATIONAL VARCHAR(5)", "syntax error at line 1 column 10: VARCHAR; expected CHARACTER after NATIONAL"},
      {"NVARCHAR", "syntax error at line 1 column 9: end of statement; expected a length"},
      {"NCHAR VARYING", "syntax error at line 1 column 14: end of statement; expected a length"},
  };
  for (const Case& c : cases) EXPECT_EQ(type(c.text), c.type) << c.text;
}

// When CCSID is repeated the last one wins: CCSID 37 CCSID 1208 prints 1208. INLINE LENGTH is read
// for LOB types, without a trace in the printed type, and is left unread for VARCHAR.
TEST(DataTypes, Attributes) {
  // FOR is consumed only when an attribute follows, since FOR UPDATE has to stay whole for the
  // caller. 65535 is the highest CCSID accepted; 65536 is refused after the number has been read,
  // at column 21.
  const Case cases[] = {
      {"CHAR(10) FOR BIT DATA CCSID 65535", "Char(10) ccsid 65535 bit"},
      {"VARCHAR(10) CCSID 37 CCSID 1208", "Varchar(10) ccsid 1208"},
      {"VARCHAR(10) FOR SBCS DATA CCSID 0", "Varchar(10) ccsid 0"},
      {"CLOB(1M) INLINE LENGTH 100 CCSID 1208", "Clob(1048576) ccsid 1208"},
      {"VARCHAR(10) INLINE LENGTH 100", "Varchar(10) then INLINE"},
      {"INTEGER FOR BIT DATA", "Integer bit"},
      {"VARCHAR(10) FOR UPDATE", "Varchar(10) then FOR"},
      {"CHAR(10) CCSID 65536", "syntax error at line 1 column 21: end of statement; expected a CCSID"},
      {"CHAR(10) CCSID X", "syntax error at line 1 column 16: X; expected an integer"},
      {"VARCHAR(10) FOR MIXED DATA", "FOR MIXED DATA needs a mixed CCSID; the job's CCSID 37 has none"},
      {"BLOB INLINE LENGTH", "syntax error at line 1 column 19: end of statement; expected an integer"},
  };
  for (const Case& c : cases) EXPECT_EQ(type(c.text), c.type) << c.text;
  // The text is parsed again because type() returns only a string, and the SQL code and state can
  // be read only from the error object.
  auto parser = sql::tokenize("VARCHAR(10) FOR MIXED DATA", Naming::system);
  auto mixed = sql::parse_data_type(*parser);
  // Both checks below read the error, so a successful parse has to end the test here.
  ASSERT_FALSE(mixed);
  EXPECT_EQ(mixed.error().sqlcode(), -604);
  EXPECT_EQ(mixed.error().sqlstate, "42611");
}

// The column tells when a limit is checked. In CHAR(4294967296) the number is read first and the
// error falls on the parenthesis at column 16. A value of 2 to the 64th is not taken as an integer
// at all and fails on the number itself, at column 6.
TEST(DataTypes, LimitsWithTheirTexts) {
  // Precision, scale and LOB limits are checked after the closing parenthesis: DECIMAL(64) has 11
  // characters and fails at column 12. The LOB row with 18446744073709551615 K has a product
  // beyond 64 bits and must still be refused as too long.
  const Case cases[] = {
      {"VARCHAR", "syntax error at line 1 column 8: end of statement; expected a length"},
      {"VARCHAR X", "syntax error at line 1 column 9: X; expected a length"},
      {"VARGRAPHIC", "syntax error at line 1 column 11: end of statement; expected a length"},
      {"VARBINARY", "syntax error at line 1 column 10: end of statement; expected a length"},
      {"CHAR VARYING", "syntax error at line 1 column 13: end of statement; expected a length"},
      {"CHAR(4294967296)", "syntax error at line 1 column 16: ); expected a length"},
      {"CHAR(1, 4294967296)", "syntax error at line 1 column 19: ); expected a scale"},
      {"CHAR(1.5)", "syntax error at line 1 column 6: 1.5; expected an integer"},
      {"CHAR(18446744073709551616)", "syntax error at line 1 column 6: 18446744073709551616; expected an integer"},
      {"VARBINARY(+9)", "syntax error at line 1 column 11: +; expected an integer"},
      // Empty parentheses only in a routine's signature, never for a column or a CAST.
      {"CHAR()", "syntax error at line 1 column 6: ); expected an integer"},
      {"VARCHAR()", "syntax error at line 1 column 9: ); expected an integer"},
      {"CLOB()", "syntax error at line 1 column 6: ); expected an integer"},
      {"DECIMAL()", "syntax error at line 1 column 9: ); expected an integer"},
      {"CHAR(1 2)", "syntax error at line 1 column 8: 2; expected )"},
      {"DECIMAL(64)", "syntax error at line 1 column 12: end of statement; expected a precision of 1 to 63 and a scale within it"},
      {"DECIMAL(5, 6)", "syntax error at line 1 column 14: end of statement; expected a precision of 1 to 63 and a scale within it"},
      {"DECIMAL(0)", "syntax error at line 1 column 11: end of statement; expected a precision of 1 to 63 and a scale within it"},
      {"TIMESTAMP(13)", "syntax error at line 1 column 14: end of statement; expected a timestamp precision of 0 to 12"},
      {"TIMESTAMP(6, 1)", "syntax error at line 1 column 16: end of statement; expected a timestamp precision of 0 to 12"},
      {"DECFLOAT(20)", "syntax error at line 1 column 13: end of statement; expected DECFLOAT(16) or DECFLOAT(34)"},
      {"DECFLOAT(16, 2)", "syntax error at line 1 column 16: end of statement; expected DECFLOAT(16) or DECFLOAT(34)"},
      {"BLOB(3G)", "syntax error at line 1 column 9: end of statement; expected a LOB length of 1 to 2G"},
      {"BLOB(0)", "syntax error at line 1 column 8: end of statement; expected a LOB length of 1 to 2G"},
      {"BLOB(2147483649)", "syntax error at line 1 column 17: end of statement; expected a LOB length of 1 to 2G"},
      {"BLOB(18446744073709551615 K)", "syntax error at line 1 column 29: end of statement; expected a LOB length of 1 to 2G"},
      {"BLOB(1 T)", "syntax error at line 1 column 8: T; expected )"},
      {"XML", "not supported: the XML data type for a column or a CAST (XMLPARSE and XMLSERIALIZE take XML text)"},
      {"ROWID", "not supported: ROWID columns (generated row identifiers)"},
      {"DATALINK", "not supported: the DATALINK data type"},
      {"MYTYPE", "syntax error at line 1 column 7: end of statement; expected a data type"},
      {"MYTYPE(1)", "syntax error at line 1 column 7: (; expected a data type"},
      {"S.MYTYPE", "not supported: a distinct type here (only columns and CAST take one)"},
      {"1", "syntax error at line 1 column 1: 1; expected a data type"},
      {"\"INTEGER\"", "syntax error at line 1 column 1: \"INTEGER\"; expected a data type"},
  };
  for (const Case& c : cases) EXPECT_EQ(type(c.text), c.type) << c.text;
}

// The same texts take the other entry point through the flag. A built-in name wins when it stands
// alone, but a qualifier behaves differently: INTEGER is the built-in type, while INTEGER.X is a
// distinct type X in INTEGER.
TEST(DataTypes, DistinctTypesByName) {
  // Quoting keeps the case of a name, so "Money" and MONEY stay different types. More than one
  // qualifier is refused, as A.B.C shows.
  const Case cases[] = {
      {"MYLIB/MONEY", "Distinct(MYLIB.MONEY)"},
      {"MYLIB.MONEY", "Distinct(MYLIB.MONEY)"},
      {"\"Money\"", "Distinct(Money)"},
      {"MONEY", "Distinct(MONEY)"},
      {"INTEGER", "Integer"},
      {"INTEGER.X", "Distinct(INTEGER.X)"},
      {"VARCHAR(5) CCSID 1208", "Varchar(5) ccsid 1208"},
      {"A.B.C", "qualified name A.B. has too many parts"},
      {"1", "syntax error at line 1 column 1: 1; expected a data type"},
  };
  for (const Case& c : cases) EXPECT_EQ(type(c.text, true), c.type) << c.text;
}

} // namespace
