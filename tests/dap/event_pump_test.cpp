// The event pump with events the test sends: what the editor is told of each stop and of the
// end, in order, and that a replaced session's events change nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "adapter_harness.hpp"
#include "dap_bodies.hpp"
#include "dap/session/event_pump.hpp"
#include "dap/session/session_end.hpp"

namespace {

using daptest::frame;

// Each test queues events on a channel, runs the pump over the receiving end and compares the
// complete output with the expected frames, so an extra, missing or reordered event fails as
// surely as a wrong one. Pump supplies the adapter state and a recording output; the small
// builders make the expected frames, whose sequence numbers run on from 1. The EventPump tests
// call the pump on the test's own thread, so the channel must be closed beforehand for it to
// return. The SessionThread tests run it on a thread of its own and have to wait for its effects.
tev::DebugEvent stopped(ipc::JobId job, tev::StopReason::Breakpoint reason = {}) {
  return tev::DebugEvent{tev::DebugEvent::Stopped{std::move(job), tev::StopReason{reason}, {{" DEVLIB ", "HELLO "}, "HELLO", "HELLO", 5, 500, ipc::View::Source}}};
}
// Takes the reasons other than Breakpoint, which the overload above supplies by default. Both pad
// the library and program with blanks, so an expected "DEVLIB/HELLO" also shows that the pump
// trims them.
template <class Reason> tev::DebugEvent stopped(ipc::JobId job, Reason reason) {
  return tev::DebugEvent{tev::DebugEvent::Stopped{std::move(job), tev::StopReason{reason}, {{" DEVLIB ", "HELLO "}, "HELLO", "HELLO", 5, 500, ipc::View::Source}}};
}

const ipc::JobId kJob{"QPADEV0001", "JDOE", "123456"};

struct Pump {
  // Declared before state, whose initializer takes a sink from it; members are initialized in
  // declaration order.
  daptest::WatchedOutput output;
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());

  // Runs the pump over the events until the channel is closed.
  std::string run(std::vector<tev::DebugEvent> events, bool close = true) {
    auto [sender, receiver] = support::channel<tev::DebugEvent>();
    for (auto& e : events) sender.send(std::move(e));
    // The pump runs on this same thread, so nobody could close the channel once it has started.
    if (close) sender.reset();
    // The lock is a temporary that is released at the end of this statement, before the pump needs
    // the view itself.
    auto session = state->view.lock()->session_end;
    dap::event_pump(std::move(receiver), state, session);
    return output.bytes();
  }
};

std::string stopped_event(int seq, int thread, const char* reason, const char* description = nullptr) {
  return frame(daptest::stopped_body(seq, reason, thread, description ? description : ""));
}

std::string output_event(int seq, const std::string& text) { return frame(daptest::output_body(seq, text)); }

std::string thread_event(int seq, int thread, const char* label) { return frame(daptest::thread_body(seq, label, thread)); }

std::string terminated_event(int seq) { return frame(daptest::terminated_body(seq)); }

// The end of a channel that the host closed while the session went on.
std::string connection_closed(int seq) {
  // Uses up two sequence numbers: connection_closed(4) expects the output event as 4 and the
  // terminated event as 5.
  return output_event(seq, "The debug session ended: its connection closed.") + terminated_event(seq + 1);
}

TEST(EventPump, ANewJobIsAThreadOnceAndEachStopIsReported) {
  Pump p;
  // A thread's id is its position plus one: this empty slot holds id 1, so the job that stops
  // below becomes thread 2.
  p.state->view.lock()->threads.push_back(std::nullopt); // the connection's own job never matches
  // The second job differs from kJob only in blanks and letter case, so it must be matched to
  // thread 2 without a second thread event.
  std::string out = p.run({stopped(kJob), stopped({" qpadev0001", "jdoe ", " 123456 "}, tev::StopReason::Step{})});
  EXPECT_EQ(out, thread_event(1, 2, "123456/JDOE/QPADEV0001") + stopped_event(2, 2, "breakpoint") +
                     stopped_event(3, 2, "step") + connection_closed(4));
  auto view = p.state->view.lock();
  EXPECT_EQ(view->threads.size(), 2u);
  EXPECT_EQ(view->stopped_thread, 2u);
}

TEST(EventPump, EntriesExceptionsAndEnds) {
  struct Case {
    const char* what;
    std::vector<tev::DebugEvent> events;
    std::string written; // after the orvex/thread event of seq 1
  };
  // Id and text are trimmed and joined as "CPF9999: Function check."; with the blank id below, the
  // text stands alone without a colon.
  tev::ServerMessage message{" CPF9999 ", 40, {}, " Function check. ", {}};
  tev::ServerMessage blank{"  ", 40, {}, "Division by zero.", {}};
  const Case cases[] = {
      {"a service entry, with blanks about the host's texts",
       {stopped({" QPADEV0001 ", "JDOE", "123456"}, tev::StopReason::Entry{})},
       output_event(2, "Service entry: 123456/JDOE/QPADEV0001 called DEVLIB/HELLO") + stopped_event(3, 1, "entry") +
           connection_closed(4)},
      {"an exception", {stopped(kJob, tev::StopReason::Exception{message})},
       output_event(2, "CPF9999: Function check.") + stopped_event(3, 1, "exception", "CPF9999: Function check.") +
           connection_closed(4)},
      {"an exception whose message has a blank id", {stopped(kJob, tev::StopReason::Exception{blank})},
       output_event(2, "Division by zero.") + stopped_event(3, 1, "exception", "Division by zero.") +
           connection_closed(4)},
      {"the program's end, then the debugger's, then the closed channel: one terminated",
       {stopped(kJob, tev::StopReason::ProgramEnd{}), tev::DebugEvent{tev::DebugEvent::DebugEnded{message}}},
       output_event(2, "ProgramEnd: DEVLIB/HELLO ended") + terminated_event(3) +
           output_event(4, "CPF9999: Function check.")},
  };
  for (const auto& c : cases) {
    // A fresh pump for each case starts the sequence and the thread ids at 1 again.
    Pump p;
    EXPECT_EQ(p.run(c.events), thread_event(1, 1, "123456/JDOE/QPADEV0001") + c.written) << c.what;
  }
}

