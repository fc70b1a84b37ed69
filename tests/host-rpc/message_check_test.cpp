/*
 * Checks how a message body is sorted into request, notification or response, or refused with an
 * error code, a text and the id to answer with. The refusals also fix the order of the checks,
 * since some bodies break more than one rule. The other tests cover the position in parse errors
 * and what tells the accepted kinds apart.
 */
#include <gtest/gtest.h>

#include "host-rpc/message_check.hpp"

namespace {

using json::Value;

TEST(MessageCheck, Refusals) {
  // A body with both a wrong version and the id true is refused for its id, so the id is checked
  // first. Once the id is valid, later refusals carry it back, as 7 does; otherwise the id is
  // null.
  struct Case {
    const char* body;
    std::int64_t code;
    const char* message; // prefix
    Value id;
  } cases[] = {
      {"{", -32700, "", Value()},
      {"[1]", -32600, "message must be a JSON object", Value()},
      {R"({"jsonrpc":"2.0","id":true,"method":"m"})", -32600, "id must be a string, number or null", Value()},
      {R"({"jsonrpc":"1.0","id":true})", -32600, "id must be a string, number or null", Value()},
      {R"({"jsonrpc":"1.0","id":7,"method":"m"})", -32600, "jsonrpc must be \"2.0\"", Value(7)},
      {R"({"id":"a","method":"m"})", -32600, "jsonrpc must be \"2.0\"", Value("a")},
      {R"({"jsonrpc":"2.0","id":1,"method":5})", -32600, "method must be a string", Value(1)},
      {R"({"jsonrpc":"2.0","id":1})", -32600, "message has no method", Value(1)},
      {R"({"jsonrpc":"2.0","method":"m","params":3})", -32600, "params must be an object or array", Value()},
      {R"({"jsonrpc":"2.0","id":2,"method":"m","params":"x"})", -32600, "params must be an object or array", Value(2)},
  };
  for (const auto& c : cases) {
    auto r = rpc::check_message(c.body);
    ASSERT_FALSE(r) << c.body;
    EXPECT_EQ(r.error().code, c.code) << c.body;
    // rfind with position 0 matches only at the start, so this tests a prefix. The empty prefix of
    // the parse error accepts any text.
    EXPECT_EQ(r.error().message.rfind(c.message, 0), 0u) << c.body << " -> " << r.error().message;
    EXPECT_EQ(r.error().id, c.id) << c.body;
  }
}

TEST(MessageCheck, ParseFailuresNameTheirPosition) {
  // The closing brace, where a value is expected, is the sixth character of the second line.
  auto r = rpc::check_message("{\n\"a\": }");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find(" at line 2 column 6"), std::string::npos) << r.error().message;
}

TEST(MessageCheck, Kinds) {
  // An id that is present but null still makes a request; only a missing id makes a notification.
  // Missing params read as null.
  auto req = rpc::check_message(R"({"jsonrpc":"2.0","id":null,"method":"a.b"})");
  ASSERT_TRUE(req);
  auto* r = std::get_if<rpc::Request>(&*req);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->id.is_null());
  EXPECT_TRUE(r->params.is_null());

  auto note = rpc::check_message(R"({"jsonrpc":"2.0","method":"n","params":[1]})");
  ASSERT_TRUE(note);
  auto* n = std::get_if<rpc::Notification>(&*note);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->params, Value::array({1}));

  // A result of null counts as present, and an error object may be empty.
  for (const char* response : {R"({"jsonrpc":"2.0","id":1,"result":null})", R"({"jsonrpc":"2.0","id":1,"error":{}})"}) {
    auto resp = rpc::check_message(response);
    ASSERT_TRUE(resp);
    EXPECT_TRUE(std::holds_alternative<rpc::Response>(*resp));
  }
}

} // namespace
