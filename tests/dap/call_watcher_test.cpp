// The call watcher with a scripted command: what the editor is told of its end, and what the end
// of the session is answered.
#include <gtest/gtest.h>

#include "adapter_harness.hpp"
#include "dap_bodies.hpp"
#include "dap/session/call_watcher.hpp"
#include "dap/session/session_end.hpp"

namespace {

using daptest::frame;

// Runs dap::call_watcher on the test's own thread over scripted polls, then compares the events
// written, the calls made on the command and the answers sent to the one who ends the session. An
// empty poll means the command still runs, so a script has to finish with an outcome or a failure.
// As the watcher has returned by then, answered can empty the channel without waiting.
struct Watching {
  std::shared_ptr<daptest::CallLog> log = std::make_shared<daptest::CallLog>();
  daptest::WatchedOutput output;
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());
  std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  support::Receiver<bool> answers;

  // Runs the watcher to its end over the scripted polls.
  void run(std::deque<daptest::HostOutcome<std::optional<tev::CommandOutcome>>> polls) {
    auto run = std::make_unique<daptest::FakeCallRun>(log);
    run->polls = std::move(polls);
    auto [done, receiver] = support::channel<bool>();
    answers = std::move(receiver);
    // The watcher is given the end mark of the session it belongs to. Reading it in a statement of
    // its own also releases the view's lock before the watcher starts.
    std::shared_ptr<dap::SessionEnd> session = state->view.lock()->session_end;
    dap::call_watcher(dap::CallWatch{std::move(done), "CALL PGM(DEVLIB/HELLO)", stop, std::move(run), state, session});
  }
  std::vector<bool> answered() {
    std::vector<bool> out;
    while (auto a = answers.try_recv()) out.push_back(*a);
    return out;
  }
};

std::string output_event(int seq, const std::string& text) { return frame(daptest::output_body(seq, text)); }

std::string terminated_event(int seq) { return frame(daptest::terminated_body(seq)); }

TEST(CallWatcher, ReportsTheMessagesOnceAndTheEnd) {
  Watching w;
  tev::ServerMessage first{"CPF9897", 40, {}, "Working.", {}};
  tev::ServerMessage last{"CPC2191", 0, {}, "Done.", {}};
  // The last message stands both in the list and as the closing message of the outcome, yet it
  // must reach the editor once.
  tev::CommandOutcome outcome{tev::Status::Ok, std::nullopt, {first, last}, last};
  w.run({std::optional<tev::CommandOutcome>(), std::optional<tev::CommandOutcome>(outcome)});
  EXPECT_EQ(w.output.bytes(), output_event(1, "CPF9897: Working.") + output_event(2, "CPC2191: Done.") +
                                  output_event(3, "CALL PGM(DEVLIB/HELLO) ended: Ok") + terminated_event(4));
  // Each poll waits for the call_poll of short_limits, 5ms; the first finds the command running,
  // the second its outcome.
  EXPECT_EQ(w.log->calls(), (std::vector<std::string>{"poll 5ms", "poll 5ms"}));
  EXPECT_EQ(w.answered(), std::vector<bool>{true});
}

TEST(CallWatcher, AHostFailureIsOneLine) {
  Watching w;
  // A failed poll ends the watching like an outcome does: the failure takes the place of the
  // "ended" line, and the terminated event still follows.
  w.run({std::unexpected(tev::HostError{tev::HostError::Closed{tev::CloseReason{tev::CloseReason::BySystem{}}}})});
  EXPECT_EQ(w.output.bytes(),
            output_event(1, "CALL PGM(DEVLIB/HELLO): connection closed (by the system)") + terminated_event(2));
}

TEST(CallWatcher, AStopCancelsOnceAndTheEndIsStillReported) {
  Watching w;
  w.stop->store(true);
  dap::end_session(*w.state, true); // marks the session ending, as the stop's sender does
  tev::CommandOutcome outcome{tev::Status::Cancelled, std::nullopt, {}, std::nullopt};
  w.run({std::optional<tev::CommandOutcome>(), std::optional<tev::CommandOutcome>(),
         std::optional<tev::CommandOutcome>(outcome)});
  // The flag stays set through all three polls, but the cancel is sent only once, before the first
  // of them.
  EXPECT_EQ(w.log->calls(), (std::vector<std::string>{"cancel", "poll 5ms", "poll 5ms", "poll 5ms"}));
  EXPECT_EQ(w.output.bytes(), output_event(1, "CALL PGM(DEVLIB/HELLO) ended: Cancelled")); // no terminated
  // The false comes while the cancelled command still runs, the true with its end; without a stop
  // only the true is sent.
  EXPECT_EQ(w.answered(), (std::vector<bool>{false, true}));
}

TEST(CallWatcher, TheCommandOfAReplacedSessionIsReportedNowhere) {
  Watching w;
  // Built by hand because Watching::run would pass the mark now in the view, and this watcher must
  // hold the old one.
  auto run = std::make_unique<daptest::FakeCallRun>(w.log);
  run->polls.push_back(std::optional<tev::CommandOutcome>(tev::CommandOutcome{tev::Status::Ok, std::nullopt, {}, std::nullopt}));
  auto [done, receiver] = support::channel<bool>();
  auto old_session = w.state->view.lock()->session_end;
  old_session->ending = true; // as a second launch leaves it
  // The new session's mark is not ending, so a watcher that looked at the view instead of its own
  // mark would report the old command to the new session.
  w.state->view.lock()->session_end = std::make_shared<dap::SessionEnd>();
  dap::call_watcher(dap::CallWatch{std::move(done), "CALL PGM(DEVLIB/HELLO)", w.stop, std::move(run), w.state, old_session});
  EXPECT_EQ(w.output.bytes(), "");
  // The answer is still sent, so that anyone waiting for the old command is released.
  EXPECT_EQ(receiver.try_recv().value(), true);
}

} // namespace
