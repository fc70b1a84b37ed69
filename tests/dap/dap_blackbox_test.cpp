// The debug adapter through the standard input and output of the real program: what the editor
// sends, what it gets back byte for byte, what standard error says and how the process ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::frame;

// Starts the real program, hands it a prepared byte string as standard input and compares exit
// status, output and error text with literal expectations. Small helpers paste the JSON bodies
// together and frame or frames wraps them, so one changed byte or a different member order fails a
// test. All tests but one give the whole input at once and look at the result after the process
// has ended; the one about an editor that keeps its end open talks to a live process frame by
// frame. Responses and events share one seq count that starts at 1 in each process, while a
// request's own seq comes back as request_seq.
testkit::RunResult run_dap(const std::string& input) {
  return testkit::run_program(testkit::program_path(), {"dap"}, input);
}

// The command goes in unescaped, so a name with a quote or a backslash would break the JSON. No
// arguments member is written, and seq is 64 bits wide so that the largest signed value can be
// sent.
std::string request(std::int64_t seq, const std::string& command) {
  return R"({"seq":)" + std::to_string(seq) + R"(,"type":"request","command":")" + command + R"("})";
}

std::string frames(const std::vector<std::string>& bodies) {
  std::string out;
  for (const auto& body : bodies) out += frame(body);
  return out;
}

// Standard output holds whole frames and nothing else.
void expect_only_frames(const std::string& out) {
  // Taking the output apart and framing the bodies again has to give back the very same bytes,
  // header form included.
  EXPECT_EQ(frames(testkit::split_frames(out)), out) << "stdout holds something besides frames";
}

// Members stand in alphabetical order, the order the adapter writes them in, because answers are
// compared as bytes. Adding a capability also changes the length checked in the first test.
const std::string kCapabilities =
    R"({"supportsConditionalBreakpoints":true,"supportsConfigurationDoneRequest":true,"supportsEvaluateForHovers":true,)"
    R"("supportsFunctionBreakpoints":false,"supportsRestartRequest":false,"supportsSetVariable":false,)"
    R"("supportsStepBack":false,"supportsTerminateRequest":true})";

// request_seq is a string so that 9223372036854775807, which does not fit an int, can be expected
// too.
std::string initialize_answer(int seq, const std::string& request_seq) {
  return R"({"body":)" + kCapabilities + R"(,"command":"initialize","request_seq":)" + request_seq + R"(,"seq":)" +
         std::to_string(seq) + R"(,"success":true,"type":"response"})";
}

// The message appears twice, as the error's format and as the response's own message, and must
// already be escaped for JSON.
std::string refusal(int seq, int request_seq, const std::string& command, const std::string& message) {
  return R"({"body":{"error":{"format":")" + message + R"(","id":1,"showUser":true}},"command":")" + command +
         R"(","message":")" + message + R"(","request_seq":)" + std::to_string(request_seq) + R"(,"seq":)" +
         std::to_string(seq) + R"(,"success":false,"type":"response"})";
}

TEST(DapStdio, InitializeAnswersTheCapabilitiesEachTime) {
  // The second initialize gets the full answer again rather than a refusal; just seq and
  // request_seq differ.
  auto r = run_dap(frame(request(1, "initialize")) + frame(request(2, "initialize")));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Measures the expected text, not the program's output: the test stops here when the helper no
  // longer yields 353 bytes, the length with a one-digit seq and request_seq.
  ASSERT_EQ(initialize_answer(1, "1").size(), 353u);
  EXPECT_EQ(r.out, frames({initialize_answer(1, "1"), initialize_answer(2, "2")}));
}

