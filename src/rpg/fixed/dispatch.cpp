/*
 * Resolves a unit's line indexes to entries of the line table and hands the group to the parser
 * chosen by the unit's letter. Only the definition parser's answer is passed back; every other
 * letter returns false, which closes any structure left open.
 */
#include "rpg/fixed/dispatch.hpp"

#include <stdexcept>

#include "rpg/fixed/keyword_area.hpp"
#include "rpg/fixed/spec_parsers.hpp"
#include "support/utf8.hpp"

namespace rpg {

bool parse_fixed_spec(ParseState& state, const Unit& unit, bool in_structure) {
  std::vector<const LogicalLine*> lines;
  lines.reserve(unit.lines.size());
  for (std::size_t index : unit.lines) {
    if (!state.lines || index >= state.lines->size()) throw std::logic_error("a specification line outside the line table");
    // The group points into the line table and copies nothing, so the table must not change while
    // a parser runs.
    lines.push_back(&(*state.lines)[index]);
  }
  // The parsers take lines.front() without a test of their own and rely on this check.
  if (lines.empty()) throw std::logic_error("a specification group without lines");
  SpecLines group(lines);
  switch (unit.letter) {
  case U'C': parse_calc_spec(state, group); return false;
  case U'D': return parse_definition_spec(state, group, in_structure);
  case U'F': parse_file_spec(state, group); return false;
  case U'H': {
    std::vector<Keyword> keywords = collect_keywords(state, group, 7);
    // Appended, not assigned, so the keywords of several control groups add up in source order.
    state.program.control.insert(state.program.control.end(), std::make_move_iterator(keywords.begin()),
                                 std::make_move_iterator(keywords.end()));
    return false;
  }
  case U'I': parse_input_spec(state, group); return false;
  case U'O': parse_output_spec(state, group); return false;
  case U'P': parse_procedure_spec(state, group); return false;
  default: {
    std::string letter;
    support::append_utf8(letter, unit.letter);
    state.report("RNF0257", lines.front()->number, 6, 30, {letter});
    return false;
  }
  }
}

} // namespace rpg
