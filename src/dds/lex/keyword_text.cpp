/*
 * Builds one keyword text from successive records, letting the sign left by the previous area
 * decide how the next one is attached. Blanks are looked for in the raw EBCDIC bytes but
 * characters are taken from the decoded text, so the same index must mean the same position in
 * both.
 */
#include "dds/lex/keyword_text.hpp"

#include <span>

#include "ccsid/ccsid.hpp"
#include "msgcat/text_chars.hpp"

namespace dds {

namespace {

constexpr std::size_t kAreaStart = 44; // position 45, 0-based
constexpr std::size_t kAreaLength = kRecordLength - kAreaStart;

} // namespace

void append_keyword_area(KeywordText& text, const SourceRecord& record, std::size_t index) {
  std::span<const std::uint8_t> raw(record.data.data() + kAreaStart, kAreaLength);
  std::size_t last = kAreaLength;
  for (std::size_t i = kAreaLength; i > 0; --i)
    if (raw[i - 1] != 0x40) {
      last = i - 1;
      break;
    }
  if (last == kAreaLength) return; // blank area

  std::u32string area = msgcat::decode_chars(ccsid::ccsid_decode(raw));
  char32_t previous = text.sign;
  text.sign = 0;

  std::size_t start = 0;
  if (previous == 0) {
    if (!text.chars.empty()) text.push(U' ', index);
  } else if (previous == U'+') {
    while (raw[start] == 0x40) ++start;
  }

  std::size_t end = last + 1;
  // Blanks before the sign are kept: "A +" followed by "  B" joins to "A B".
  if (area[last] == U'+' || area[last] == U'-') {
    text.sign = area[last];
    text.sign_record = index;
    end = last;
  }
  for (std::size_t i = start; i < end; ++i) text.push(area[i], index);
}

} // namespace dds
