// What a connection start reads: where the host is (for log lines and the thread's name), how
// long the greeting and later requests may wait, when a quiet connection pings, how large one
// reply may grow, which protocol versions are offered, and whom to wake after each delivery.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tev-client/conn/exchange_clock.hpp"

namespace tev {

inline constexpr std::uint16_t kDefaultPort = 2320;
inline constexpr std::uint64_t kDefaultMaxReply = 64ull * 1024 * 1024;

// Run on the connection's I/O thread after each reply delivery, each queued event, each debug
// routing and once when the connection ends. It must not block.
using WakeHook = std::function<void()>;

struct ConnectSettings {
  std::string host;
  std::uint16_t port = kDefaultPort;
  Duration connect_timeout = std::chrono::seconds(15); // the TCP connect and the Hello exchange
  Duration reply_timeout = std::chrono::seconds(60);   // every later request
  Duration ping_interval = std::chrono::seconds(60);   // quiet time before a Ping
  std::uint64_t max_reply = kDefaultMaxReply;          // all parts of one reply together
  WakeHook wake_hook;                                  // empty: none
  std::uint16_t min_version = 1;
  std::uint16_t max_version = 9;
  // Deadlines and Busy pauses of the requests on the connection.
  std::shared_ptr<const ExchangeClock> clock = monotonic_clock();
};

} // namespace tev
