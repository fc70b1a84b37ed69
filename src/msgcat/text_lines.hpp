// Lines, columns and spans of a document, for placing diagnostics and symbols.
//
// Lines are numbered from 1. Columns are numbered from 1 and count characters (Unicode scalar
// values), not bytes. Offsets are byte offsets into the whole document's UTF-8 text. None of these
// functions fails: lines and columns out of range are clamped as each one describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace msgcat {

// One line of a document: a view of the text it was split from, which must outlive it.
struct TextLine {
  std::uint64_t start = 0; // byte offset of the line's first byte
  std::string_view text;   // without the line end

  bool operator==(const TextLine&) const = default;
};

// A stretch of one line: [start, end) in bytes, [column, end_column) in characters.
struct Span {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  std::uint32_t end_line = 0;
  std::uint32_t end_column = 0;

  bool operator==(const Span&) const = default;
};

// The document cut after every line feed; each line loses one line feed and then one carriage
// return. A final line feed starts no further line; the empty text has no lines. The lines view
// text: it must outlive them.
std::vector<TextLine> split_lines(std::string_view text);

// The number of line feeds in text.
std::size_t line_feeds(std::string_view text);

// Byte offset of (line, column). Columns 0 and 1 are the line's first character; a column past
// the end gives the end of the line. Line 0 or past the last gives the end of the last line's
// text (0 without lines).
std::uint64_t offset_at(const std::vector<TextLine>& lines, std::uint32_t line, std::uint32_t column);

// The whole line as a span; for a line that does not exist, an empty span at offset_at's end
// with columns 1 to 1.
Span line_span(const std::vector<TextLine>& lines, std::uint32_t line);

// The first column at or after from_column (0 counts as 1) where word stands on the line as a
// whole word: ASCII letters compare without case (no other folding), and a name character at the
// word's edge may not be glued to a name character of the line (see is_name_char). None for an
// empty word, a missing line, or no match.
std::optional<std::uint32_t> find_word(const std::vector<TextLine>& lines, std::uint32_t line,
                                       std::uint32_t from_column, std::string_view word);

// The span of word on the line: found from column, else found from column 1, else assumed to
// stand at column (1 when 0).
Span token_span(const std::vector<TextLine>& lines, std::uint32_t line, std::uint32_t column,
                std::string_view word);

// token_span over one text, for many names: the line last searched is kept decoded, so that the
// names of one long line are each placed in time proportional to the distance searched, not to
// the line's length. Gives exactly what token_span gives.
class TokenPlacer {
public:
  explicit TokenPlacer(const std::vector<TextLine>& lines) : lines_(&lines) {}
  Span token_span(std::uint32_t line, std::uint32_t column, std::string_view word);

private:
  std::optional<std::uint32_t> find(std::size_t from, const std::u32string& word) const;
  Span ascii_span(const TextLine& text, std::uint32_t line, std::uint32_t column, std::string_view word) const;
  const std::vector<TextLine>* lines_;
  std::uint32_t line_ = 0;         // the line decoded below; 0: none
  bool ascii_ = false;             // that line is all ASCII: a byte is a column, nothing is decoded
  std::u32string chars_;           // its characters
  std::vector<std::uint64_t> at_;  // byte offset in the text of each character, and of the end
};

// A search position that moves forward through a statement's lines. Set line to the statement's
// first line, column to 1 and last_line to its last line, then find its parts in order.
struct TextCursor {
  const std::vector<TextLine>* lines = nullptr; // borrowed
  std::uint32_t line = 1;
  std::uint32_t column = 1;
  std::uint32_t last_line = 0;

  // The next occurrence of word (find_word from column on the current line, from column 1 on the
  // later ones, up to last_line); moves the cursor just past it. None, and the cursor unchanged,
  // when no line up to last_line has it.
  std::optional<Span> find_next(std::string_view word);
};

} // namespace msgcat
