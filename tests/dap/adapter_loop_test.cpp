// The request loop in process, with a scripted host: what the reader answers while the loop is
// busy, and how the end of a session treats the host.
#include <gtest/gtest.h>

#include <atomic>

#include "adapter_harness.hpp"
#include "dap/session/session_end.hpp"

namespace {

using daptest::CallLog;
using daptest::FakeDebugSession;
using daptest::frame;
using daptest::InProcessAdapter;

// Drives the adapter's loop and dap::end_session against a scripted host session, then compares
// the host calls logged and the bytes written to the editor. A fake session is put into the shared
// state, and ending it must log end_debug, close_session and the drop, in that order. Where a
// running command matters, the test puts a stop flag and the receiving end of a channel into the
// view and plays the watcher's part through the sending end. Where the loop runs, the state is
// prepared before it starts.
void install_session(dap::AdapterState& state, const std::shared_ptr<CallLog>& log) {
  *state.session.lock() = std::make_unique<FakeDebugSession>(log);
}

TEST(AdapterLoop, TheReaderAnswersTheEditorsSourceWhileTheLoopIsBusy) {
  // The order of the locals matters, as they are destroyed in reverse: open_at_end opens the gate,
  // the adapter's destructor then joins the loop's thread, and the gate outlives a thread still
  // blocked in it. With the adapter declared last, a failed ASSERT would leave that join waiting
  // for a gate nobody opens.
  daptest::Gate gate;
  InProcessAdapter adapter;
  // Whatever the checks find, the loop is let go before the adapter is waited for.
  struct OpenAtEnd {
    daptest::Gate& gate;
    ~OpenAtEnd() { gate.open(); }
  } open_at_end{gate};
  install_session(*adapter.state, adapter.log);
  // Set before start, since the calls are logged while the loop runs. Blocking in end_debug holds
  // the loop in the middle of `terminate`; the later calls pass straight through.
  adapter.log->on_call = [&](const std::string& call) {
    if (call == "end_debug") gate.wait();
  };
  // The sender is moved into the map, so taking the entry out and using it up leaves no sender
  // behind. That is what the Disconnected further down proves, where a waiter still registered
  // would give Timeout.
  auto [waiter, answers] = support::channel<json::Value>();
  adapter.state->pending_sources.lock()->waiting.emplace(7, std::move(waiter));

  const std::string source = R"({"id":7,"path":"/home/dev/hello.rpgle","name":"hello.rpgle"})";
  adapter.start(frame(R"({"seq":1,"type":"request","command":"terminate"})") +
                frame(R"({"seq":2,"type":"request","command":"orvex/debugSource","arguments":)" + source + "}") +
                frame(R"({"seq":3,"type":"request","command":"orvex/debugSource","arguments":)" + source + "}"));

  // The loop is held inside `terminate`, calling the host; the reader answers both requests.
  ASSERT_TRUE(gate.wait_reached());
  // Request 3 is answered after request 2, so its answer is the one to wait for. `terminate` was
  // read before both and still has no answer, which shows that they did not pass through the busy
  // loop.
  ASSERT_TRUE(adapter.output.wait_for(R"("request_seq":3)"));
  EXPECT_EQ(adapter.output.bytes(),
            frame(R"({"command":"orvex/debugSource","request_seq":2,"seq":1,"success":true,"type":"response"})") +
                frame(R"({"command":"orvex/debugSource","request_seq":3,"seq":2,"success":true,"type":"response"})"));
  // The first answer went to the waiting request, whole; the second found nothing waiting.
  auto delivered = answers.recv_for(std::chrono::seconds(5));
  ASSERT_TRUE(delivered);
  EXPECT_EQ(json::write(*delivered), R"({"id":7,"name":"hello.rpgle","path":"/home/dev/hello.rpgle"})");
  EXPECT_EQ(answers.try_recv().error(), support::RecvError::Disconnected);
  EXPECT_TRUE(adapter.state->pending_sources.lock()->waiting.empty());

  // Letting end_debug return completes `terminate`. Its response carries seq 3 although it answers
  // request 1, because seq counts the messages in the order they are written.
  gate.open();
  EXPECT_EQ(adapter.finish(), 0);
  EXPECT_TRUE(adapter.output.bytes().ends_with(
      frame(R"({"command":"terminate","request_seq":1,"seq":3,"success":true,"type":"response"})") +
      frame(R"({"body":{},"event":"terminated","seq":4,"type":"event"})")));
  EXPECT_EQ(adapter.log->calls(), (std::vector<std::string>{"end_debug", "close_session", "dropped"}));
  EXPECT_EQ(adapter.errors(), "");
}

TEST(AdapterLoop, SourceAnswersThatNameNoWaitingRequestDeliverNothing) {
  // Only an object whose id is the integer 7 would match the waiter. The string "7", -7, 7.0, a
  // missing id, an array and a bare number do not, yet each request is still answered with
  // success.
  for (const char* arguments : {R"({"id":"7"})", R"({"id":-7})", R"({"id":7.0})", R"({"path":"x"})", R"([7])", "7"}) {
    InProcessAdapter adapter;
    auto [waiter, answers] = support::channel<json::Value>();
    adapter.state->pending_sources.lock()->waiting.emplace(7, std::move(waiter));
    EXPECT_EQ(adapter.run(frame(std::string(R"({"seq":2,"type":"request","command":"orvex/debugSource","arguments":)") +
                                arguments + "}")),
              0);
    EXPECT_EQ(adapter.output.bytes(),
              frame(R"({"command":"orvex/debugSource","request_seq":2,"seq":1,"success":true,"type":"response"})"))
        << arguments;
    // Timeout, not Disconnected: the sender is still alive in the map, so a later answer with the
    // right id could reach it.
    EXPECT_EQ(answers.try_recv().error(), support::RecvError::Timeout) << arguments;
    EXPECT_EQ(adapter.state->pending_sources.lock()->waiting.size(), 1u) << arguments;
  }
}

TEST(AdapterLoop, TheEndOfInputEndsTheOpenSession) {
  InProcessAdapter adapter;
  install_session(*adapter.state, adapter.log);
  // The input ends after a harmless request, with neither `terminate` nor `disconnect`, so the
  // host calls checked below come from the loop's own cleanup.
  EXPECT_EQ(adapter.run(frame(R"({"seq":1,"type":"request","command":"threads"})")), 0);
  EXPECT_EQ(adapter.log->calls(), (std::vector<std::string>{"end_debug", "close_session", "dropped"}));
  EXPECT_EQ(adapter.state->session.lock()->get(), nullptr);
}

// A state with a session and, when asked, a running command whose watcher answers as scripted.
struct EndingSession {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  daptest::WatchedOutput output;
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());
  std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  support::Sender<bool> watcher;

