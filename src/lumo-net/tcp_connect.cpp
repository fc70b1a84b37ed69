/*
 * Opens a TCP connection by trying addresses one after another under a single time budget.
 * connect_tcp works out what is left before each address and passes it to attempt, which starts a
 * non-blocking connect and has await_connect wait for its end. The first socket that connects is
 * returned; otherwise the last failure is turned into the ConnectError.
 */
#include "lumo-net/tcp_connect.hpp"

#include <cerrno>
#include <optional>

#include "lumo-net/net_log.hpp"
#include "lumo-net/socket_os.hpp"
#include "support/io.hpp"

namespace net {

namespace {

struct AttemptError {
  int code = 0;  // errno; ETIMEDOUT also for a wait that ran out
  std::string text;
};

AttemptError os_error(int code) { return {code, support::IoError::from_errno(code).text}; }

// Waits until the connect in progress finishes, at most wait.
std::optional<AttemptError> await_connect(os::Handle fd, std::chrono::nanoseconds wait) {
  int waited = os::await_connected(fd, wait);
  if (waited == ETIMEDOUT) return AttemptError{ETIMEDOUT, "connection timed out"};
  if (waited != 0) return os_error(waited);
  // The wait ends for a failed connect as well as a good one, so the socket is asked which it was.
  if (int error = os::pending_error(fd); error != 0) return os_error(error);
  return std::nullopt;
}

std::expected<Socket, AttemptError> attempt(const SocketAddress& address, std::chrono::nanoseconds wait) {
  auto opened = os::open_tcp_socket(address);
  if (!opened) return std::unexpected(os_error(opened.error()));
  Socket socket(*opened);
  // Without this, start_connect could block for as long as the system's own connect time-out, far
  // beyond wait.
  if (int err = os::set_blocking(socket.fd(), false); err != 0) return std::unexpected(os_error(err));
  int connect_errno = os::start_connect(socket.fd(), address);
  // The connect already under way goes on in blocking mode. Its result was saved first, because
  // this call may change errno.
  if (int err = os::set_blocking(socket.fd(), true); err != 0) return std::unexpected(os_error(err));
  if (connect_errno == 0) return socket;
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
    // With a time-out of 5 s and 2 s spent resolving, the first attempt may use 3 s. A start later
    // than now counts as nothing elapsed.
    auto elapsed = now > start ? std::chrono::duration_cast<std::chrono::nanoseconds>(now - start) : std::chrono::nanoseconds(0);
    if (timeout <= elapsed) break;
    auto left = timeout - elapsed;

    net_log(support::kLogDetail, [&] { return "tcp: connecting to " + address.text(); });
    auto socket = attempt(address, left);
    if (socket) return std::move(*socket);
    net_log(support::kLogDetail, [&] { return "tcp: " + address.text() + ": " + socket.error().text; });
    last_error = std::move(socket.error());
  }
  // Only the last attempt counts: refused and then timed out gives TimedOut, the other way round
  // gives Refused.
  if (!last_error || last_error->code == ETIMEDOUT) return std::unexpected(ConnectError{ConnectError::TimedOut{host}});
  if (last_error->code == ECONNREFUSED) return std::unexpected(ConnectError{ConnectError::Refused{host}});
  return std::unexpected(ConnectError{ConnectError::Failed{host, last_error->text}});
}

} // namespace net
