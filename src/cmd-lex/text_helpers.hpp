// Small text helpers that several command-definition checks share.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cmdlex {

// An object name with its library, both upper-cased (ASCII letters only); never an empty library.
struct QualifiedName {
  std::string name;
  std::string library;

  bool operator==(const QualifiedName&) const = default;
};

// The name upper-cased, in the library upper-cased, or in "*LIBL" when the library is empty.
QualifiedName cmd_qualified_name(std::string_view name, std::string_view library);

// Relation code of an upper-cased operator word: "*EQ" 0, "*NE" 1, "*GT" 2, "*LT" 3, "*GE" 4,
// "*LE" 5, "*NG" 6, "*NL" 7; none for any other text (lower case included).
std::optional<std::uint8_t> cmd_relation_code(std::string_view text);

// One entry of a parameter's special or single values: the value and its replacement, if any.
struct SpecialValue {
  std::string from;
  std::optional<std::string> to;

  bool operator==(const SpecialValue&) const = default;
};

// The value text when it is longer than max_length, or none when it fits. A value equal (ASCII
// case ignored) to the `from` of a special or single value that has a replacement always fits.
// Length: a hex literal X'..' counts its bytes (digits halved, rounded up, blanks counted as
// digits); a quoted '...' value counts the characters between the quotes, a doubled quote as one;
// anything else counts its characters.
std::optional<std::string> cmd_value_too_long(std::span<const SpecialValue> spcval,
                                              std::span<const SpecialValue> sngval,
                                              std::uint32_t max_length, std::string_view value);

} // namespace cmdlex
