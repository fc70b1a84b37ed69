/*
 * Renders a NameError in two ways: as a sentence for messages and as a debug form showing the
 * variant and its fields. Both visit the variant with one lambda per alternative, so an
 * alternative added to NameError does not compile until each has a case for it. Both pass a
 * refused character through char_debug, so an invisible one can still be seen in the text.
 */
#include "dds/names/name_error.hpp"

#include <fmt/format.h>

#include "support/quoted_literal.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace dds {

namespace {

// Characters that would show as nothing or change the text around them: controls, white space
// other than the blank, the soft hyphen, and the zero-width and direction controls.
bool is_invisible(char32_t c) {
  if (c == 0 || support::is_control_char(c)) return true;
  if (c != U' ' && support::is_white_space(c)) return true;
  return c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// Joins several lambdas into one callable, from which std::visit picks the overload for the
// alternative held. Without the using line, the call operators of the different bases would be
// ambiguous.
template <class... T> struct Overload : T... {
  using T::operator()...;
};
template <class... T> Overload(T...) -> Overload<T...>;

} // namespace

std::string char_debug(char32_t c) {
  std::string out = "'";
  switch (c) {
  case U'\'': out += "\\'"; break;
  case U'\\': out += "\\\\"; break;
  case U'\t': out += "\\t"; break;
  case U'\n': out += "\\n"; break;
  case U'\r': out += "\\r"; break;
  default:
    if (is_invisible(c)) out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
    else support::append_utf8(out, c);
  }
  return out + "'";
}

std::string name_error_text(const NameError& error) {
  return std::visit(
      Overload{
          [](const NameEmpty&) { return std::string("name is empty"); },
          [](const NameTooLong& e) { return fmt::format("name {} is too long", e.name); },
          [](const NameBadChar& e) { return fmt::format("name {} has an invalid character {}", e.name, char_debug(e.ch)); },
          [](const NameUnclosed& e) { return fmt::format("name {} is not closed", e.name); },
          [](const NameBadSpecial& e) { return fmt::format("{} is not allowed here", e.value); },
      },
      error);
}

std::string name_error_debug(const NameError& error) {
  // Quotes the string fields only; char_debug already puts quotes around the character.
  auto q = [](const std::string& s) { return support::quoted_literal(s); };
  return std::visit(
      Overload{
          [](const NameEmpty&) { return std::string("Empty"); },
          [&](const NameTooLong& e) { return fmt::format("TooLong {{ name: {} }}", q(e.name)); },
          [&](const NameBadChar& e) { return fmt::format("BadChar {{ name: {}, ch: {} }}", q(e.name), char_debug(e.ch)); },
          [&](const NameUnclosed& e) { return fmt::format("Unclosed {{ name: {} }}", q(e.name)); },
          [&](const NameBadSpecial& e) { return fmt::format("BadSpecial {{ value: {} }}", q(e.value)); },
      },
      error);
}

} // namespace dds
