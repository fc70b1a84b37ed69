// The host session and HostBackend against the TEV test host: sign-on, resume after a lost
// connection, expiry, the server's end, the second attempt of read-only requests, and the
// wiping of passwords, tokens and payloads.
#include <gtest/gtest.h>

#include <thread>

#include "support/secret_bytes.hpp"
#include "tev-client/session/host_backend.hpp"
#include "tev-client/session/host_client.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/tev_fixture.hpp"

namespace {

using namespace tevtest;
using tev::HostError;
using tev::RequestKind;
using testhost::ReceivedFrame;

// Takes the service and opcode to look for from the client's own request table, and also requires
// FrameKind::Request. Matches are copied in arrival order, so the result outlives the temporary
// vector that host.received() hands in.
std::vector<ReceivedFrame> of_kind(const std::vector<ReceivedFrame>& frames, RequestKind kind) {
  const auto& info = tev::request_kind_info(kind);
  std::vector<ReceivedFrame> out;
  for (const auto& r : frames)
    if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
      out.push_back(r);
  return out;
}

// Builds the unsolicited frame that the tests push through send_event. The opcode is the same for
// both uses here, so the service decides what the session makes of it: Connection announces the
// end of the server, SignOn with NotSignedOn ends the session.
tev::Frame event(tev::Service service, tev::Status status = tev::Status::Ok) {
  tev::Frame e;
  e.kind = tev::FrameKind::Event;
  e.service = service;
  e.opcode = 100;
  e.status = status;
  return e;
}

TEST(SignOn, SendsTheUserAndPasswordAsTextsAndKeepsTheToken) {
  testhost::TevHost host;
  tev::HostSession session(host_settings(host));
  auto record = session.sign_on("DEVELOPER", "secret");
  ASSERT_TRUE(record) << record.error().text();
  EXPECT_EQ((*record)->user, "DEVELOPER");
  EXPECT_TRUE(session.signed_on());
  EXPECT_TRUE(session.is_alive());
  auto sign_ons = of_kind(host.received(), RequestKind::SignOn);
  ASSERT_EQ(sign_ons.size(), 1u);
  // The leading length does not count its own four bytes: 17 bytes of header follow it, then the
  // payload, so 17 + 23 = 40. The payload is two texts, each with a four-byte length before it: 4
  // + 9 for DEVELOPER and 4 + 6 for secret make 23.
  auto expect = bytes_of({40, 0, 0, 0, /*kind*/ 0, /*id*/ 2, 0, 0, 0, /*service*/ 1, /*opcode*/ 1, 0, 0, 0, 0, 0, 0,
                          /*payload length*/ 23, 0, 0, 0});
  append_text(expect, "DEVELOPER");
  append_text(expect, "secret");
  EXPECT_EQ(sign_ons[0].bytes, expect);
}

TEST(SignOn, ARefusalIsTheHostsAnswerAndLeavesTheSessionSignedOff) {
  testhost::TevHost host;
  tev::HostSession session(host_settings(host));
  auto record = session.sign_on("DEVELOPER", "wrong");
  ASSERT_FALSE(record);
  EXPECT_EQ(record.error().text(), "CPF1107: Password not correct for user profile DEVELOPER.");
  EXPECT_FALSE(session.signed_on());
  // Being alive takes a sign-on as well as an open connection, so this is false although
  // connection() below is still there.
  EXPECT_FALSE(session.is_alive());
  EXPECT_TRUE(session.connection()); // the connection stays for a later sign-on
}

// Each case runs on a fresh host with a signed-on session, so one case cannot change the outcome
// of the next. The run functions reduce their different result types to expected<void>, which lets
// one table hold them all.
TEST(SignOn, RefusalsThatSendNothing) {
  struct Case {
    const char* name;
    std::function<std::expected<void, HostError>(tev::HostSession&)> run;
    const char* text;
  } cases[] = {
      {"sign on twice",
       [](tev::HostSession& s) -> std::expected<void, HostError> {
         auto r = s.sign_on("DEVELOPER", "secret");
         if (!r) return std::unexpected(r.error());
         return {};
       },
       "already signed on"},
      {"another user's password",
       [](tev::HostSession& s) -> std::expected<void, HostError> {
         auto r = s.change_password("OTHER", "secret", "new");
         if (!r) return std::unexpected(r.error());
         return {};
       },
       "a signed-on session changes only its own password, not OTHER's"},
  };
  for (const auto& c : cases) {
    testhost::TevHost host;
    tev::HostSession session(host_settings(host));
    ASSERT_TRUE(session.sign_on("DEVELOPER", "secret"));
    // Counted after the sign-on, so that only a request sent by the refused call could change the
    // number.
    auto before = host.requests().size();
    auto result = c.run(session);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().text(), c.text) << c.name;
    EXPECT_EQ(host.requests().size(), before) << c.name;
  }
}

