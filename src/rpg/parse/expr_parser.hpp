// The expression parser: one RPG expression from a run of tokens, with the operators and their
// precedence, signs and NOT, parenthesised expressions and colon lists, names with subscripts
// and qualifiers, built-in functions, special words and literals. It checks syntax only. A failed
// parse yields nothing and leaves its messages; the caller drops the operand.
//
// Nesting (parentheses, argument lists, *IN( indexes, signs and NOT, right sides of **) is counted
// and refused past kMaxNesting levels, so that no editor text can exhaust the stack; operator
// chains are read in a loop and stay unbounded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "rpg/lex/token.hpp"
#include "rpg/messages/compile_message.hpp"
#include "rpg/parse/expr.hpp"

namespace rpg {

inline constexpr unsigned kMaxNesting = 64;

struct ExprCursor {
  std::span<const Token> tokens;
  std::size_t pos = 0;          // the next unread token
  std::uint32_t end_line = 0;   // reported when the tokens run out
  std::uint16_t end_col = 0;
  bool allow_opcode_builtins = false; // %XML, %GEN, %DATA, %PARSER, %TARGET, %HANDLER
  unsigned depth = 0;                 // nesting levels open

  const Token* current() const { return pos < tokens.size() ? &tokens[pos] : nullptr; }
  const Token* peek(std::size_t ahead) const { return pos + ahead < tokens.size() ? &tokens[pos + ahead] : nullptr; }
};

// The longest expression at the cursor whose binary operators bind at least min_prec: 0 reads a
// whole expression, 5 the right side of **, 6 one operand with its signs and NOT.
std::optional<Expr> parse_expr(ExprCursor& cursor, unsigned min_prec, std::vector<CompileMessage>& messages);

// An argument list, the "(" just consumed.
std::optional<std::vector<Expr>> parse_args(ExprCursor& cursor, std::vector<CompileMessage>& messages);

// Consumes the current token when it is the one-character operator c.
bool eat_op(ExprCursor& cursor, char c);

// The token runs between the colons that stand outside parentheses.
std::vector<std::span<const Token>> split_at_colons(std::span<const Token> tokens);

} // namespace rpg
