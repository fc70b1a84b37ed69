/*
 * Parses the text that names a program into library and program, and builds the CALL command from
 * such a pair. The whole text is trimmed and put in upper case before it is split, so the name
 * checks know capitals only.
 */
#include "dap/launch/program_name.hpp"

#include <fmt/format.h>

#include "dap/launch/launch_texts.hpp"
#include "support/quoted_literal.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || c == '$' || c == '#' || c == '@'; }
bool is_name_char(char c) { return is_name_start(c) || (c >= '0' && c <= '9') || c == '_'; }

// An unquoted host object name: 1 to 10 characters, a letter, $, # or @ first, then also digits
// and _.
bool is_object_name(std::string_view name) {
  if (name.empty() || name.size() > 10 || !is_name_start(name.front())) return false;
  for (char c : name.substr(1))
    if (!is_name_char(c)) return false;
  return true;
}

} // namespace

std::expected<ProgramName, AdapterError> parse_program_name(std::string_view text) {
  const std::string upper = upper_user(text);
  auto refused = [&] {
    return std::unexpected(AdapterError{"not a program name: " + support::quoted_literal(upper), std::nullopt, true});
  };
  ProgramName name;
  std::string_view u(upper);
  // Only the first slash splits: "A/B/C" leaves the program "B/C", which fails the name check
  // because of its slash.
  std::size_t slash = u.find('/');
  if (slash == std::string_view::npos) {
    name.library = "*LIBL";
    name.program = std::string(u);
  } else {
    name.library = std::string(support::trim_white_space(u.substr(0, slash)));
    name.program = std::string(support::trim_white_space(u.substr(slash + 1)));
    // The special values start with a star, which no object name may, so they are compared whole
    // before the name check. They hold for the library only.
    bool special_library = name.library == "*LIBL" || name.library == "*CURLIB";
    if (!special_library && !is_object_name(name.library)) return refused();
  }
  // An empty program, as from "LIB/" or an empty text, is refused here.
  if (!is_object_name(name.program)) return refused();
  return name;
}

std::string default_call_command(const ProgramName& name) {
  // A name that passed parse_program_name holds no space or parenthesis that could alter the
  // command.
  return fmt::format("CALL PGM({}/{})", support::trim_white_space(name.library),
                     support::trim_white_space(name.program));
}

} // namespace dap
