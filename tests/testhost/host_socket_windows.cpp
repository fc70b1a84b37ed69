/*
 * Implements the host's loopback sockets and wake signal on Winsock. Handles are SOCKET values
 * cast to the shared integer type and back. WSAPoll takes sockets only, so Wake uses a UDP socket
 * connected to itself, which the waits poll beside the connection.
 */
#include "testhost/host_socket.hpp"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "lumo-net/socket_os.hpp"

namespace testhost::sock {

namespace {

SOCKET socket_of(Handle socket) { return static_cast<SOCKET>(socket); }

// Takes the error from WSAGetLastError, which a later Winsock call may overwrite, so it has to
// follow the failed call directly.
void fail(const std::string& what) { throw std::runtime_error("test host: " + what + ": " + std::to_string(WSAGetLastError())); }

sockaddr_in loopback() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Winsock takes lengths as int. A larger buffer is moved in part, and the returned count tells the
// caller how much went.
int capped(std::size_t size) { return static_cast<int>(std::min<std::size_t>(size, INT_MAX)); }

} // namespace

Handle bind_loopback(bool listening, std::uint16_t& port) {
  // Comes before the first socket call here and in Wake, whichever runs first, because Winsock
  // calls fail until it is started.
  net::os::start_sockets();
  SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) fail("socket");
  sockaddr_in address = loopback();
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("bind");
  if (listening && ::listen(s, 64) != 0) fail("listen");
  int length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return static_cast<Handle>(s);
}

Handle accept_connection(Handle listener) {
  SOCKET s = ::accept(socket_of(listener), nullptr, nullptr);
  if (s == INVALID_SOCKET) return kNone;
  // accept has no flag against inheritance, so the handle is kept from child processes in a second
  // step.
  SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
  BOOL on = TRUE;
  ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
  return static_cast<Handle>(s);
}

void close(Handle socket) noexcept { ::closesocket(socket_of(socket)); }
void shutdown_both(Handle socket) noexcept { ::shutdown(socket_of(socket), SD_BOTH); }

long receive(Handle socket, char* data, std::size_t size) { return ::recv(socket_of(socket), data, capped(size), 0); }
long send(Handle socket, const char* data, std::size_t size) { return ::send(socket_of(socket), data, capped(size), 0); }

bool readable_within(Handle socket, int ms) {
  WSAPOLLFD p{socket_of(socket), POLLRDNORM, 0};
  return WSAPoll(&p, 1, ms) > 0;
}

int ssl_descriptor(Handle socket) { return static_cast<int>(socket); }

// A write to a peer that has gone already fails here.
void protect_thread_from_broken_pipes() {}

// A datagram socket that sends itself one datagram when raised: it then stays readable.
Wake::Wake() {
  net::os::start_sockets();
  SOCKET s = WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) fail("wake socket");
  sockaddr_in address = loopback();
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("wake bind");
  int length = sizeof address;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  // Connected to its own address, the socket can use plain send and takes datagrams from itself
  // only.
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("wake connect");
  own_ = static_cast<Handle>(s);
}

Wake::~Wake() { ::closesocket(socket_of(own_)); }

// The datagram is never received, so the socket stays readable and waits begun later end as well.
void Wake::raise() {
  char one = 1;
  ::send(socket_of(own_), &one, 1, 0);
}

bool Wake::wait_readable(Handle socket, int timeout_ms) const {
  WSAPOLLFD p[2] = {{socket_of(socket), POLLRDNORM, 0}, {socket_of(own_), POLLRDNORM, 0}};
  int n = WSAPoll(p, 2, timeout_ms);
  if (n <= 0) return false;
  // A wake beats data that is ready at the same moment.
  return p[1].revents == 0;
}

bool Wake::sleep(int ms) const {
  WSAPOLLFD p{socket_of(own_), POLLRDNORM, 0};
  // 0 means the time ran out with no wake; a raised signal makes this return false at once.
  return WSAPoll(&p, 1, ms) == 0;
}

} // namespace testhost::sock
