// The CL expression parser: a list of tokens (one parameter's values) into a ClExpr tree.
#pragma once

#include <expected>
#include <span>
#include <string>

#include "cl/nesting.hpp"
#include "cl/syntax_tree.hpp"

namespace cl {

// Parses the whole list as one expression; tokens left over are an error. Precedence, loosest
// first: *OR; *AND; prefix *NOT and at most one comparison (*EQ *NE *GT *LT *GE *LE *NG *NL);
// *CAT *BCAT *TCAT; + -; * /; prefix - and +; operand. Parentheses only group. The error is the
// first problem found, as a text.
std::expected<ClExpr, std::string> parse_expr(std::span<const TokenValue> values);

// The same inside a statement whose parse has already entered `nesting` levels.
std::expected<ClExpr, std::string> parse_expr(std::span<const TokenValue> values, Nesting& nesting);

} // namespace cl