  // The scripted answers are queued before end_session looks for them. The sender is kept in
  // `watcher` so that the channel stays open once the queue is empty: this makes a silent watcher
  // differ from one that is gone. Without a running command the view gets neither channel nor
  // flag.
  EndingSession(dap::LaunchTarget target, bool command_runs, std::vector<bool> watcher_says) {
    install_session(*state, log);
    auto view = state->view.lock();
    view->launch_target = std::move(target);
    if (command_runs) {
      auto [sender, receiver] = support::channel<bool>();
      for (bool said : watcher_says) sender.send(said);
      watcher = std::move(sender);
      view->call_watch = std::move(receiver);
      view->call_stop = stop;
    }
  }
};

TEST(EndSession, EndsTheHostSideInOrder) {
  const tev::ServiceEntry entry{ipc::ObjectName{"DEVLIB", "HELLO"}, "DEVUSER"};
  struct Case {
    const char* what;
    dap::LaunchTarget target;
    bool terminate_debuggee;
    bool command_runs;
    std::vector<bool> watcher_says;
    bool stop_set;
  };
  // For the watcher that never answers, only the time limit can end the wait, which is why
  // EndingSession uses short_limits with its end_wait of 200ms.
  const Case cases[] = {
      {"a waited-for service entry is ended first", {entry}, false, false, {}, false},
      {"a running command is stopped when the debuggee is to end", {dap::LaunchTarget::Call{"CALL DEVLIB/HELLO"}}, true,
       true, {true}, true},
      {"and is waited for when it is to go on", {dap::LaunchTarget::Call{"CALL DEVLIB/HELLO"}}, false, true,
       {false, false, true}, false},
      {"a watcher that never answers is given up", {dap::LaunchTarget::Call{"CALL DEVLIB/HELLO"}}, true, true, {},
       true},
      {"an attached job", {dap::LaunchTarget::Attached{}}, true, false, {}, false},
  };
  for (const auto& c : cases) {
    EndingSession s(c.target, c.command_runs, c.watcher_says);
    dap::end_session(*s.state, c.terminate_debuggee);
    std::vector<std::string> expected{"end_debug", "close_session", "dropped"};
    // The disarming is expected in front of end_debug, while the session is still there to carry
    // the call.
    if (std::holds_alternative<tev::ServiceEntry>(c.target.value))
      expected.insert(expected.begin(), "disarm_service_entry DEVLIB/HELLO DEVUSER");
    EXPECT_EQ(s.log->calls(), expected) << c.what;
    // The test reads the flag through its own pointer, as end_session takes the view's away. For
    // the attached job the flag was never in the view, so it stays false even though the debuggee
    // is to end.
    EXPECT_EQ(s.stop->load(), c.stop_set) << c.what;
    auto view = s.state->view.lock();
    EXPECT_TRUE(view->session_end->ending) << c.what;
    EXPECT_FALSE(view->call_stop) << c.what;
    EXPECT_FALSE(view->call_watch) << c.what;
    // Ending the session is silent towards the editor; the terminated event is written by
    // send_terminated.
    EXPECT_EQ(s.output.bytes(), "") << c.what;
  }
}

