/*
 * Decodes the text one character at a time and writes each as a named escape, a hex escape or its
 * own bytes, between two quotes.
 */
#include "support/quoted_literal.hpp"

#include "support/utf8.hpp"

namespace support {

bool is_control_char(char32_t c) { return (c >= 0x01 && c <= 0x1F) || (c >= 0x7F && c <= 0x9F); }

std::string quoted_literal(std::string_view text, EscapeTest needs_escape) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    char32_t c = next_utf8_char(text, pos);
    switch (c) {
    case '"': out += "\\\""; continue;
    case '\\': out += "\\\\"; continue;
    case '\t': out += "\\t"; continue;
    case '\r': out += "\\r"; continue;
    case '\n': out += "\\n"; continue;
    case 0: out += "\\0"; continue;
    default: break;
    }
    if (needs_escape(c)) {
      std::string digits;
      for (char32_t v = c; v != 0 || digits.empty(); v >>= 4) digits.insert(digits.begin(), kHex[v & 0xF]);
      out += "\\u{" + digits + "}";
    } else if (c == 0xFFFD && utf8_sequence_length(text.substr(start)) == 0) {
      // The decoder returns U+FFFD for a malformed byte too; a sequence length of 0 tells that
      // case from a real U+FFFD, whose bytes are copied below.
      out += "\xEF\xBF\xBD";
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  out += '"';
  return out;
}

} // namespace support
