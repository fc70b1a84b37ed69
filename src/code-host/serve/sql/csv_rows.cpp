/*
 * Turns result rows into CSV lines and gathers them in a buffer before they go to a sink.
 * write_csv_row builds each line in the writer's own string, reusing it from row to row, and
 * passes it to write. Whoever owns the writer must call flush after the last row, since the
 * destructor does not and the buffered tail would be missing.
 */
#include "code-host/serve/sql/csv_rows.hpp"

#include <variant>

namespace codehost::sql {

std::string csv_field(std::string_view text) {
  if (text.empty()) return "\"\"";
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (char c : text) {
    // Doubles a quote inside the field: a"b becomes "a""b".
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

void append_csv_row(std::string& line, const ipc::SqlRow& row, std::span<const TimestampRule> rules) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i) line.push_back(',');
    const ipc::SqlValue& value = row[i];
    // The comma is already written, so a null still keeps its place: 1, null, 3 gives 1,,3.
    if (std::holds_alternative<ipc::SqlValue::Null>(value.value)) continue;
    if (const auto* b = std::get_if<ipc::SqlValue::Boolean>(&value.value)) {
      line += b->value ? "TRUE" : "FALSE";
      continue;
    }
    const TimestampRule rule = i < rules.size() ? rules[i] : TimestampRule{};
    line += csv_field(sql_value_text(value, rule).value_or(std::string()));
  }
  line += "\r\n";
}

std::string csv_header(std::span<const tev::SqlColumn> columns) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) line.push_back(',');
    line += csv_field(columns[i].name);
  }
  line += "\r\n";
  return line;
}

std::expected<void, support::IoError> RowWriter::write(std::string_view bytes) {
  // Bytes that fill the buffer exactly still fit: with 8000 held, 192 more are appended, while 193
  // cause a flush first.
  if (buffer_.size() + bytes.size() > kBufferSize) {
    if (auto flushed = flush(); !flushed) return flushed;
    // The buffer is empty here, so sending a large piece straight to the sink keeps the byte
    // order.
    if (bytes.size() >= kBufferSize) return sink_(bytes);
  }
  buffer_.append(bytes);
  return {};
}

std::expected<void, support::IoError> RowWriter::flush() {
  if (buffer_.empty()) return {};
  auto written = sink_(buffer_);
  // Cleared even when the sink failed, so a later flush does not send the same bytes twice.
  buffer_.clear();
  return written;
}

std::expected<void, support::IoError> write_csv_row(RowWriter& writer, const ipc::SqlRow& row) {
  writer.line_.clear();
  append_csv_row(writer.line_, row, writer.rules_);
  return writer.write(writer.line_);
}

} // namespace codehost::sql
