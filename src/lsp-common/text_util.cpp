/*
 * Case changes work byte by byte on ASCII letters, so multibyte UTF-8 sequences pass through
 * unchanged, while the white space and printability tests work on decoded code points. Quoting
 * passes the negated printability test to the shared quoting helper, so a change to the range
 * table also changes quoted output.
 */
#include "lsp-common/text_util.hpp"

#include <cstdint>

#include "support/quoted_literal.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace lsp {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::string_view without_byte_order_mark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

bool ascii_equal_ignoring_case(std::string_view a, std::string_view b) {
  // Equal sizes are needed before the loop, which indexes b with a's bounds.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

std::string_view trim_white_space(std::string_view text) { return support::trim_white_space(text); }

bool contains_white_space(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size())
    if (support::is_white_space(support::next_utf8_char(text, pos))) return true;
  return false;
}

namespace {

// Both ends are inclusive, so a single character has first equal to last.
struct CodeRange {
  char32_t first;
  char32_t last;
};

// The characters that do not print, in ascending order.
constexpr CodeRange kNotPrintable[] = {
    {0x0000, 0x001F}, {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
    {0x115F, 0x1160}, {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
    {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164}, {0xD800, 0xF8FF},
    {0xFDD0, 0xFDEF}, {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB},
    {0xFFFE, 0xFFFF}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}, {0xF0000, 0x10FFFF},
};

} // namespace

bool is_printable(char32_t c) {
  // The noncharacters at the end of every plane.
  if ((c & 0xFFFE) == 0xFFFE) return false;
  // The early exit relies on ascending, disjoint rows: U+0041 lies past the first row and below
  // 0x7F, so the second row already answers true. A row added out of order could be skipped.
  for (const CodeRange& r : kNotPrintable) {
    if (c < r.first) return true;
    if (c <= r.last) return false;
  }
  return true;
}

std::string quote_text(std::string_view text) {
  return support::quoted_literal(text, [](char32_t c) { return !is_printable(c); });
}

} // namespace lsp
