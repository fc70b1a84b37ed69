// Cuts short a transport's wait for input. The thread that owns a transport in poll mode waits
// for the socket at most the poll wait at a time; another thread that has queued work for it
// (a frame to write) raises the signal, and the wait in progress, or the next one, ends at once.
// Raising is safe from any thread, also after the transport is gone.
#pragma once

#include <chrono>
#include <expected>
#include <memory>

#include "lumo-net/socket.hpp"
#include "support/io.hpp"

namespace net {

class WakeSignal {
public:
  static std::expected<std::shared_ptr<WakeSignal>, support::IoError> create();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  void raise() noexcept;

private:
  friend void wait_for_input(const Socket& socket, WakeSignal* wake, std::chrono::nanoseconds wait);
  explicit WakeSignal(int handle) : handle_(handle) {}
  // Takes back every raise that has happened so far.
  void clear() noexcept;
  int handle_;
};

// Waits until the socket has input (or an error to report), the signal is raised, or `wait` has
// passed, whichever comes first. A raised signal is cleared before the wait returns, so the
// raiser's work must be looked for after it. Without a signal it waits for the socket alone.
void wait_for_input(const Socket& socket, WakeSignal* wake, std::chrono::nanoseconds wait);

} // namespace net
