// The session layer's rules on an in-process backend: renewed sign-ons, the stored password, the
// session-use helper's version gate and liveness check, password changes, sign-off failures and
// what a failed or broken connect leaves behind.
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>

#include "code-host/serve/session_use.hpp"
#include "code-host/serve/fake_backend.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "support/secret_bytes.hpp"

namespace {

using servetest::FakeBackend;
using servetest::FakeFactory;
using servetest::host_refusal;
using tev::Status;

const std::string kConnect = R"({"name":"dev","host":"h.example","user":"dev","password":"pw-1"})";
const std::string kConnectNoPassword = R"({"name":"dev","host":"h.example","user":"dev"})";

struct Fixture {
  std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
  servetest::Serve serve{factory};
  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
  Fixture() { factory->prepared.push_back(backend); }

  codehost::HostSession& session() {
    return *codehost::find_session(serve.state(), "dev")->lock_anyway();
  }
  void connect() {
    auto answer = serve.call("session.connect", kConnect);
    ASSERT_TRUE(answer) << servetest::outcome_text(answer);
    backend->calls.clear();
  }
  // The notifications after the first `from`, their states only.
  std::vector<std::string> states_since(std::size_t from) {
    std::vector<std::string> out;
    auto notes = serve.notes();
    for (std::size_t i = from; i < notes.size(); ++i) {
      auto parsed = json::parse(notes[i]);
      out.push_back(*parsed->find("state")->if_string());
    }
    return out;
  }
};

TEST(SessionLayer, ConnectSignsOnStoresAndPublishes) {
  Fixture f;
  EXPECT_EQ(f.serve.answer("session.connect", R"({"name":"dev","host":" h.example ","port":0,"user":" dev ","password":"pw-1"})"),
            R"({"job":{"name":"QZTEVSRV","number":"000042","user":"QUSER"},"name":"dev","state":"connected",)"
            R"("system":{"name":"FAKEHOST","product":"Orvex","tev":9,"version":"V1R2M0"},"user":"DEV"})");
  EXPECT_EQ(f.backend->calls, (std::vector<std::string>{"sign_on DEV pw-1", "system_info", "job_info"}));
  ASSERT_EQ(f.factory->requests.size(), 1u);
  EXPECT_EQ(f.factory->requests[0].host, "h.example");
  EXPECT_EQ(f.factory->requests[0].port, std::optional<std::uint16_t>(0));
  EXPECT_EQ(f.states_since(0), (std::vector<std::string>{"connecting", "connected"}));
  EXPECT_EQ(f.serve.logs().shown(),
            (std::vector<std::string>{"[info] dev: connecting", "[info] dev: connected, job 000042/QUSER/QZTEVSRV"}));
  EXPECT_EQ(f.session().sign_on_count, 1u);
  ASSERT_TRUE(f.session().password);
  EXPECT_EQ(f.session().password->view(), "pw-1");
}

TEST(SessionLayer, StaleSessionResumedSendsNoPassword) {
  Fixture f;
  f.connect();
  f.backend->alive = false;
  f.backend->job = tev::JobInfo{ipc::JobId{"QZTEVSRV", "QUSER", "000043"}, ""};
  std::size_t before = f.serve.note_count();
  auto answer = f.serve.call("session.connect", kConnectNoPassword);
  ASSERT_TRUE(answer) << servetest::outcome_text(answer);
  EXPECT_EQ(f.backend->calls, (std::vector<std::string>{"reconnect", "job_info"}));
  EXPECT_EQ(f.session().sign_on_count, 1u);
  EXPECT_EQ(f.session().server_job->number, "000043");
  EXPECT_EQ(f.states_since(before), (std::vector<std::string>{"stale", "connecting", "connected"}));
}

TEST(SessionLayer, StaleSessionNotResumedSignsOnWithTheStoredPassword) {
  Fixture f;
  f.connect();
  f.backend->alive = false;
  f.backend->reconnects.push_back(false);
  ASSERT_TRUE(f.serve.call("session.connect", kConnectNoPassword));
  EXPECT_EQ(f.backend->calls, (std::vector<std::string>{"reconnect", "sign_on DEV pw-1", "system_info", "job_info"}));
  EXPECT_EQ(f.session().sign_on_count, 2u);
}

TEST(SessionLayer, RefusedStoredPasswordIsForgotten) {
  Fixture f;
  f.connect();
  f.backend->alive = false;
  f.backend->reconnects.push_back(false);
  f.backend->reconnects.push_back(false);
  f.backend->sign_ons.push_back(std::unexpected(host_refusal(Status::SignOnFailed, "CPF1107", "Password not correct.", " ")));
  std::size_t before = f.serve.note_count();
  EXPECT_EQ(f.serve.answer("session.connect", kConnectNoPassword),
            R"({"code":-32003,"data":{"messageId":"CPF1107","status":"SignOnFailed","text":"Password not correct."},)"
            R"("message":"needs_password"})");
  EXPECT_FALSE(f.session().password);
  EXPECT_EQ(f.session().state, codehost::SessionState::Stale);
  EXPECT_EQ(f.states_since(before), (std::vector<std::string>{"stale", "connecting", "stale"}));
  // Without a stored password the next use stops at the reconnect.
  EXPECT_EQ(f.serve.answer("session.connect", kConnectNoPassword), R"({"code":-32003,"message":"needs_password"})");
  EXPECT_EQ(f.backend->calls.back(), "reconnect");
}

TEST(SessionLayer, OtherRenewalFailuresKeepThePasswordAndTheBackend) {
  Fixture f;
  f.connect();
  f.backend->alive = false;
  f.backend->reconnects.push_back(std::unexpected(tev::HostError(tev::HostError::ReadFailed{"connection reset"})));
  EXPECT_EQ(f.serve.answer("session.connect", kConnectNoPassword),
            R"({"code":-32012,"message":"read failed: connection reset"})");
  EXPECT_TRUE(f.session().password);
  EXPECT_TRUE(f.session().backend);
  EXPECT_EQ(f.session().state, codehost::SessionState::Stale);
}

TEST(SessionLayer, WithSessionGatesOnTheHostsVersionBeforeAnyCall) {
  Fixture f;
  f.backend->info.tev = 7;
  f.connect();
  std::size_t notes = f.serve.note_count();
  bool ran = false;
  auto outcome = codehost::with_session(f.serve.state(), "dev", 8, [&](codehost::Backend&) -> codehost::HostResult<int> {
    ran = true;
    return 1;
  });
  ASSERT_FALSE(outcome);
  EXPECT_EQ(servetest::outcome_text(std::unexpected(outcome.error())),
            R"({"code":-32001,"data":{"version":7},"message":"TEV version 8 not available on this server"})");
  EXPECT_FALSE(ran);
  EXPECT_TRUE(f.backend->calls.empty()); // not even the liveness check
  EXPECT_EQ(f.serve.note_count(), notes);
}

TEST(SessionLayer, WithSessionMapsFailuresAndChecksLivenessAfterwards) {
  struct Case {
    tev::HostError error;
    bool dies;
    std::string answer;
    std::vector<std::string> states;
  } cases[] = {
      {tev::HostError::VersionUnsupported{tev::RequestKind::JobInfo, 6, 5}, false,
       R"({"code":-32001,"data":{"version":5},"message":"TEV version 4 not available on this server"})", {}},
      {tev::HostError::ReadFailed{"connection reset"}, true, R"({"code":-32012,"message":"read failed: connection reset"})",
       {"stale"}},
      {host_refusal(Status::NotFound, "CPF9801", "Object not found.", "  \t"), false,
       R"({"code":-32010,"data":{"messageId":"CPF9801","status":"NotFound","text":"Object not found."},)"
       R"("message":"CPF9801: Object not found."})",
       {}},
  };
  for (auto& c : cases) {
    Fixture f;
    f.connect();
    std::size_t before = f.serve.note_count();
    auto outcome = codehost::with_session(f.serve.state(), "dev", 4, [&](codehost::Backend&) -> codehost::HostResult<void> {
      if (c.dies) f.backend->alive = false;
      return std::unexpected(c.error);
    });
    ASSERT_FALSE(outcome);
    EXPECT_EQ(servetest::outcome_text(std::unexpected(outcome.error())), c.answer);
    EXPECT_EQ(f.states_since(before), c.states) << c.answer;
  }
}

TEST(SessionLayer, WithSessionRefusesUnknownAndSignedOffSessions) {
  Fixture f;
  auto op = [](codehost::Backend&) -> codehost::HostResult<int> { return 1; };
  EXPECT_EQ(codehost::with_session(f.serve.state(), "dev", 0, op).error().message, "dev is not connected");
  f.connect();
  EXPECT_EQ(codehost::with_session(f.serve.state(), "Dev", 0, op).error().message, "Dev is not connected");
  EXPECT_EQ(*codehost::with_session(f.serve.state(), "dev", 0, op), 1);
  EXPECT_EQ(f.serve.answer("session.disconnect", R"(["dev"])"), "null");
  EXPECT_EQ(codehost::with_session(f.serve.state(), "dev", 0, op).error().code, codehost::kNotConnected);
}

TEST(SessionLayer, ExpiredPasswordKeepsTheBackendForAPasswordChange) {
  Fixture f;
  f.backend->sign_ons.push_back(std::unexpected(host_refusal(Status::PasswordExpired, "CPF1118", "Password expired.")));
  EXPECT_EQ(f.serve.answer("session.connect", kConnect),
            R"({"code":-32010,"data":{"messageId":"CPF1118","status":"PasswordExpired","text":"Password expired."},)"
            R"("message":"CPF1118: Password expired."})");
  EXPECT_EQ(f.session().state, codehost::SessionState::Disconnected);
  EXPECT_TRUE(f.session().password_expired);
  EXPECT_FALSE(f.session().password);
  std::size_t before = f.serve.note_count();
  auto changed = f.serve.call("session.changePassword", R"(["dev","pw-1","pw-2"])");
  ASSERT_TRUE(changed) << servetest::outcome_text(changed);
  EXPECT_EQ(*changed->find("state")->if_string(), "connected");
  EXPECT_EQ(f.states_since(before), (std::vector<std::string>{"connecting", "connected"}));
  // A later renewed sign-on uses the new password.
  f.backend->alive = false;
  f.backend->reconnects.push_back(false);
  f.backend->calls.clear();
  ASSERT_TRUE(f.serve.call("session.connect", kConnectNoPassword));
  EXPECT_EQ(f.backend->calls[1], "sign_on DEV pw-2");
}

TEST(SessionLayer, RefusedPasswordChangeLeavesTheSessionAsItWas) {
  Fixture f;
  f.connect();
  f.backend->password_changes.push_back(std::unexpected(host_refusal(Status::NotAuthorized, "CPF2204", "Not allowed.")));
  std::size_t before = f.serve.note_count();
  EXPECT_EQ(f.serve.answer("session.changePassword", R"({"name":"dev","oldPassword":"pw-1","newPassword":"pw-2"})"),
            R"({"code":-32010,"data":{"messageId":"CPF2204","status":"NotAuthorized","text":"Not allowed."},)"
            R"("message":"CPF2204: Not allowed."})");
  EXPECT_EQ(f.session().password->view(), "pw-1");
  EXPECT_EQ(f.session().state, codehost::SessionState::Connected);
  EXPECT_EQ(f.serve.note_count(), before);
}

TEST(SessionLayer, FailedSignOffsAreLoggedAndTheMethodsGoOn) {
  Fixture f;
  f.connect();
  f.backend->sign_offs.push_back(std::unexpected(host_refusal(Status::Error, "", "sign-off refused")));
  auto second = std::make_shared<FakeBackend>();
  f.factory->prepared.push_back(second);
  ASSERT_TRUE(f.serve.call("session.connect", R"({"name":"dev","host":"h.example","port":2321,"user":"dev","password":"pw-1"})"));
  EXPECT_EQ(f.session().backend.get(), second.get());

  second->sign_offs.push_back(std::unexpected(host_refusal(Status::Error, "", "still refused")));
  std::size_t before = f.serve.note_count();
  EXPECT_EQ(f.serve.answer("session.disconnect", R"({"name":"dev"})"), "null");
  EXPECT_EQ(f.serve.answer("session.disconnect", R"({"name":"dev"})"), "null");
  EXPECT_EQ(second->calls, (std::vector<std::string>{"sign_on DEV pw-1", "system_info", "job_info", "sign_off"}));
  EXPECT_EQ(f.states_since(before), (std::vector<std::string>{"disconnected"}));
  auto logs = f.serve.logs().shown();
  EXPECT_NE(std::find(logs.begin(), logs.end(), "[warn] dev: sign-off before connecting again: sign-off refused"), logs.end());
  EXPECT_NE(std::find(logs.begin(), logs.end(), "[warn] dev: sign-off: still refused"), logs.end());
  EXPECT_FALSE(f.session().password);
}

// A connect that fails at any point leaves the session disconnected, never connected or
// connecting, with the reason logged.
TEST(SessionLayer, FailedConnectsLeaveADisconnectedSession) {
  struct Case {
    std::string name;
    std::function<void(FakeBackend&)> setup;
    std::string log;
  } cases[] = {
      {"refused sign-on",
       [](FakeBackend& b) {
         b.sign_ons.push_back(std::unexpected(host_refusal(Status::SignOnFailed, "CPF1107", "Password not correct.")));
       },
       "[warn] dev: sign-on failed: CPF1107: Password not correct."},
      {"host info unreadable",
       [](FakeBackend& b) { b.system_infos.push_back(std::unexpected(tev::HostError(tev::HostError::NoReply{}))); },
       "[warn] dev: sign-on failed: no reply in time"},
  };
  for (auto& c : cases) {
    Fixture f;
    c.setup(*f.backend);
    EXPECT_FALSE(f.serve.call("session.connect", kConnect)) << c.name;
    EXPECT_EQ(f.serve.answer("session.list"), R"([{"name":"dev","state":"disconnected"}])") << c.name;
    EXPECT_FALSE(f.session().backend) << c.name;
    EXPECT_FALSE(f.session().password) << c.name;
    auto logs = f.serve.logs().shown();
    EXPECT_NE(std::find(logs.begin(), logs.end(), c.log), logs.end()) << c.name;
    EXPECT_EQ(f.states_since(0), (std::vector<std::string>{"connecting", "disconnected"})) << c.name;
  }
}

class ThrowingFactory final : public codehost::BackendFactory {
public:
  std::shared_ptr<tev::HostBackend> make_backend(codehost::BackendRequest) override { throw std::runtime_error("broken"); }
};

TEST(SessionLayer, ABrokenConnectDoesNotLeaveTheSessionConnecting) {
  servetest::Serve serve(std::make_shared<ThrowingFactory>());
  EXPECT_EQ(serve.answer("session.connect", kConnect),
            R"({"code":-32603,"message":"handler for session.connect panicked"})");
  EXPECT_EQ(serve.answer("session.list"), R"([{"name":"dev","state":"disconnected"}])");
}

TEST(SessionLayer, SweepMarksDeadSessionsStaleAndSkipsBusyOnes) {
  Fixture f;
  f.connect();
  f.backend->alive = false;
  std::size_t before = f.serve.note_count();
  {
    auto busy = codehost::find_session(f.serve.state(), "dev")->lock_anyway();
    codehost::sweep_sessions(f.serve.state());
    EXPECT_EQ(f.serve.note_count(), before);
  }
  codehost::sweep_sessions(f.serve.state());
  codehost::sweep_sessions(f.serve.state());
  EXPECT_EQ(f.states_since(before), (std::vector<std::string>{"stale"}));
  EXPECT_EQ(f.serve.logs().shown().back(), "[info] dev: stale");
}

// Every password copy the session layer held was wiped before its memory went.
std::mutex wiped_lock;
std::vector<std::string> wiped;
void remember_wiped(std::span<const std::uint8_t> bytes) {
  std::lock_guard l(wiped_lock);
  wiped.emplace_back(bytes.begin(), bytes.end());
}

TEST(SessionLayer, StoredPasswordIsWipedOnDisconnect) {
  support::testing::set_secret_wipe_observer(remember_wiped);
  {
    Fixture f;
    f.connect();
    {
      std::lock_guard l(wiped_lock);
      wiped.clear();
    }
    EXPECT_EQ(f.serve.answer("session.disconnect", R"(["dev"])"), "null");
    std::lock_guard l(wiped_lock);
    EXPECT_NE(std::find(wiped.begin(), wiped.end(), "pw-1"), wiped.end());
  }
  support::testing::set_secret_wipe_observer(nullptr);
}

} // namespace