TEST(ChangePassword, ForTheSameUserInOtherCaseGoesAheadAndSignsOnWhenNeeded) {
  testhost::TevHost host;
  tev::HostSession session(host_settings(host));
  // There is no sign_on before this call, so change_password itself has to leave the session
  // signed on.
  auto first = session.change_password("DEVELOPER", "secret", "better");
  ASSERT_TRUE(first) << first.error().text();
  EXPECT_TRUE(session.signed_on());
  // This runs on a signed-on session, where another user's password is refused without sending.
  // The check must therefore ignore case: if it told developer from DEVELOPER, only one
  // ChangePassword frame would reach the host instead of two.
  auto second = session.change_password("developer", "better", "best");
  ASSERT_FALSE(second); // the host knows DEVELOPER only: the request went out
  EXPECT_EQ(of_kind(host.received(), RequestKind::ChangePassword).size(), 2u);
}

TEST(Resume, AfterTheHostDropsTcpTheNextRequestResumesWithTheTokenAndNoSignOn) {
  testhost::TevHost host;
  LogCapture log;
  tev::HostSession session(host_settings(host));
  ASSERT_TRUE(session.sign_on("DEVELOPER", "secret"));
  host.drop_connections();
  // The session learns of the drop asynchronously. Without this wait the request could still go
  // out on the dying connection and take the path of a second attempt instead of a resume before
  // sending.
  ASSERT_TRUE(wait_closed(*session.connection()));
  EXPECT_FALSE(session.is_alive());
  auto info = session.system_info();
  ASSERT_TRUE(info) << info.error().text();
  EXPECT_EQ(host.connections(), 2u);
  auto second = host.received();
  // Connections are numbered from 1 in the order they open. Keeping only number 2 removes the
  // original SignOn, which would otherwise spoil the check that no sign-on was repeated.
  std::erase_if(second, [](const auto& r) { return r.connection != 2; });
  auto resumes = of_kind(second, RequestKind::Resume);
  ASSERT_EQ(resumes.size(), 1u);
  auto token = host.issued_token(0);
  // The payload is the bare 32-byte token, with no length in front of it as a text would have.
  EXPECT_EQ(resumes[0].frame.payload.size(), 32u);
  EXPECT_TRUE(std::ranges::equal(resumes[0].frame.payload.bytes(), token.bytes()));
  EXPECT_TRUE(of_kind(second, RequestKind::SignOn).empty());
  EXPECT_EQ(session.resumes(), 1u);
  EXPECT_TRUE(session.is_alive());
  EXPECT_TRUE(log.has("tev: 127.0.0.1: session resumed"));
}

TEST(Resume, SessionExpiredWipesTheTokenAndReportsNotResumed) {
  testhost::TevHost host;
  auto backend = tev::make_host_backend(host_settings(host));
  ASSERT_TRUE(backend->sign_on("DEVELOPER", "secret"));
  // Expiring before the drop makes sure that the token is already invalid when the reconnect
  // offers it.
  host.expire_sessions();
  host.drop_connections();
  // The backend interface does not give access to the session, so the test goes through the
  // concrete class. The cast relies on make_host_backend building a HostClient.
  auto& session = static_cast<tev::HostClient&>(*backend).session();
  ASSERT_TRUE(wait_closed(*session.connection()));
  auto resumed = backend->reconnect();
  ASSERT_TRUE(resumed) << resumed.error().text();
  // Two levels of result: the outer one says that reconnecting worked, the inner false says that
  // the host did not take the old session back. The user has to sign on again, but nothing failed.
  EXPECT_FALSE(*resumed);
  EXPECT_FALSE(session.signed_on());
  EXPECT_FALSE(session.record());
  EXPECT_FALSE(backend->is_alive());
  ASSERT_TRUE(session.connection()); // kept: the next operation uses it without a resume
  EXPECT_FALSE(session.connection()->closed());
  // The refused Resume is already in this count. The sign-on that follows must not add another,
  // since the token is gone.
  auto frames_before = of_kind(host.received(), RequestKind::Resume).size();
  ASSERT_TRUE(backend->sign_on("DEVELOPER", "secret"));
  EXPECT_EQ(of_kind(host.received(), RequestKind::Resume).size(), frames_before);
  EXPECT_EQ(host.connections(), 2u);
}

TEST(Resume, SessionExpiredFromEnsureConnectedIsTheError) {
  testhost::TevHost host;
  tev::HostSession session(host_settings(host));
  ASSERT_TRUE(session.sign_on("DEVELOPER", "secret"));
  host.expire_sessions();
  host.drop_connections();
  ASSERT_TRUE(wait_closed(*session.connection()));
  // The same expiry as above, but met by an ordinary request. The caller asked for data, not for a
  // reconnect, so the expiry comes back as an error instead of a false value.
  auto info = session.system_info();
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error().text(), "SessionExpired");
  EXPECT_FALSE(session.signed_on());
  auto again = session.system_info(); // on the kept connection, without a resume
  ASSERT_TRUE(again) << again.error().text();
  EXPECT_EQ(host.connections(), 2u);
}