TEST(DapStdio, RequestsAnsweredByTheirCommand) {
  struct Case {
    const char* what;
    std::string message;
    std::string answer;
  };
  // The leading space belongs to the text. The command is put in front of it, so an empty command
  // gives a message that begins with a space.
  const std::string unknown = " is not something the Orvex debugger does";
  const std::string no_pause = "The Orvex debugger cannot pause a running job: set a breakpoint where it should stop.";
  // The rows pin that a command is matched exactly, letter case and length included, and that a
  // missing command counts as an empty one. An initialize is served even when its type says event,
  // whereas orvex/debugSource sent as an event is refused as unknown.
  const Case cases[] = {
      {"a command in another letter case is unknown", request(4, "Threads"),
       refusal(1, 4, "Threads", "Threads" + unknown)},
      {"an empty command", R"({"seq":4,"type":"request","command":""})", refusal(1, 4, "", unknown)},
      {"no command at all reads as the empty one", R"({"seq":4,"type":"request"})", refusal(1, 4, "", unknown)},
      {"three bytes, shorter than every known name", request(4, "abc"), refusal(1, 4, "abc", "abc" + unknown)},
      {"eighteen bytes, a known name with one more letter", request(4, "configurationDones"),
       refusal(1, 4, "configurationDones", "configurationDones" + unknown)},
      {"a request the adapter does not serve", request(4, "restart"), refusal(1, 4, "restart", "restart" + unknown)},
      {"the stack before a launch", request(4, "stackTrace"),
       refusal(1, 4, "stackTrace", "no debug session: launch or attach first")},
      {"the type is not looked at", R"({"seq":4,"type":"event","command":"initialize"})", initialize_answer(1, "4")},
      {"the array form", R"([5,"request","initialize"])", initialize_answer(1, "5")},
      {"the largest seq is echoed exactly", request(9223372036854775807, "initialize"),
       initialize_answer(1, "9223372036854775807")},
      {"pause is refused", request(4, "pause"), refusal(1, 4, "pause", no_pause)},
      {"threads before any stop", request(4, "threads"),
       R"({"body":{"threads":[]},"command":"threads","request_seq":4,"seq":1,"success":true,"type":"response"})"},
      {"orvex/debugSource is answered by the reader, with nothing waiting for it",
       R"({"seq":3,"type":"request","command":"orvex/debugSource","arguments":{"id":1,"path":"/x"}})",
       R"({"command":"orvex/debugSource","request_seq":3,"seq":1,"success":true,"type":"response"})"},
      {"orvex/debugSource as an event goes to the request loop",
       R"({"seq":3,"type":"event","command":"orvex/debugSource","arguments":{"id":1}})",
       refusal(1, 3, "orvex/debugSource", "orvex/debugSource" + unknown)},
  };
  // Each row gets its own process, so its answer has seq 1 whatever seq the request had. Standard
  // input ends after the one frame, and status 0 shows that this is an ordinary end.
  for (const auto& c : cases) {
    auto r = run_dap(frame(c.message));
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(r.out, frame(c.answer)) << c.what;
  }
}

TEST(DapStdio, TerminateTwiceWritesOneTerminated) {
  auto r = run_dap(frame(request(1, "terminate")) + frame(request(2, "terminate")));
  EXPECT_EQ(r.status, 0);
  // The second terminate still gets a successful response, but no second event follows it. The
  // event takes number 2 from the same count as the responses, so the second response is number 3.
  EXPECT_EQ(r.out, frames({R"({"command":"terminate","request_seq":1,"seq":1,"success":true,"type":"response"})",
                           R"({"body":{},"event":"terminated","seq":2,"type":"event"})",
                           R"({"command":"terminate","request_seq":2,"seq":3,"success":true,"type":"response"})"}));
}

TEST(DapStdio, DisconnectEndsTheSessionAndLeavesQueuedRequestsUnanswered) {
  // Three forms must give the same answer: no arguments at all, a proper boolean, and the text
  // "false" where a boolean belongs, which is not refused.
  for (const char* arguments : {"", R"(,"arguments":{"terminateDebuggee":false})", R"(,"arguments":{"terminateDebuggee":"false"})"}) {
    // The two later requests are already in the input when the disconnect is handled, and still
    // just one response may be written.
    auto r = run_dap(frame(std::string(R"({"seq":1,"type":"request","command":"disconnect")") + arguments + "}") +
                     frame(request(2, "threads")) + frame(request(3, "initialize")));
    EXPECT_EQ(r.status, 0) << arguments;
    EXPECT_EQ(r.err, "") << arguments;
    EXPECT_EQ(r.out, frame(R"({"command":"disconnect","request_seq":1,"seq":1,"success":true,"type":"response"})"))
        << arguments;
  }
}

TEST(DapStdio, DisconnectEndsTheProcessWhileTheEditorKeepsItsEndOpen) {
  testkit::LspProcess dap(testkit::program_path(), {"dap"});
  dap.send({request(1, "initialize")});
  EXPECT_EQ(dap.next_frame(), frame(initialize_answer(1, "1")));
  dap.send({request(2, "disconnect")});
  EXPECT_EQ(dap.next_frame(),
            frame(R"({"command":"disconnect","request_seq":2,"seq":2,"success":true,"type":"response"})"));
  // With the input left open the adapter gets no end of file, so it has to exit because of the
  // disconnect alone. An adapter that waited for its reader to finish would run into the ten
  // seconds.
  EXPECT_EQ(dap.finish(std::chrono::seconds(10), /*close_input=*/false), 0);
  EXPECT_EQ(dap.err(), "");
}

