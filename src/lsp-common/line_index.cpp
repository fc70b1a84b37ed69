#include "lsp-common/line_index.hpp"

#include <algorithm>
#include <limits>

#include "support/utf8.hpp"

namespace lsp {

namespace {

constexpr std::uint64_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();

std::uint32_t saturate(std::uint64_t n) { return static_cast<std::uint32_t>(std::min(n, kMaxU32)); }

// One character of the text: its UTF-8 length and UTF-16 length. A byte that starts no
// well-formed sequence counts as one character of one unit.
struct Char {
  std::size_t bytes;
  std::size_t units;
};

// A four-byte sequence takes two UTF-16 units, a surrogate pair. Length 0 becomes 1 so that the
// walking loops advance past malformed bytes.
Char char_at(std::string_view s) {
  std::size_t n = support::utf8_sequence_length(s);
  if (n == 0) return {1, 1};
  return {n, n == 4 ? 2u : 1u};
}

std::uint64_t units_of(std::string_view s) {
  std::uint64_t units = 0;
  while (!s.empty()) {
    Char c = char_at(s);
    units += c.units;
    s.remove_prefix(std::min(c.bytes, s.size()));
  }
  return units;
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

// The constructor already put 0 into starts_, so "a\nb" gives {0, 2}, and a text ending in a line
// feed has an empty last line.
LineIndex build_line_index(std::string text, std::uint32_t lead) {
  LineIndex index;
  index.text_ = std::move(text);
  index.lead_ = lead;
  for (std::size_t i = 0; i < index.text_.size(); ++i)
    if (index.text_[i] == '\n') index.starts_.push_back(i + 1);
  return index;
}

std::size_t LineIndex::content_end(std::size_t line) const {
  std::size_t begin = starts_[line];
  std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] - 1 : text_.size();
  if (end > begin && text_[end - 1] == '\r') --end;
  return end;
}

std::string_view LineIndex::line_text(std::uint64_t line) const {
  if (line >= starts_.size()) return {};
  std::size_t begin = starts_[line];
  return std::string_view(text_).substr(begin, content_end(line) - begin);
}

Position LineIndex::offset_to_position(std::uint64_t offset) const {
  std::size_t o = static_cast<std::size_t>(std::min<std::uint64_t>(offset, text_.size()));
  while (o > 0 && o < text_.size() && is_continuation(text_[o])) --o;
  // The first start beyond the offset belongs to the next line; since starts_ begins with 0, there
  // is always one before it.
  auto it = std::upper_bound(starts_.begin(), starts_.end(), o);
  std::size_t line = static_cast<std::size_t>(it - starts_.begin()) - 1;
  std::size_t begin = starts_[line];
  // An offset on the line break itself gives the end of the content.
  std::size_t bytes = std::min(o - begin, content_end(line) - begin);
  std::uint64_t units = units_of(std::string_view(text_).substr(begin, bytes));
  return Position{saturate(line), saturate(line == 0 ? units + lead_ : units)};
}

std::uint64_t LineIndex::position_to_offset(Position position) const {
  if (position.line >= starts_.size()) return text_.size();
  std::size_t begin = starts_[position.line];
  std::string_view content = std::string_view(text_).substr(begin, content_end(position.line) - begin);
  if (position.line == 0) position.character = position.character > lead_ ? position.character - lead_ : 0;
  std::uint64_t units = 0;
  std::size_t walked = 0;
  while (walked < content.size()) {
    // A position between the two units of a surrogate pair gives the offset after that character:
    // character 1 of a leading four-byte one gives 4.
    if (units >= position.character) return begin + walked;
    Char c = char_at(content.substr(walked));
    units += c.units;
    walked += c.bytes;
  }
  return begin + content.size();
}

Position LineIndex::line_end_position(std::uint32_t line) const {
  std::uint32_t zero_based = line == 0 ? 0 : line - 1;
  std::uint64_t units = units_of(line_text(zero_based));
  return Position{zero_based, saturate(zero_based == 0 ? units + lead_ : units)};
}

Position LineIndex::column_position(std::uint32_t line, std::uint32_t column) const {
  std::uint32_t zero_based = line == 0 ? 0 : line - 1;
  std::string_view content = line_text(zero_based);
  std::uint64_t units = 0;
  // Column 1 adds nothing, and the walk stops at the content's end. After one four-byte and one
  // ASCII character, column 3 is at unit 3.
  for (std::uint32_t i = 1; i < column && !content.empty(); ++i) {
    Char c = char_at(content);
    units += c.units;
    content.remove_prefix(std::min(c.bytes, content.size()));
  }
  return Position{zero_based, saturate(zero_based == 0 ? units + lead_ : units)};
}

} // namespace lsp
