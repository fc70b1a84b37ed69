// Free-form declarations: CTL-OPT, DCL-F, DCL-S, DCL-C, the groups (DCL-DS, DCL-PR, DCL-PI,
// DCL-ENUM with their members and END- words), DCL-PROC and END-PROC. They build the same
// FileSpec, Definition and Procedure records as the fixed-form specifications, without the
// column entries.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "rpg/parse/free_unit.hpp"
#include "rpg/parse/parse_state.hpp"

namespace rpg {

// The declaration the statement word opens, when it is one: returns the index of the next unit
// to look at. Nothing when the word opens an operation.
std::optional<std::size_t> parse_declaration(ParseState& state, const std::vector<Unit>& units, std::size_t index,
                                             const StatementWord& word);

// A group from its opening unit: `after` are that unit's tokens after the opening word. Members
// are read from the following units up to the closing word; `open_structures` counts the data
// structures already open around this one. Returns the index of the next unit.
std::size_t parse_group(ParseState& state, const std::vector<Unit>& units, std::size_t index,
                        std::span<const Token> after, DefKind kind, std::string_view closing,
                        unsigned open_structures = 0);

} // namespace rpg
