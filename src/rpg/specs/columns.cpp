#include "rpg/specs/columns.hpp"

#include <algorithm>

#include "support/ascii.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace rpg {

namespace {

// Bytes of the character at the start of text: its UTF-8 sequence, or one byte when it is none.
std::size_t char_bytes(std::string_view text) {
  if (static_cast<unsigned char>(text.front()) < 0x80) return 1;
  return std::max<std::size_t>(1, support::utf8_sequence_length(text));
}

} // namespace

std::string columns(std::string_view record, std::uint64_t from, std::uint64_t to) {
  std::string out;
  if (from > to) return out;
  // Most records are ASCII up to the last column wanted: then a column is a byte.
  std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(record.size(), to));
  if (from >= 1 && support::is_ascii(record.substr(0, limit))) {
    std::uint64_t width = to - from + 1;
    if (from - 1 < record.size()) out.assign(record.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(width)));
    out.append(static_cast<std::size_t>(width - out.size()), ' ');
    return out;
  }
  std::uint64_t column = from;
  for (; column == 0 && column <= to; ++column) out.push_back(' '); // before the record
  std::size_t pos = 0;
  for (std::uint64_t skipped = 1; skipped < column && pos < record.size(); ++skipped)
    pos += char_bytes(record.substr(pos));
  if (pos < record.size()) {
    std::size_t start = pos;
    for (; column <= to && pos < record.size(); ++column) pos += char_bytes(record.substr(pos));
    out.append(record.substr(start, pos - start));
  } else {
    // The record ends before `from`: the skipping loop may have stopped early.
    column = std::max(column, from);
  }
  if (column <= to) out.append(to - column + 1, ' ');
  return out;
}

std::string_view column_range(std::string_view record, std::uint64_t from, std::uint64_t to) {
  if (from > to) return {};
  std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(record.size(), to));
  if (from >= 1 && support::is_ascii(record.substr(0, limit))) {
    if (from - 1 >= record.size()) return {};
    return record.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
  }
  std::uint64_t column = from == 0 ? 1 : from;
  std::size_t pos = 0;
  for (std::uint64_t skipped = 1; skipped < column && pos < record.size(); ++skipped) pos += char_bytes(record.substr(pos));
  std::size_t start = pos;
  for (; column <= to && pos < record.size(); ++column) pos += char_bytes(record.substr(pos));
  return record.substr(start, pos - start);
}

bool blank_columns(std::string_view record, std::uint64_t from, std::uint64_t to) {
  // An ASCII record up to the last column asked: a column is a byte, and only the asked bytes
  // are looked at.
  std::size_t limit = static_cast<std::size_t>(std::min<std::uint64_t>(record.size(), to));
  if (support::is_ascii(record.substr(0, limit))) {
    for (std::size_t pos = from == 0 ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(from - 1, limit)); pos < limit; ++pos)
      if (record[pos] == ' ' || (record[pos] >= 0x09 && record[pos] <= 0x0D)) continue;
      else return false;
    return true;
  }
  std::uint64_t column = 1;
  for (std::size_t pos = 0; pos < record.size() && column <= to; ++column) {
    char32_t c = static_cast<unsigned char>(record[pos]) < 0x80 ? char32_t(record[pos++]) : support::next_utf8_char(record, pos);
    if (column >= from && !support::is_white_space(c)) return false;
  }
  return true;
}

std::uint64_t column_count(std::string_view text) {
  std::uint64_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) pos += char_bytes(text.substr(pos));
  return count;
}

} // namespace rpg
