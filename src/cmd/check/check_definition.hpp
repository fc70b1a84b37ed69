// The definition analysis of one command-definition source: the finished model of the command,
// or the messages that stand in its way, never both.
#pragma once

#include <expected>
#include <string_view>
#include <vector>

#include "cmd/model/definition.hpp"

namespace cmd {

// Three stages; the first that reports anything ends the analysis with its messages:
//  1. reading statements: the records joined into logical lines, each parsed into a statement
//     (messages with "Line n: " prefixes, then a comment that never closes);
//  2. building the definition: the statement pass, then "cmd-missing", then the type labels;
//  3. whole-definition checks: parameter count, MAXPOS, keywords, KEYPARM order and the
//     attribute checks of each parameter, then the DEP and PMTCTL references.
// Runs in time and memory linear in the source (label expansion is bounded).
std::expected<CommandDefinition, std::vector<CmdMessage>> cmd_check_definition(std::string_view name,
                                                                                std::string_view source);

} // namespace cmd
