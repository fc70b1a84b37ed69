// The option, transaction, catalogue and export methods through the real binary, in a fresh
// process without any host: the options of a session without a connection, the params records
// and their refusals, and the checks that come before any session is looked up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sql_blackbox_fixture.hpp"
#include "support/json.hpp"

namespace {

// Adds nothing to the fixture; the derived class gives these tests a suite name of their own.
class SqlOptionsBlackbox : public sqltest::SqlBlackbox {};

// What a name without stored options answers. The word "result " in front marks a success in what
// call() returns, while errors come without it. defaultSchema is absent, not null, when none is
// set.
const std::string kDefaults = R"(result {"commit":"none","naming":"sql","uncommitted":false})";
const std::string kNotConnected = R"({"code":-32002,"message":"nobody is not connected"})";

TEST_F(SqlOptionsBlackbox, WithoutAConnectionTheOptionsAreAnsweredWithoutTheHost) {
  // Reading, committing and rolling back all succeed without a connection: there is no work to
  // end, so each answers the options as they stand.
  EXPECT_EQ(call("sql.options.get", R"({"name":"nobody"})"), kDefaults);
  EXPECT_EQ(call("sql.commit", R"({"name":"nobody"})"), kDefaults);
  EXPECT_EQ(call("sql.rollback", R"(["nobody"])"), kDefaults);
  // Each step: the params of sql.options.set, and the options it answers (and stores).
  struct Case {
    std::string params;
    std::string answer;
  };
  // The steps run in order and each builds on the options stored by the one before, so they can't
  // be reordered. A member that is absent or null keeps its value: the second step changes commit
  // to serializable and LIB1 stays. A blank schema is different from null and clears the stored
  // one. A variant may be written as a string or as a map such as {"system":null}, and unknown
  // members are ignored.
  const Case cases[] = {
      {R"({"name":"nobody","commit":"readCommitted","defaultSchema":"  LIB1  "})",
       R"({"commit":"readCommitted","defaultSchema":"LIB1","naming":"sql","uncommitted":false})"},
      {R"(["nobody",{"serializable":null},null,null])",
       R"({"commit":"serializable","defaultSchema":"LIB1","naming":"sql","uncommitted":false})"},
      {R"({"name":"nobody","naming":{"system":null},"defaultSchema":null})",
       R"({"commit":"serializable","defaultSchema":"LIB1","naming":"system","uncommitted":false})"},
      {R"(["nobody","readUncommitted"])",
       R"({"commit":"readUncommitted","defaultSchema":"LIB1","naming":"system","uncommitted":false})"},
      {R"(["nobody","none","sql","APP"])", R"({"commit":"none","defaultSchema":"APP","naming":"sql","uncommitted":false})"},
      {R"({"name":"nobody","defaultSchema":"\u3000 \t"})", R"({"commit":"none","naming":"sql","uncommitted":false})"},
      {R"({"name":"nobody","commit":"repeatableRead","unknown":1})",
       R"({"commit":"repeatableRead","naming":"sql","uncommitted":false})"},
  };
  for (const auto& c : cases) {
    // The expected text is the whole set of options, not just the changed ones, so a step that
    // disturbs another member fails too.
    EXPECT_EQ(call("sql.options.set", c.params), "result " + c.answer) << c.params;
    // Reading back in a second call shows that the options were stored and not merely echoed.
    EXPECT_EQ(call("sql.options.get", R"({"name":"nobody"})"), "result " + c.answer) << c.params;
  }
  // A commit without a connection leaves the stored options alone; it does not bring back the
  // defaults.
  EXPECT_EQ(call("sql.commit", R"({"name":"nobody"})"),
            R"(result {"commit":"repeatableRead","naming":"sql","uncommitted":false})");
  // Another name has its own options.
  EXPECT_EQ(call("sql.options.get", R"({"name":"nobody "})"), kDefaults);
}

TEST_F(SqlOptionsBlackbox, OptionAndNameRefusals) {
  // The tail of the message for an unknown commit level, which lists the accepted spellings in
  // their fixed order.
  const std::string commits = "expected one of `none`, `readUncommitted`, `readCommitted`, `repeatableRead`, `serializable`";
  struct Case {
    std::string method;
    std::string params;
    std::string answer;
  };
  // Variant names are matched by exact case, so Serializable is unknown. The map form needs
  // exactly one key with null as its value: zero keys and two keys get the same refusal, and
  // {"system":1} fails on the 1. The name is required and may not be null.
  const Case cases[] = {
      {"sql.options.set", R"({"name":"s","commit":"Serializable"})", invalid("unknown variant `Serializable`, " + commits)},
      {"sql.options.set", R"({"name":"s","naming":"systems"})",
       invalid("unknown variant `systems`, expected `sql` or `system`")},
      {"sql.options.set", R"({"name":"s","naming":{"system":1}})", invalid("invalid type: integer `1`, expected unit")},
      {"sql.options.set", R"({"name":"s","commit":{}})", invalid("invalid value: map, expected map with a single key")},
      {"sql.options.set", R"({"name":"s","commit":{"none":null,"serializable":null}})",
       invalid("invalid value: map, expected map with a single key")},
      {"sql.options.set", R"({"name":"s","commit":3})", invalid("invalid type: integer `3`, expected string or map")},
      {"sql.options.set", R"({"name":"s","commit":["none"]})", invalid("invalid type: sequence, expected string or map")},
      {"sql.options.set", R"({"name":"s","defaultSchema":7})", invalid("invalid type: integer `7`, expected a string")},
      {"sql.options.set", R"([])", invalid("invalid length 0, expected struct OptionsParams with 4 elements")},
      {"sql.options.set", R"(["s",null,null,null,null])", invalid("invalid length 5, expected fewer elements in array")},
      {"sql.commit", R"([])", invalid("invalid length 0, expected struct NameParams with 1 element")},
      {"sql.commit", R"(["s","t"])", invalid("invalid length 2, expected fewer elements in array")},
      {"sql.rollback", R"({})", invalid("missing field `name`")},
      {"sql.options.get", R"({"name":null})", invalid("invalid type: null, expected a string")},
  };
  // The cases that name a session use s, which no other call in this test sets, so the closing
  // read can tell whether a refusal left something behind.
  for (const auto& c : cases) EXPECT_EQ(call(c.method, c.params), c.answer) << c.method << " " << c.params;
  // Nothing was stored by a refusal.
  EXPECT_EQ(call("sql.options.get", R"(["s"])"), kDefaults);
}

TEST_F(SqlOptionsBlackbox, CatalogueChecksComeBeforeTheSession) {
  struct Case {
    std::string method;
    std::string params;
    std::string answer;
  };
  // Blank schema and table texts are refused although nobody has no connection, so those checks
  // run first. A "not connected" answer therefore means that the params passed. A blank pattern
  // for sql.schemas passes, as do repeated kinds. The kinds member may be left out but not null,
  // and one kind outside a list is refused. An unknown kind is refused with the accepted ones
  // listed.
  const Case cases[] = {
      {"sql.tables", R"({"name":"nobody","schema":" "})", invalid("schema is empty")},
      {"sql.routines", R"(["nobody","\t"])", invalid("schema is empty")},
      {"sql.columns", R"({"name":"nobody","schema":"","table":"T"})", invalid("schema is empty")},
      {"sql.columns", R"({"name":"nobody","schema":"APP","table":"  "})", invalid("table is empty")},
      {"sql.indexes", R"(["nobody","APP",""])", invalid("table is empty")},
      {"sql.schemas", R"({"name":"nobody"})", kNotConnected},
      {"sql.schemas", R"(["nobody","  "])", kNotConnected},
      {"sql.tables", R"({"name":"nobody","schema":"APP","kinds":["view","table","view"]})", kNotConnected},
      {"sql.tables", R"({"name":"nobody","schema":"APP","kinds":null})", invalid("invalid type: null, expected a sequence")},
      {"sql.tables", R"({"name":"nobody","schema":"APP","kinds":["index"]})",
       invalid("unknown variant `index`, expected one of `table`, `view`, `alias`, `physicalFile`, `logicalFile`")},
      {"sql.routines", R"({"name":"nobody","schema":"APP","kinds":[{"function":null}]})", kNotConnected},
      {"sql.routines", R"({"name":"nobody","schema":"APP","kinds":"function"})",
       invalid(R"(invalid type: string "function", expected a sequence)")},
      {"sql.routines", R"({"name":"nobody","schema":"APP","kinds":["trigger"]})",
       invalid("unknown variant `trigger`, expected `procedure` or `function`")},
      {"sql.schemas", R"([])", invalid("invalid length 0, expected struct SchemasParams with 2 elements")},
      {"sql.tables", R"(["nobody"])", invalid("invalid length 1, expected struct TablesParams with 4 elements")},
      {"sql.routines", R"(["nobody","A",null,[],1])", invalid("invalid length 5, expected fewer elements in array")},
      {"sql.indexes", R"(["nobody","APP"])", invalid("invalid length 2, expected struct TableParams with 3 elements")},
  };
  // Method and params are both printed on a failure because several cases share the same expected
  // answer.
  for (const auto& c : cases) EXPECT_EQ(call(c.method, c.params), c.answer) << c.method << " " << c.params;
}

TEST_F(SqlOptionsBlackbox, ExportChecksInOrderAndNoFileIsCreated) {
  // The process id keeps test processes that run at the same time out of each other's directory,
  // which matters because the test ends by requiring it to be empty.
  const auto dir = std::filesystem::temp_directory_path() / ("orvex-export-checks-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The generic form uses forward slashes on every platform.
  const std::string to = (dir / "out.csv").generic_string();
  // Written by the JSON writer so that quotes and escapes in the path are right. The result
  // includes its surrounding quotes and is spliced in as a complete value.
  const std::string quoted_to = json::write(json::Value(to));
  struct Case {
    std::string params;
    std::string answer;
  };
  // The checks run in the order format, target, cursor. The second case has a bad format and a
  // blank target and reports the format; the fourth has a blank target and an unknown cursor and
  // reports the target. The format ignores case but is not trimmed, so " csv" is refused and
  // echoed with its blank. The case with the id mine stands twice so that an id still held after
  // the first refusal would show.
  const Case cases[] = {
      {R"({"name":"n","cursor":1,"to":)" + quoted_to + R"(,"format":"json"})", invalid("format json: only csv")},
      {R"({"name":"n","cursor":1,"to":" ","format":" csv"})", invalid("format  csv: only csv")},
      {R"({"name":"n","cursor":1,"to":" ","format":"csv2"})", invalid("format csv2: only csv")},
      {R"({"name":"n","cursor":1,"to":" \t","format":"CsV"})", invalid("to is empty")},
      {R"({"name":"n","cursor":1,"to":""})", invalid("to is empty")},
      {R"({"name":"n","cursor":7,"to":)" + quoted_to + R"(,"format":"CSV"})",
       R"({"code":-32031,"message":"no result 7"})"},
      {R"(["n",8,)" + quoted_to + R"(,null,"mine"])", R"({"code":-32031,"message":"no result 8"})"},
      {R"(["n",8,)" + quoted_to + R"(,null,"mine"])", R"({"code":-32031,"message":"no result 8"})"},
      {R"({"name":"n","cursor":1,"to":"x","export":""})", invalid("id is empty")},
      {R"(["n",8])", invalid("invalid length 2, expected struct ExportParams with 5 elements")},
      {R"(["n",8,"x",null,null,null])", invalid("invalid length 6, expected fewer elements in array")},
      {R"({"name":"n","cursor":-1,"to":"x"})", invalid("invalid value: integer `-1`, expected u64")},
  };
  for (const auto& c : cases) EXPECT_EQ(call("sql.export", c.params), c.answer) << c.params;
  // Looking at the whole directory, and not just at out.csv, also catches a file created under
  // another name.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  // Reached even after failed checks, because EXPECT does not leave the test.
  std::filesystem::remove_all(dir);
}

} // namespace
