/*
 * Turns a host severity score into the number the protocol uses, by way of a small table of upper
 * bounds. The table is parsed from the JSON text below on first use and kept; read_severity_table
 * and severity_in also work on a table of the caller's own.
 */
#include "lsp-common/severity.hpp"

#include <array>
#include <stdexcept>

#include "lsp-common/param_reader.hpp"
#include "support/json.hpp"
#include "support/json_decode.hpp"

namespace lsp {

const std::string_view kSeverityJson =
    "[\n"
    "  { \"below\": 10, \"severity\": \"information\" },\n"
    "  { \"below\": 20, \"severity\": \"warning\" },\n"
    "  { \"below\": null, \"severity\": \"error\" }\n"
    "]\n";

namespace {

// The position of a word is cast straight to SeverityWord, so this order must match the
// enumerators.
constexpr std::array<std::string_view, 3> kWords{"information", "warning", "error"};

// A non-integer is a type error; an integer outside 0 to 255, such as 256 or -1, is a value error.
Read<std::uint8_t> read_u8(const json::Value& value) {
  if (!value.is_integer()) return std::unexpected(lsp::invalid_type(value, "u8"));
  auto n = value.as_u64();
  if (!n || *n > 255) return std::unexpected(lsp::invalid_value(value, "u8"));
  return static_cast<std::uint8_t>(*n);
}

Read<SeverityWord> read_word(const json::Value& value) {
  auto index = json::read_word(value, kWords);
  if (!index) return std::unexpected(ReadError{index.error().message});
  return static_cast<SeverityWord>(*index);
}

Read<SeverityRow> read_row(const json::Value& value) {
  SeverityRow row;
  std::optional<std::uint8_t> below;
  FieldReader fields[] = {optional_field("below", below, read_u8), field("severity", row.severity, read_word)};
  if (auto fault = read_record(value, RecordShape{"Row", ArrayForm::Refused}, fields)) return std::unexpected(*fault);
  row.below = below;
  return row;
}

// The text is built in, so a failure to read it is a programming error and throws instead of
// returning.
std::vector<SeverityRow> build_table() {
  auto table = read_severity_table(kSeverityJson);
  if (!table) throw std::logic_error("severity.json parses: " + table.error());
  return std::move(*table);
}

} // namespace

std::expected<std::vector<SeverityRow>, std::string> read_severity_table(std::string_view text) {
  auto document = json::parse(text);
  if (!document) return std::unexpected(document.error().describe());
  const json::Array* rows = document->if_array();
  if (!rows) return std::unexpected(lsp::invalid_type(*document, "a sequence").message);
  std::vector<SeverityRow> table;
  for (const json::Value& value : *rows) {
    auto row = read_row(value);
    if (!row) return std::unexpected(row.error().message);
    table.push_back(*row);
  }
  return table;
}

// Rows are tried in order and the bound is exclusive: with the built-in table 9 gives 3, 10 gives
// 2 and 20 gives 1. Bounds must therefore ascend, and a row without one matches every score,
// hiding the rows after it. If no row matches, the last one decides; an empty table gives 1.
std::int32_t severity_in(std::span<const SeverityRow> table, std::uint8_t score) {
  if (table.empty()) return 1;
  const SeverityRow* chosen = &table.back();
  for (const SeverityRow& row : table)
    if (!row.below || *row.below > score) {
      chosen = &row;
      break;
    }
  switch (chosen->severity) {
  case SeverityWord::Error: return 1;
  case SeverityWord::Warning: return 2;
  case SeverityWord::Information: return 3;
  }
  return 1;
}

std::int32_t lsp_severity(std::uint8_t score) {
  // A function-local static: built once, other threads wait for it.
  static const std::vector<SeverityRow> table = build_table();
  return severity_in(table, score);
}

} // namespace lsp
