// host.version, host.ping and host.shutdown through the real binary's standard input and output.
#include <gtest/gtest.h>

#include "support/json.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::frame;

// The answers and notifications after the start-up announcement, parsed.
std::vector<json::Value> serve(const std::vector<std::string>& requests) {
  // All requests go in as one input, which then ends, so the program has to stop by itself for
  // this function to return.
  std::string input;
  for (const auto& r : requests) input += frame(r);
  auto run = testkit::run_program(testkit::program_path(), {"serve"}, input);
  // End of input counts as a normal exit, even though no shutdown was asked for.
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<json::Value> out;
  auto bodies = testkit::split_frames(run.out);
  // Starts at 1 to skip the announcement. Each body is dereferenced unchecked, so it must be valid
  // JSON.
  for (std::size_t i = 1; i < bodies.size(); ++i) out.push_back(*json::parse(bodies[i]));
  return out;
}

// The params are inserted as raw JSON. An empty string leaves the key out altogether, which is not
// the same request as one with {} or [].
std::string request(int id, const std::string& method, const std::string& params = "") {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method + "\"" +
         (params.empty() ? "" : R"(,"params":)" + params) + "}";
}

// The result or error of one request, written compactly.
std::string answer_of(const std::string& method, const std::string& params) {
  auto out = serve({request(1, method, params)});
  // A wrong number of answers is returned as text, so it shows up as a mismatch in the caller's
  // comparison.
  if (out.size() != 1) return "answers: " + std::to_string(out.size());
  const json::Value* result = out[0].find("result");
  return result ? json::write(*result) : json::write(*out[0].find("error"));
}

TEST(HostMethods, VersionAndPing) {
  struct Case {
    std::string method, params, answer;
  } cases[] = {
      {"host.version", "", R"({"host":"1.0.0","product":"V1R0M0","tev":9})"},
      {"host.version", "{}", R"({"host":"1.0.0","product":"V1R0M0","tev":9})"},
      {"host.version", "[]", R"({"host":"1.0.0","product":"V1R0M0","tev":9})"},
      {"host.version", "[1]", R"({"code":-32602,"message":"this method takes no params"})"},
      {"host.version", R"({"a":1})", R"({"code":-32602,"message":"this method takes no params"})"},
      {"host.ping", R"({"nonce":"n-1"})", R"({"nonce":"n-1"})"},
      {"host.ping", R"({"nonce":"","other":true})", R"({"nonce":""})"},
      {"host.ping", R"(["\"qu\u00f6te\""])", "{\"nonce\":\"\\\"qu\xc3\xb6te\\\"\"}"},
      {"host.ping", "[7]", R"({"code":-32602,"message":"invalid type: integer `7`, expected a string"})"},
      {"host.ping", "[]", R"({"code":-32602,"message":"invalid length 0, expected struct Ping with 1 element"})"},
      {"host.ping", R"(["a","b"])", R"({"code":-32602,"message":"invalid length 2, expected fewer elements in array"})"},
      {"host.ping", "", R"({"code":-32602,"message":"invalid type: null, expected struct Ping"})"},
      {"host.ping", "{}", R"({"code":-32602,"message":"missing field `nonce`"})"},
      {"host.ping", R"({"nonce":"a","nonce":"a"})", R"({"code":-32602,"message":"duplicate field `nonce`"})"},
      {"sql.unknown", "{}", R"({"code":-32601,"message":"method not found: sql.unknown"})"},
  };
  // Every row runs in a process of its own.
  for (const auto& c : cases) EXPECT_EQ(answer_of(c.method, c.params), c.answer) << c.method << " " << c.params;
}

TEST(HostMethods, ShutdownWithParamsIsRefusedAndServingGoesOn) {
  // Both requests go to the same process, so the second answer proves that the refused shutdown
  // did not stop it.
  auto out = serve({request(1, "host.shutdown", "[1]"), request(2, "host.version")});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(json::write(*out[0].find("error")), R"({"code":-32602,"message":"this method takes no params"})");
  EXPECT_TRUE(out[1].find("result"));
}

} // namespace
