// The formats of DATFMT and TIMFMT with the lengths and the separators they fix.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dds {

enum class DateFormat : std::uint8_t { ISO, USA, EUR, JIS, MDY, DMY, YMD, JUL };
enum class TimeFormat : std::uint8_t { HMS, ISO, USA, EUR, JIS };

std::string_view date_format_name(DateFormat format); // "*ISO" ...
std::uint32_t date_format_length(DateFormat format);  // 10, 8 or 6
std::optional<char> date_format_separator(DateFormat format);

std::string_view time_format_name(TimeFormat format);
std::optional<char> time_format_separator(TimeFormat format);

// By name, compared exactly ("*ISO"); none for any other text.
std::optional<DateFormat> date_format_named(std::string_view name);
std::optional<TimeFormat> time_format_named(std::string_view name);

inline constexpr std::uint32_t kTimeLength = 8;
inline constexpr std::uint32_t kTimestampLength = 26;

// The length a timestamp keeps from a referenced field: 19, or 21 to 32 (its fraction of a
// second); kTimestampLength for any other.
constexpr std::uint32_t kept_timestamp_length(std::uint32_t length) {
  return length == 19 || (length >= 21 && length <= 32) ? length : kTimestampLength;
}

} // namespace dds
