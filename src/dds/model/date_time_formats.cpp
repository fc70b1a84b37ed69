/*
 * Holds the date and time formats in two tables indexed by enumerator value. The getters read a
 * row directly, while the lookups by name scan for an exact match and cast the row index back, so
 * both directions depend on the rows keeping enumerator order.
 */
#include "dds/model/date_time_formats.hpp"

#include <array>

namespace dds {

namespace {

struct DateRow {
  std::string_view name;
  std::uint32_t length;
  std::optional<char> separator;
};

// Lengths include the separators: *MDY is three two-digit parts and two separators, 8; *JUL is two
// year digits, a separator and three day digits, 6. An empty separator means the format fixes
// none.
constexpr std::array<DateRow, 8> kDates = {{
    {"*ISO", 10, '-'},
    {"*USA", 10, '/'},
    {"*EUR", 10, '.'},
    {"*JIS", 10, '-'},
    {"*MDY", 8, std::nullopt},
    {"*DMY", 8, std::nullopt},
    {"*YMD", 8, std::nullopt},
    {"*JUL", 6, std::nullopt},
}};

struct TimeRow {
  std::string_view name;
  std::optional<char> separator;
};

constexpr std::array<TimeRow, 5> kTimes = {{
    {"*HMS", std::nullopt},
    {"*ISO", '.'},
    {"*USA", ':'},
    {"*EUR", '.'},
    {"*JIS", ':'},
}};

const DateRow& date_row(DateFormat f) { return kDates[static_cast<std::size_t>(f)]; }
const TimeRow& time_row(TimeFormat f) { return kTimes[static_cast<std::size_t>(f)]; }

} // namespace

std::string_view date_format_name(DateFormat f) { return date_row(f).name; }
std::uint32_t date_format_length(DateFormat f) { return date_row(f).length; }
std::optional<char> date_format_separator(DateFormat f) { return date_row(f).separator; }
std::string_view time_format_name(TimeFormat f) { return time_row(f).name; }
std::optional<char> time_format_separator(TimeFormat f) { return time_row(f).separator; }

std::optional<DateFormat> date_format_named(std::string_view name) {
  for (std::size_t i = 0; i < kDates.size(); ++i)
    if (kDates[i].name == name) return static_cast<DateFormat>(i);
  return std::nullopt;
}

std::optional<TimeFormat> time_format_named(std::string_view name) {
  for (std::size_t i = 0; i < kTimes.size(); ++i)
    if (kTimes[i].name == name) return static_cast<TimeFormat>(i);
  return std::nullopt;
}

} // namespace dds
