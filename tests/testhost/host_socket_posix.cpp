/*
 * Implements the host's loopback sockets with plain descriptors and its wake signal with an
 * eventfd. Set-up errors throw through fail, while errors on a live connection come back as return
 * values. Waits poll a socket beside the eventfd, so raise in one thread ends them in others.
 */
#include "testhost/host_socket.hpp"

#include <cerrno>
#include <stdexcept>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testhost::sock {

namespace {

int fd_of(Handle socket) { return static_cast<int>(socket); }

// Reads errno while building the message, so call it straight after the call that failed.
void fail(const std::string& what) { throw std::runtime_error("test host: " + what + ": " + std::to_string(errno)); }

} // namespace

Handle bind_loopback(bool listening, std::uint16_t& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) fail("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one.
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("bind");
  if (listening && ::listen(fd, 64) != 0) fail("listen");
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

Handle accept_connection(Handle listener) {
  int fd = ::accept4(fd_of(listener), nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return kNone;
  // Each answer goes out at once, as a host's would: without this, a reply written in parts
  // waits for the client's delayed acknowledgement.
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

void close(Handle socket) noexcept { ::close(fd_of(socket)); }
void shutdown_both(Handle socket) noexcept { ::shutdown(fd_of(socket), SHUT_RDWR); }

long receive(Handle socket, char* data, std::size_t size) { return ::recv(fd_of(socket), data, size, 0); }
long send(Handle socket, const char* data, std::size_t size) { return ::send(fd_of(socket), data, size, MSG_NOSIGNAL); }

bool readable_within(Handle socket, int ms) {
  pollfd p{fd_of(socket), POLLIN, 0};
  return ::poll(&p, 1, ms) > 0;
}

int ssl_descriptor(Handle socket) { return fd_of(socket); }

// The signal mask belongs to the calling thread, and it covers writes made without MSG_NOSIGNAL.
void protect_thread_from_broken_pipes() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

Wake::Wake() : own_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (own_ < 0) fail("eventfd");
}

Wake::~Wake() { ::close(fd_of(own_)); }

// Nothing reads the counter back, so the eventfd stays readable and later waits end too.
void Wake::raise() {
  std::uint64_t one = 1;
  [[maybe_unused]] auto written = ::write(fd_of(own_), &one, sizeof one);
}

bool Wake::wait_readable(Handle socket, int timeout_ms) const {
  pollfd p[2] = {{fd_of(socket), POLLIN, 0}, {fd_of(own_), POLLIN, 0}};
  for (;;) {
    int n = ::poll(p, 2, timeout_ms);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // The wake wins when both are ready. A hang-up on the socket alone also gives true, and the
    // next receive then shows it.
    return p[1].revents == 0;
  }
}

bool Wake::sleep(int ms) const {
  pollfd p{fd_of(own_), POLLIN, 0};
  // 0 from poll means the full time passed without a wake.
  return ::poll(&p, 1, ms) == 0;
}

} // namespace testhost::sock
