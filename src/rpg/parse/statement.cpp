/*
 * Decides where statements and finished procedures are filed in the shared ParseState. An open
 * procedure takes the statements; end_procedure moves it into the program and sets procedure_seen,
 * after which statements outside a procedure are refused. store_statement goes through
 * new_statement, so both follow one rule.
 */
#include "rpg/parse/statement.hpp"

#include <algorithm>
#include <array>

#include "rpg/parse/parse_state.hpp"

namespace rpg {

bool takes_extended_factor2(std::string_view opcode) {
  static constexpr std::array<std::string_view, 23> names{
      "IF",      "DOU",     "DOW",     "FOR",      "EVAL",     "WHEN",     "CALLP",    "EVALR",
      "SORTA",   "ELSEIF",  "RETURN",  "ON-EXCP",  "XML-SAX",  "SND-MSG",  "WHEN-IS",  "WHEN-IN",
      "ON-EXIT", "ON-ERROR", "XML-INTO", "DATA-GEN", "FOR-EACH", "EVAL-CORR", "DATA-INTO"};
  return std::find(names.begin(), names.end(), opcode) != names.end();
}

void end_procedure(ParseState& state, std::uint32_t line, std::uint16_t column) {
  // Set before the check, so an end without an open procedure also closes the main line to later
  // statements.
  state.procedure_seen = true;
  if (!state.open_procedure) {
    state.report("RNF1509", line, column, 30);
    return;
  }
  Procedure procedure = std::move(*state.open_procedure);
  state.open_procedure.reset();
  procedure.end_line = line;
  procedure.end_column = column;
  state.program.procedures.push_back(std::move(procedure));
}

Statement* new_statement(ParseState& state, std::uint32_t line, std::uint16_t column) {
  if (state.open_procedure) {
    std::vector<Statement>& statements = state.open_procedure->statements;
    // A statement is large to move; most procedures hold a handful, so they start with room for
    // eight rather than growing one, two, four.
    if (statements.empty()) statements.reserve(8);
    // The pointer holds only until the next statement is added to the same vector, which may
    // reallocate it.
    return &statements.emplace_back();
  }
  if (state.procedure_seen) {
    state.report("RNF0256", line, column, 30);
    return nullptr;
  }
  return &state.program.statements.emplace_back();
}

void store_statement(ParseState& state, Statement&& statement) {
  if (Statement* placed = new_statement(state, statement.line, statement.column)) *placed = std::move(statement);
}

} // namespace rpg
