// setBreakpoints through the real program with no session: every breakpoint is answered,
// unverified with the reason, and the ids count on from one call to the next.
#include <gtest/gtest.h>

#include <string>

#include "testkit/run_program.hpp"

namespace {

using testkit::frame;

// Sends three setBreakpoints requests to an adapter that never launches and compares the whole
// output. The helpers build the requests and the expected answers from the same path text, so
// escapes match on both sides, and the answers' ids run through the calls as one count. The quotes
// in this reason are escaped already, because it is pasted into JSON.
const std::string kNoModule = R"(No program under debug was compiled from this source: add its program to \"programs\".)";
const std::string kNoSourceView =
    "This module has no source view: compile it with DBGVIEW(*SOURCE) to set breakpoints in its source.";

// lines holds the breakpoint objects without the brackets around them; an empty text asks for no
// breakpoints.
std::string set_breakpoints(int seq, const std::string& path, const std::string& lines) {
  return frame(R"({"seq":)" + std::to_string(seq) + R"(,"type":"request","command":"setBreakpoints","arguments":)" +
               R"({"source":{"path":")" + path + R"("},"breakpoints":[)" + lines + "]}}");
}

std::string unverified(int id, int line, const std::string& message, const std::string& path) {
  return R"({"id":)" + std::to_string(id) + R"(,"line":)" + std::to_string(line) + R"(,"message":")" + message +
         R"(","source":{"path":")" + path + R"("},"verified":false})";
}

std::string answer(int seq, int request_seq, const std::string& breakpoints) {
  return frame(R"({"body":{"breakpoints":[)" + breakpoints + R"(]},"command":"setBreakpoints","request_seq":)" +
               std::to_string(request_seq) + R"(,"seq":)" + std::to_string(seq) + R"(,"success":true,"type":"response"})");
}

TEST(DapStdioBreakpoints, BeforeALaunchEveryBreakpointIsUnverifiedAndIdsCountOn) {
  const std::string file = R"(C:\\Src\\hello.rpgle)";
  // A path of this form gets the reason about the missing source view even without a session,
  // where an ordinary file gets the one about programs.
  const std::string statements = "orvexdbg:/DEVLIB/HELLO/HELLO";
  auto r = testkit::run_program(testkit::program_path(), {"dap"},
                                set_breakpoints(1, file, R"({"line":5},{"line":-5,"condition":"  "})") +
                                    set_breakpoints(2, statements, R"({"line":7})") +
                                    set_breakpoints(3, file, ""));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The line -5 comes back as 0. The first call uses ids 1 and 2, so the second starts at 3, and
  // the third, which names no breakpoints, gets an empty list.
  EXPECT_EQ(r.out, answer(1, 1, unverified(1, 5, kNoModule, file) + "," + unverified(2, 0, kNoModule, file)) +
                       answer(2, 2, unverified(3, 7, kNoSourceView, statements)) + answer(3, 3, ""));
}

} // namespace
