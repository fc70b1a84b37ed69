#include "support/lower_case.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/utf8.hpp"

namespace support {

namespace {

struct LowerRow {
  std::uint32_t from;
  std::uint32_t first;
  std::uint32_t second; // 0: the lower case is one character
};
struct CharRange {
  std::uint32_t first;
  std::uint32_t last;
};

#include "support/lower_table.inc"

const LowerRow* find_lower(char32_t c) {
  auto it = std::lower_bound(std::begin(kLowerRows), std::end(kLowerRows), static_cast<std::uint32_t>(c),
                             [](const LowerRow& row, std::uint32_t value) { return row.from < value; });
  return it != std::end(kLowerRows) && it->from == c ? &*it : nullptr;
}

template <std::size_t N> bool in_ranges(const CharRange (&ranges)[N], char32_t c) {
  auto it = std::upper_bound(std::begin(ranges), std::end(ranges), static_cast<std::uint32_t>(c),
                             [](std::uint32_t value, const CharRange& r) { return value < r.first; });
  return it != std::begin(ranges) && c <= std::prev(it)->last;
}

bool is_cased(char32_t c) { return in_ranges(kCased, c); }
bool is_case_ignorable(char32_t c) { return in_ranges(kCaseIgnorable, c); }

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kFinalSigma = 0x03C2;

// The final-sigma context: a cased character before (case-ignorable ones skipped) and none after.
bool ends_word(const std::vector<char32_t>& chars, std::size_t at) {
  bool before = false;
  for (std::size_t i = at; i-- > 0;) {
    if (is_case_ignorable(chars[i])) continue;
    before = is_cased(chars[i]);
    break;
  }
  if (!before) return false;
  for (std::size_t i = at + 1; i < chars.size(); ++i) {
    if (is_case_ignorable(chars[i])) continue;
    return !is_cased(chars[i]);
  }
  return true;
}

} // namespace

std::string to_lower_unicode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    for (char c : text) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    return out;
  }
  std::vector<char32_t> chars;
  for (std::size_t pos = 0; pos < text.size();) chars.push_back(next_utf8_char(text, pos));
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == kCapitalSigma && ends_word(chars, i)) {
      append_utf8(out, kFinalSigma);
      continue;
    }
    if (const LowerRow* row = find_lower(c)) {
      append_utf8(out, row->first);
      if (row->second) append_utf8(out, row->second);
    } else {
      append_utf8(out, c);
    }
  }
  return out;
}

} // namespace support