TEST(DapStdio, EmptyInputEndsQuietly) {
  auto r = run_dap("");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

TEST(DapStdio, AMissingStandardInputReadsAsItsEnd) {
  // A missing input gives the same three results as an empty one, without the error line that a
  // failing read leaves in the next test.
  auto r = testkit::run_program(testkit::program_path(), {"dap"}, "", {.input = testkit::Input::Missing});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

TEST(DapStdio, AFailedReadEndsTheReaderWithTheSystemsText) {
  // Reading from a folder fails with EISDIR, which is error 21 on Linux. The failure is reported
  // on standard error, yet the status stays 0.
  auto r = testkit::run_program(testkit::program_path(), {"dap"}, "", {.input = testkit::Input::Folder});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "[error] dap: Is a directory (os error 21)\n");
}

TEST(DapStdio, FramingFailuresEndTheReaderWithTheirLine) {
  struct Case {
    std::string input;
    std::string text;
  };
  // Some rows sit right at a limit. 18446744073709551616 is 2 to the 64th, one more than 64
  // unsigned bits hold, so it is a bad number, while 67108865 parses and is one byte over the 64
  // MiB cap. The row with length 10 brings 6 bytes of body. In the row that starts with an empty
  // line, the header ends before any length was seen, and the good request behind it is not served
  // either.
  const Case cases[] = {
      {"Content-Length: 2\r\n\xff\xfe\r\n\r\n{}", "stream did not contain valid UTF-8"},
      {"Content-Length: 2\r\n", "stream ended inside a frame header"},
      {"\r\n" + frame(request(1, "initialize")), "frame has no Content-Length"},
      {"Content-Type: text\r\n\r\n{}", "frame has no Content-Length"},
      {"Content-Length 2\r\n\r\n{}", "malformed header line: Content-Length 2"},
      {"Content-Length: -1\r\n\r\n", "bad Content-Length: -1"},
      {"Content-Length: 1 2\r\n\r\n", "bad Content-Length: 1 2"},
      {"Content-Length: 12a\r\n\r\n", "bad Content-Length: 12a"},
      {"Content-Length: +\r\n\r\n", "bad Content-Length: +"},
      {"Content-Length:\r\n\r\n", "bad Content-Length: "},
      {"Content-Length: 18446744073709551616\r\n\r\n", "bad Content-Length: 18446744073709551616"},
      {"Content-Length: 67108865\r\n\r\n", "frame of 67108865 bytes exceeds 67108864"},
      {"Content-Length: 10\r\n\r\n{\"seq\"", "failed to fill whole buffer"},
      {std::string(70000, 'a'), "header line longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    auto r = run_dap(c.input);
    EXPECT_EQ(r.status, 0) << c.text;
    // The whole of standard error is compared, so exactly one line is allowed for each failure.
    EXPECT_EQ(r.err, "[error] dap: " + c.text + "\n");
    EXPECT_EQ(r.out, "") << c.text;
  }
}

TEST(DapStdio, TheHeaderLineCapHoldsInServeModeToo) {
  auto r = testkit::run_program(testkit::program_path(), {"serve"}, std::string(70000, 'a'));
  // The same over-long header ends this mode with status 1, where the dap mode ends with 0. The
  // text is searched for rather than compared whole, so other lines may stand on standard error.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("[error] transport failed: header line longer than 65536 bytes\n"), std::string::npos) << r.err;
}

TEST(DapStdio, HeaderFormsTheReaderAccepts) {
  const std::string body = request(1, "initialize");
  const std::string length = std::to_string(body.size());
  // The accepted forms are bare line feeds with a lower-case name, blanks around name and value
  // with an extra carriage return, a plus sign beside a second header, and a repeated length. In
  // the last form the later value wins: taking the 3 would cut the body after three bytes.
  for (const std::string& header : {
           "content-length: " + length + "\n\n",
           "  Content-Length  :  " + length + "  \r\r\n\r\r\n",
           "Content-Length: +" + length + "\r\nContent-Type: application/json\r\n\r\n",
           "Content-Length: 3\r\nContent-Length: " + length + "\r\n\r\n",
       }) {
    auto r = run_dap(header + body);
    EXPECT_EQ(r.err, "") << header;
    EXPECT_EQ(r.out, frame(initialize_answer(1, "1"))) << header;
  }
}

// Two levels give [[]] as the arguments. The message object around them is one more level of
// nesting that the count leaves out.
std::string nested_arguments(int levels) {
  return R"({"seq":1,"type":"request","command":"initialize","arguments":)" + std::string(levels, '[') +
         std::string(levels, ']') + "}";
}

TEST(DapStdio, AMessageThatDoesNotReadIsSkipped) {
  struct Case {
    const char* what;
    std::string body;
  };
  // Numbers such as 1.0 and 1e2 are refused although their values are whole, and
  // 9223372036854775808 is one more than the largest signed 64-bit value. In the array form, one
  // element is too few and five are too many.
  const Case cases[] = {
      {"an empty body", ""},
      {"not JSON", "{seq"},
      {"a repeated seq", R"({"seq":1,"seq":2,"type":"request","command":"initialize"})"},
      {"a repeated command", R"({"seq":1,"type":"request","command":"initialize","command":"threads"})"},
      {"a fractional seq", R"({"seq":1.0,"type":"request","command":"initialize"})"},
      {"a seq with an exponent", R"({"seq":1e2,"type":"request","command":"initialize"})"},
      {"a seq beyond 64 signed bits", R"({"seq":9223372036854775808,"type":"request","command":"initialize"})"},
      {"a seq as a text", R"({"seq":"1","type":"request","command":"initialize"})"},
      {"no seq", R"({"type":"request","command":"initialize"})"},
      {"no type", R"({"seq":1,"command":"initialize"})"},
      {"a null command", R"({"seq":1,"type":"request","command":null})"},
      {"trailing text", R"({"seq":1,"type":"request","command":"initialize"} x)"},
      {"arguments nested 200 levels", nested_arguments(200)},
      {"a one-element array", R"([1])"},
      {"a five-element array", R"([1,"request","initialize",{},5])"},
      {"a number", "5"},
  };
  for (const auto& c : cases) {
    // Unlike a framing failure, a bad body does not end the reader: the next frame is still
    // served. Its answer has seq 1, so the skipped message used up no number.
    auto r = run_dap(frame(c.body) + frame(request(7, "initialize")));
    EXPECT_EQ(r.status, 0) << c.what;
    // The reason after the prefix differs from row to row, so just the prefix and the single line
    // end are checked.
    EXPECT_EQ(r.err.rfind("[error] dap: a message that does not read: ", 0), 0u) << c.what << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, frame(initialize_answer(1, "7"))) << c.what;
  }
}

TEST(DapStdio, MessagesTheDecoderAccepts) {
  struct Case {
    const char* what;
    std::string body;
  };
  // Together with the refused rows above this brackets the nesting limit between 120 and 200
  // levels. A repeated success member passes, while a repeated seq or command is refused.
  const Case cases[] = {
      {"arguments nested 120 levels", nested_arguments(120)},
      {"null arguments", R"({"seq":1,"type":"request","command":"initialize","arguments":null})"},
      {"white space after the value", "{\"seq\":1,\"type\":\"request\",\"command\":\"initialize\"} \r\n\t"},
      {"other members, repeated, of any kind",
       R"({"seq":1,"type":"request","command":"initialize","success":1,"success":null,"body":[{}]})"},
      {"a short array", R"([1,"request","initialize"])"},
  };
  for (const auto& c : cases) {
    auto r = run_dap(frame(c.body));
    EXPECT_EQ(r.err, "") << c.what;
    EXPECT_EQ(r.out, frame(initialize_answer(1, "1"))) << c.what;
  }
}

TEST(DapStdio, StandardOutputHoldsOnlyFrames) {
  // A mixture of everything: answers, refusals, skipped bodies, the reader's own answers.
  std::string input = frame(request(1, "initialize")) + frame("") + frame(request(2, "nope")) +
                      frame(R"({"seq":3,"type":"request","command":"orvex/debugSource","arguments":{"id":"x"}})") +
                      frame(request(4, "terminate")) + frame(request(5, "pause")) + frame(request(6, "threads"));
  // The last frame announces five bytes and brings one, so the reader ends in a failure. The
  // requests before it must still be answered before the process exits.
  auto r = run_dap(input + "Content-Length: 5\r\n\r\n{");
  EXPECT_EQ(r.status, 0);
  expect_only_frames(r.out);
  // The empty body gets no answer, and the debugSource request with a text as its id does. Frames
  // are counted here, not compared in order.
  EXPECT_EQ(testkit::split_frames(r.out).size(), 7u); // six answers and one terminated
  EXPECT_EQ(r.err.rfind("[error] dap: a message that does not read: ", 0), 0u) << r.err;
  EXPECT_TRUE(r.err.ends_with("\n[error] dap: failed to fill whole buffer\n")) << r.err;
  // One line is for the empty body and one for the cut-off frame, in that order.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
}

} // namespace
