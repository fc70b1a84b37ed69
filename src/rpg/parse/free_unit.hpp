// The free-form statement parser: the first word of a statement, and the statements that are
// operations, assignments, calls and embedded SQL, built into the same Statement record as the
// fixed-form calculations.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rpg/parse/expr.hpp"
#include "rpg/parse/parse_state.hpp"

namespace rpg {

struct StatementWord {
  // Possibly hyphenated (DCL-S, EVAL-CORR); empty when the first token is no name. A view of the
  // first token's text, or of the entry of the table of hyphenated words.
  std::string_view word;
  std::size_t taken = 0; // the tokens it took
  bool operator==(const StatementWord&) const = default;
};

StatementWord statement_word(std::span<const Token> tokens);

// True for the operation codes that only the fixed form allows (MOVE, Z-ADD, CAS ...).
bool fixed_form_only(std::string_view word);

// The text of a Name token, *N for the special word *N, nothing otherwise.
std::optional<std::string> declared_name(const Token* token);

// Parses the Free unit at index and returns the index of the next unit to look at.
std::size_t parse_free_unit(ParseState& state, const std::vector<Unit>& units, std::size_t index);

// Places the operands of a free-form operation in factor 1, factor 2 and the result field.
void distribute_operands(Statement& statement, std::vector<Expr> operands);

// The SQL text of a free-form EXEC SQL statement from a start to an end position.
std::string sql_text(const std::vector<LogicalLine>& lines, std::uint32_t start_line, std::uint16_t start_col,
                     std::uint32_t end_line, std::uint16_t end_col);

} // namespace rpg
