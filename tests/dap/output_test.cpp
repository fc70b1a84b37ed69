// The adapter's output: numbered frames from one writer, the shapes of responses and events, and
// the two texts events are built from.
#include <gtest/gtest.h>

#include "adapter_harness.hpp"
#include "dap/frames/output_events.hpp"

namespace {

using daptest::frame;
using daptest::WatchedOutput;

// Events, responses and ready-made messages share one counter, whichever function sends them. A
// null value as body leaves the member out, as in the response to next, while an empty array
// inside a body is kept.
TEST(OutputWriter, NumbersEveryMessageOnOneCounter) {
  WatchedOutput output;
  dap::OutputWriter out(output.sink());
  dap::send_event(out, "initialized", json::Value());
  dap::send_response(out, 4, "threads", json::Value::object({{"threads", json::Array{}}}));
  dap::send_response(out, 5, "next", json::Value());
  // The message brings its own seq of 99, which the writer replaces with the next number, 4.
  ASSERT_TRUE(out.write_message(json::Value::object({{"seq", 99}, {"type", "event"}, {"event", "x"}})));
  dap::send_output(out, "CPF9801: Object not found.");
  EXPECT_EQ(output.bytes(),
            frame(R"({"event":"initialized","seq":1,"type":"event"})") +
                frame(R"({"body":{"threads":[]},"command":"threads","request_seq":4,"seq":2,"success":true,"type":"response"})") +
                frame(R"({"command":"next","request_seq":5,"seq":3,"success":true,"type":"response"})") +
                frame(R"({"event":"x","seq":4,"type":"event"})") +
                frame(R"({"body":{"category":"console","output":"CPF9801: Object not found.\n"},"event":"output","seq":5,"type":"event"})"));
}

// Without an id the "variables" member is left out altogether. The text appears twice, as
// "message" and as the error's "format", and the "id" beside it is 1 in both cases; the host's id
// goes into "messageId".
TEST(OutputWriter, ErrorResponsesCarryTheHostMessageIdOnlyWhenThereIsOne) {
  WatchedOutput output;
  dap::OutputWriter out(output.sink());
  dap::send_error(out, 2, "stackTrace", dap::AdapterError{"no debug session: launch or attach first", std::nullopt, true});
  dap::send_error(out, 3, "variables", dap::AdapterError{"CPF9C15: Not found", "CPF9C15", false});
  EXPECT_EQ(output.bytes(),
            frame(R"({"body":{"error":{"format":"no debug session: launch or attach first","id":1,"showUser":true}},)"
                  R"("command":"stackTrace","message":"no debug session: launch or attach first","request_seq":2,"seq":1,)"
                  R"("success":false,"type":"response"})") +
                frame(R"({"body":{"error":{"format":"CPF9C15: Not found","id":1,"showUser":false,"variables":{"messageId":"CPF9C15"}}},)"
                      R"("command":"variables","message":"CPF9C15: Not found","request_seq":3,"seq":2,"success":false,"type":"response"})"));
}

TEST(OutputWriter, WritesNothingAfterAFrameWasTorn) {
  WatchedOutput output;
  dap::OutputWriter out(output.sink());
  const std::string first = frame(R"({"event":"a","seq":1,"type":"event"})");
  // Ten bytes into the second frame are "Content-Le", so the reader at the other end is left in
  // the middle of a header.
  output.fail_at(first.size() + 10); // inside the second frame's header
  dap::send_event(out, "a", json::Value());
  // After a torn frame further bytes would be read as part of it, so each later write is refused,
  // whether it reports its result or, like send_event, does not. The output must end exactly where
  // it broke off.
  EXPECT_FALSE(out.write_message(json::Value::object({{"type", "event"}, {"event", "b"}})));
  EXPECT_FALSE(out.write_message(json::Value::object({{"type", "event"}, {"event", "c"}})));
  dap::send_event(out, "d", json::Value());
  EXPECT_EQ(output.bytes(), first + "Content-Le");
}

TEST(OutputWriter, ThreadEventsNameTheJob) {
  WatchedOutput output;
  dap::OutputWriter out(output.sink());
  dap::send_thread(out, 2, ipc::JobId{"QPADEV0001", "DEVUSER", "123456"});
  EXPECT_EQ(output.bytes(),
            frame(R"({"body":{"job":"123456/DEVUSER/QPADEV0001","threadId":2},"event":"orvex/thread","seq":1,"type":"event"})"));
}

// Each part of the job name is trimmed on its own, and the trimming covers tabs, the no-break
// space U+00A0 and the ideographic space U+3000. The number is text, so 012345 keeps its leading
// zero.
TEST(ThreadLabel, IsTheTrimmedJobNameOrTheConnectionsOwnJob) {
  EXPECT_EQ(dap::thread_label(std::nullopt), "connection job");
  EXPECT_EQ(dap::thread_label(ipc::JobId{" QZDASOINIT ", "\tQUSER ", "\u00a0012345\u3000"}), "012345/QUSER/QZDASOINIT");
}

TEST(DescribeMessage, PutsANonBlankIdBeforeTheText) {
  struct Case {
    const char* id;
    const char* text;
    const char* shown;
  };
  // Both parts are trimmed. A blank id drops the colon as well, so the text stands alone, and two
  // empty parts give an empty string.
  const Case cases[] = {
      {"CPF9801", "Object not found.", "CPF9801: Object not found."},
      {"  CPF9801 ", "  Object not found.  ", "CPF9801: Object not found."},
      {"   ", " Object not found. ", "Object not found."},
      {"", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(dap::describe_message(c.id, c.text), c.shown) << c.id << "|" << c.text;
}

} // namespace