TEST(ServerEnding, StopsReconnectsAndSecondAttemptsUntilReconnect) {
  testhost::TevHost host;
  tev::HostSession session(host_settings(host));
  ASSERT_TRUE(session.sign_on("DEVELOPER", "secret"));
  host.send_event(event(tev::Service::Connection));
  // The drop is tied to the request, so the event sent before it is read first. That order is what
  // turns the closing reason into "the server is ending"; a drop alone would read "by the system",
  // and the read-only request would be sent again.
  host.script(RequestKind::SystemInfo, testhost::DropConnection{});
  auto info = session.system_info();
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error().text(), "connection closed (the server is ending)");
  EXPECT_TRUE(session.server_ending());
  // The connection is gone by now, yet the session fails at once with the remembered reason and
  // opens no new one, as the connection count of 1 shows.
  auto later = session.system_info();
  ASSERT_FALSE(later);
  EXPECT_EQ(later.error().text(), "connection closed (the server is ending)");
  EXPECT_EQ(host.connections(), 1u);
  // An explicit reconnect is let through. The token was kept when the server ended, so the session
  // resumes and the result is true.
  auto resumed = session.reconnect();
  ASSERT_TRUE(resumed) << resumed.error().text();
  EXPECT_TRUE(*resumed);
  EXPECT_EQ(host.connections(), 2u);
}

TEST(SecondAttempt, AReadOnlyRequestLostWithItsConnectionIsSentOnceMore) {
  // With one drop the first attempt is lost and the second is answered. With two drops the second
  // attempt is lost as well, and its error is final. Both cases therefore put exactly two JobInfo
  // frames on the wire.
  struct Case {
    int drops;
    bool succeeds;
  } cases[] = {{1, true}, {2, false}};
  for (const auto& c : cases) {
    testhost::TevHost host;
    LogCapture log;
    tev::HostSession session(host_settings(host));
    ASSERT_TRUE(session.sign_on("DEVELOPER", "secret"));
    for (int i = 0; i < c.drops; ++i) host.script(RequestKind::JobInfo, testhost::DropConnection{});
    auto job = session.job_info();
    EXPECT_EQ(bool(job), c.succeeds);
    if (job) EXPECT_EQ(job->job.number, "123456");
    else EXPECT_EQ(job.error().kind(), HostError::Kind::Closed);
    EXPECT_EQ(of_kind(host.received(), RequestKind::JobInfo).size(), 2u);
    auto lines = log.lines();
    // One line in both cases: the first loss announces the second attempt, and losing that attempt
    // must not announce a third.
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) {
                return l.starts_with("tev: 127.0.0.1: JobInfo lost with its connection (connection closed (by the system))");
              }),
              1);
  }
}

TEST(SessionEnded, ForgetsTheSignOnAndTheNextUseConnectsWithoutAResume) {
  testhost::TevHost host;
  tev::HostSession session(host_settings(host));
  ASSERT_TRUE(session.sign_on("DEVELOPER", "secret"));
  host.send_event(event(tev::Service::SignOn, tev::Status::NotSignedOn));
  ASSERT_TRUE(session.system_info()); // the event arrives before the reply and is taken after it
  EXPECT_FALSE(session.signed_on());
  // The end of the session also gives up the connection, unlike an expired resume, which keeps the
  // new one.
  EXPECT_FALSE(session.connection());
  auto info = session.system_info();
  ASSERT_TRUE(info) << info.error().text();
  EXPECT_EQ(host.connections(), 2u);
  EXPECT_TRUE(of_kind(host.received(), RequestKind::Resume).empty());
  // Only the end of the server blocks reconnecting by itself. After the end of a session the next
  // request may open a connection, as it did here.
  EXPECT_FALSE(session.server_ending());
}

TEST(HostBackend, ReadsTheHostDescriptionAndTheServerJob) {
  testhost::TevHost host;
  // Changed before the backend connects; the number comes back as the last field of HostInfo.
  host.change([](testhost::TevModel& m) { m.version = 7; });
  auto backend = tev::make_host_backend(host_settings(host));
  ASSERT_TRUE(backend->sign_on("DEVELOPER", "secret"));
  auto info = backend->system_info();
  ASSERT_TRUE(info) << info.error().text();
  EXPECT_EQ(*info, (tev::HostInfo{"TESTHOST", "Orvex", "V1R2M0", "10-ABCDE", "T100", 7}));
  auto job = backend->job_info();
  // The outer result carries an error, the inner optional is empty on hosts without the request,
  // so both are checked before the job is read.
  ASSERT_TRUE(job && *job);
  EXPECT_EQ((*job)->job, (ipc::JobId{"QZTEVSRV", "QUSER", "123456"}));
  // development() must be the same object as the backend, not a separate one. The comparison goes
  // through HostClient because the address of one base need not equal that of another.
  EXPECT_EQ(&backend->development(), static_cast<tev::DevelopmentInterface*>(static_cast<tev::HostClient*>(backend.get())));
}

