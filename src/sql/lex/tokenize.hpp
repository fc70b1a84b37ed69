// The SQL tokeniser: one forward pass over the text into a token list that ends with exactly one
// EndOfStatement, handed to a new Parser. It stops at the first lexical error.
#pragma once

#include <string_view>

#include "sql/parse/parser.hpp"

namespace sql {

// Blanks are tab, line feed, form feed, carriage return and space; "--" comments run to the line
// end, "/*" comments to the first "*/" (no nesting). Lines count line feeds; columns count
// characters, a carriage return included. A semicolon is an ordinary punctuation token.
// Errors: an unterminated comment or string, exponent digits missing, an empty indicator name
// and an unexpected character are syntax errors at their position; a malformed X'..' or BX'..'
// is the invalid-literal error, without a position.
Parsed<Parser> tokenize(std::string_view text, Naming naming);

} // namespace sql
