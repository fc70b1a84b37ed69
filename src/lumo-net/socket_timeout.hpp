// Durations as socket time-outs and deadlines on the monotonic clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "lumo-net/socket_os.hpp"

namespace net {

using Clock = std::chrono::steady_clock;

// Milliseconds rounded up, capped at 4,294,967,295; a negative duration counts as zero.
std::uint32_t socket_millis(std::chrono::nanoseconds d);

// start + d, saturating instead of overflowing.
Clock::time_point deadline_after(Clock::time_point start, std::chrono::nanoseconds d);

// Time left until the deadline, zero once it has passed.
std::chrono::nanoseconds remaining(Clock::time_point deadline, Clock::time_point now = Clock::now());

// SO_RCVTIMEO / SO_SNDTIMEO in milliseconds; 0 means no time-out. 0 when set, else the system's
// error as an errno value (on every platform), as the other socket calls give it.
// (With the other socket calls, in socket_os_posix.cpp and socket_os_windows.cpp.)
int set_receive_timeout_ms(os::Handle fd, std::uint32_t ms);
int set_send_timeout_ms(os::Handle fd, std::uint32_t ms);
// The send time-out in milliseconds, or nothing when it cannot be read.
std::optional<std::uint32_t> send_timeout_ms(os::Handle fd);

} // namespace net
