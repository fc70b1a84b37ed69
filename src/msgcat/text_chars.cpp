/*
 * Classifies characters for name scanning: ASCII letters and digits by comparison, higher values
 * by binary search in a table of closed ranges, national name characters by a fixed list. The
 * functions that take UTF-8 text decode it through support::next_utf8_char, which moves their
 * position forward.
 */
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

// Must be sorted by first and free of overlaps: is_alphanumeric looks at one range alone.
constexpr Range kAlnumAboveAscii[] = {
#include "msgcat/alnum_table.inc"
};

} // namespace

bool is_alphanumeric(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  auto it = std::upper_bound(std::begin(kAlnumAboveAscii), std::end(kAlnumAboveAscii), c,
                             [](char32_t v, const Range& r) { return v < r.first; });
  // The range before the upper bound is the last that starts at or below c; at begin, c lies below
  // them all.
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
  if (pos >= text.size()) return 0;
  std::size_t end = pos;
  return is_national_name_char(support::next_utf8_char(text, end)) ? end - pos : 0;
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
