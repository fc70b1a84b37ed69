// Opening a session with the scripted host: a failed connect changes nothing; a new session
// replaces the old one, which is ended on the host first, and starts with a fresh view.
#include <gtest/gtest.h>

#include "adapter_harness.hpp"
#include "dap/session/open_session.hpp"
#include "dap/session/session_end.hpp"

namespace {

using daptest::CallLog;
using daptest::FakeConnector;
using daptest::FakeDebugSession;
using daptest::frame;

// The order of the members matters: the connector is built from log, and state writes to the sink
// of output, so both must come before their users and outlive them.
struct Opening {
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  FakeConnector connector{log};
  daptest::WatchedOutput output;
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());
};

dap::Credentials credentials(std::optional<dap::LibraryList> list = std::nullopt) {
  dap::Credentials c;
  c.host = "host";
  c.user = "DEVELOPER";
  c.library_list = std::move(list);
  return c;
}

TEST(OpenSession, AFailedConnectChangesNothing) {
  Opening o;
  *o.state->session.lock() = std::make_unique<FakeDebugSession>(o.log);
  // The guard is a temporary that lasts until the end of the statement, so the lock is free again
  // when open_session needs it.
  o.state->view.lock()->threads.push_back(std::nullopt);
  o.connector.sessions.push_back(
      std::unexpected(dap::AdapterError{"connection to host:2320 refused", std::nullopt, true}));
  auto opened = dap::open_session(*o.state, o.connector, credentials());
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().message, "connection to host:2320 refused");
  // The connect is the sole call in the log: the installed session was neither disarmed nor ended,
  // and its thread is still in the view.
  EXPECT_EQ(o.log->calls(), std::vector<std::string>{"connect host DEVELOPER"});
  EXPECT_NE(o.state->session.lock()->get(), nullptr);
  EXPECT_EQ(o.state->view.lock()->threads.size(), 1u);
}

// Fills the view with the marks of a running session and then checks which of them the replacement
// clears. No session is queued, and the fake connector hands one out all the same.
TEST(OpenSession, ANewSessionEndsTheOldOneAndStartsAFreshView) {
  Opening o;
  *o.state->session.lock() = std::make_unique<FakeDebugSession>(o.log);
  auto stop = std::make_shared<std::atomic<bool>>(false);
  auto [watcher, watch] = support::channel<bool>();
  watcher.send(true);
  // Keeping a shared pointer to the old end state allows its flag to be read after the
  // replacement. It also keeps the object alive, so the new one cannot get the same address and
  // the comparison of the two pointers is meaningful.
  std::shared_ptr<dap::SessionEnd> old_end;
  {
    // The block releases the view's lock before open_session, which has to change the view itself.
    auto view = o.state->view.lock();
    view->threads.push_back(std::nullopt);
    // The armed service entry is what makes the disarm call appear in the log, with the program
    // and user given here.
    view->launch_target.value = tev::ServiceEntry{{"DEVLIB", "HELLO"}, "JDOE"};
    view->call_stop = stop;
    view->call_watch = std::move(watch);
    view->can_set_values = dap::CanSetValues::Yes;
    old_end = view->session_end;
  }
  ASSERT_TRUE(dap::open_session(*o.state, o.connector, credentials()));
  // The old session is ended as `terminate` would, the running command stopped, before the new
  // one is installed.
  EXPECT_EQ(o.log->calls(), (std::vector<std::string>{"connect host DEVELOPER", "disarm_service_entry DEVLIB/HELLO JDOE",
                                                      "end_debug", "close_session", "dropped"}));
  EXPECT_TRUE(stop->load());
  EXPECT_TRUE(old_end->ending);
  EXPECT_NE(o.state->session.lock()->get(), nullptr);
  auto view = o.state->view.lock();
  EXPECT_TRUE(view->threads.empty());
  EXPECT_EQ(view->launch_target, dap::LaunchTarget{});
  EXPECT_FALSE(view->call_stop);
  EXPECT_FALSE(view->call_watch);
  EXPECT_NE(view->session_end, old_end);
  EXPECT_FALSE(view->session_end->ending);
  EXPECT_FALSE(view->session_end->terminated_sent);
  // The one value set above that survives the replacement; the threads, the launch target and the
  // command's stop and watch are reset.
  EXPECT_EQ(view->can_set_values, dap::CanSetValues::Yes);
  EXPECT_EQ(o.output.bytes(), ""); // no terminated for the replaced session
}

TEST(OpenSession, TheLibraryListIsSetAndARefusalIsOnlyAnOutputLine) {
  struct Case {
    const char* what;
    dap::LibraryList list;
    std::optional<tev::HostError> refusal;
    std::string call;
    std::string output;
  };
  // Only the current library is trimmed. " QGPL" keeps its blank, which gives the two blanks in
  // the logged call. A blank or absent current library is logged as "-".
  const Case cases[] = {
      {"the current library trimmed, the user libraries as given", {{" QGPL", "DEVLIB"}, " DEVLIB "}, std::nullopt,
       "set_library_list DEVLIB  QGPL DEVLIB", ""},
      {"a blank current library is left alone", {{"QGPL"}, "   "}, std::nullopt, "set_library_list - QGPL", ""},
      {"a refused list", {{"NOLIB"}, std::nullopt},
       daptest::host_refusal(tev::Status::NotFound, "CPF2110", "Library NOLIB not found."), "set_library_list - NOLIB",
       frame(R"({"body":{"category":"console","output":"Library list not set: CPF2110: Library NOLIB not found.\n"},)"
             R"("event":"output","seq":1,"type":"event"})")},
  };
  for (const auto& c : cases) {
    Opening o;
    auto session = std::make_unique<FakeDebugSession>(o.log);
    if (c.refusal) session->library_lists.push_back(std::unexpected(*c.refusal));
    o.connector.sessions.push_back(std::unique_ptr<dap::DebugSession>(std::move(session)));
    // Opening succeeds even for the refused list; the refusal shows up as a console line and not
    // as an error.
    ASSERT_TRUE(dap::open_session(*o.state, o.connector, credentials(c.list))) << c.what;
    // With no earlier session there is nothing to end, and opening alone does not start debugging.
    EXPECT_EQ(o.log->calls(), (std::vector<std::string>{"connect host DEVELOPER", c.call})) << c.what;
    EXPECT_EQ(o.output.bytes(), c.output) << c.what;
  }
}

} // namespace
