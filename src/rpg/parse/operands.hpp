// The operands of one operation read from a run of tokens: the extended factor 2 of a fixed-form
// calculation and the operands of a free-form operation, chosen by the operation code; the
// target-operator-value form of EVAL and its relatives; colon-separated operand lists; and one
// whole expression with its leftover tokens reported.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rpg/parse/expr_parser.hpp"
#include "rpg/parse/statement.hpp"

namespace rpg {

struct Operands {
  std::optional<Expr> extended;
  std::vector<Clause> clauses; // FOR's TO, DOWNTO and BY; SORTA's %FIELDS
};

// One expression from the start of the tokens; a token left after it is reported (RNF0633 for
// ")", else RNF5377), and the expression is kept.
std::optional<Expr> parse_whole_expression(std::span<const Token> tokens, std::uint32_t end_line, std::uint16_t end_col,
                                           std::vector<CompileMessage>& messages);

// A target, an assignment operator and a value, as one Assign node.
std::optional<Expr> parse_assignment(ExprCursor& cursor, std::vector<CompileMessage>& messages);

std::vector<Expr> parse_operand_list(std::span<const Token> tokens, std::uint32_t line, std::uint16_t end_col,
                                     std::vector<CompileMessage>& messages);

// The opcode is upper case without extender; the tokens are those after it.
Operands parse_operands(std::string_view opcode, std::span<const Token> tokens, std::uint32_t end_line,
                        std::uint16_t end_col, std::vector<CompileMessage>& messages);

} // namespace rpg
