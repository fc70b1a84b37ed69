// The one thread of a connection that reads and writes its transport: it writes queued frames,
// pings a quiet connection, reassembles reply parts, hands each reply to its waiter, queues host
// events, and when the connection ends records why, releases every waiter and shuts the
// transport down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lumo-net/transport.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/conn/connect_settings.hpp"
#include "tev-client/conn/connection_shared.hpp"
#include "tev-client/conn/id_hash.hpp"
#include "tev-client/conn/outbound_item.hpp"

namespace tev {

// How long a read waits when nothing has arrived, and so how long a queued frame may wait.
inline constexpr Duration kPollWait = std::chrono::milliseconds(10);
// How long dropping a connection waits for its I/O thread to finish the closing steps.
inline constexpr Duration kCloseWait = std::chrono::seconds(2);

struct IoThreadState {
  OutboundReceiver outbound;
  std::string label; // "{host} port {port}"
  std::string close_text;
  Duration ping_interval{};
  std::unique_ptr<net::Transport> transport;
  std::shared_ptr<ConnectionShared> shared;
  std::unordered_map<std::uint32_t, std::vector<support::SecretBytes>, IdHash> partial_replies; // the parts so far
  std::unordered_map<std::uint32_t, std::uint64_t, IdHash> reply_sizes;
  std::uint64_t max_reply = 0;
  WakeHook wake_hook;
  bool server_ending = false;
};

// The thread's body; returns once the connection has ended and the transport is freed.
void io_thread(IoThreadState state);

// A duration as the log lines write it: "60s", "1.5s", "250ms", "20µs", "7ns".
std::string duration_text(Duration d);

} // namespace tev
