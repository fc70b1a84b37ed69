// Cuts short a transport's wait for input. The thread that owns a transport in poll mode waits
// for the socket at most the poll wait at a time; another thread that has queued work for it
// (a frame to write) raises the signal, and the wait in progress, or the next one, ends at once.
// Raising is safe from any thread, also after the transport is gone.
// One body per platform: wake_signal_posix.cpp (an eventfd polled beside the socket) and
// wake_signal_windows.cpp (events that the raise and the socket's input set).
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

  // Waits until the socket has input (or its end, or an error to report), the signal is raised,
  // or `wait` has passed, whichever comes first. Every raise so far is taken back before the
  // wait returns, so the raiser's work must be looked for after it. Only the transport's own
  // thread waits.
  void wait_for_input(const Socket& socket, std::chrono::nanoseconds wait);

private:
  // What the platform's body waits on.
  struct Objects;
  explicit WakeSignal(std::unique_ptr<Objects> objects);
  std::unique_ptr<Objects> objects_;
};

} // namespace net
