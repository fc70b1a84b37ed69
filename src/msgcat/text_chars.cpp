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

bool is_white_space(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_alphanumeric(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  auto it = std::upper_bound(std::begin(kAlnumAboveAscii), std::end(kAlnumAboveAscii), c,
                             [](char32_t v, const Range& r) { return v < r.first; });
  return it != std::begin(kAlnumAboveAscii) && c <= std::prev(it)->last;
}

bool is_name_char(char32_t c) {
  return c == '_' || c == '#' || c == '@' || c == '$' || is_alphanumeric(c);
}

std::string_view trim_start(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    if (!is_white_space(support::next_utf8_char(text, next))) break;
    pos = next;
  }
  return text.substr(pos);
}

std::string_view trim_end(std::string_view text) {
  // Fast path: ASCII at the end.
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 0x80) {
    if (!is_white_space(static_cast<unsigned char>(text.back()))) return text;
    text.remove_suffix(1);
  }
  if (text.empty()) return text;
  // Scan forward (UTF-8 cannot be decoded backwards reliably when ill-formed) and remember the
  // end of the last character that is not white space.
  std::size_t pos = 0, keep = 0;
  while (pos < text.size()) {
    char32_t c = support::next_utf8_char(text, pos);
    if (!is_white_space(c)) keep = pos;
  }
  return text.substr(0, keep);
}

std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

std::u32string decode_chars(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) out.push_back(support::next_utf8_char(text, pos));
  return out;
}

} // namespace msgcat
