/*
 * Derives folding regions and exact statement ranges from the analysed statement entries. Folding
 * needs just the line numbers, while a range scans the text again from the statement's start to
 * find where its last significant character ends. The offsets in the entries must belong to the
 * same text that the line index was built on.
 */
#include "lsp-sql/statement_ranges.hpp"

#include <algorithm>

#include "lsp-common/protocol_json.hpp"

namespace lspsql {

namespace {

// A continuation or invalid byte counts as 1, so the scan always moves forward.
std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The offset just after the last significant character of the statement that starts at `start`
// and whose parsed tokens end at `end`.
std::uint64_t trimmed_end(std::string_view text, std::uint64_t start, std::uint64_t end) {
  // `p` scans and `e` marks the end of the last significant character. For "SELECT 1 -- x", a line
  // feed and ";", with start 0 and end 8, `e` stops at 8, the blank and comment move only `p`, and
  // the ";" at 14 ends the scan.
  const std::size_t n = text.size();
  std::size_t p = static_cast<std::size_t>(std::min<std::uint64_t>(start, n));
  std::size_t e = p;
  while (p < n) {
    unsigned char c = static_cast<unsigned char>(text[p]);
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ') {
      ++p;
    } else if (c == '"' || c == '\'') {
      std::size_t q = p + 1;
      for (;;) {
        q = text.find(static_cast<char>(c), q);
        if (q == std::string_view::npos) {
          q = n;
          break;
        }
        // A doubled quote is part of the quoted text: in 'it''s' the pair at 3 and 4 is skipped
        // and the text ends at 7.
        if (q + 1 < n && static_cast<unsigned char>(text[q + 1]) == c) {
          q += 2;
          continue;
        }
        ++q;
        break;
      }
      p = e = q;
    } else if (c == '-' && p + 1 < n && text[p + 1] == '-') {
      std::size_t line_feed = text.find('\n', p);
      p = line_feed == std::string_view::npos ? n : line_feed;
    } else if (c == '/' && p + 1 < n && text[p + 1] == '*') {
      std::size_t close = text.find("*/", p + 2);
      p = close == std::string_view::npos ? n : close + 2;
    } else if (c == ';') {
      // A ";" before `end` lies inside the statement, as in a compound body, and is kept.
      if (p >= end) break;
      e = ++p;
    } else {
      p = std::min(n, p + utf8_length(c));
      e = p;
    }
  }
  return e;
}

} // namespace

std::vector<lsp::FoldingRange> fold_statements(std::span<const sql::StatementEntry> statements) {
  std::vector<lsp::FoldingRange> ranges;
  for (const auto& s : statements)
    if (s.span.start_line != 0 && s.span.start_line < s.span.end_line)
      ranges.push_back(lsp::FoldingRange{s.span.start_line - 1, s.span.end_line - 1});
  return ranges;
}

std::optional<json::Value> next_statement_range(StatementCursor& cursor, std::string_view text,
                                                const lsp::LineIndex& lines) {
  while (cursor.next != cursor.end) {
    // Advances before the tests, so passed-over entries are consumed too.
    const sql::StatementEntry& entry = *cursor.next++;
    if (entry.span.start_line == 0 || entry.span.end <= entry.span.start) continue;
    lsp::Range range{lines.offset_to_position(entry.span.start),
                     lines.offset_to_position(trimmed_end(text, entry.span.start, entry.span.end))};
    return json::Value::object({{"range", lsp::write_range(range)}});
  }
  return std::nullopt;
}

json::Value statement_ranges(std::span<const sql::StatementEntry> statements, const lsp::LineIndex& lines) {
  json::Value ranges = json::Value::array();
  StatementCursor cursor{statements.data(), statements.data() + statements.size()};
  while (auto range = next_statement_range(cursor, lines.text(), lines)) ranges.push(std::move(*range));
  return ranges;
}

} // namespace lspsql
