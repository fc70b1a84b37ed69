// The serve mode seen from outside: bytes into the real binary's standard input, frames and
// lines out of its standard output and standard error.
#include <gtest/gtest.h>

#include "support/json.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::frame;

const std::string kStartFrame =
    "Content-Length: 137\r\n\r\n"
    R"({"jsonrpc":"2.0","method":"host.log","params":{"level":"info","message":"orvex-code-host 1.0.0 (Orvex V1R0M0, TEV v9) serving on stdio"}})";
const std::string kStartLine = "[info] orvex-code-host 1.0.0 (Orvex V1R0M0, TEV v9) serving on stdio\n";

testkit::RunResult serve(const std::string& input) { return testkit::run_program(testkit::program_path(), {"serve"}, input); }

// The frames after the start-up announcement.
std::vector<std::string> answers(const testkit::RunResult& r) {
  auto bodies = testkit::split_frames(r.out);
  if (!bodies.empty()) bodies.erase(bodies.begin());
  return bodies;
}

TEST(Serve, StartsWithTheAnnouncementAndEndsCleanlyAtEndOfInput) {
  auto r = serve("");
  EXPECT_EQ(r.out, kStartFrame);
  EXPECT_EQ(r.err, kStartLine + "[info] stdin closed, exiting\n");
  EXPECT_EQ(r.status, 0);
}

TEST(Serve, NoSubcommandMeansServe) {
  auto r = testkit::run_program(testkit::program_path(), {}, "");
  EXPECT_EQ(r.out, kStartFrame);
  EXPECT_EQ(r.status, 0);
}

TEST(Serve, FramingErrorsEndTheModeWithStatusOne) {
  struct Case {
    std::string input;
    std::string error;
  } cases[] = {
      {"Content-Length: 2\r\n", "stream ended inside a frame header"},
      {"X: \xc3\x28\r\n\r\n", "stream did not contain valid UTF-8"},
      {"Content-Type: a\r\n\r\n{}", "frame has no Content-Length"},
      {"nonsense\r\n\r\n", "malformed header line: nonsense"},
      {"Content-Length: -1\r\n\r\n", "bad Content-Length: -1"},
      {"Content-Length: 67108865\r\n\r\n", "frame of 67108865 bytes exceeds 67108864"},
      {"Content-Length: 10\r\n\r\n{}", "failed to fill whole buffer"},
  };
  for (const auto& c : cases) {
    auto r = serve(c.input);
    EXPECT_EQ(r.status, 1) << c.error;
    EXPECT_EQ(r.err, kStartLine + "[error] transport failed: " + c.error + "\n");
    EXPECT_EQ(r.out, kStartFrame) << c.error;
  }
}

TEST(Serve, MessageChecksAnswerAndTheLoopGoesOn) {
  struct Case {
    std::string body;
    std::string answer; // empty: no answer at all
  } cases[] = {
      {"[1,2]", R"({"error":{"code":-32600,"message":"message must be a JSON object"},"id":null,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"0","id":true})", R"({"error":{"code":-32600,"message":"id must be a string, number or null"},"id":null,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"1.0","id":7,"method":"x"})", R"({"error":{"code":-32600,"message":"jsonrpc must be \"2.0\""},"id":7,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","method":"x","params":4})", R"({"error":{"code":-32600,"message":"params must be an object or array"},"id":null,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","id":"s","method":[]})", R"({"error":{"code":-32600,"message":"method must be a string"},"id":"s","jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","id":1})", R"({"error":{"code":-32600,"message":"message has no method"},"id":1,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","id":1,"result":{}})", ""},
      {R"({"jsonrpc":"2.0","id":2,"method":"nope"})", R"({"error":{"code":-32601,"message":"method not found: nope"},"id":2,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","id":null,"method":"Host.Shutdown"})", R"({"error":{"code":-32601,"message":"method not found: Host.Shutdown"},"id":null,"jsonrpc":"2.0"})"},
      {R"({"jsonrpc":"2.0","method":"nope"})", ""},
  };
  for (const auto& c : cases) {
    auto r = serve(frame(c.body) + frame(R"({"jsonrpc":"2.0","id":99,"method":"nope"})"));
    auto got = answers(r);
    std::vector<std::string> want;
    if (!c.answer.empty()) want.push_back(c.answer);
    want.push_back(R"({"error":{"code":-32601,"message":"method not found: nope"},"id":99,"jsonrpc":"2.0"})");
    EXPECT_EQ(got, want) << c.body;
    EXPECT_EQ(r.status, 0);
  }
}

TEST(Serve, ParseErrorsCarryTheirPosition) {
  auto r = serve(frame("{\n \"a\": nul }"));
  auto got = answers(r);
  ASSERT_EQ(got.size(), 1u);
  auto v = json::parse(got[0]);
  ASSERT_TRUE(v);
  EXPECT_EQ(*v->find("error")->find("code"), json::Value(-32700));
  EXPECT_TRUE(v->find("id")->is_null());
  const std::string& text = *v->find("error")->find("message")->if_string();
  EXPECT_NE(text.find(" at line 2 column "), std::string::npos) << text;
}

TEST(Serve, ShutdownStopsTheLoopEvenWithMoreInputWaiting) {
  auto r = serve(frame(R"({"jsonrpc":"2.0","id":1,"method":"host.shutdown"})") +
                 frame(R"({"jsonrpc":"2.0","id":2,"method":"nope"})") + "garbage that is never read");
  EXPECT_EQ(answers(r), (std::vector<std::string>{
                            R"({"jsonrpc":"2.0","method":"host.log","params":{"level":"info","message":"shutdown requested"}})",
                            R"({"id":1,"jsonrpc":"2.0","result":null})",
                        }));
  EXPECT_EQ(r.err, kStartLine + "[info] shutdown requested\n");
  EXPECT_EQ(r.status, 0);
}

TEST(Serve, PipelinedRequestsAreAnsweredInOrder) {
  std::string input;
  for (int i = 0; i < 200; ++i) input += frame(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) + R"(,"method":"m"})");
  auto got = answers(serve(input));
  ASSERT_EQ(got.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(*json::parse(got[i])->find("id"), json::Value(i));
}

TEST(Serve, AClosedStandardOutputIsATransportFailureNotASilentDeath) {
  testkit::RunOptions options;
  options.close_stdout = true;
  auto r = testkit::run_program(testkit::program_path(), {"serve"}, frame(R"({"jsonrpc":"2.0","id":1,"method":"m"})"), options);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, kStartLine + "[error] transport failed: Broken pipe (os error 32)\n");
}

} // namespace
