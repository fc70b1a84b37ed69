// The transport against the test host over real TLS on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <string>
#include <thread>

#include "lumo-net/certificate_summary.hpp"
#include "lumo-net/transport.hpp"
#include "lumo-net/log_capture.hpp"
#include "testhost/host_socket.hpp"
#include "testhost/test_host.hpp"

namespace {

using namespace std::chrono_literals;
using testhost::certificates;
using testhost::Fault;
using testhost::HostOptions;
using testhost::TestHost;

// The system store is off, so the outcome depends on the given roots and not on the machine that
// runs the tests. The time-out here belongs to the TLS settings; net::connect takes another one as
// its last argument.
net::TlsSettings trusting(std::vector<net::Der> roots, std::chrono::nanoseconds timeout = 5s) {
  net::TlsSettings s;
  s.roots = std::move(roots);
  s.system_roots = false;
  s.timeout = timeout;
  return s;
}

net::TlsSettings trusting_ca(std::chrono::nanoseconds timeout = 5s) { return trusting({certificates().ca.der}, timeout); }

// The options keep only a pointer, so the identity must outlive the host. The callers pass
// identities held by certificates().
HostOptions serving(const testhost::Identity& identity) {
  HostOptions o;
  o.identity = &identity;
  return o;
}

// Gives a connection a text of its own, so that an unexpected success shows up as a plain mismatch
// and error() is not called on a result that holds a value.
std::string error_text(const std::expected<std::unique_ptr<net::Transport>, net::ConnectError>& r) {
  return r ? std::string("(connected)") : r.error().text();
}

// Needs a host that echoes. A read may return fewer bytes than asked for, so it loops until the
// whole message is back, or until an error or the end of the stream. The result is cut to what
// arrived, so a short answer fails the caller's comparison instead of being padded with NULs.
std::string round_trip(net::Transport& t, const std::string& message) {
  EXPECT_TRUE(t.write_all(message));
  EXPECT_TRUE(t.flush());
  std::string back(message.size(), '\0');
  std::size_t got = 0;
  while (got < back.size()) {
    auto n = t.read(back.data() + got, back.size() - got);
    if (!n || *n == 0) break;
    got += *n;
  }
  back.resize(got);
  return back;
}

TEST(Connect, TrustedChainConnectsAndCarriesBytes) {
  TestHost host;
  // The host's certificate has to be valid both for an IP address and for a DNS name.
  for (const char* name : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(name);
    auto t = net::connect(name, host.port(), trusting_ca(), 5s);
    ASSERT_TRUE(t) << error_text(t);
    EXPECT_EQ((*t)->negotiated().protocol, "TLSv1.3");
    EXPECT_FALSE((*t)->negotiated().cipher.empty());
    EXPECT_EQ(round_trip(**t, "hello over TLS"), "hello over TLS");
  }
}

TEST(Connect, SystemRootsAndConfiguredRootsTogether) {
  TestHost host;
  net::TlsSettings s = trusting_ca();
  s.system_roots = true;
  auto t = net::connect("127.0.0.1", host.port(), s, 5s);
  ASSERT_TRUE(t) << error_text(t);
  // The system store alone does not know the test CA.
  s.roots.clear();
  EXPECT_EQ(error_text(net::connect("127.0.0.1", host.port(), s, 5s)),
            "certificate is not trusted: invalid peer certificate: UnknownIssuer");
}

TEST(Connect, LogsTheStepsAtLevelOne) {
  TestHost host;
  // Must exist before the connect, since it only sees lines written while it lives.
  LogCapture log;
  auto t = net::connect("127.0.0.1", host.port(), trusting_ca(), 5s);
  ASSERT_TRUE(t) << error_text(t);
  std::string port = std::to_string(host.port());
  EXPECT_TRUE(log.contains("tcp: connecting to 127.0.0.1:" + port));
  EXPECT_TRUE(log.contains("tls: 1 roots from the configured certificates (tls.caFile), 0 not usable as roots"));
  EXPECT_TRUE(log.contains("tls: handshake with 127.0.0.1"));
  // Only the start is compared, because the cipher suite is left to the negotiation.
  EXPECT_TRUE(log.any_starts_with("tls: established, TLSv1.3, TLS_"));
}

struct Refusal {
  const char* what;
  const testhost::Identity* identity;
  const char* host;
  std::string reason; // after "certificate is not trusted: "; a regex when it starts with ^
};

// Each row's host presents one faulty certificate while the client trusts the test CA. The refusal
// has to carry the reason, the certificate as the host sent it and its summary, and the log line
// has to be built from the same three.
TEST(Connect, EachBadCertificateFailsWithItsText) {
  const auto& c = certificates();
  // The two groups capture the verification time and its distance from the limit, which change
  // with every run. The limit itself is known and is written into the pattern.
  std::string expired = "^invalid peer certificate: certificate expired: verification time (\\d+) \\(UNIX\\), but certificate "
                        "is not valid after " + std::to_string(c.expired.not_after) + " \\((\\d+) seconds ago\\)$";
  std::string early = "^invalid peer certificate: certificate not valid yet: verification time (\\d+) \\(UNIX\\), but "
                      "certificate is not valid before " + std::to_string(c.not_yet_valid.not_before) +
                      " \\((\\d+) seconds in future\\)$";
  Refusal rows[] = {
      {"self-signed", &c.self_signed, "127.0.0.1", "invalid peer certificate: UnknownIssuer"},
      {"other name, IP host", &c.other_name, "127.0.0.1",
       "invalid peer certificate: certificate not valid for name \"127.0.0.1\"; certificate is only valid for \"other.example\""},
      {"other name, DNS host", &c.other_name, "localhost",
       "invalid peer certificate: certificate not valid for name \"localhost\"; certificate is only valid for \"other.example\""},
      {"expired", &c.expired, "127.0.0.1", expired},
      {"not yet valid", &c.not_yet_valid, "127.0.0.1", early},
      {"no server authentication", &c.client_only, "127.0.0.1",
       "invalid peer certificate: certificate does not allow extended key usage for server authentication, allows client "
       "authentication"},
      {"signed by a stranger", &c.bad_signature, "127.0.0.1", "invalid peer certificate: BadSignature"},
  };
  for (const Refusal& row : rows) {
    SCOPED_TRACE(row.what);
    TestHost host(serving(*row.identity));
    LogCapture log;
    auto t = net::connect(row.host, host.port(), trusting_ca(), 5s);
    ASSERT_FALSE(t);
    // The kind of error is checked first: a handshake that failed for another reason would hold a
    // different alternative and leave this null.
    auto* refused = std::get_if<net::ConnectError::NotTrusted>(&t.error().detail);
    ASSERT_NE(refused, nullptr) << t.error().text();
    std::smatch m;
    if (row.reason.starts_with("^")) {
      ASSERT_TRUE(std::regex_match(refused->reason, m, std::regex(row.reason))) << refused->reason;
      std::int64_t now = std::stoll(m[1]);
      std::int64_t limit = row.identity == &c.expired ? row.identity->not_after : row.identity->not_before;
      // Recomputes the distance from the time in the message, so the test needs no clock. With an
      // end of 1000 and a verification time of 1600 the text must say 600 seconds ago; for a start
      // that lies ahead the subtraction is reversed.
      EXPECT_EQ(std::stoll(m[2]), row.identity == &c.expired ? now - limit : limit - now);
    } else {
      EXPECT_EQ(refused->reason, row.reason);
    }
    EXPECT_EQ(t.error().text(), "certificate is not trusted: " + refused->reason);
    EXPECT_EQ(refused->certificate, row.identity->der);
    ASSERT_NE(refused->summary, nullptr);
    EXPECT_EQ(*refused->summary, net::summarize_certificate(row.identity->der));
    EXPECT_TRUE(log.contains("tls: certificate rejected: " + refused->reason + "; subject " + refused->summary->subject +
                             ", issuer " + refused->summary->issuer + ", SHA-256 " + refused->summary->sha256));
  }
}

TEST(Connect, WithoutAnyRootEveryCertificateIsUnknown) {
  TestHost host;
  auto t = net::connect("127.0.0.1", host.port(), trusting({}), 5s);
  EXPECT_EQ(error_text(t), "certificate is not trusted: invalid peer certificate: UnknownIssuer");
}

// A certificate listed among the roots is accepted when the host presents exactly that one,
// whatever validation says about its name, dates or issuer. EachBadCertificateFailsWithItsText
// shows the same three identities refused when only the CA is configured.
TEST(Connect, ConfiguredCertificateIsAcceptedByExactMatch) {
  const auto& c = certificates();
  struct Row {
    const char* what;
    const testhost::Identity* identity;
    const char* host;
  } rows[] = {
      {"self-signed", &c.self_signed, "127.0.0.1"},
      {"wrong name", &c.other_name, "127.0.0.1"},
      {"expired", &c.expired, "localhost"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TestHost host(serving(*row.identity));
    auto t = net::connect(row.host, host.port(), trusting({row.identity->der}), 5s);
    ASSERT_TRUE(t) << error_text(t);
    EXPECT_EQ(round_trip(**t, "pinned"), "pinned");
  }
}

TEST(Connect, ExactMatchIsLoggedAsAConfiguredCertificate) {
  TestHost host(serving(certificates().other_name));
  LogCapture log;
  // The CA is configured too, so the chain is not the problem: validation fails on the name alone,
  // and the exact match then overrides it. The log line keeps the validation error.
  auto t = net::connect("127.0.0.1", host.port(), trusting({certificates().ca.der, certificates().other_name.der}), 5s);
  ASSERT_TRUE(t) << error_text(t);
  EXPECT_TRUE(log.contains("tls: invalid peer certificate: certificate not valid for name \"127.0.0.1\"; certificate is "
                           "only valid for \"other.example\"; matches a configured certificate"));
}

TEST(Connect, ACertificateThatValidatesIsNotLoggedAsAMatch) {
  TestHost host;
  LogCapture log;
  // The leaf is both signed by the CA and configured itself. Validation succeeds, so the exact
  // match is not needed and must not be reported.
  auto t = net::connect("127.0.0.1", host.port(), trusting({certificates().ca.der, certificates().trusted.der}), 5s);
  ASSERT_TRUE(t) << error_text(t);
  EXPECT_FALSE(log.any_starts_with("tls: invalid peer certificate"));
}

// A port on 127.0.0.1 that is bound but never listens, so a connect to it is refused.
struct RefusingPort {
  // Must stay above fd: bind_loopback writes the chosen port into it, and members are initialized
  // in order of declaration. Placed below, its own initializer would set it back to 0.
  std::uint16_t port = 0;
  testhost::sock::Handle fd = testhost::sock::bind_loopback(false, port);
  ~RefusingPort() { testhost::sock::close(fd); }
};

TEST(Connect, ConnectErrorTexts) {
  RefusingPort refusing;
  TestHost live;
  TestHost silent({.fault = Fault::Silent});
  TestHost trickling({.fault = Fault::Trickle, .trickle_interval = 20ms});
  TestHost closing({.fault = Fault::CloseMidHandshake});
  // 110 is ETIMEDOUT on Linux. A peer that accepts but stalls the handshake gives this text, while
  // a connect that runs out of time names the host instead.
  const std::string timed_out = "Connection timed out (os error 110)";
  // The row with a NUL passes explicit lengths, since a string built from the bare literal would
  // end at the NUL. "local", the NUL and "host" make 10 characters; "host " and " not found" bring
  // the message to 25.
  struct Row {
    const char* what;
    std::string host;
    std::uint16_t port;
    std::chrono::nanoseconds timeout;
    std::string text;
  } rows[] = {
      {"refused port", "127.0.0.1", refusing.port, 2s, "connection to 127.0.0.1 refused"},
      {"name that does not resolve", "no-such-host.invalid", 2320, 2s, "host no-such-host.invalid not found"},
      {"NUL in the name", std::string("local\0host", 10), live.port(), 2s, std::string("host local\0host not found", 25)},
      {"zero time-out", "127.0.0.1", live.port(), 0s, "connection to 127.0.0.1 timed out"},
      {"silent peer", "127.0.0.1", silent.port(), 300ms, timed_out},
      // Each byte arrives well within the receive time-out; only the one deadline ends it.
      {"trickling peer", "127.0.0.1", trickling.port(), 400ms, timed_out},
      {"closed mid-handshake", "127.0.0.1", closing.port(), 2s, "unexpected eof while reading"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The same limit goes to the TLS settings and to the connect, so each row has one time-out
    // whichever stage it fails in.
    auto t = net::connect(row.host, row.port, trusting_ca(row.timeout), row.timeout);
    EXPECT_EQ(error_text(t), row.text);
  }
  // Two rows name this host, and neither may reach it: the name with the NUL must not be cut short
  // and looked up, and a time-out of zero must fail before a connection is accepted.
  EXPECT_EQ(live.connections_accepted(), 0u);
  // A handshake that ran out of time is not tried again on a new connection.
  EXPECT_EQ(trickling.connections_accepted(), 1u);
}

TEST(Connect, HandshakeFailuresOtherThanTheCertificateAreTls) {
  TestHost closing({.fault = Fault::CloseMidHandshake});
  auto t = net::connect("127.0.0.1", closing.port(), trusting_ca(), 2s);
  ASSERT_FALSE(t);
  // A caller can tell this from a refused certificate by the alternative held, without comparing
  // texts.
  EXPECT_TRUE(std::holds_alternative<net::ConnectError::Tls>(t.error().detail));
}

TEST(Connect, TlsTwelveOnlyWhenAsked) {
  HostOptions old;
  // The default settings accept TLS 1.3 only, so they share no version with this host. The same
  // host then serves the second attempt, where only tls13_only has changed.
  old.tls_version = TLS1_2_VERSION;
  TestHost host(old);
  net::TlsSettings s = trusting_ca();
  auto refused = net::connect("127.0.0.1", host.port(), s, 5s);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(std::holds_alternative<net::ConnectError::Tls>(refused.error().detail)) << refused.error().text();
  s.tls13_only = false;
  auto t = net::connect("127.0.0.1", host.port(), s, 5s);
  ASSERT_TRUE(t) << error_text(t);
  EXPECT_EQ((*t)->negotiated().protocol, "TLSv1.2");
  EXPECT_EQ(round_trip(**t, "old"), "old");
}

// A host that reads everything and never answers.
HostOptions silent_reader() {
  HostOptions quiet;
  quiet.handler = [](testhost::HostConnection& c) {
    char b[64];
    // Ends when the client leaves or the connection fails, which lets the handler return.
    while (c.read(b, sizeof b) > 0) {
    }
  };
  return quiet;
}

TEST(Transport, PollModeReadOfASilentHostWouldBlock) {
  TestHost host(silent_reader());
  auto t = net::connect("127.0.0.1", host.port(), trusting_ca(), 5s);
  ASSERT_TRUE(t) << error_text(t);
  ASSERT_TRUE((*t)->set_poll(10ms));
  char b[16];
  auto n = (*t)->read(b, sizeof b);
  ASSERT_FALSE(n);
  // An idle host is neither an error nor the end of the stream: the read gives up after its poll
  // wait, and the connection stays usable.
  EXPECT_EQ(n.error().kind, support::IoError::Kind::WouldBlock);
  // Data that arrives later is read as usual.
  ASSERT_TRUE((*t)->write_all("x"));
}

// The poll wait here is far longer than any test runs: a read that returns did not sit it out.
TEST(Transport, TheWakeSignalEndsAReadsPollWait) {
  // The host answers one word and then reads without answering. The answer comes after the
  // host's messages that follow the handshake, which would otherwise end one of the waits below.
  HostOptions o;
  o.handler = [](testhost::HostConnection& c) {
    char b[64];
    if (c.read(b, 1) != 1 || !c.write_all("!")) return;
    while (c.read(b, sizeof b) > 0) {
    }
  };
  TestHost host(o);
  auto t = net::connect("127.0.0.1", host.port(), trusting_ca(), 5s);
  ASSERT_TRUE(t) << error_text(t);
  EXPECT_EQ(round_trip(**t, "?"), "!");
  // There is no signal until set_poll has been called, so it has to be fetched afterwards.
  EXPECT_EQ((*t)->wake_signal(), nullptr);
  ASSERT_TRUE((*t)->set_poll(24h));
  auto wake = (*t)->wake_signal();
  ASSERT_NE(wake, nullptr);
  char b[16];
  // Raised before the read: the read's wait ends at once, and takes the raise back.
  wake->raise();
  // Raises do not add up. One read takes both back, and the next read waits again.
  wake->raise();
  auto n = (*t)->read(b, sizeof b);
  ASSERT_FALSE(n);
  EXPECT_EQ(n.error().kind, support::IoError::Kind::WouldBlock);
  // Raised by another thread while the read waits; the earlier raises were taken back, so the
  // read does not return before this one.
  std::atomic<bool> raised{false};
  std::thread raiser([&] {
    std::this_thread::sleep_for(50ms);
    // Set before the raise. The other way round, the read could return and the check below still
    // find false.
    raised = true;
    wake->raise();
  });
  n = (*t)->read(b, sizeof b);
  // An EXPECT, with the ASSERT kept until after the join: leaving the test while the thread is
  // still joinable would terminate the whole program.
  EXPECT_TRUE(raised.load());
  raiser.join();
  ASSERT_FALSE(n);
  EXPECT_EQ(n.error().kind, support::IoError::Kind::WouldBlock);
  // The signal outlives the transport.
  t->reset();
  // The reset above destroyed the transport held inside the expected, so only this handle can
  // still keep the signal alive.
  wake->raise();
}

// What the host does while the client's read waits out a poll wait longer than any test runs:
// the socket's input, or its end, ends the wait.
TEST(Transport, InputEndsAReadsPollWait) {
  enum class Answer { Bytes, CloseNotify, TcpEnd };
  for (Answer answer : {Answer::Bytes, Answer::CloseNotify, Answer::TcpEnd}) {
    SCOPED_TRACE(static_cast<int>(answer));
    HostOptions o;
    // Returning from the handler ends the connection with a close notification, so CloseNotify
    // needs no branch of its own.
    o.handler = [answer](testhost::HostConnection& c) {
      char b[2];
      if (!c.read_exact(b, sizeof b)) return;
      // Gives the client's read the time to reach its wait; it reads the same without it.
      std::this_thread::sleep_for(50ms);
      if (answer == Answer::Bytes) c.write_all("late");
      if (answer == Answer::TcpEnd) c.drop_without_close_notify();
    };
    TestHost host(o);
    auto t = net::connect("127.0.0.1", host.port(), trusting_ca(), 5s);
    ASSERT_TRUE(t) << error_text(t);
    ASSERT_TRUE((*t)->set_poll(24h));
    ASSERT_TRUE((*t)->write_all("go"));
    ASSERT_TRUE((*t)->flush());
    // Each read that would block has sat through one wait.
    std::string back;
    std::expected<std::size_t, support::IoError> n;
    char b[16];
    // WouldBlock only means another round, since messages of the TLS layer can end a wait without
    // bringing data. The loop stops at the four bytes of "late", at the end of the stream or at
    // another error, and leaves that last result in n for the checks below.
    while (back.size() < 4) {
      n = (*t)->read(b, sizeof b);
      if (n && *n > 0) back.append(b, *n);
      else if (n || n.error().kind != support::IoError::Kind::WouldBlock) break;
    }
    switch (answer) {
    case Answer::Bytes:
      EXPECT_EQ(back, "late");
      break;
    case Answer::CloseNotify:
      ASSERT_TRUE(n) << n.error().text;
      EXPECT_EQ(*n, 0u);
      break;
    case Answer::TcpEnd:
      ASSERT_FALSE(n);
      EXPECT_EQ(n.error().kind, support::IoError::Kind::UnexpectedEof);
      break;
    }
  }
}

TEST(Transport, PollModeCarriesBytes) {
  TestHost host;
  auto t = net::connect("127.0.0.1", host.port(), trusting_ca(), 5s);
  ASSERT_TRUE(t) << error_text(t);
  ASSERT_TRUE((*t)->set_poll(10ms));
  // A TLS record carries at most 16384 bytes, so the message needs at least seven records each
  // way, and no single read can return it whole.
  std::string message(100000, 'q');
  ASSERT_TRUE((*t)->write_all(message));
  std::string back;
  char b[16384];
  // The bound turns lost bytes into a failed comparison instead of a hang: 1000 reads of up to 10
  // ms of waiting each are about ten seconds.
  for (int i = 0; i < 1000 && back.size() < message.size(); ++i) {
    auto n = (*t)->read(b, sizeof b);
    if (n) back.append(b, *n);
    else ASSERT_EQ(n.error().kind, support::IoError::Kind::WouldBlock) << n.error().text;
  }
  EXPECT_EQ(back, message);
}

// Only a close notification counts as a proper end and reads as 0 bytes. A bare TCP end may have
// cut the data short, so it is reported as an error.
TEST(Transport, EndOfStreamWithAndWithoutCloseNotify) {
  for (bool notify : {true, false}) {
    SCOPED_TRACE(notify ? "close notify" : "TCP end only");
    HostOptions o;
    o.handler = [notify](testhost::HostConnection& c) {
      if (!notify) c.drop_without_close_notify();
    };
    TestHost host(o);
    auto t = net::connect("127.0.0.1", host.port(), trusting_ca(), 5s);
    ASSERT_TRUE(t) << error_text(t);
    char b[16];
    auto n = (*t)->read(b, sizeof b);
    if (notify) {
      ASSERT_TRUE(n) << n.error().text;
      EXPECT_EQ(*n, 0u);
    } else {
      ASSERT_FALSE(n);
      EXPECT_EQ(n.error().kind, support::IoError::Kind::UnexpectedEof);
    }
  }
}

TEST(Transport, ShutdownSendsTheCloseNotification) {
  // Declared outside the block that holds the host, because the handler refers to them and runs on
  // the host's side.
  std::atomic<bool> clean{false}, ended{false};
  HostOptions o;
  o.handler = [&](testhost::HostConnection& c) {
    char b[64];
    while (c.read(b, sizeof b) > 0) {
    }
    clean = c.client_closed_cleanly();
    // Set last, so that clean already has its final value once the waiting loop sees this.
    ended = true;
  };
  {
    TestHost host(o);
    auto t = net::connect("127.0.0.1", host.port(), trusting_ca(), 5s);
    ASSERT_TRUE(t) << error_text(t);
    (*t)->shutdown();
    (*t)->shutdown();
    // The host reads to the end of the stream by itself; stopping it first could cut that read
    // short where a shut-down socket drops what it has not read yet.
    for (int i = 0; i < 1000 && !ended; ++i) std::this_thread::sleep_for(10ms);
    host.stop();
  }
  EXPECT_TRUE(clean);
}

TEST(Transport, PollModeWriteGivesUpWhenThePeerNeverReads) {
  HostOptions o;
  // Keeps the connection open without reading, so the client's data piles up in the socket
  // buffers. Watching stopping() lets the handler return when the host shuts down.
  o.handler = [](testhost::HostConnection& c) {
    while (!c.stopping()) std::this_thread::sleep_for(5ms);
  };
  TestHost host(o);
  auto t = net::connect("127.0.0.1", host.port(), trusting_ca(200ms), 200ms);
  ASSERT_TRUE(t) << error_text(t);
  ASSERT_TRUE((*t)->set_poll(10ms));
  std::string chunk(1 << 20, 'w');
  std::expected<void, support::IoError> written;
  // A default-constructed expected<void> holds success, so the loop starts, and it stops at the
  // first failure. The bound of 1024 chunks of 1 MiB is 1 GiB, meant to exceed what the buffers
  // can take.
  for (int i = 0; i < 1024 && written; ++i) written = (*t)->write_all(chunk);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().text, "no room to write in time");
  // A write without room is a time-out even in poll mode, where an idle read reports WouldBlock.
  EXPECT_EQ(written.error().kind, support::IoError::Kind::TimedOut);
}

} // namespace
