#include "lumo-net/tcp_connect.hpp"

#include <cerrno>
#include <climits>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include "lumo-net/net_log.hpp"
#include "support/io.hpp"

namespace net {

namespace {

struct AttemptError {
  int code = 0;  // errno; ETIMEDOUT also for a wait that ran out
  std::string text;
};

bool set_blocking(int fd, bool blocking) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return ::fcntl(fd, F_SETFL, flags) == 0;
}

AttemptError os_error(int code) { return {code, support::IoError::from_errno(code).text}; }

// Waits until the connect in progress finishes, at most wait.
std::optional<AttemptError> await_connect(int fd, std::chrono::nanoseconds wait) {
  auto ns = wait.count();
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(std::min<long long>(ns / 1'000'000'000, INT_MAX));
  ts.tv_nsec = static_cast<long>((ns % 1'000'000'000) / 1000 * 1000);
  if (ts.tv_sec == 0 && ts.tv_nsec == 0) ts.tv_nsec = 1000;
  pollfd p{fd, POLLOUT, 0};
  for (;;) {
    int n = ::ppoll(&p, 1, &ts, nullptr);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return os_error(errno);
    if (n == 0) return AttemptError{ETIMEDOUT, "connection timed out"};
    break;
  }
  int error = 0;
  socklen_t len = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) return os_error(errno);
  if (error != 0) return os_error(error);
  return std::nullopt;
}

std::expected<Socket, AttemptError> attempt(const SocketAddress& address, std::chrono::nanoseconds wait) {
  Socket socket(::socket(address.family(), SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return std::unexpected(os_error(errno));
  if (!set_blocking(socket.fd(), false)) return std::unexpected(os_error(errno));
  int rc = ::connect(socket.fd(), address.get(), address.length);
  int connect_errno = rc == 0 ? 0 : errno;
  if (!set_blocking(socket.fd(), true)) return std::unexpected(os_error(errno));
  if (rc == 0) return socket;
  if (connect_errno != EINPROGRESS) return std::unexpected(os_error(connect_errno));
  if (auto failure = await_connect(socket.fd(), wait)) return std::unexpected(*failure);
  return socket;
}

} // namespace

std::expected<Socket, ConnectError> connect_tcp(const std::vector<SocketAddress>& addresses, const std::string& host,
                                                std::chrono::nanoseconds timeout, Clock::time_point start) {
  std::optional<AttemptError> last_error;
  for (const SocketAddress& address : addresses) {
    auto now = Clock::now();
    auto elapsed = now > start ? std::chrono::duration_cast<std::chrono::nanoseconds>(now - start) : std::chrono::nanoseconds(0);
    if (timeout <= elapsed) break;
    auto left = timeout - elapsed;

    net_log(support::kLogDetail, [&] { return "tcp: connecting to " + address.text(); });
    auto socket = attempt(address, left);
    if (socket) return std::move(*socket);
    net_log(support::kLogDetail, [&] { return "tcp: " + address.text() + ": " + socket.error().text; });
    last_error = std::move(socket.error());
  }
  if (!last_error || last_error->code == ETIMEDOUT) return std::unexpected(ConnectError{ConnectError::TimedOut{host}});
  if (last_error->code == ECONNREFUSED) return std::unexpected(ConnectError{ConnectError::Refused{host}});
  return std::unexpected(ConnectError{ConnectError::Failed{host, last_error->text}});
}

} // namespace net
