// The bands that turn the host's message severity (00 to 99) into the protocol's diagnostic
// severity. The table is an embedded JSON document, read once per process on first use.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lsp {

enum class SeverityWord : std::uint8_t { Information, Warning, Error };

struct SeverityRow {
  std::optional<std::uint8_t> below; // exclusive upper bound; none: unbounded
  SeverityWord severity = SeverityWord::Error;
  bool operator==(const SeverityRow&) const = default;
};

// The embedded document (133 bytes).
extern const std::string_view kSeverityJson;

// A JSON array of {"below": u8 or null, "severity": "information" | "warning" | "error"}.
std::expected<std::vector<SeverityRow>, std::string> read_severity_table(std::string_view text);

// The first row in document order whose bound is none or above the score, else the last row;
// 1 (error) for an empty table. Gives 1, 2 or 3.
std::int32_t severity_in(std::span<const SeverityRow> table, std::uint8_t score);

// The embedded table's answer; the first call reads the document.
std::int32_t lsp_severity(std::uint8_t score);

} // namespace lsp
