/*
 * Renders result cells and column descriptions without shared state, so each result depends on the
 * arguments alone. For rows, the columns are first reduced to one timestamp rule each, then
 * sql_value_json picks a form for every cell by the alternative its variant holds, not by the
 * column's type. The text and JSON forms share the same date, time, timestamp and hexadecimal
 * helpers, so both spell such a value alike. Dates and timestamps split their milliseconds with
 * floor division, which keeps moments before 1970 on the right day.
 */
#include "code-host/serve/sql/value_forms.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace codehost::sql {

namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;
// 9,007,199,254,740,991. Beyond it a reader that holds numbers as doubles can no longer tell
// neighbours apart: 9,007,199,254,740,993 would arrive as …992.
constexpr std::int64_t kLargestExact = (std::int64_t{1} << 53) - 1;
// The largest value of nine digits. A tenth digit would lengthen the fraction in timestamp_text
// and put its digits in the wrong places.
constexpr std::uint32_t kMostPicos = 999'999'999;

// Division and remainder rounding towards minus infinity, safe for every input (no product that
// could pass the range).
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a % b < 0) != (b < 0))); }
// Takes the sign of the divisor, so it pairs with floor_div: for -1 and 1000 the quotient is -1
// and the remainder 999, and -1 * 1000 + 999 gives -1 back.
std::int64_t floor_mod(std::int64_t a, std::int64_t b) {
  std::int64_t r = a % b;
  return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Days since 1970-01-01 to the proleptic Gregorian calendar: days counted from 0000-03-01, in
// 400-year eras, years beginning on 1 March so that the leap day ends the year.
CivilDate civil_from_days(std::int64_t days) {
  // Day 0 traced through: z is 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives
  // day 1, month 1 and year 369 + 1600 + 1 = 1970.
  const std::int64_t z = days + 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t doe = z - era * 146097;                                  // [0, 146096]
  // The three corrections take out the leap days before dividing by 365. The last one matters only
  // on the final day of an era: for doe 146096 the sum is 145999 and yoe 399, where 146000 would
  // give a year 400 that the era does not have.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);           // [0, 365]
  // Counted from March, the month lengths repeat 31, 30, 31, 30, 31, which is 153 days in five
  // months; this line and the next invert that line in integers, with 0 for March and 11 for
  // February.
  const std::int64_t mp = (5 * doy + 2) / 153;                                // [0, 11]
  const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a year that began the March before, so their calendar year is one
  // higher.
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

std::string day_text(std::int64_t days) {
  const CivilDate c = civil_from_days(days);
  return fmt::format("{:04}-{:02}-{:02}", c.year, c.month, c.day);
}

} // namespace

// Compares a prefix only, so TIMESTAMP(6) matches as well. The length check comes first because
// the loop indexes the type text up to the ninth character. Folding just a to z by hand keeps the
// outcome independent of the process locale.
TimestampRule timestamp_rule(const tev::SqlColumn& column) {
  static constexpr std::string_view kTimestamp = "TIMESTAMP";
  if (column.type.size() < kTimestamp.size()) return {};
  for (std::size_t i = 0; i < kTimestamp.size(); ++i) {
    char c = column.type[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kTimestamp[i]) return {};
  }
  // The scale is passed on unchecked; timestamp_text caps it.
  return {true, column.scale};
}

std::vector<TimestampRule> timestamp_rules(std::span<const tev::SqlColumn> columns) {
  std::vector<TimestampRule> rules;
  rules.reserve(columns.size());
  for (const auto& column : columns) rules.push_back(timestamp_rule(column));
  return rules;
}

std::string hex_upper(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out(bytes.size() * 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The high half of the byte comes first: 0xAF gives A, then F.
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return out;
}

std::string date_text(std::int64_t millis) { return day_text(floor_div(millis, kMillisPerDay)); }

// Hours come from whole seconds and are never wrapped at 24. For 45,296,007 the seconds are
// 45,296, so hours are 12, minutes 754 - 720 = 34, seconds 45,296 - 45,240 = 56, and the text is
// 12:34:56.007.
std::string time_text(std::int64_t millis) {
  const std::int64_t fraction = floor_mod(millis, 1000);
  const std::int64_t s = floor_div(millis, 1000);
  const std::int64_t hours = s / 3600;
  const std::int64_t minutes = s / 60 - hours * 60;
  const std::int64_t seconds = s - (s / 60) * 60;
  std::string out = fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  if (fraction != 0) out += fmt::format(".{:03}", fraction);
  return out;
}

std::string timestamp_text(std::int64_t millis, std::uint32_t picos, TimestampRule rule) {
  const std::int64_t days = floor_div(millis, kMillisPerDay);
  const std::int64_t t = floor_mod(millis, kMillisPerDay);
  // Always twelve digits, three of milliseconds and nine of picoseconds. Millis 1500 with picos
  // 250,000,000 gives 500250000000: a TIMESTAMP column of scale 6 shows .500250, a value outside
  // such a column .50025.
  const std::string fraction = fmt::format("{:03}{:09}", t % 1000, std::min(picos, kMostPicos));
  std::size_t kept = 0;
  if (rule.timestamp_column) {
    // Digits past the scale are cut, not rounded, so no carry can reach the seconds or the date. A
    // scale above 12 keeps all twelve digits, and scale 0 drops the point too.
    kept = std::min<std::size_t>(rule.scale, fraction.size());
  } else {
    const auto last = fraction.find_last_not_of('0');
    kept = last == std::string::npos ? 0 : last + 1;
  }
  std::string out = day_text(days);
  out += fmt::format("T{:02}:{:02}:{:02}", t / 3'600'000, t / 60'000 % 60, t / 1000 % 60);
  if (kept > 0) {
    out += '.';
    out.append(fraction, 0, kept);
  }
  return out;
}

std::optional<std::string> sql_value_text(const ipc::SqlValue& value, TimestampRule rule) {
  // One overload per alternative: std::visit will not compile if an alternative has no overload
  // that accepts it.
  struct Visit {
    TimestampRule rule;
    std::optional<std::string> operator()(const ipc::SqlValue::Null&) const { return std::nullopt; }
    std::optional<std::string> operator()(const ipc::SqlValue::Integer& v) const { return std::to_string(v.value); }
    std::optional<std::string> operator()(const ipc::SqlValue::Text& v) const { return v.value; }
    std::optional<std::string> operator()(const ipc::SqlValue::Binary& v) const { return hex_upper(v.value); }
    std::optional<std::string> operator()(const ipc::SqlValue::Date& v) const { return date_text(v.millis); }
    std::optional<std::string> operator()(const ipc::SqlValue::Time& v) const { return time_text(v.millis); }
    std::optional<std::string> operator()(const ipc::SqlValue::Timestamp& v) const {
      return timestamp_text(v.millis, v.picos, rule);
    }
    std::optional<std::string> operator()(const ipc::SqlValue::Boolean& v) const {
      return std::string(v.value ? "true" : "false");
    }
  };
  return std::visit(Visit{rule}, value.value);
}

json::Value sql_value_json(const ipc::SqlValue& value, TimestampRule rule) {
  struct Visit {
    TimestampRule rule;
    json::Value operator()(const ipc::SqlValue::Null&) const { return json::Value(); }
    json::Value operator()(const ipc::SqlValue::Integer& v) const {
      // The choice is made per value, so one column can hold numbers in some rows and strings in
      // others.
      if (v.value >= -kLargestExact && v.value <= kLargestExact) return json::Value(static_cast<long long>(v.value));
      return json::Value(std::to_string(v.value));
    }
    json::Value operator()(const ipc::SqlValue::Text& v) const { return json::Value(v.value); }
    json::Value operator()(const ipc::SqlValue::Binary& v) const {
      // The object sets binary apart from character data with the same digits: the byte 0x41
      // becomes {"hex": "41"}, the text 41 stays a plain string.
      return json::Value::object({{"hex", json::Value(hex_upper(v.value))}});
    }
    json::Value operator()(const ipc::SqlValue::Date& v) const { return json::Value(date_text(v.millis)); }
    json::Value operator()(const ipc::SqlValue::Time& v) const { return json::Value(time_text(v.millis)); }
    json::Value operator()(const ipc::SqlValue::Timestamp& v) const {
      return json::Value(timestamp_text(v.millis, v.picos, rule));
    }
    json::Value operator()(const ipc::SqlValue::Boolean& v) const { return json::Value(v.value); }
  };
  return std::visit(Visit{rule}, value.value);
}

json::Value column_json(const tev::SqlColumn& column) {
  return json::Value::object({{"name", json::Value(column.name)},
                              {"label", json::Value(column.label)},
                              {"type", json::Value(column.type)},
                              {"length", json::Value(static_cast<unsigned long long>(column.length))},
                              {"scale", json::Value(static_cast<unsigned>(column.scale))},
                              {"nullable", json::Value(column.nullable)},
                              {"ccsid", json::Value(static_cast<unsigned>(column.ccsid))}});
}

json::Value columns_json(std::span<const tev::SqlColumn> columns) {
  json::Array out;
  out.reserve(columns.size());
  for (const auto& column : columns) out.push_back(column_json(column));
  return json::Value(std::move(out));
}

json::Value rows_to_json(std::span<const tev::SqlColumn> columns, std::span<const ipc::SqlRow> rows) {
  // Worked out once per result, so the type texts are not compared again for every cell.
  const std::vector<TimestampRule> rules = timestamp_rules(columns);
  json::Array out;
  out.reserve(rows.size());
  for (const auto& row : rows) {
    json::Array values;
    values.reserve(row.size());
    // The row's own length decides: a row shorter than the columns gives a shorter array and is
    // not padded.
    for (std::size_t i = 0; i < row.size(); ++i)
      values.push_back(sql_value_json(row[i], i < rules.size() ? rules[i] : TimestampRule{}));
    out.push_back(json::Value(std::move(values)));
  }
  return json::Value(std::move(out));
}

} // namespace codehost::sql
