// The session methods through the real binary, without any host: the refusals that come before
// a connection is tried, and the session table as the editor sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/json.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::frame;

struct Served {
  std::vector<json::Value> messages; // answers, in order
  std::vector<json::Value> notes;    // notifications after the start-up announcement
  std::string err;
};

Served serve(const std::vector<std::string>& requests) {
  std::string input;
  for (const auto& r : requests) input += frame(r);
  auto run = testkit::run_program(testkit::program_path(), {"serve"}, input);
  EXPECT_EQ(run.status, 0) << run.err;
  Served s{{}, {}, run.err};
  auto bodies = testkit::split_frames(run.out);
  for (std::size_t i = 1; i < bodies.size(); ++i) {
    json::Value v = *json::parse(bodies[i]);
    (v.find("id") ? s.messages : s.notes).push_back(std::move(v));
  }
  return s;
}

std::string request(int id, const std::string& method, const std::string& params = "") {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method + "\"" +
         (params.empty() ? "" : R"(,"params":)" + params) + "}";
}

std::string outcome(const json::Value& answer) {
  const json::Value* result = answer.find("result");
  return result ? json::write(*result) : json::write(*answer.find("error"));
}

std::string answer_of(const std::string& method, const std::string& params) {
  auto s = serve({request(1, method, params)});
  if (s.messages.size() != 1) return "messages: " + std::to_string(s.messages.size());
  return outcome(s.messages[0]);
}

TEST(SessionMethods, WithoutAnySession) {
  struct Case {
    std::string method, params, answer;
  } cases[] = {
      {"session.list", "", "[]"},
      {"session.list", "[]", "[]"},
      {"session.list", "{}", "[]"},
      {"session.list", R"({"name":"x"})", R"({"code":-32602,"message":"this method takes no params"})"},
      {"session.status", R"({"name":"dev"})", R"({"name":"dev","state":"disconnected"})"},
      {"session.status", R"(["Dev "])", R"({"name":"Dev ","state":"disconnected"})"},
      {"session.status", "{}", R"({"code":-32602,"message":"missing field `name`"})"},
      {"session.disconnect", R"({"name":"dev"})", "null"},
      {"session.changePassword", R"({"name":"dev","oldPassword":"a","newPassword":"b"})",
       R"({"code":-32002,"message":"dev is not connected"})"},
      {"session.changePassword", R"(["dev","a"])",
       R"({"code":-32602,"message":"invalid length 2, expected struct ChangePasswordParams with 3 elements"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(answer_of(c.method, c.params), c.answer) << c.method << " " << c.params;
}

class ConnectRefusals : public ::testing::Test {
protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("connect-refusals-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ConnectRefusals, ComeBeforeTheSessionTableAndLeaveItEmpty) {
  std::string keys = (dir / "keys.pem").generic_string();
  std::ofstream(keys) << "-----BEGIN PRIVATE KEY-----\nBgcI\n-----END PRIVATE KEY-----\n";
  std::string missing = (dir / "missing.pem").generic_string();
  std::string base = R"("host":"h.example","user":"dev","password":"pw-1")";
  struct Case {
    std::string params, answer;
  } cases[] = {
      {R"({"name":" ","host":" ","user":"u"})", R"({"code":-32602,"message":"name is empty"})"},
      {R"({"name":"d","host":"\u3000","user":"u"})", R"({"code":-32602,"message":"host is empty"})"},
      {R"({"name":"d","host":"h","user":"\t"})", R"({"code":-32602,"message":"user is empty"})"},
      {R"({"name":"d",)" + base + R"(,"tls":{"verify":false,"caFile":")" + keys + R"("}})",
       R"({"code":-32602,"message":"tls.verify cannot be false: TEV accepts only a verified server certificate; trust a self-signed one with tls.caFile"})"},
      {R"({"name":"d",)" + base + R"(,"tls":{"caFile":")" + missing + R"("}})",
       R"({"code":-32602,"message":"tls.caFile )" + missing + R"x(: No such file or directory (os error 2)"})x"},
      {R"({"name":"d",)" + base + R"(,"tls":[null,")" + keys + R"("]})",
       R"({"code":-32602,"message":"tls.caFile )" + keys + R"(: no certificate in it"})"},
      {R"({"name":"d",)" + base + R"(,"tls":null})", R"({"code":-32602,"message":"invalid type: null, expected struct TlsParams"})"},
      {R"({"name":"d",)" + base + R"(,"port":65536})", R"({"code":-32602,"message":"invalid value: integer `65536`, expected u16"})"},
  };
  for (const auto& c : cases) {
    auto s = serve({request(1, "session.connect", c.params), request(2, "session.list")});
    ASSERT_EQ(s.messages.size(), 2u) << c.params;
    EXPECT_EQ(outcome(s.messages[0]), c.answer) << c.params;
    EXPECT_EQ(outcome(s.messages[1]), "[]") << c.params;
    EXPECT_EQ(s.err.find("pw-1"), std::string::npos);
  }
}

TEST(SessionMethods, ConnectWithoutPasswordLeavesADisconnectedSession) {
  auto s = serve({request(1, "session.connect", R"({"name":"dev","host":"h","user":"u"})"),
                  request(2, "session.list"), request(3, "session.status", R"(["dev"])"),
                  request(4, "session.disconnect", R"({"name":"dev"})"),
                  request(5, "session.changePassword", R"(["dev","a","b"])")});
  ASSERT_EQ(s.messages.size(), 5u);
  EXPECT_EQ(outcome(s.messages[0]), R"({"code":-32003,"message":"needs_password"})");
  EXPECT_EQ(outcome(s.messages[1]), R"([{"name":"dev","state":"disconnected"}])");
  EXPECT_EQ(outcome(s.messages[2]), R"({"name":"dev","state":"disconnected"})");
  EXPECT_EQ(outcome(s.messages[3]), "null");
  EXPECT_EQ(outcome(s.messages[4]), R"({"code":-32002,"message":"dev is not connected"})");
  // The first look at the new session reports it once; nothing changes after that.
  std::vector<std::string> notes;
  for (const auto& n : s.notes) notes.push_back(json::write(n));
  EXPECT_EQ(notes, (std::vector<std::string>{
                       R"({"jsonrpc":"2.0","method":"host.log","params":{"level":"info","message":"dev: disconnected"}})",
                       R"({"jsonrpc":"2.0","method":"session.changed","params":{"name":"dev","state":"disconnected"}})"}));
}

} // namespace
