/*
 * Adjusts rename edits in place so that fixed-column source keeps its layout, or returns the
 * reason the name cannot fit. A first pass pads or widens edits in positions 19-28 and notes the
 * lines with edits from position 45 on; a second pass rebuilds those lines and checks their
 * length. The order matters, since the rebuilt line must contain the adjusted edits. After a
 * refusal, some edits may already have been changed.
 */
#include "lsp-dds/dds_rename.hpp"

#include <algorithm>
#include <cstdint>
#include <map>

#include "msgcat/text_chars.hpp"

namespace lspdds {

namespace {

constexpr std::uint32_t kNameFirst = 19;
constexpr std::uint32_t kNameLast = 28;
constexpr std::uint32_t kKeywordFirst = 45;
constexpr std::uint64_t kLastPosition = 80;

std::uint64_t line_start(std::string_view text, std::uint64_t offset) {
  std::size_t nl = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  return offset == 0 || nl == std::string_view::npos ? 0 : nl + 1;
}

std::uint64_t line_end(std::string_view text, std::uint64_t offset) {
  std::size_t nl = text.find('\n', offset);
  std::uint64_t end = nl == std::string_view::npos ? text.size() : nl;
  // Leaving out the carriage return keeps CRLF line ends from counting as line content.
  if (end > offset && text[end - 1] == '\r') --end;
  return end;
}

} // namespace

std::optional<std::string> keep_columns(std::string_view text, std::string_view new_name,
                                        std::vector<lsp::RenameEdit>& edits) {
  // Counted in characters, not bytes, to match the span's columns.
  const std::uint64_t new_length = msgcat::decode_chars(new_name).size();
  // Lines (by their start offset) that a keyword-area edit touches.
  std::map<std::uint64_t, bool> keyword_lines;
  for (lsp::RenameEdit& edit : edits) {
    if (edit.span.start > edit.span.end || edit.span.end > text.size()) continue;
    const std::uint32_t column = edit.span.start_column;
    if (column >= kNameFirst && column <= kNameLast) {
      // From column 19, ten characters end at 28 and fit; eleven end at 29 and are refused.
      if (column + new_length - 1 > kNameLast) return std::string(new_name) + " does not fit in positions 19-28";
      const std::uint64_t old_length = edit.span.end_column > column ? edit.span.end_column - column : 0;
      if (new_length < old_length) {
        // Replacing six characters with four adds two blanks, so the following columns stay put.
        edit.new_text.append(old_length - new_length, ' ');
      } else if (new_length > old_length) {
        // Take in the blanks after the name, up to position 28 or the line's end.
        const std::uint64_t end_of_line = line_end(text, edit.span.end);
        std::uint64_t wanted = new_length - old_length;
        // end_column is exclusive, so the blank at position 28 may still be taken.
        while (wanted > 0 && edit.span.end < end_of_line && text[edit.span.end] == ' ' &&
               edit.span.end_column <= kNameLast) {
          ++edit.span.end;
          ++edit.span.end_column;
          --wanted;
        }
      }
    } else if (column >= kKeywordFirst) {
      // Keying by line start means several edits on one line are checked once.
      keyword_lines[line_start(text, edit.span.start)] = true;
    }
  }
  for (const auto& [start, touched] : keyword_lines) {
    const std::uint64_t end = line_end(text, start);
    // The line as the edits leave it.
    std::string line(text.substr(start, end - start));
    std::vector<const lsp::RenameEdit*> on_line;
    for (const lsp::RenameEdit& edit : edits)
      if (edit.span.start >= start && edit.span.end <= end && edit.span.start <= edit.span.end) on_line.push_back(&edit);
    // Replacing from right to left keeps the offsets of the remaining edits valid.
    std::sort(on_line.begin(), on_line.end(), [](auto* a, auto* b) { return a->span.start > b->span.start; });
    for (const lsp::RenameEdit* edit : on_line)
      line.replace(edit->span.start - start, edit->span.end - edit->span.start, edit->new_text);
    std::u32string chars = msgcat::decode_chars(line);
    // Index 80 is position 81; trailing blanks beyond the limit are accepted.
    for (std::size_t i = kLastPosition; i < chars.size(); ++i)
      if (!msgcat::is_white_space(chars[i])) return std::string(new_name) + " does not fit before position 80";
  }
  return std::nullopt;
}

} // namespace lspdds
