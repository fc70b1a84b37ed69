#include "support/white_space.hpp"

#include "support/utf8.hpp"

namespace support {

bool is_white_space(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_white_space_start(std::string_view text) {
  std::size_t pos = 0;
  // Runs of blanks, as fixed-form columns hold them, need no test beyond the blank.
  while (pos < text.size() && text[pos] == ' ') ++pos;
  while (pos < text.size()) {
    // ASCII needs no decoding.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      if (!is_white_space(static_cast<unsigned char>(text[pos]))) break;
      ++pos;
      continue;
    }
    std::size_t next = pos;
    if (!is_white_space(next_utf8_char(text, next))) break;
    pos = next;
  }
  return text.substr(pos);
}

std::string_view trim_white_space_end(std::string_view text) {
  // ASCII at the end is the common case and needs no decoding.
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) < 0x80) {
    if (!is_white_space(static_cast<unsigned char>(text.back()))) return text;
    text.remove_suffix(1);
  }
  if (text.empty()) return text;
  // Ill-formed UTF-8 cannot be decoded backwards reliably: scan forward and keep the end of the
  // last character that is not white space.
  std::size_t pos = 0, keep = 0;
  while (pos < text.size()) {
    char32_t c = next_utf8_char(text, pos);
    if (!is_white_space(c)) keep = pos;
  }
  return text.substr(0, keep);
}

} // namespace support
