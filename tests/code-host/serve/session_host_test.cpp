// The session methods and the session layer against the TEV test host, over TLS on loopback,
// with the serve mode's own backend factory.
#include <gtest/gtest.h>

#include <algorithm>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/session_use.hpp"
#include "testhost/host_fixture.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/session/host_backend.hpp"

namespace {

using testhost::HostFixture;
using testhost::kHostPassword;
using Names = std::vector<std::string>;

const std::string kJob = R"("job":{"name":"QZTEVSRV","number":"123456","user":"QUSER"})";
const std::string kSystem =
    R"("system":{"model":"T100","name":"TESTHOST","product":"Orvex","serial":"10-ABCDE","tev":9,"version":"V1R2M0"})";
const std::string kConnected = "{" + kJob + R"(,"name":"dev","state":"connected",)" + kSystem + R"(,"user":"DEVELOPER"})";

// A stale session still shows what it knew.
const std::string kStale = "{" + kJob + R"(,"name":"dev","state":"stale",)" + kSystem + R"(,"user":"DEVELOPER"})";

struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model()) : host(std::move(model)) {}
  HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};

  void expect_no_password_anywhere() {
    EXPECT_EQ(serve.written().find(kHostPassword), std::string::npos);
    for (const auto& line : serve.logs().lines()) EXPECT_EQ(line.find(kHostPassword), std::string::npos) << line;
  }
  std::uint64_t sign_on_count() { return codehost::find_session(serve.state(), "dev")->lock_anyway()->sign_on_count; }
};

TEST(SessionsOnTheTestHost, ConnectListStatusRepeatAndDisconnect) {
  Fixture f;
  EXPECT_EQ(f.serve.answer("session.connect", f.host.connect()), kConnected);
  EXPECT_EQ(f.serve.notes(), (Names{R"({"name":"dev","state":"connecting"})", kConnected}));
  EXPECT_EQ(f.host.request_names(), (Names{"Hello", "SignOn", "SystemInfo", "JobInfo"}));
  EXPECT_EQ(f.serve.logs().shown(),
            (Names{"[info] dev: connecting", "[info] dev: connected, job 123456/QUSER/QZTEVSRV"}));

  // Unchanged settings on a live session: nothing goes to the host, nothing is published, and a
  // different password is not taken.
  EXPECT_EQ(f.serve.answer("session.connect", f.host.connect("other")), kConnected);
  EXPECT_EQ(f.serve.answer("session.list"), "[" + kConnected + "]");
  EXPECT_EQ(f.serve.answer("session.status", R"(["dev"])"), kConnected);
  EXPECT_EQ(f.serve.answer("host.ping", R"({"nonce":"n-1"})"), R"({"nonce":"n-1"})");
  EXPECT_EQ(f.host.request_names().size(), 4u);
  EXPECT_EQ(f.serve.note_count(), 2u);
  EXPECT_EQ(codehost::find_session(f.serve.state(), "dev")->lock_anyway()->password->view(), kHostPassword);

  EXPECT_EQ(f.serve.answer("session.disconnect", R"({"name":"dev"})"), "null");
  EXPECT_EQ(f.serve.answer("session.disconnect", R"({"name":"dev"})"), "null");
  EXPECT_EQ(f.host.request_names(), (Names{"Hello", "SignOn", "SystemInfo", "JobInfo", "SignOff"}));
  auto notes = f.serve.notes();
  EXPECT_EQ(Names(notes.begin() + 2, notes.end()), (Names{R"({"name":"dev","state":"disconnected"})"}));
  EXPECT_EQ(f.serve.answer("session.list"), R"([{"name":"dev","state":"disconnected"}])");
  f.expect_no_password_anywhere();
}

