/*
 * Brings a library name to one normal form or refuses it: trimming comes first, then capitals,
 * then one verdict over length, first character and the rest.
 */
#include "code-host/serve/libl/library_name.hpp"

#include "support/quoted_literal.hpp"
#include "support/white_space.hpp"

namespace codehost {

namespace {

constexpr std::size_t kMaxLength = 10;

bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_first_character(char c) { return is_upper_letter(c) || c == '$' || c == '#' || c == '@'; }
bool is_name_character(char c) { return is_first_character(c) || (c >= '0' && c <= '9') || c == '_' || c == '.'; }

} // namespace

std::expected<std::string, rpc::RpcError> normalise_library_name(std::string_view text) {
  std::string name(support::trim_white_space(text));
  // Capitals come before the tests, which know no small letters: " mylib " becomes MYLIB and
  // passes, while 1lib fails on its first character.
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Every byte of a character outside ASCII fails the character test.
  bool good = !name.empty() && name.size() <= kMaxLength && is_first_character(name.front());
  for (char c : name) good = good && is_name_character(c);
  if (!good) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, "not a library name: " + support::quoted_literal(text), {}});
  return name;
}

} // namespace codehost
