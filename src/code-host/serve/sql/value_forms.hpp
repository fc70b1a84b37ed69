// How one SQL result value and one result column are shown to the editor: the JSON form of a
// value in the row arrays of sql.run and sql.fetch, its text form (what a CSV export writes), and
// the column object. Large integers travel as text, binary as upper-case hexadecimal, dates, times
// and timestamps as ISO 8601 text without a time zone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ipc/sql_value.hpp"
#include "support/json.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace codehost::sql {

// How many fraction digits a timestamp of a column shows: a timestamp column shows exactly its
// scale (at most 12); any other column, or a value past the described columns, shows the fraction
// without trailing zeros.
struct TimestampRule {
  bool timestamp_column = false;
  std::uint16_t scale = 0;
  friend bool operator==(const TimestampRule&, const TimestampRule&) = default;
};

// A column whose type text begins with TIMESTAMP (ASCII letter case ignored) is a timestamp column.
TimestampRule timestamp_rule(const tev::SqlColumn& column);
std::vector<TimestampRule> timestamp_rules(std::span<const tev::SqlColumn> columns);

// Two upper-case digits per byte, no prefix, no separator.
std::string hex_upper(std::span<const std::uint8_t> bytes);

// yyyy-mm-dd of the day that holds the millisecond (the year zero-padded to four characters, a
// minus sign counting in the width).
std::string date_text(std::int64_t millis);
// hh:mm:ss, with .fff when the milliseconds are not 0; hours are not reduced (24:00:00).
std::string time_text(std::int64_t millis);
// yyyy-mm-ddThh:mm:ss with the fraction digits of the rule; picoseconds above 999,999,999 count
// as 999,999,999.
std::string timestamp_text(std::int64_t millis, std::uint32_t picos, TimestampRule rule);

// The text form of a value; nothing for a null. Booleans are the callers' own business: they get
// "true" or "false" here only so that no value is without a text.
std::optional<std::string> sql_value_text(const ipc::SqlValue& value, TimestampRule rule);

// The JSON form: null, a number (a string past ±(2^53 − 1)), the text, {"hex": …}, the date, time
// or timestamp text, true or false.
json::Value sql_value_json(const ipc::SqlValue& value, TimestampRule rule);

// {name, label, type, length, scale, nullable, ccsid}.
json::Value column_json(const tev::SqlColumn& column);
json::Value columns_json(std::span<const tev::SqlColumn> columns);

// Each row an array of its values' JSON forms under the rules of their columns (a value past the
// described columns as outside a timestamp column).
json::Value rows_to_json(std::span<const tev::SqlColumn> columns, std::span<const ipc::SqlRow> rows);

} // namespace codehost::sql
