#include "msgcat/text_chars.hpp"

#include <algorithm>
#include <iterator>

#include "support/utf8.hpp"

namespace msgcat {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

constexpr Range kAlnumAboveAscii[] = {
#include "msgcat/alnum_table.inc"
};

} // namespace

bool is_alphanumeric(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  auto it = std::upper_bound(std::begin(kAlnumAboveAscii), std::end(kAlnumAboveAscii), c,
                             [](char32_t v, const Range& r) { return v < r.first; });
  return it != std::begin(kAlnumAboveAscii) && c <= std::prev(it)->last;
}

bool is_national_name_char(char32_t c) {
  switch (c) {
  case U'\u00A3': // POUND SIGN
  case U'\u00A7': // SECTION SIGN
  case U'\u00C4': // A WITH DIAERESIS
  case U'\u00C5': // A WITH RING ABOVE
  case U'\u00C6': // AE
  case U'\u00D0': // ETH
  case U'\u00D1': // N WITH TILDE
  case U'\u00D6': // O WITH DIAERESIS
  case U'\u00D8': // O WITH STROKE
  case U'\u00E0': // a WITH GRAVE
    return true;
  default:
    return false;
  }
}

std::size_t national_name_char_length(std::string_view text, std::size_t pos) {
  // Every one of them is below U+0100: a lead byte 0xC2 or 0xC3 and one continuation byte.
  if (pos + 1 >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[pos]);
  const auto next = static_cast<unsigned char>(text[pos + 1]);
  if ((lead != 0xC2 && lead != 0xC3) || (next & 0xC0) != 0x80) return 0;
  const char32_t c = (static_cast<char32_t>(lead & 0x1F) << 6) | (next & 0x3F);
  return is_national_name_char(c) ? 2 : 0;
}

bool is_name_char(char32_t c) { return c == '_' || is_name_special(c) || is_alphanumeric(c); }

std::u32string decode_chars(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) out.push_back(support::next_utf8_char(text, pos));
  return out;
}

} // namespace msgcat
