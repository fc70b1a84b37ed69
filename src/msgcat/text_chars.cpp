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

bool is_name_char(char32_t c) {
  return c == '_' || c == '#' || c == '@' || c == '$' || is_alphanumeric(c);
}

std::u32string decode_chars(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) out.push_back(support::next_utf8_char(text, pos));
  return out;
}

} // namespace msgcat
