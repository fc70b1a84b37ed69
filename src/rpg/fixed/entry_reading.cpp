/*
 * Cuts single entries out of fixed columns, checks that an entry ends in its field's last column,
 * and joins names spread over several lines. The overloads taking a field name look the field up
 * and pass the pointer on, so a missing field arrives as null and is handled in one place.
 * Positions count characters, not bytes, which is why column_count is used wherever a column is
 * reported.
 */
#include "rpg/fixed/entry_reading.hpp"

#include <algorithm>

#include "msgcat/text_chars.hpp"
#include "rpg/specs/columns.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace rpg {

namespace {

constexpr std::uint8_t kNotRightAlignedSeverity = 20;

bool holds_white_space(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();)
    if (msgcat::is_white_space(support::next_utf8_char(text, pos))) return true;
  return false;
}

} // namespace

std::string field_value(std::span<const Field> fields, std::string_view text, std::string_view name) {
  return field_value(find_field(fields, name), text);
}

std::string field_value(const Field* field, std::string_view text) {
  return field ? support::ascii_upper(msgcat::trim(column_range(text, field->from, field->to))) : std::string();
}

void check_right_aligned(std::vector<CompileMessage>& messages, std::span<const Field> fields, std::string_view text,
                         std::uint32_t line, std::string_view name) {
  check_right_aligned(messages, find_field(fields, name), text, line);
}

void check_right_aligned(std::vector<CompileMessage>& messages, const Field* field, std::string_view text,
                         std::uint32_t line) {
  if (!field) return;
  // Most entries are blank, or ASCII reaching the field's last column: right-aligned, read in place.
  std::string_view range = column_range(text, field->from, field->to);
  if (msgcat::trim(range).empty()) return;
  bool ascii = std::all_of(range.begin(), range.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  // In pure ASCII one byte is one column, so a field from 26 to 32 is full at 7 bytes. A full
  // range with nothing to trim at its end is right-aligned, and the copy below is avoided.
  if (ascii && field->from >= 1 && range.size() == field->to - field->from + 1 && msgcat::trim_end(range).size() == range.size())
    return;
  std::string cut = columns(text, field->from, field->to);
  std::string_view entry = msgcat::trim_start(cut);
  if (entry.empty() || msgcat::trim_end(cut).size() == cut.size() || entry.starts_with('*')) return;
  // Leading blanks are added to the field's start: two blanks before an entry in a field starting
  // at 26 give column 28.
  std::uint64_t column = field->from + column_count(std::string_view(cut).substr(0, cut.size() - entry.size()));
  messages.push_back(CompileMessage{.args = {},
                                    .id = "RNF0263",
                                    .line = line,
                                    .column = static_cast<std::uint16_t>(column > UINT16_MAX ? 0 : column),
                                    .severity = kNotRightAlignedSeverity});
}

LongName collect_long_name(std::span<const std::string_view> lines) {
  LongName result;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view area = column_range(lines[i], 7, 80);
    std::string_view piece = msgcat::trim(area);
    // The blank test keeps an ordinary line from being taken as a piece when other entries follow
    // its name and the text happens to end in dots.
    bool is_piece = piece.ends_with("...") && !holds_white_space(piece);
    if (is_piece && i + 1 < lines.size()) {
      if (i == 0) {
        std::uint64_t blanks = column_count(area.substr(0, area.size() - msgcat::trim_start(area).size()));
        result.column = static_cast<std::uint16_t>(std::min<std::uint64_t>(7 + blanks, 65535));
      }
      while (piece.ends_with("...")) piece.remove_suffix(3);
      // Dots come off in threes, so "Cust......" adds "Cust", while "Cust...." leaves "Cust." with
      // one dot.
      result.name += piece;
      continue;
    }
    result.name += msgcat::trim(column_range(lines[i], 7, 21));
    result.main_line = i;
    return result;
  }
  // Reached only without lines, since the last line always returns from inside the loop.
  return result;
}

} // namespace rpg
