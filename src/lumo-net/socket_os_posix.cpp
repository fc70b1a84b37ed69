/*
 * Carries the transport's socket calls out with POSIX ones, a handle being a file descriptor.
 * Calls that report an error return its errno value, so a caller need not read errno itself. A
 * connect runs in steps: set the socket non-blocking, start_connect, await_connected until the
 * connect has ended, then pending_error for how it ended. The functions in namespace net at the
 * end read and set the kernel's send and receive time-outs, through the same fd_of helper.
 */
#include "lumo-net/socket_os.hpp"
#include "lumo-net/socket_timeout.hpp"

#include <cerrno>
#include <climits>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace net::os {

namespace {

// The handle is an int descriptor that open_tcp_socket widened, so narrowing it back loses
// nothing.
int fd_of(Handle socket) { return static_cast<int>(socket); }

// The system's form of an address.
socklen_t to_system(const SocketAddress& address, sockaddr_storage& out) {
  // Zeroing the whole storage clears padding and fields not set below, which would otherwise pass
  // stray stack bytes to the system.
  out = sockaddr_storage{};
  if (address.family == SocketAddress::Family::V4) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    v4->sin_family = AF_INET;
    // Ports travel high byte first: 443 is 0x01BB and is stored as the bytes 01 BB whatever the
    // host's byte order.
    v4->sin_port = htons(address.port);
    std::memcpy(&v4->sin_addr, address.bytes.data(), 4);
    // The length is that of the structure filled in, not of the larger storage, because connect is
    // told the address's real size.
    return sizeof(sockaddr_in);
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
  v6->sin6_family = AF_INET6;
  v6->sin6_port = htons(address.port);
  v6->sin6_flowinfo = 0;
  // The scope names the interface for a link-local address such as fe80::1; resolve stores it in
  // the address for use here.
  v6->sin6_scope_id = address.scope;
  std::memcpy(&v6->sin6_addr, address.bytes.data(), 16);
  return sizeof(sockaddr_in6);
}

} // namespace

void start_sockets() {}

std::expected<Handle, int> open_tcp_socket(const SocketAddress& address) {
  int family = address.family == SocketAddress::Family::V4 ? AF_INET : AF_INET6;
  // The close-on-exec flag is set in the same call, so another thread's fork and exec cannot slip
  // in before it is there.
  int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::unexpected(errno);
  return fd;
}

void close_socket(Handle socket) noexcept { ::close(fd_of(socket)); }

int set_blocking(Handle socket, bool blocking) {
  int flags = ::fcntl(fd_of(socket), F_GETFL);
  if (flags < 0) return errno;
  // Only the one bit changes; the other status flags are written back as they were read.
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return ::fcntl(fd_of(socket), F_SETFL, flags) == 0 ? 0 : errno;
}

int start_connect(Handle socket, const SocketAddress& address) {
  sockaddr_storage storage;
  socklen_t length = to_system(address, storage);
  return ::connect(fd_of(socket), reinterpret_cast<const sockaddr*>(&storage), length) == 0 ? 0 : errno;
}

