// The wake signal on Windows: two manual-reset events, one set by raise and one that the socket's
// input sets while a wait has the socket selected for it, awaited together. The selection lasts
// for one wait only, so the socket never signals an event that has gone, and selecting anew
// records input that is already there (or the peer's close) at once.
#include "lumo-net/wake_signal.hpp"

#include <winsock2.h>

#include <algorithm>
#include <cstdint>

#include "lumo-net/socket_timeout.hpp"
#include "support/win32.hpp"

namespace net {

struct WakeSignal::Objects {
  WSAEVENT raised = WSA_INVALID_EVENT;
  WSAEVENT input = WSA_INVALID_EVENT;

  ~Objects() {
    if (raised != WSA_INVALID_EVENT) WSACloseEvent(raised);
    if (input != WSA_INVALID_EVENT) WSACloseEvent(input);
  }
};

WakeSignal::WakeSignal(std::unique_ptr<Objects> objects) : objects_(std::move(objects)) {}

std::expected<std::shared_ptr<WakeSignal>, support::IoError> WakeSignal::create() {
  os::start_sockets();
  auto objects = std::make_unique<Objects>();
  for (WSAEVENT* event : {&objects->raised, &objects->input}) {
    *event = WSACreateEvent();
    if (*event == WSA_INVALID_EVENT) return std::unexpected(support::win32::error_from_code(WSAGetLastError()));
  }
  return std::shared_ptr<WakeSignal>(new WakeSignal(std::move(objects)));
}

WakeSignal::~WakeSignal() = default;

void WakeSignal::raise() noexcept { WSASetEvent(objects_->raised); }

void WakeSignal::wait_for_input(const Socket& socket, std::chrono::nanoseconds wait) {
  // WSA_INFINITE is the one value above this cap.
  const DWORD millis = std::min<std::uint32_t>(socket_millis(wait), WSA_INFINITE - 1);
  const auto s = static_cast<SOCKET>(socket.fd());
  WSAResetEvent(objects_->input);
  if (WSAEventSelect(s, objects_->input, FD_READ | FD_CLOSE) != 0) {
    // Without a selection the socket alone is waited for, as it is without a signal.
    os::wait_readable(socket.fd(), static_cast<int>(std::min<DWORD>(millis, 2'147'483'647U)));
    return;
  }
  WSAEVENT events[2] = {objects_->raised, objects_->input};
  const DWORD woken = WSAWaitForMultipleEvents(2, events, FALSE, millis, FALSE);
  // Ends the selection; the socket stays non-blocking, as poll mode has it.
  WSAEventSelect(s, nullptr, 0);
  // Only a raise the wait saw is taken back: one that comes after a wait that input ended must
  // end the next wait.
  if (woken == WSA_WAIT_EVENT_0) WSAResetEvent(objects_->raised);
}

} // namespace net
