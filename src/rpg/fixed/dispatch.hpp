// The fixed-form dispatcher: one specification group to the parser of its type.
#pragma once

#include "rpg/parse/parse_state.hpp"

namespace rpg {

// Parses one Spec unit; returns whether the next definition group may hold subfields or
// parameters (true only after a definition group that opened or extended a structure). Control
// groups are read here: their keywords join the program's control list. A letter without a
// parser gives RNF0257 at column 6 and the group is dropped.
bool parse_fixed_spec(ParseState& state, const Unit& unit, bool in_structure);

} // namespace rpg