int await_connected(Handle socket, std::chrono::nanoseconds wait) {
  auto ns = wait.count();
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(std::min<long long>(ns / 1'000'000'000, INT_MAX));
  // Split into seconds and whole microseconds: 2,500,001,234 ns gives tv_sec 2 and tv_nsec
  // 500,001,000.
  ts.tv_nsec = static_cast<long>((ns % 1'000'000'000) / 1000 * 1000);
  // A wait of 999 ns has been cut to 0 by now, and a zero time-out would make ppoll return without
  // waiting.
  if (ts.tv_sec == 0 && ts.tv_nsec == 0) ts.tv_nsec = 1000;
  pollfd p{fd_of(socket), POLLOUT, 0};
  for (;;) {
    int n = ::ppoll(&p, 1, &ts, nullptr);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // An error or hang-up on the socket wakes the poll too, so 0 says only that the connect has
    // ended.
    return n == 0 ? ETIMEDOUT : 0;
  }
}

int pending_error(Handle socket) {
  int error = 0;
  socklen_t len = sizeof error;
  // Reading SO_ERROR also clears it, so the result of a connect can be fetched only once.
  if (::getsockopt(fd_of(socket), SOL_SOCKET, SO_ERROR, &error, &len) != 0) return errno;
  return error;
}

void set_no_delay(Handle socket) noexcept {
  int on = 1;
  ::setsockopt(fd_of(socket), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

std::expected<std::size_t, int> receive(Handle socket, char* data, std::size_t size) {
  ssize_t n = ::recv(fd_of(socket), data, size, 0);
  // POSIX lets the two names have different values; folding them into one lets callers test for
  // EAGAIN alone.
  if (n < 0) return std::unexpected(errno == EWOULDBLOCK ? EAGAIN : errno);
  return static_cast<std::size_t>(n);
}

std::expected<std::size_t, int> send(Handle socket, const char* data, std::size_t size) {
  ssize_t n = ::send(fd_of(socket), data, size, MSG_NOSIGNAL);
  if (n < 0) return std::unexpected(errno == EWOULDBLOCK ? EAGAIN : errno);
  return static_cast<std::size_t>(n);
}

void wait_readable(Handle socket, int ms) {
  pollfd p{fd_of(socket), POLLIN, 0};
  while (::poll(&p, 1, ms) < 0 && errno == EINTR) {
  }
}

void wait_writable(Handle socket, int ms) {
  pollfd p{fd_of(socket), POLLOUT, 0};
  ::poll(&p, 1, ms);
}

void shutdown_both(Handle socket) noexcept { ::shutdown(fd_of(socket), SHUT_RDWR); }

std::optional<std::vector<std::uint8_t>> parse_ip(const std::string& text, SocketAddress::Family family) {
  std::vector<std::uint8_t> out(family == SocketAddress::Family::V4 ? 4 : 16);
  // inet_pton returns 0 for text that is not an address of this family and -1 for other errors, so
  // only 1 counts.
  if (::inet_pton(family == SocketAddress::Family::V4 ? AF_INET : AF_INET6, text.c_str(), out.data()) != 1) return std::nullopt;
  return out;
}

std::string ip_text(const std::uint8_t* bytes, std::size_t size) {
  // Large enough for the longest IPv6 text and its terminator, and so for IPv4 too.
  char buffer[INET6_ADDRSTRLEN] = {};
  ::inet_ntop(size == 4 ? AF_INET : AF_INET6, bytes, buffer, sizeof buffer);
  return buffer;
}

std::vector<SocketAddress> resolve(const std::string& name, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type, getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* results = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &results) != 0) return {};
  std::vector<SocketAddress> out;
  for (const addrinfo* ai = results; ai != nullptr; ai = ai->ai_next) {
    SocketAddress a;
    a.port = port;
    // The length is checked before the cast, so the copy stays inside the address the resolver
    // returned.
    if (ai->ai_family == AF_INET && ai->ai_addrlen >= sizeof(sockaddr_in)) {
      a.family = SocketAddress::Family::V4;
      std::memcpy(a.bytes.data(), &reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr, 4);
    } else if (ai->ai_family == AF_INET6 && ai->ai_addrlen >= sizeof(sockaddr_in6)) {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(ai->ai_addr);
      a.family = SocketAddress::Family::V6;
      std::memcpy(a.bytes.data(), &v6->sin6_addr, 16);
      a.scope = v6->sin6_scope_id;
    } else {
      continue;
    }
    out.push_back(a);
  }
  ::freeaddrinfo(results);
  return out;
}

} // namespace net::os

namespace net {

namespace {

int set_timeout(os::Handle socket, bool receive, std::uint32_t ms) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(ms / 1000);
  // 1,500 ms becomes tv_sec 1 and tv_usec 500,000; tv_usec has to stay below 1,000,000.
  tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
  return ::setsockopt(os::fd_of(socket), SOL_SOCKET, receive ? SO_RCVTIMEO : SO_SNDTIMEO, &tv, sizeof tv) == 0 ? 0 : errno;
}

} // namespace

int set_receive_timeout_ms(os::Handle fd, std::uint32_t ms) { return set_timeout(fd, true, ms); }
int set_send_timeout_ms(os::Handle fd, std::uint32_t ms) { return set_timeout(fd, false, ms); }

std::optional<std::uint32_t> send_timeout_ms(os::Handle fd) {
  timeval tv{};
  socklen_t len = sizeof tv;
  if (::getsockopt(os::fd_of(fd), SOL_SOCKET, SO_SNDTIMEO, &tv, &len) != 0) return std::nullopt;
  // Part milliseconds round up: 1 s and 1 µs gives 1,000 + 1 = 1,001. A time-out below 1 ms thus
  // does not read as 0, which would mean none.
  std::uint64_t ms = static_cast<std::uint64_t>(tv.tv_sec) * 1000 + static_cast<std::uint64_t>(tv.tv_usec + 999) / 1000;
  return ms > 4'294'967'295ULL ? 4'294'967'295U : static_cast<std::uint32_t>(ms);
}

} // namespace net
