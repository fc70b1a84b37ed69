// Value forms that several statement checks share: the single text of a keyword and qualified
// object names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cmd-lex/text_helpers.hpp"
#include "cmd-lex/token.hpp"

namespace cmd {

// The rendering of the value when the list holds exactly one token, else none.
std::optional<std::string> single_text(const cmdlex::TokenList& values);

// The text split at its first "/" into library and name, or the whole text as the name in
// *LIBL.
cmdlex::QualifiedName qualified_value(std::string_view text);

// A Word token with exactly that text.
bool is_word(const cmdlex::Token& token, std::string_view text);

// A parameter keyword as written: 1 to 10 characters, a letter, then letters, digits, $, # or @
// or the national characters that code pages put in their place (msgcat::is_name_special).
bool is_keyword_name(std::string_view text);

// The number of characters (not bytes) of UTF-8 text.
std::size_t character_count(std::string_view text);

} // namespace cmd