TEST(HostBackend, JobInfoIsNothingOnAHostTooOldForIt) {
  testhost::TevHost host;
  host.change([](testhost::TevModel& m) { m.version = 3; });
  auto backend = tev::make_host_backend(host_settings(host));
  ASSERT_TRUE(backend->sign_on("DEVELOPER", "secret"));
  auto job = backend->job_info();
  // An old host is not an error: the call succeeds with an empty optional, and the version check
  // keeps the request from being sent.
  ASSERT_TRUE(job) << job.error().text();
  EXPECT_FALSE(*job);
  EXPECT_TRUE(of_kind(host.received(), RequestKind::JobInfo).empty());
}

TEST(HostBackend, SignOffForgetsTheSignOnEvenWhenTheConnectionIsGone) {
  testhost::TevHost host;
  auto backend = tev::make_host_backend(host_settings(host));
  ASSERT_TRUE(backend->sign_on("DEVELOPER", "secret"));
  // The host answers the SignOff with an error status and no message, so the status name becomes
  // the text. The session must be signed off locally all the same, and a new sign-on must work.
  host.script(RequestKind::SignOff, testhost::ScriptedReply{tev::Status::Error, std::nullopt, {}, 1});
  auto off = backend->sign_off();
  ASSERT_FALSE(off);
  EXPECT_EQ(off.error().text(), "Error");
  EXPECT_FALSE(backend->is_alive());
  EXPECT_TRUE(backend->sign_on("DEVELOPER", "secret"));
}

// Every buffer that the wipe observer saw, as it was just before it was wiped.
std::mutex wiped_lock;
// Both functions below take wiped_lock around it, so a wipe on another thread cannot move the
// elements while a test searches them.
std::vector<testhost::Bytes> wiped;
// Copies the contents, because the buffer is overwritten as soon as the observer returns.
void remember_wiped(std::span<const std::uint8_t> contents) {
  std::lock_guard l(wiped_lock);
  wiped.emplace_back(contents.begin(), contents.end());
}

// With exactly set, a wiped buffer must equal the needle; otherwise it need only contain it. An
// empty needle is not found in the second mode, because its match is an empty range.
bool wiped_buffer_holds(std::span<const std::uint8_t> needle, bool exactly) {
  std::lock_guard l(wiped_lock);
  return std::ranges::any_of(wiped, [&](const testhost::Bytes& b) {
    if (exactly) return std::ranges::equal(b, needle);
    return !std::ranges::search(b, needle).empty();
  });
}

TEST(Secrets, PasswordTokenFramesAndPayloadsAreWipedAfterUse) {
  testhost::TevHost host;
  host.change([](testhost::TevModel& m) { m.passwords = {{"DEVELOPER", "pa55-w0rd!"}}; });
  // Installed before the session exists, so that no wipe of its sign-on is missed.
  support::testing::set_secret_wipe_observer(remember_wiped);
  testhost::Bytes password{'p', 'a', '5', '5', '-', 'w', '0', 'r', 'd', '!'};
  {
    tev::HostSession session(host_settings(host));
    ASSERT_TRUE(session.sign_on("DEVELOPER", "pa55-w0rd!"));
    auto frames = of_kind(host.received(), RequestKind::SignOn);
    ASSERT_EQ(frames.size(), 1u);
    auto token = host.issued_token(0);
    // A shared owner of the connection, taken so that the test can still wait on it after the
    // session has let go of it.
    auto shared = session.connection()->shared();
    EXPECT_TRUE(wiped_buffer_holds(password, true));           // the password copy
    EXPECT_TRUE(wiped_buffer_holds(token.bytes(), false));     // the reply payload that carried the token
    ASSERT_TRUE(session.sign_off());
    // Must be an exact match: the reply payload seen earlier contains the token too, so a looser
    // search would succeed even if the slot was not wiped.
    EXPECT_TRUE(wiped_buffer_holds(token.bytes(), true));      // the session's token slot
    session.drop_connection();
    // Waits for the connection to finish, because the frame buffer need not be wiped at the moment
    // the session drops it.
    ASSERT_TRUE(shared->wait_finished(5s));
    EXPECT_TRUE(wiped_buffer_holds(frames[0].bytes, true));    // the SignOn frame, once written
  }
  support::testing::set_secret_wipe_observer(nullptr);
}

} // namespace
