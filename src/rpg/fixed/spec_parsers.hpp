// The parsers of the fixed-form specifications, one per specification type. Each takes one group
// (the group's logical lines in source order, at least one) and adds what it builds and the
// messages it raises to the parse state.
#pragma once

#include <span>

#include "rpg/parse/parse_state.hpp"

namespace rpg {

using SpecLines = std::span<const LogicalLine* const>;

// F: one file description, in the open procedure or the program.
void parse_file_spec(ParseState& state, SpecLines lines);
// D: one definition, or a subfield or parameter of the structure open before it; returns whether
// the next group with a blank definition type is a subfield or parameter.
bool parse_definition_spec(ParseState& state, SpecLines lines, bool in_structure);
// P: begins or ends a subprocedure.
void parse_procedure_spec(ParseState& state, SpecLines lines);
// I: one input record with its record identification and fields, always in the program.
void parse_input_spec(ParseState& state, SpecLines lines);
// C: one calculation, filed by store_statement.
void parse_calc_spec(ParseState& state, SpecLines lines);
// O: one output record with its fields, always in the program.
void parse_output_spec(ParseState& state, SpecLines lines);

} // namespace rpg
