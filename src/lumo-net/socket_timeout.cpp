#include "lumo-net/socket_timeout.hpp"

#include <sys/socket.h>
#include <sys/time.h>

namespace net {

std::uint32_t socket_millis(std::chrono::nanoseconds d) {
  if (d.count() <= 0) return 0;
  auto ns = static_cast<std::uint64_t>(d.count());
  std::uint64_t ms = ns / 1'000'000 + (ns % 1'000'000 != 0 ? 1 : 0);
  return ms > 4'294'967'295ULL ? 4'294'967'295U : static_cast<std::uint32_t>(ms);
}

Clock::time_point deadline_after(Clock::time_point start, std::chrono::nanoseconds d) {
  if (d.count() <= 0) return start;
  auto room = Clock::time_point::max() - start;
  if (d >= room) return Clock::time_point::max();
  return start + std::chrono::duration_cast<Clock::duration>(d);
}

std::chrono::nanoseconds remaining(Clock::time_point deadline, Clock::time_point now) {
  if (now >= deadline) return std::chrono::nanoseconds(0);
  return std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
}

namespace {

bool set_timeout(int fd, int option, std::uint32_t ms) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(ms / 1000);
  tv.tv_usec = static_cast<suseconds_t>((ms % 1000) * 1000);
  return ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

} // namespace

bool set_receive_timeout_ms(int fd, std::uint32_t ms) { return set_timeout(fd, SO_RCVTIMEO, ms); }
bool set_send_timeout_ms(int fd, std::uint32_t ms) { return set_timeout(fd, SO_SNDTIMEO, ms); }

std::optional<std::uint32_t> send_timeout_ms(int fd) {
  timeval tv{};
  socklen_t len = sizeof tv;
  if (::getsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, &len) != 0) return std::nullopt;
  std::uint64_t ms = static_cast<std::uint64_t>(tv.tv_sec) * 1000 + static_cast<std::uint64_t>(tv.tv_usec + 999) / 1000;
  return ms > 4'294'967'295ULL ? 4'294'967'295U : static_cast<std::uint32_t>(ms);
}

} // namespace net
