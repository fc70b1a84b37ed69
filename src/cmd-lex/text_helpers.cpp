/*
 * Upper-cases object names, turns relational operator words into codes, and measures a parameter
 * value in the form it was written, unless a replacement will stand in for it.
 */
#include "cmd-lex/text_helpers.hpp"

#include <array>

#include "cmd-lex/ascii.hpp"
#include "msgcat/text_chars.hpp"

namespace cmdlex {

QualifiedName cmd_qualified_name(std::string_view name, std::string_view library) {
  return QualifiedName{ascii_upper(name), library.empty() ? std::string("*LIBL") : ascii_upper(library)};
}

std::optional<std::uint8_t> cmd_relation_code(std::string_view text) {
  // The position in this table is the code returned, so the order must not change.
  static constexpr std::array<std::string_view, 8> kWords = {"*EQ", "*NE", "*GT", "*LT",
                                                             "*GE", "*LE", "*NG", "*NL"};
  for (std::size_t i = 0; i < kWords.size(); ++i)
    if (text == kWords[i]) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

namespace {

bool replaced(std::span<const SpecialValue> values, std::string_view v) {
  for (const SpecialValue& s : values)
    if (s.to && ascii_iequals(s.from, v)) return true;
  return false;
}

std::uint64_t value_length(std::string_view value) {
  std::u32string v = msgcat::decode_chars(value);
  std::size_t n = v.size();
  // The three characters X'' are taken off n before halving: X'ABC' has n = 6, so (6 - 3 + 1) / 2
  // = 2 bytes.
  if (n > 2 && (v[0] == 'X' || v[0] == 'x') && v[1] == '\'' && v.back() == '\'') return (n - 3 + 1) / 2;
  if (n >= 2 && v.front() == '\'' && v.back() == '\'') {
    std::uint64_t length = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
      // The bound i + 2 < n keeps the closing quote from being taken as the second of a pair:
      // 'A''B' counts 3, and ''' counts 1.
      if (v[i] == '\'' && i + 2 < n && v[i + 1] == '\'') ++i;
      ++length;
    }
    return length;
  }
  return n;
}

} // namespace

std::optional<std::string> cmd_value_too_long(std::span<const SpecialValue> spcval,
                                              std::span<const SpecialValue> sngval,
                                              std::uint32_t max_length, std::string_view value) {
  if (replaced(spcval, value) || replaced(sngval, value)) return std::nullopt;
  if (value_length(value) > max_length) return std::string(value);
  return std::nullopt;
}

} // namespace cmdlex
