// The byte channel under TLS in poll mode, over a loopback TCP connection. One read of the
// transport may take several reads of the socket (a record that arrives in parts, a message that
// holds no data): only the first of them waits, so that a wait the wake signal ended is not
// followed by another before the reader has looked for the raiser's work.
#include <gtest/gtest.h>

#include "lumo-net/address_list.hpp"
#include "lumo-net/socket_io.hpp"
#include "lumo-net/tcp_connect.hpp"
#include "testhost/host_socket.hpp"

namespace {

using namespace std::chrono_literals;

// The poll wait is far longer than any test runs: a read that returns did not sit it out.
TEST(SocketIo, OneReadOfTheTransportWaitsOnce) {
  std::uint16_t port = 0;
  const testhost::sock::Handle listener = testhost::sock::bind_loopback(true, port);
  auto socket = net::connect_tcp(net::literal_address("127.0.0.1", port), "h", 5s, net::Clock::now());
  ASSERT_TRUE(socket) << socket.error().text();
  const testhost::sock::Handle peer = testhost::sock::accept_connection(listener);
  ASSERT_NE(peer, testhost::sock::kNone);
  net::SocketIo io(std::move(*socket));
  ASSERT_TRUE(io.set_poll(24h));
  auto wake = io.wake_signal();
  char b[8];

  // A read of the transport whose wait a raise ended...
  io.begin_read();
  wake->raise();
  auto n = io.read(b, sizeof b);
  ASSERT_FALSE(n);
  EXPECT_EQ(n.error().kind, support::IoError::Kind::WouldBlock);
  // ...reads what has arrived since, and then no longer waits.
  ASSERT_EQ(testhost::sock::send(peer, "abc", 3), 3);
  net::os::wait_readable(io.fd(), 60'000);
  n = io.read(b, sizeof b);
  ASSERT_TRUE(n) << n.error().text;
  EXPECT_EQ(std::string(b, *n), "abc");
  n = io.read(b, sizeof b);
  ASSERT_FALSE(n);
  EXPECT_EQ(n.error().kind, support::IoError::Kind::WouldBlock);

  testhost::sock::close(peer);
  testhost::sock::close(listener);
}

} // namespace
