#include "support/white_space.hpp"

#include "support/utf8.hpp"

namespace support {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

namespace {

// The character at the start of text and its byte length; length 0 for an ill-formed start.
std::pair<char32_t, std::size_t> first_char(std::string_view text) {
  std::size_t len = utf8_sequence_length(text);
  if (len == 0) return {0, 0};
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (len == 1) return {b(0), 1};
  char32_t value = b(0) & (0xFF >> (len + 1));
  for (std::size_t i = 1; i < len; ++i) value = (value << 6) | (b(i) & 0x3F);
  return {value, len};
}

} // namespace

std::string_view trim_white_space(std::string_view text) {
  for (;;) {
    auto [c, len] = first_char(text);
    if (len == 0 || !is_white_space(c)) break;
    text.remove_prefix(len);
  }
  for (;;) {
    // A sequence is at most 4 bytes long: try the last 1 to 4 bytes as one character.
    bool trimmed = false;
    for (std::size_t len = 1; len <= 4 && len <= text.size(); ++len) {
      auto [c, got] = first_char(text.substr(text.size() - len));
      if (got == len) {
        if (is_white_space(c)) {
          text.remove_suffix(len);
          trimmed = true;
        }
        break;
      }
    }
    if (!trimmed) break;
  }
  return text;
}

} // namespace support
