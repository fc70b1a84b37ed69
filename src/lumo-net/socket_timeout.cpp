/*
 * Turns durations into socket time-outs and deadlines, stopping at the limits instead of
 * overflowing.
 */
#include "lumo-net/socket_timeout.hpp"

namespace net {

std::uint32_t socket_millis(std::chrono::nanoseconds d) {
  if (d.count() <= 0) return 0;
  auto ns = static_cast<std::uint64_t>(d.count());
  // 1,500,000 ns gives 1 + 1 = 2 ms. Rounding up keeps 1 ns from becoming 0, which means no
  // time-out.
  std::uint64_t ms = ns / 1'000'000 + (ns % 1'000'000 != 0 ? 1 : 0);
  return ms > 4'294'967'295ULL ? 4'294'967'295U : static_cast<std::uint32_t>(ms);
}

Clock::time_point deadline_after(Clock::time_point start, std::chrono::nanoseconds d) {
  if (d.count() <= 0) return start;
  auto room = Clock::time_point::max() - start;
  // Tested before adding, because the sum itself could overflow.
  if (d >= room) return Clock::time_point::max();
  return start + std::chrono::duration_cast<Clock::duration>(d);
}

std::chrono::nanoseconds remaining(Clock::time_point deadline, Clock::time_point now) {
  if (now >= deadline) return std::chrono::nanoseconds(0);
  return std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
}

} // namespace net