TEST(SessionsOnTheTestHost, DroppedConnectionGoesStaleAndResumesOnNextUse) {
  Fixture f;
  f.serve.start_watcher();
  ASSERT_EQ(f.serve.answer("session.connect", f.host.connect()), kConnected);
  std::size_t before = f.serve.note_count();
  f.host.host.drop_connections();
  // The connection's end wakes the session-watch thread; no 5-second wait is needed.
  ASSERT_TRUE(f.serve.wait_for_state("stale", before, std::chrono::seconds(3)));
  auto shown = f.serve.logs().shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "[info] dev: stale"), shown.end());

  auto info = codehost::with_session(f.serve.state(), "dev", 1,
                                     [](codehost::Backend& backend) { return backend.system_info(); });
  ASSERT_TRUE(info) << info.error().message;
  EXPECT_EQ(info->name, "TESTHOST");
  auto names = f.host.request_names();
  EXPECT_EQ(Names(names.begin() + 4, names.end()), (Names{"Hello", "Resume", "JobInfo", "SystemInfo"}));
  EXPECT_EQ(f.sign_on_count(), 1u);
  auto notes = f.serve.notes();
  EXPECT_EQ(Names(notes.begin() + before, notes.end()),
            (Names{kStale, R"({"name":"dev","state":"connecting"})", kConnected}));
  f.expect_no_password_anywhere();
}

TEST(SessionsOnTheTestHost, ExpiredSessionSignsOnAgainWithTheStoredPassword) {
  Fixture f;
  f.serve.start_watcher();
  ASSERT_EQ(f.serve.answer("session.connect", f.host.connect()), kConnected);
  std::size_t before = f.serve.note_count();
  f.host.host.expire_sessions();
  f.host.host.drop_connections();
  ASSERT_TRUE(f.serve.wait_for_state("stale", before, std::chrono::seconds(3)));
  // session.connect with the same settings and no password revives the stale session.
  EXPECT_EQ(f.serve.answer("session.connect", f.host.connect("")), kConnected);
  auto names = f.host.request_names();
  EXPECT_EQ(Names(names.begin() + 4, names.end()), (Names{"Hello", "Resume", "SignOn", "SystemInfo", "JobInfo"}));
  EXPECT_EQ(f.sign_on_count(), 2u);
  f.expect_no_password_anywhere();
}

TEST(SessionsOnTheTestHost, TooOldHostIsRefusedByTheVersionGate) {
  auto model = testhost::host_model();
  model.version = 3; // below the job request's 4
  Fixture f(model);
  auto connected = f.serve.call("session.connect", f.host.connect());
  ASSERT_TRUE(connected) << servetest::outcome_text(connected);
  EXPECT_EQ(connected->find("job"), nullptr);
  EXPECT_EQ(*connected->find("system")->find("tev")->as_u64(), 3u);
  EXPECT_EQ(f.serve.logs().shown().back(), "[info] dev: connected");
  std::size_t requests = f.host.request_names().size();
  auto gated = codehost::with_session(f.serve.state(), "dev", 8,
                                      [](codehost::Backend& backend) { return backend.system_info(); });
  ASSERT_FALSE(gated);
  EXPECT_EQ(servetest::outcome_text(std::unexpected(gated.error())),
            R"({"code":-32001,"data":{"version":3},"message":"TEV version 8 not available on this server"})");
  EXPECT_EQ(f.host.request_names().size(), requests);
}

TEST(SessionsOnTheTestHost, RefusedSignOnAnswersWithTheHostsStatusData) {
  Fixture f;
  EXPECT_EQ(f.serve.answer("session.connect", f.host.connect("wrong-pw")),
            R"({"code":-32010,"data":{"messageId":"CPF1107","status":"SignOnFailed",)"
            R"("text":"Password not correct for user profile DEVELOPER."},)"
            R"("message":"CPF1107: Password not correct for user profile DEVELOPER."})");
  EXPECT_EQ(f.serve.answer("session.list"), R"([{"name":"dev","state":"disconnected"}])");
  auto shown = f.serve.logs().shown();
  EXPECT_EQ(shown, (Names{"[info] dev: connecting",
                          "[warn] dev: sign-on failed: CPF1107: Password not correct for user profile DEVELOPER.",
                          "[info] dev: disconnected"}));
  EXPECT_EQ(f.serve.written().find("wrong-pw"), std::string::npos);
  // The right password then connects the same session.
  EXPECT_EQ(f.serve.answer("session.connect", f.host.connect()), kConnected);
}

