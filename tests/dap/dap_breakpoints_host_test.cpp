// Source views and breakpoints through the real program against the test host over TLS: the
// `orvex/debugSource` exchange for each module with a source view while a launch adds its
// programs, and setBreakpoints on the sources the editor named.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "testhost/debug_program.hpp"
#include "testhost/host_fixture.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

using namespace std::chrono_literals;

// Runs the real adapter against a test host and plays the editor in one long session. The Adapter
// owns the host, its debug program and the adapter process; request numbers and sends a message,
// and next_that reads until one matches. Messages passed over on the way cannot be asked for
// again, so a test has to wait for things in the order in which they are written. The launch stays
// pending while the test answers the source questions, and the setBreakpoints cases then build on
// the sources named there.
struct Adapter {
  testhost::HostFixture fixture;
  // Shared with the host, and kept here so that the test can read which breakpoint lists arrived.
  std::shared_ptr<testhost::DebugProgram> debugger = std::make_shared<testhost::DebugProgram>();
  // Declared after the fixture and therefore destroyed before it, so the process goes away while
  // its host still exists.
  testkit::LspProcess dap{testkit::program_path(), {"dap"}};
  int seq = 0;
  std::string skipped; // the messages passed over, for a failure's report

  // The members are built before this body runs, so the process has already started. The debug
  // area has to be in place before the first launch is sent.
  Adapter() { fixture.host.add_area(debugger); }

  // The arguments are raw JSON. The returned number is what response needs to find the answer, and
  // the first request has number 1.
  int request(const std::string& command, const std::string& arguments) {
    ++seq;
    dap.send({R"({"seq":)" + std::to_string(seq) + R"(,"type":"request","command":")" + command +
              R"(","arguments":)" + arguments + "}"});
    return seq;
  }
  // Gives the object for the "orvex" member. It holds the host's real password, which gives the
  // search of standard error at the end of the test its meaning.
  std::string orvex() const {
    return R"({"host":"127.0.0.1","port":)" + std::to_string(fixture.host.port()) +
           R"(,"user":"DEVELOPER","password":")" + testhost::kHostPassword + R"(","caFile":")" + fixture.ca_file +
           "\"}";
  }
  // The next message that matches; the ones before it are skipped.
  std::optional<json::Value> next_that(const std::function<bool(const json::Value&)>& matches,
                                       std::chrono::milliseconds wait = 10s) {
    // One deadline covers the whole search. Each read waits just for the time that is left, so a
    // stream of other messages cannot stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
      auto message = dap.next(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
      if (!message) return std::nullopt;
      if (matches(*message)) return message;
      skipped += json::write(*message) + "\n";
    }
    return std::nullopt;
  }
  std::optional<json::Value> event(const char* name, std::chrono::milliseconds wait = 10s) {
    return next_that([&](const json::Value& m) {
      // A response has no event member, and a member that is not a text does not match either, so
      // both are passed over.
      const json::Value* e = m.find("event");
      return e && e->if_string() && *e->if_string() == name;
    }, wait);
  }
  std::optional<json::Value> response(int request_seq) {
    return next_that([&](const json::Value& m) {
      // Matches on request_seq, the number of the request, not on the adapter's own seq. A refusal
      // matches as well, so the caller has to check success.
      const json::Value* r = m.find("request_seq");
      return r && r->as_i64() == request_seq;
    });
  }
  // The path is pasted in as it is, so backslashes must arrive doubled. The adapter's response to
  // this request is not awaited; the next search passes over it.
  void answer_source(std::uint64_t id, const std::string& path) {
    request("orvex/debugSource", R"({"id":)" + std::to_string(id) + R"(,"path":")" + path + R"("})");
  }
};

std::string body_of(const std::optional<json::Value>& message) {
  // A missing message becomes a readable text instead of an empty optional being dereferenced, so
  // the comparison fails with "(nothing)" beside the wanted body.
  if (!message) return "(nothing)";
  const json::Value* body = message->find("body");
  return body ? json::write(*body) : "(no body)";
}

