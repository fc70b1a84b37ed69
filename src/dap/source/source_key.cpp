/*
 * Reduces a source path to a key for comparison. The steps depend on their order: the query is cut
 * while escapes are still encoded, and lower case comes last so that it also reaches decoded
 * letters.
 */
#include "dap/source/source_key.hpp"

#include <optional>

#include "support/lower_case.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A scheme of two or more characters: a letter, then letters, digits, "+", "-" or ".".
// A single letter before the colon is a drive, not a scheme.
bool has_scheme(std::string_view text) {
  std::size_t colon = text.find(':');
  // In "C:/a" the colon is at index 1, so it is a drive; "file:" has it at 4.
  if (colon == std::string_view::npos || colon < 2 || !is_letter(text[0])) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    char c = text[i];
    if (!is_letter(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::optional<int> hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::string decode_escapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\') {
      out.push_back('/');
      continue;
    }
    // Needs two characters after the "%", so "%4" at the end of the text stays as it is.
    if (c == '%' && i + 2 < text.size()) {
      auto high = hex_value(text[i + 1]);
      auto low = hex_value(text[i + 2]);
      if (high && low) {
        out.push_back(static_cast<char>(*high * 16 + *low));
        i += 2;
        continue;
      }
      if (text[i + 1] == '+' && low) { // "%+d": the byte of the one digit
        out.push_back(static_cast<char>(*low));
        i += 2;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

} // namespace

std::string source_key(std::string_view path) {
  std::string_view text = support::trim_white_space(path);
  // Only a URI is cut: "C:/a#1.c" keeps its "#", and an encoded "%23" in a URI is still encoded
  // here and survives.
  if (has_scheme(text)) text = text.substr(0, text.find_first_of("?#"));
  // Decoded bytes need not form valid UTF-8, hence the lossy reading before the case change.
  return support::to_lower_unicode(support::utf8_lossy(decode_escapes(text)));
}

} // namespace dap
