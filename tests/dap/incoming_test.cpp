// What an editor's message decodes to. The refusals are checked through the program's standard
// input (dap_blackbox_test.cpp); here, the values the request loop gets.
#include <gtest/gtest.h>

#include "dap/frames/incoming.hpp"

namespace {

// The object form is read by member name in any order, and the array form by position: seq, type,
// command, arguments. In both, command and arguments may be left out and then read as an empty
// text and null.
TEST(Incoming, DecodesTheFourMembersWithTheirDefaults) {
  struct Case {
    const char* body;
    std::int64_t seq;
    const char* type;
    const char* command;
    // Compared as text, so the written order of members matters: the body's {"b":1,"a":[2]} is
    // expected back as {"a":[2],"b":1}. Absent arguments and an explicit null both come out as
    // null.
    const char* arguments; // as compact JSON
  };
  // Members the decoder does not know are skipped, even when repeated, as `other` is here, and a
  // `seq` nested inside `body` does not count as a second one. The two extreme seq values are the
  // ends of the 64-bit range.
  const Case cases[] = {
      {R"({"seq":3,"type":"request","command":"threads","arguments":{"b":1,"a":[2]}})", 3, "request", "threads",
       R"({"a":[2],"b":1})"},
      {R"({"type":"request","seq":-4})", -4, "request", "", "null"},
      {R"({"seq":1,"type":"event","command":"x","arguments":null,"body":{"seq":9},"event":"stopped"})", 1, "event",
       "x", "null"},
      {R"({"seq":1,"type":"t","other":1,"other":2})", 1, "t", "", "null"},
      {R"([7,"request"])", 7, "request", "", "null"},
      {R"([7,"request","next",[1]])", 7, "request", "next", "[1]"},
      {R"({"seq":9223372036854775807,"type":""})", 9223372036854775807, "", "", "null"},
      {R"({"seq":-9223372036854775808,"type":""})", std::numeric_limits<std::int64_t>::min(), "", "", "null"},
  };
  for (const auto& c : cases) {
    auto message = dap::decode_incoming(c.body);
    ASSERT_TRUE(message) << c.body << ": " << message.error();
    EXPECT_EQ(message->seq, c.seq) << c.body;
    EXPECT_EQ(message->type, c.type) << c.body;
    EXPECT_EQ(message->command, c.command) << c.body;
    EXPECT_EQ(json::write(message->arguments), c.arguments) << c.body;
  }
}

TEST(Incoming, RefusalsSayWhy) {
  struct Case {
    const char* body;
    const char* because;
  };
  // Each body has one fault. A null type is a wrong type and not a missing field, and a fifth
  // array element is refused.
  const Case cases[] = {
      {R"({"seq":1,"type":"request","seq":2})", "duplicate field `seq`"},
      {R"({"seq":1,"type":"request","arguments":1,"arguments":2})", "duplicate field `arguments`"},
      {R"({"type":"request"})", "missing field `seq`"},
      {R"({"seq":1})", "missing field `type`"},
      {R"({"seq":1.5,"type":"request"})", "expected i64"},
      {R"({"seq":1,"type":null})", "expected a string"},
      {R"({"seq":1,"type":"request","command":7})", "expected a string"},
      {R"([1,"request","initialize",null,5])", "fewer elements"},
      {R"("request")", "expected struct Incoming"},
  };
  for (const auto& c : cases) {
    auto message = dap::decode_incoming(c.body);
    ASSERT_FALSE(message) << c.body;
    // Only a part of the message is required, so the decoder may add more text around it.
    EXPECT_NE(message.error().find(c.because), std::string::npos) << c.body << ": " << message.error();
  }
}

} // namespace
