// The CSV form of result rows: UTF-8 without a byte-order mark, fields separated by commas, lines
// ended by CR LF. A field is quoted only when it holds a comma, a double quote, CR or LF; an
// empty text is "" so that it differs from a null, which is nothing at all.
#pragma once

#include <expected>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "code-host/serve/sql/value_forms.hpp"
#include "ipc/sql_value.hpp"
#include "support/io.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace codehost::sql {

std::string csv_field(std::string_view text);

// One row as one CSV line, CR LF included: a null is an empty field, a boolean TRUE or FALSE,
// every other value its text form under its column's rule (a value past the rules as outside a
// timestamp column).
void append_csv_row(std::string& line, const ipc::SqlRow& row, std::span<const TimestampRule> rules);

// The column names as a CSV line; an empty line when there are none.
std::string csv_header(std::span<const tev::SqlColumn> columns);

// Lines gathered in an 8192-byte buffer and handed to the sink whenever it is full.
class RowWriter {
public:
  using Sink = std::function<std::expected<void, support::IoError>(std::string_view bytes)>;
  static constexpr std::size_t kBufferSize = 8192;

  RowWriter(Sink sink, std::vector<TimestampRule> rules) : sink_(std::move(sink)), rules_(std::move(rules)) {
    buffer_.reserve(kBufferSize);
  }

  std::expected<void, support::IoError> write(std::string_view bytes);
  std::expected<void, support::IoError> flush();
  std::span<const TimestampRule> rules() const { return rules_; }

private:
  Sink sink_;
  std::vector<TimestampRule> rules_;
  std::string buffer_;
  std::string line_;
  friend std::expected<void, support::IoError> write_csv_row(RowWriter& writer, const ipc::SqlRow& row);
};

// Appends the row as one CSV line; the sink's failure, if any.
std::expected<void, support::IoError> write_csv_row(RowWriter& writer, const ipc::SqlRow& row);

} // namespace codehost::sql
