// The process-wide log slot. The program entry installs at most one sink, before any other thread
// starts; every module reports through log() and asks log_enabled() before building a costly text.
// Levels: 1 detail (shown nowhere), 2 info, 3 warn, 4 error.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace support {

inline constexpr std::uint8_t kLogDetail = 1;
inline constexpr std::uint8_t kLogInfo = 2;
inline constexpr std::uint8_t kLogWarn = 3;
inline constexpr std::uint8_t kLogError = 4;

using LogSink = std::function<void(std::uint8_t level, std::string_view message)>;

// Replaces the installed sink. Skipped silently when the slot is poisoned.
void install_log_sink(std::uint8_t min_level, LogSink sink);
// Back to the empty slot (minimum level 255); for tests.
void reset_log_sink();

bool log_enabled(std::uint8_t level);
void log(std::uint8_t level, std::string_view message);

} // namespace support
