// Why a name was refused. The texts name the name exactly as the source wrote it, before any
// change of case.
#pragma once

#include <string>
#include <variant>

namespace dds {

struct NameEmpty {
  bool operator==(const NameEmpty&) const = default;
};
struct NameTooLong {
  std::string name;
  bool operator==(const NameTooLong&) const = default;
};
struct NameBadChar {
  std::string name;
  char32_t ch = 0;
  bool operator==(const NameBadChar&) const = default;
};
struct NameUnclosed {
  std::string name;
  bool operator==(const NameUnclosed&) const = default;
};
struct NameBadSpecial {
  std::string value;
  bool operator==(const NameBadSpecial&) const = default;
};

using NameError = std::variant<NameEmpty, NameTooLong, NameBadChar, NameUnclosed, NameBadSpecial>;

// "name is empty", "name {} is too long", "name {} has an invalid character {}" (the character in
// its debug form), "name {} is not closed", "{} is not allowed here".
std::string name_error_text(const NameError& error);

// The debug form of a character, in single quotes: a single quote or a backslash gets a
// backslash before it; tab, line feed and carriage return read \t, \n and \r; other control and
// invisible characters read \u{hex} in lower case; every other character stands as it is.
std::string char_debug(char32_t c);

// The variant and its fields: Empty, TooLong { name: "…" }, BadChar { name: "…", ch: '…' },
// Unclosed { name: "…" }, BadSpecial { value: "…" }.
std::string name_error_debug(const NameError& error);

} // namespace dds
