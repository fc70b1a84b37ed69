// One analysed text with its line table, and the conversions between byte offsets, 1-based
// lines and character columns, and protocol positions. Every conversion clamps; none fails.
// Offsets, lines and columns count in the text; protocol positions in the editor's document,
// which may hold a lead on the first line that the text left out (a byte order mark).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/position.hpp"

namespace lsp {

class LineIndex {
public:
  LineIndex() : starts_{0} {}

  const std::string& text() const { return text_; }
  std::size_t line_count() const { return starts_.size(); }

  // The content of a 0-based line: without its line feed and one carriage return before it;
  // empty for a line that does not exist.
  std::string_view line_text(std::uint64_t line) const;

  Position offset_to_position(std::uint64_t offset) const;
  std::uint64_t position_to_offset(Position position) const;
  // The end of a 1-based line's content; character 0 when the line does not exist.
  Position line_end_position(std::uint32_t line) const;
  // A 1-based line and character column; the line number is never clamped.
  Position column_position(std::uint32_t line, std::uint32_t column) const;

  friend LineIndex build_line_index(std::string text, std::uint32_t lead);

private:
  std::size_t content_end(std::size_t line) const;
  std::string text_;
  std::vector<std::uint64_t> starts_;
  std::uint32_t lead_ = 0; // UTF-16 units before the text on line 0 of the editor's document
};

// `lead`: the UTF-16 units that stand before the text on the first line of the editor's document
// (1 for a byte order mark the analysis left out); every position on that line counts them, and
// a position inside them is the text's start.
LineIndex build_line_index(std::string text, std::uint32_t lead = 0);

} // namespace lsp
