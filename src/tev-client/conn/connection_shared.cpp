#include "tev-client/conn/connection_shared.hpp"

namespace tev {

std::uint32_t take_request_id(ConnectionState& state) {
  for (;;) {
    std::uint32_t candidate = state.next_id;
    state.next_id = candidate == 0xFFFFFFFFu ? 1 : candidate + 1;
    if (candidate != 0 && !state.pending.contains(candidate)) return candidate;
  }
}

ConnectionShared::ConnectionShared(bool no_ping, Instant now) {
  state_.no_ping = no_ping;
  state_.last_activity = now;
}

std::optional<CloseReason> ConnectionShared::closed() {
  std::lock_guard l(mutex_);
  return state_.close_reason;
}

std::optional<HostEvent> ConnectionShared::next_event() {
  std::lock_guard l(mutex_);
  if (state_.events.empty()) return std::nullopt;
  HostEvent e = std::move(state_.events.front());
  state_.events.pop_front();
  return e;
}

support::Receiver<DebugEvent> ConnectionShared::listen_debug_events() {
  auto [tx, rx] = support::channel<DebugEvent>();
  std::lock_guard l(mutex_);
  while (!state_.debug_events.empty()) {
    tx.send(std::move(state_.debug_events.front()));
    state_.debug_events.pop_front();
  }
  if (!state_.close_reason) state_.debug_sender = std::move(tx);
  return std::move(rx);
}

void ConnectionShared::mark_finished() {
  {
    std::lock_guard l(mutex_);
    state_.io_finished = true;
  }
  finished_.notify_all();
}

bool ConnectionShared::wait_finished(Duration limit) {
  std::unique_lock l(mutex_);
  return finished_.wait_for(l, limit, [&] { return state_.io_finished; });
}

} // namespace tev
