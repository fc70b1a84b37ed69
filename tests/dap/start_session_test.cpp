// Starting and finishing a launch's session with the scripted host.
#include <gtest/gtest.h>

#include "adapter_harness.hpp"
#include "dap/session/session_end.hpp"
#include "dap/session/start_session.hpp"

namespace {

using daptest::CallLog;
using daptest::FakeDebugSession;
using daptest::frame;

// Checks how a launch opens its debug session, announces the first thread, and then either stores
// its target or takes the session down, all against a scripted host. A test builds a Starting,
// queues the host's answers on its fake session where it needs any, calls start_session or
// finish_start, and compares the shared call log, the bytes sent to the client and the adapter
// state. Answers have to be queued before the call that uses them.
struct Starting {
  // Held here as well as by the fake, so the calls can still be read after the session is
  // destroyed.
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  daptest::WatchedOutput output;
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());
  // Not owning: the state owns the fake, so this pointer dangles once the session is ended or
  // reset.
  FakeDebugSession* session = nullptr;

  Starting() {
    auto owned = std::make_unique<FakeDebugSession>(log);
    // Has to come before the move below, which leaves owned empty.
    session = owned.get();
    *state->session.lock() = std::move(owned);
  }
  // Dropping the session closes its event channel, which ends the session's thread.
  ~Starting() { dap::end_session(*state, true); }
};

TEST(StartSession, RegistersTheFirstThreadWhenAsked) {
  const ipc::JobId attached{"QPADEV0001", "JDOE", "123456"};
  struct Case {
    const char* what;
    std::optional<ipc::JobId> job;
    // When false, no event is written and the view stays without threads. When true and no job is
    // given, the host is also asked for the connection's job.
    bool register_first_thread;
    std::optional<ipc::JobId> connection_job;
    std::vector<std::string> calls;
    std::string written;
  };
  const Case cases[] = {
      {"a call in the connection's own job, which the host names", std::nullopt, true,
       ipc::JobId{"QZTEVSRV", "QUSER", "654321"}, {"start_debug -", "connection_job"},
       frame(R"({"body":{"job":"654321/QUSER/QZTEVSRV","threadId":1},"event":"orvex/thread","seq":1,"type":"event"})")},
      {"a host that does not name it", std::nullopt, true, std::nullopt, {"start_debug -", "connection_job"},
       frame(R"({"body":{"job":"connection job","threadId":1},"event":"orvex/thread","seq":1,"type":"event"})")},
      {"an attached job", attached, true, std::nullopt, {"start_debug 123456/JDOE/QPADEV0001"},
       frame(R"({"body":{"job":"123456/JDOE/QPADEV0001","threadId":1},"event":"orvex/thread","seq":1,"type":"event"})")},
      {"a service entry waits for its job's first stop", std::nullopt, false, std::nullopt, {"start_debug -"}, ""},
  };
  for (const auto& c : cases) {
    Starting s;
    // Queued for the cases that do not use it too; their call lists show that it was not asked
    // for.
    s.session->connection_jobs.push_back(c.connection_job);
    ASSERT_TRUE(dap::start_session(*s.state, c.job, c.register_first_thread)) << c.what;
    EXPECT_EQ(s.log->calls(), c.calls) << c.what;
    EXPECT_EQ(s.output.bytes(), c.written) << c.what;
    EXPECT_EQ(s.state->view.lock()->threads.size(), c.register_first_thread ? 1u : 0u) << c.what;
  }
}

TEST(StartSession, FailuresAreTheHostsOrTheMissingSession) {
  Starting refused;
  refused.session->debug_starts.push_back(
      std::unexpected(daptest::host_refusal(tev::Status::NotAuthorized, "CPF9801", "Not authorized.")));
  auto started = dap::start_session(*refused.state, std::nullopt, true);
  ASSERT_FALSE(started);
  EXPECT_EQ(started.error(), (dap::AdapterError{"CPF9801: Not authorized.", "CPF9801", true}));

  Starting none;
  none.state->session.lock()->reset();
  EXPECT_EQ(dap::start_session(*none.state, std::nullopt, true).error().message,
            "no debug session: launch or attach first");
}

TEST(FinishStart, StoresTheTargetOrEndsTheSession) {
  Starting good;
  auto answer = dap::finish_start(*good.state, {}, dap::LaunchTarget{dap::LaunchTarget::Call{"CALL PGM(L/P)"}});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->is_null());
  EXPECT_EQ(good.state->view.lock()->launch_target, dap::LaunchTarget{dap::LaunchTarget::Call{"CALL PGM(L/P)"}});
  EXPECT_TRUE(good.log->calls().empty());

  Starting bad;
  // The target is passed along with the error, so the check below proves that a failed start does
  // not store it.
  auto failed = dap::finish_start(*bad.state, std::unexpected(dap::AdapterError{"CPF9C15: x", "CPF9C15", false}),
                                  dap::LaunchTarget{dap::LaunchTarget::Call{"CALL PGM(L/P)"}});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().message_id, "CPF9C15");
  // Debugging has to end before the session closes, and the fake is destroyed last.
  EXPECT_EQ(bad.log->calls(), (std::vector<std::string>{"end_debug", "close_session", "dropped"}));
  EXPECT_EQ(bad.state->view.lock()->launch_target, dap::LaunchTarget{});
  EXPECT_EQ(bad.state->session.lock()->get(), nullptr);
}

} // namespace
