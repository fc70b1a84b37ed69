/*
 * Lays text out as 80-byte records by walking each line character by character. A tab or a
 * character without a byte still uses up its column, which keeps the blank the record was filled
 * with, so later columns do not shift. Comment lines take the same walk with the messages for
 * single characters held back.
 */
#include "dds/source/text_records.hpp"

#include <string>

#include "ccsid/ccsid.hpp"
#include "msgcat/text_lines.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace dds {

namespace {

std::string utf8_of(char32_t c) {
  std::string s;
  support::append_utf8(s, c);
  return s;
}

// Whether an asterisk stands in column 7: the compiler reads nothing else of such a line.
bool comment_line(std::string_view line) {
  // pos counts bytes and column counts characters, so they drift apart after a multi-byte
  // character.
  std::size_t pos = 0;
  for (std::size_t column = 1; pos < line.size(); ++column) {
    char32_t c = support::next_utf8_char(line, pos);
    if (column == 7) return c == U'*';
  }
  return false;
}

} // namespace

std::uint32_t sequence_for_line(std::size_t index) {
  // The 64-bit product can be compared before narrowing: index 42949671 gives 4294967200, and the
  // next index is already capped.
  std::uint64_t n = (static_cast<std::uint64_t>(index) + 1) * 100;
  return n > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(n);
}

std::vector<SourceRecord> text_to_records(std::string_view text, Messages& messages) {
  std::vector<msgcat::TextLine> lines = msgcat::split_lines(text);
  std::vector<SourceRecord> records(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SourceRecord& record = records[i];
    record.sequence = sequence_for_line(i);
    std::string_view line = lines[i].text;
    // A comment's characters are kept where they have a byte and are not reported where not.
    bool comment = comment_line(line);
    std::size_t pos = 0;
    for (std::size_t column = 1; column <= kRecordLength && pos < line.size(); ++column) {
      char32_t c = support::next_utf8_char(line, pos);
      if (c == U'\t') {
        if (!comment) push_message(messages, MessageId::DDS0111, i, column);
      } else if (auto byte = ccsid::ccsid_byte_for(c)) {
        record.data[column - 1] = *byte;
      } else if (!comment) {
        push_message(messages, MessageId::DDS0110, i, utf8_of(c), column);
      }
    }
    // pos now stands after the 80th character or at the line's end. Comment lines get this message
    // too.
    if (!support::is_blank(line.substr(pos))) push_message(messages, MessageId::DDS0118, i);
  }
  return records;
}

} // namespace dds
