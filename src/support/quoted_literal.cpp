#include "support/quoted_literal.hpp"

#include <cstdio>

namespace support {

namespace {
void append_code(std::string& out, unsigned code) {
  char buf[16];
  int n = std::snprintf(buf, sizeof buf, "\\u{%x}", code);
  out.append(buf, static_cast<std::size_t>(n));
}
} // namespace

std::string quoted_literal(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
    case '"': out += "\\\""; continue;
    case '\\': out += "\\\\"; continue;
    case '\t': out += "\\t"; continue;
    case '\r': out += "\\r"; continue;
    case '\n': out += "\\n"; continue;
    case '\0': out += "\\0"; continue;
    default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      append_code(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080-U+009F, the C1 controls, in their two-byte UTF-8 form.
      append_code(out, static_cast<unsigned char>(text[i + 1]));
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

} // namespace support