TEST(EventPump, TheDebuggersEndWithAndWithoutAMessage) {
  Pump with;
  // The terminated frame is written out literally here, so the test doesn't depend on the builder
  // for its exact bytes.
  EXPECT_EQ(with.run({tev::DebugEvent{tev::DebugEvent::DebugEnded{tev::ServerMessage{"CPF1234", 0, {}, "Ended.", {}}}}}),
            output_event(1, "CPF1234: Ended.") + frame(R"({"body":{},"event":"terminated","seq":2,"type":"event"})"));
  Pump without;
  // Without a message there is no output event, and terminated takes sequence number 1.
  EXPECT_EQ(without.run({tev::DebugEvent{tev::DebugEvent::DebugEnded{}}}),
            frame(R"({"body":{},"event":"terminated","seq":1,"type":"event"})"));
}

TEST(EventPump, AClosedChannelAfterTheSessionsEndWritesNothing) {
  Pump p;
  dap::end_session(*p.state, true); // as disconnect does
  EXPECT_EQ(p.run({}), "");
}

TEST(EventPump, AReplacedSessionsEventsChangeNothing) {
  Pump p;
  auto [sender, receiver] = support::channel<tev::DebugEvent>();
  // Taken before the replacement below, so the pump holds a session that is no longer the one in
  // the state.
  auto old_session = p.state->view.lock()->session_end;
  p.state->view.lock()->session_end = std::make_shared<dap::SessionEnd>(); // a new launch
  sender.send(stopped(kJob));
  sender.send(tev::DebugEvent{tev::DebugEvent::DebugEnded{}});
  sender.reset();
  dap::event_pump(std::move(receiver), p.state, old_session);
  EXPECT_EQ(p.output.bytes(), "");
  EXPECT_TRUE(p.state->view.lock()->threads.empty());
}

TEST(SessionThread, PumpsUntilTheHostClosesTheChannel) {
  Pump p;
  auto [sender, receiver] = support::channel<tev::DebugEvent>();
  dap::start_session_thread(std::move(receiver), p.state);
  sender.send(stopped(kJob));
  ASSERT_TRUE(p.output.wait_for(R"("event":"stopped")"));
  sender.reset();
  // The pump writes from another thread; terminated is its last frame, so the output is complete
  // once this has appeared.
  ASSERT_TRUE(p.output.wait_for(R"("event":"terminated")"));
  EXPECT_EQ(p.output.bytes(), thread_event(1, 1, "123456/JDOE/QPADEV0001") + stopped_event(2, 1, "breakpoint") +
                                  connection_closed(3));
}

// A sink whose first write throws: a broken invariant inside the pump. (The writer stays
// closed after it, so that no half-written frame is followed by another.)
class ThrowingOnce final : public support::ByteSink {
public:
  explicit ThrowingOnce(std::unique_ptr<support::ByteSink> rest) : rest_(std::move(rest)) {}
  std::expected<void, support::IoError> write_all(std::string_view bytes) override {
    // The exchange returns the old value, so exactly one call throws even if two threads write at
    // once; later calls pass through.
    if (!thrown_.exchange(true)) throw std::runtime_error("broken sink");
    return rest_->write_all(bytes);
  }
  std::expected<void, support::IoError> flush() override { return rest_->flush(); }

private:
  std::unique_ptr<support::ByteSink> rest_;
  std::atomic<bool> thrown_{false};
};

TEST(SessionThread, AFailureInsideThePumpEndsOnlyItsThread) {
  daptest::WatchedOutput output;
  auto state = dap::new_adapter_state(
      std::make_shared<dap::OutputWriter>(std::make_unique<ThrowingOnce>(output.sink())), daptest::short_limits());
  auto [sender, receiver] = support::channel<tev::DebugEvent>();
  dap::start_session_thread(std::move(receiver), state);
  sender.send(stopped(kJob));
  // The thread lets go of the state when it ends; the program and its other writers go on.
  for (int i = 0; i < 1000 && state.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Only the test's own reference is left, after a wait of at most 1000 times 5 ms, about five
  // seconds.
  EXPECT_EQ(state.use_count(), 1);
  // The lock it held is free again, and what it did before the failure stays.
  EXPECT_EQ(state->view.lock()->threads.size(), 1u);
  // The throw came before any bytes were passed on, and the closed writer sent nothing afterwards.
  EXPECT_EQ(output.bytes(), "");
}

} // namespace