TEST(EndSession, AWatcherThatIsGoneIsNotWaitedFor) {
  for (bool terminate_debuggee : {true, false}) {
    // Long waits: a closed channel must end them at once.
    dap::AdapterLimits limits = daptest::short_limits();
    limits.end_wait = std::chrono::seconds(30);
    daptest::WatchedOutput output;
    auto state = dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), limits);
    auto log = std::make_shared<CallLog>();
    install_session(*state, log);
    {
      // The inner scope also gives back the view's lock, which end_session needs to clear the stop
      // flag and the channel.
      auto [watcher, watch] = support::channel<bool>();
      auto view = state->view.lock();
      view->launch_target.value = dap::LaunchTarget::Call{"CALL PGM(DEVLIB/HELLO)"};
      view->call_stop = std::make_shared<std::atomic<bool>>(false);
      view->call_watch = std::move(watch);
    } // the watcher's end is dropped unanswered
    auto started = std::chrono::steady_clock::now();
    dap::end_session(*state, terminate_debuggee);
    // The bound lies well below the end_wait of 30 seconds, so sitting out the limit fails the
    // test while a slow machine still passes.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << terminate_debuggee;
    EXPECT_EQ(log->calls(), (std::vector<std::string>{"end_debug", "close_session", "dropped"})) << terminate_debuggee;
  }
}

TEST(EndSession, WithoutASessionCallsNothingAndWritesNothing) {
  InProcessAdapter adapter;
  dap::end_session(*adapter.state, true);
  dap::end_session(*adapter.state, false);
  EXPECT_TRUE(adapter.log->calls().empty());
  EXPECT_EQ(adapter.output.bytes(), "");
  // The mark is set even with no session open, and setting it twice does no harm.
  EXPECT_TRUE(adapter.state->view.lock()->session_end->ending);
}

TEST(EndSession, DisconnectSparesTheDebuggeeOnlyForABooleanFalse) {
  struct Case {
    const char* arguments;
    bool stop_set;
  };
  // Anything but a boolean false ends the debuggee: missing arguments, the string "false", the
  // number 0 and an array all set the stop flag. When the key is given twice the last one counts,
  // so true followed by false spares it.
  const Case cases[] = {
      {"", true},
      {R"(,"arguments":{"terminateDebuggee":false})", false},
      {R"(,"arguments":{"terminateDebuggee":true,"terminateDebuggee":false})", false},
      {R"(,"arguments":{"terminateDebuggee":"false"})", true},
      {R"(,"arguments":{"terminateDebuggee":0})", true},
      {R"(,"arguments":[false])", true},
  };
  for (const auto& c : cases) {
    InProcessAdapter adapter;
    install_session(*adapter.state, adapter.log);
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto [watcher, watch] = support::channel<bool>();
    // Queued ahead of the run, so that waiting for the command finds its end at once instead of
    // using up end_wait.
    watcher.send(true);
    {
      auto view = adapter.state->view.lock();
      view->call_stop = stop;
      view->call_watch = std::move(watch);
    }
    EXPECT_EQ(adapter.run(frame(std::string(R"({"seq":1,"type":"request","command":"disconnect")") + c.arguments + "}")), 0);
    EXPECT_EQ(stop->load(), c.stop_set) << c.arguments;
    // Unlike `terminate`, `disconnect` is answered by its response alone, with no terminated event
    // after it.
    EXPECT_EQ(adapter.output.bytes(),
              frame(R"({"command":"disconnect","request_seq":1,"seq":1,"success":true,"type":"response"})"))
        << c.arguments;
  }
}

TEST(SendTerminated, WritesOncePerSession) {
  InProcessAdapter adapter;
  dap::send_terminated(*adapter.state);
  dap::send_terminated(*adapter.state);
  // A new session starts with an end of its own, whose end is reported again.
  adapter.state->view.lock()->session_end = std::make_shared<dap::SessionEnd>();
  dap::send_terminated(*adapter.state);
  // The suppressed second call uses up no sequence number: the event of the new session has seq 2,
  // not 3.
  EXPECT_EQ(adapter.output.bytes(), frame(R"({"body":{},"event":"terminated","seq":1,"type":"event"})") +
                                        frame(R"({"body":{},"event":"terminated","seq":2,"type":"event"})"));
}

} // namespace
