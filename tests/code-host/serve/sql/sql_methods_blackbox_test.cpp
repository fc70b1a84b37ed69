// The statement methods through the real binary, in a fresh process without any host: the
// params records and their refusals, empty statements and ids, unknown cursors and run ids.
#include <gtest/gtest.h>

#include <string>

#include "sql_blackbox_fixture.hpp"
#include "support/json.hpp"

namespace {

using sqltest::SqlBlackbox;

// The name nobody has no session here, so an answer of "sql is empty" shows that the text is
// checked before any connection is looked up. Were the order reversed, these calls would answer
// "not connected".
TEST_F(SqlBlackbox, EmptyStatementsAndIdsAreRefused) {
  // Each entry is raw JSON text, so the escapes are resolved by the parser under test and not by
  // the C++ compiler. Blanks around a single semicolon leave nothing to run, and U+3000 counts as
  // a blank too.
  for (const char* sql : {R"("")", R"(" \t ")", R"(" ; ")", R"(";")", R"("\u3000;\n")"})
    EXPECT_EQ(call("sql.run", std::string(R"({"name":"nobody","sql":)") + sql + "}"), invalid("sql is empty")) << sql;
  // The statement is a good one here, so the refusal can come from the empty run id alone.
  EXPECT_EQ(call("sql.run", R"({"name":"nobody","sql":"VALUES 1","run":""})"), invalid("id is empty"));
  // An empty statement frees its id before it answers.
  EXPECT_EQ(call("sql.run", R"({"name":"nobody","sql":" ; ","run":"mine"})"), invalid("sql is empty"));
  // The repeat is the actual check: an id still held from the call above would show up as a
  // different answer.
  EXPECT_EQ(call("sql.run", R"({"name":"nobody","sql":" ; ","run":"mine"})"), invalid("sql is empty"));
  // With real text the same name gets as far as the connection lookup, which proves the refusals
  // above came earlier.
  EXPECT_EQ(call("sql.run", R"({"name":"nobody","sql":"VALUES 1"})"),
            R"({"code":-32002,"message":"nobody is not connected"})");
}

TEST_F(SqlBlackbox, MaxRowsIsAnUnsigned32BitCount) {
  struct Case {
    // JSON source spliced into the params as it stands, which is why the string case carries its
    // own quotes.
    std::string max_rows;
    std::string answer;
  };
  // Getting this answer means the params were accepted, since the connection is looked up after
  // they are read.
  const std::string not_connected = R"({"code":-32002,"message":"nobody is not connected"})";
  // The accepted range runs from 0 to 4294967295 (2^32 - 1), and null counts as not given. One
  // more, 4294967296, is refused instead of wrapping round to 0.
  const Case cases[] = {
      {"0", not_connected},
      {"null", not_connected},
      {"4294967295", not_connected},
      {"-1", invalid("invalid value: integer `-1`, expected u32")},
      {"2.5", invalid("invalid type: floating point `2.5`, expected u32")},
      {"4294967296", invalid("invalid value: integer `4294967296`, expected u32")},
      {R"("10")", invalid(R"(invalid type: string "10", expected u32)")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(call("sql.run", R"({"name":"nobody","sql":"VALUES 1","maxRows":)" + c.max_rows + "}"), c.answer)
        << c.max_rows;
  // Leaving maxRows out is accepted just like null.
  EXPECT_EQ(call("sql.run", R"({"name":"nobody","sql":"VALUES 1"})"), not_connected);
}

TEST_F(SqlBlackbox, CursorsAndRunIdsThatAreUnknown) {
  // An unknown cursor is reported as a missing result, not as a missing connection, although
  // nobody has no connection either.
  EXPECT_EQ(call("sql.fetch", R"({"name":"nobody","cursor":42})"), R"({"code":-32031,"message":"no result 42"})");
  // The cursor is 2^64 - 1, the largest u64. It must come back digit for digit, which it would not
  // if it passed through a double on the way.
  EXPECT_EQ(call("sql.fetch", R"(["other",18446744073709551615,7])"),
            R"({"code":-32031,"message":"no result 18446744073709551615"})");
  // Closing is idempotent: an unknown cursor gives null both times, so a client may close without
  // knowing whether the cursor still exists.
  EXPECT_EQ(call("sql.close", R"({"name":"nobody","cursor":42})"), "result null");
  EXPECT_EQ(call("sql.close", R"({"name":"nobody","cursor":42})"), "result null");
  // Cancelling an id that is not running is no error, and the name may be absent or null. The id
  // itself is required, as the two refusals below show.
  EXPECT_EQ(call("sql.cancel", R"({"id":"q9"})"), "result null");
  EXPECT_EQ(call("sql.cancel", R"({"name":null,"id":"q9"})"), "result null");
  EXPECT_EQ(call("sql.cancel", R"({"name":"nobody"})"), invalid("missing field `id`"));
  EXPECT_EQ(call("sql.cancel", R"({"name":"nobody","id":null})"), invalid("invalid type: null, expected a string"));
}

TEST_F(SqlBlackbox, ParamsRecordsInTheirArrayForms) {
  struct Case {
    std::string method;
    std::string params;
    std::string answer;
  };
  // An array fills the members by position. Trailing optional members may be left out, so sql.run
  // takes two elements although its refusal speaks of 4, and sql.close needs both of its own.
  // Surplus elements are refused, never ignored. Params that are neither object nor array get the
  // request error -32600 instead of a params refusal.
  const Case cases[] = {
      {"sql.run", R"(["nobody","VALUES 1"])", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"sql.run", R"(["nobody"])", invalid("invalid length 1, expected struct RunParams with 4 elements")},
      {"sql.run", R"(["nobody","VALUES 1",null,null,5])", invalid("invalid length 5, expected fewer elements in array")},
      {"sql.fetch", R"(["nobody"])", invalid("invalid length 1, expected struct FetchParams with 3 elements")},
      {"sql.fetch", R"(["nobody",1,0,0])", invalid("invalid length 4, expected fewer elements in array")},
      {"sql.fetch", R"(["nobody",-1])", invalid("invalid value: integer `-1`, expected u64")},
      {"sql.close", R"(["nobody"])", invalid("invalid length 1, expected struct CloseParams with 2 elements")},
      {"sql.close", R"(["nobody",1,2])", invalid("invalid length 3, expected fewer elements in array")},
      {"sql.close", R"(["nobody",1])", "result null"},
      {"sql.cancel", R"([null])", invalid("invalid length 1, expected struct CancelParams with 2 elements")},
      {"sql.cancel", R"([null,"q1",3])", invalid("invalid length 3, expected fewer elements in array")},
      {"sql.cancel", R"([null,"q1"])", "result null"},
      {"sql.run", R"("text")", R"({"code":-32600,"message":"params must be an object or array"})"},
      {"sql.run", R"({"name":"a","name":"b","sql":"x"})", invalid("duplicate field `name`")},
      {"sql.fetch", R"({"name":"a"})", invalid("missing field `cursor`")},
  };
  for (const auto& c : cases) EXPECT_EQ(call(c.method, c.params), c.answer) << c.method << " " << c.params;
}

} // namespace