TEST(DapHostBreakpoints, SourcesNamedDuringTheLaunchTakeBreakpoints) {
  Adapter a;
  a.request("initialize", R"({"adapterID":"orvex"})");
  // The response comes only after the source questions below, so its number is kept for later. The
  // lower-case program name comes back as DEVLIB/ORDERS in the events.
  int launch = a.request("launch", R"({"program":"devlib/orders","programs":["DEVLIB/HELLO","DEVLIB/SRVONLY"],"orvex":)" +
                                       a.orvex() + "}");
  // ORDERS and ORDFMT have a source view, ORDCALC has none; then HELLO, then SRVONLY.
  EXPECT_EQ(body_of(a.event("orvex/debugSource")), R"({"id":1,"module":"ORDERS","program":"DEVLIB/ORDERS"})");
  // The doubled backslashes are JSON escapes; the path that the adapter reads is
  // C:\Src\Orders.rpgle.
  a.answer_source(1, R"(C:\\Src\\Orders.rpgle)");
  EXPECT_EQ(body_of(a.event("orvex/debugSource")), R"({"id":2,"module":"ORDFMT","program":"DEVLIB/ORDERS"})");
  a.answer_source(2, "/src/ordfmt.rpgle");
  EXPECT_EQ(body_of(a.event("orvex/debugSource")), R"({"id":3,"module":"HELLO","program":"DEVLIB/HELLO"})");
  a.answer_source(3, "  "); // a blank path: shown by statement numbers
  EXPECT_EQ(body_of(a.event("orvex/debugSource")), R"({"id":4,"module":"SRVONLY","program":"DEVLIB/SRVONLY"})");
  // No answer for SRVONLY: after the source wait it is shown by statement numbers too.
  auto launched = a.response(launch);
  // The collected messages and standard error are printed here because a launch that got no
  // response leaves nothing else to look at.
  ASSERT_TRUE(launched) << a.dap.err() << a.skipped;
  EXPECT_EQ(json::write(*launched->find("success")), "true") << json::write(*launched);
  EXPECT_TRUE(a.event("initialized"));
  a.answer_source(4, "/src/late.rpgle"); // too late: ignored

  struct Case {
    const char* what;
    std::string arguments;
    std::string answer;
  };
  const std::string kNoSourceView =
      "This module has no source view: compile it with DBGVIEW(*SOURCE) to set breakpoints in its source.";
  const Case cases[] = {
      {"a known module by another letter case and backslashes, a condition of spaces sent as none",
       R"({"source":{"path":"c:\\SRC\\orders.RPGLE"},"breakpoints":[{"line":5},{"line":99,"condition":"   "}]})",
       R"({"breakpoints":[{"id":1,"line":5,"source":{"path":"c:\\SRC\\orders.RPGLE"},"verified":true},)"
       R"({"id":2,"line":40,"source":{"path":"c:\\SRC\\orders.RPGLE"},"verified":true}]})"},
      {"fewer placed lines than requested",
       R"({"source":{"path":"/src/ordfmt.rpgle"},"breakpoints":[{"line":3,"condition":" N = 1 "},{"line":8}]})",
       R"({"breakpoints":[{"id":3,"line":3,"source":{"path":"/src/ordfmt.rpgle"},"verified":true},)"
       R"({"id":4,"line":8,"source":{"path":"/src/ordfmt.rpgle"},"verified":true}]})"},
      {"a module without a source view",
       R"({"source":{"path":"orvexdbg:/DEVLIB/ORDERS/ORDCALC"},"breakpoints":[{"line":2}]})",
       R"({"breakpoints":[{"id":5,"line":2,"message":")" + kNoSourceView +
           R"(","source":{"path":"orvexdbg:/DEVLIB/ORDERS/ORDCALC"},"verified":false}]})"},
      {"the statement source of a blank answer",
       R"({"source":{"path":"orvexdbg:/DEVLIB/HELLO/HELLO"},"breakpoints":[{"line":2}]})",
       R"({"breakpoints":[{"id":6,"line":2,"message":")" + kNoSourceView +
           R"(","source":{"path":"orvexdbg:/DEVLIB/HELLO/HELLO"},"verified":false}]})"},
      {"the late answer changed nothing", R"({"source":{"path":"/src/late.rpgle"},"breakpoints":[{"line":2}]})",
       R"({"breakpoints":[{"id":7,"line":2,"message":"No program under debug was compiled from this source: add its program to \"programs\".","source":{"path":"/src/late.rpgle"},"verified":false}]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(body_of(a.response(a.request("setBreakpoints", c.arguments))), c.answer) << c.what;

  EXPECT_EQ(a.debugger->breakpoint_lists(),
            (std::vector<testhost::ReceivedBreakpoints>{
                {1, {"DEVLIB", "ORDERS"}, "ORDERS", {{5, std::nullopt}, {99, std::nullopt}}},
                {1, {"DEVLIB", "ORDERS"}, "ORDFMT", {{3, "N = 1"}, {8, std::nullopt}}}}));
  a.request("disconnect", "{}");
  EXPECT_EQ(a.dap.finish(), 0);
  EXPECT_EQ(a.dap.err().find(testhost::kHostPassword), std::string::npos);
}

} // namespace
