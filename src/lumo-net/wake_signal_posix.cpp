// The wake signal on POSIX: an eventfd counter, polled beside the socket.
#include "lumo-net/wake_signal.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "lumo-net/socket_timeout.hpp"

namespace net {

struct WakeSignal::Objects {
  int counter;
};

WakeSignal::WakeSignal(std::unique_ptr<Objects> objects) : objects_(std::move(objects)) {}

std::expected<std::shared_ptr<WakeSignal>, support::IoError> WakeSignal::create() {
  int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) return std::unexpected(support::IoError::from_errno(errno));
  return std::shared_ptr<WakeSignal>(new WakeSignal(std::make_unique<Objects>(fd)));
}

WakeSignal::~WakeSignal() { ::close(objects_->counter); }

void WakeSignal::raise() noexcept {
  std::uint64_t one = 1;
  // The counter only fails to take a raise when it is full, and then it is raised anyway.
  [[maybe_unused]] auto written = ::write(objects_->counter, &one, sizeof one);
}

void WakeSignal::wait_for_input(const Socket& socket, std::chrono::nanoseconds wait) {
  const int millis = static_cast<int>(std::min<std::uint32_t>(socket_millis(wait), 2'147'483'647U));
  pollfd p[2] = {{static_cast<int>(socket.fd()), POLLIN, 0}, {objects_->counter, POLLIN, 0}};
  int n = 0;
  while ((n = ::poll(p, 2, millis)) < 0 && errno == EINTR) {
  }
  if (n > 0 && (p[1].revents & POLLIN)) {
    // One read takes back every raise so far.
    std::uint64_t count = 0;
    [[maybe_unused]] auto read = ::read(objects_->counter, &count, sizeof count);
  }
}

} // namespace net
