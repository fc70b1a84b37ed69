/*
 * Checks the steps of opening a TCP connection: turning durations into socket time-outs and
 * deadlines, reading address literals, and trying a list of addresses in turn. The connection
 * tests use real loopback sockets held by Listener, and pass the start time explicitly so that an
 * expired time-out needs no waiting. LogCapture has to exist before the call whose lines are
 * checked.
 */
#include <gtest/gtest.h>

#include "lumo-net/address_list.hpp"
#include "lumo-net/log_capture.hpp"
#include "lumo-net/socket_timeout.hpp"
#include "lumo-net/tcp_connect.hpp"
#include "testhost/host_socket.hpp"

namespace {

using namespace std::chrono_literals;

// Rounding up keeps a tiny wait from becoming 0: 1ns gives 1, and 1ms + 1ns gives 2. Negative
// durations give 0. Fifty days are 4,320,000,000 ms, more than 32 bits hold, so the result stops
// at 4,294,967,295.
TEST(SocketTimeout, MillisecondsRoundedUpAndCapped) {
  struct Row {
    std::chrono::nanoseconds d;
    std::uint32_t ms;
  } rows[] = {
      {0ns, 0},          {-5ms, 0},      {1ns, 1},     {1ms, 1}, {1ms + 1ns, 2}, {15s, 15000},
      {std::chrono::hours(24 * 50), 4'294'967'295U}, {std::chrono::nanoseconds::max(), 4'294'967'295U},
  };
  for (const Row& r : rows) EXPECT_EQ(net::socket_millis(r.d), r.ms) << r.d.count();
}

TEST(SocketTimeout, DeadlineSaturates) {
  auto now = net::Clock::now();
  // A plain addition of the longest duration to the current time would overflow; the deadline
  // stays at the latest time point instead.
  EXPECT_EQ(net::deadline_after(now, std::chrono::nanoseconds::max()), net::Clock::time_point::max());
  // One second past the deadline leaves zero, not minus one second.
  EXPECT_EQ(net::remaining(now, now + 1s), 0ns);
}

TEST(AddressList, LiteralsNeedNoResolver) {
  struct Row {
    const char* host;
    const char* text; // nullptr: not a literal
  } rows[] = {
      {"192.0.2.7", "192.0.2.7:9471"},
      {"2001:db8::7", "[2001:db8::7]:9471"},
      {"[2001:db8::7]", nullptr},
      {"fe80::1%eth0", nullptr},
      {"192.0.2", nullptr},
      {"192.0.2.7 ", nullptr},
      {"localhost", nullptr},
  };
  for (const Row& r : rows) {
    auto list = net::literal_address(r.host, 9471);
    if (!r.text) {
      EXPECT_TRUE(list.empty()) << r.host;
    } else {
      ASSERT_EQ(list.size(), 1u) << r.host;
      EXPECT_EQ(list[0].text(), r.text);
    }
  }
  // The explicit length 11 keeps the NUL and the "x" after it in the string. Cut at the NUL, it
  // would read as the valid literal 127.0.0.1.
  EXPECT_TRUE(net::resolve_host(std::string("127.0.0.1\0x", 11), 1).empty());
}

struct Listener {
  // Must stay declared before fd: members are initialised in declaration order, and bind_loopback
  // fills in the port while fd is initialised. Declared later, its own "= 0" would overwrite that
  // port.
  std::uint16_t port = 0;
  testhost::sock::Handle fd;
  explicit Listener(bool listening) : fd(testhost::sock::bind_loopback(listening, port)) {}
  ~Listener() { testhost::sock::close(fd); }
  net::SocketAddress address() const { return net::literal_address("127.0.0.1", port)[0]; }
};

TEST(TcpConnect, LaterAddressSucceedsAfterARefusal) {
  // A socket that is bound but not listening holds its port and refuses connections, so the
  // refusal does not depend on finding an unused port.
  Listener refusing(false), open(true);
  LogCapture log;
  auto s = net::connect_tcp({refusing.address(), open.address()}, "h", 2s, net::Clock::now());
  ASSERT_TRUE(s) << s.error().text();
  EXPECT_TRUE(log.contains("tcp: " + refusing.address().text() + ": Connection refused (os error 111)"));
  EXPECT_TRUE(log.contains("tcp: connecting to " + open.address().text()));
}

TEST(TcpConnect, LastErrorDecides) {
  Listener a(false), b(false);
  auto s = net::connect_tcp({a.address(), b.address()}, "h", 2s, net::Clock::now());
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().text(), "connection to h refused");
}

TEST(TcpConnect, TimeUsedUpBeforeTheFirstAttempt) {
  Listener open(true);
  LogCapture log;
  // As if resolving the name had taken longer than the whole time-out.
  auto s = net::connect_tcp({open.address()}, "slow.example", 1s, net::Clock::now() - 2s);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().text(), "connection to slow.example timed out");
  EXPECT_TRUE(log.lines().empty());
}

} // namespace