TEST(SessionsOnTheTestHost, UntrustedCertificateLeavesTheSessionDisconnected) {
  Fixture f;
  std::string params = R"({"name":"dev","host":"127.0.0.1","port":)" + std::to_string(f.host.host.port()) +
                       R"(,"user":"developer","password":")" + kHostPassword + "\"}";
  auto answer = f.serve.call("session.connect", params);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().code, codehost::kConnectionFault);
  ASSERT_TRUE(answer.error().data);
  EXPECT_EQ(*answer.error().data->find("kind")->if_string(), "untrusted");
  EXPECT_TRUE(answer.error().data->find("reason")->if_string());
  EXPECT_EQ(f.serve.answer("session.list"), R"([{"name":"dev","state":"disconnected"}])");
  EXPECT_TRUE(f.host.request_names().empty());
  auto shown = f.serve.logs().shown();
  EXPECT_TRUE(shown.size() >= 2 && shown[shown.size() - 2].starts_with("[warn] dev: sign-on failed: ")) << shown.size();
  f.expect_no_password_anywhere();
}

TEST(SessionsOnTheTestHost, PasswordChangeIsKeptForLaterSignOns) {
  Fixture f;
  f.serve.start_watcher();
  ASSERT_EQ(f.serve.answer("session.connect", f.host.connect()), kConnected);
  EXPECT_EQ(f.serve.answer("session.changePassword",
                           R"({"name":"dev","oldPassword":")" + std::string(kHostPassword) + R"(","newPassword":"Nw-5pL"})"),
            kConnected);
  std::size_t before = f.serve.note_count();
  f.host.host.expire_sessions();
  f.host.host.drop_connections();
  ASSERT_TRUE(f.serve.wait_for_state("stale", before, std::chrono::seconds(3)));
  EXPECT_EQ(f.serve.answer("session.connect", f.host.connect("")), kConnected);
  EXPECT_EQ(f.sign_on_count(), 2u);
  EXPECT_EQ(f.serve.written().find("Nw-5pL"), std::string::npos);
}

// Events the backend queued during an operation reach every listener after the session is
// unlocked, each listener with a copy of its own.
TEST(SessionsOnTheTestHost, QueuedEventsReachTheListenersAfterTheOperation) {
  Fixture f;
  f.host.host.add_area(std::make_shared<testhost::WorkArea>());
  ASSERT_EQ(f.serve.answer("session.connect", f.host.connect()), kConnected);
  std::vector<std::pair<std::string, std::vector<tev::WatchEvent>>> heard;
  bool unlocked = false;
  auto listener = std::make_shared<codehost::SessionEventListener>(
      [&](const std::string& name, std::vector<tev::WatchEvent> events) {
        unlocked = codehost::find_session(f.serve.state(), name)->try_lock_anyway().has_value();
        heard.emplace_back(name, std::move(events));
      });
  f.serve.state().session_event_listeners.lock_anyway()->push_back(listener);
  f.serve.state().session_event_listeners.lock_anyway()->push_back(listener);

  auto own = tev::queue_target(ipc::MessageQueue{ipc::MessageQueue::Own{}});
  auto watched = codehost::with_session(f.serve.state(), "dev", 1,
                                        [&](codehost::Backend& backend) { return backend.work().watch_target(own); });
  ASSERT_TRUE(watched) << watched.error().message;
  std::vector<tev::WatchEvent> started{tev::WatchEvent{tev::WatchEvent::Started{own}}};
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], std::make_pair(std::string("dev"), started));
  EXPECT_EQ(heard[1], heard[0]);
  EXPECT_TRUE(unlocked);
  // Nothing new queued: the listeners are not called again.
  ASSERT_TRUE(codehost::with_session(f.serve.state(), "dev", 1,
                                     [](codehost::Backend& backend) { return backend.system_info(); }));
  EXPECT_EQ(heard.size(), 2u);
}

} // namespace
