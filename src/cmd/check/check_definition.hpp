// The definition analysis of one command-definition source: the finished model of the command,
// or the messages that stand in its way, never both.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>
#include <utility>
#include <vector>

#include "cmd-lex/statement.hpp"
#include "cmd/model/definition.hpp"

namespace cmd {

// Three stages; the first that reports anything ends the analysis with its messages. A message
// about one statement (a parameter, element, qualifier, DEP or PMTCTL included) carries the
// "Line n: " prefix of that statement's first record:
//  1. reading statements: the records joined into logical lines, each parsed into a statement
//     (messages with "Line n: " prefixes, then a comment that never closes);
//  2. building the definition: the statement pass, then "cmd-missing", then the type labels;
//  3. whole-definition checks: parameter count, MAXPOS, keywords, KEYPARM order and the
//     attribute checks of each parameter, then the DEP and PMTCTL references.
// Runs in time and memory linear in the source (label expansion is bounded).
std::expected<CommandDefinition, std::vector<CmdMessage>> cmd_check_definition(std::string_view name,
                                                                                std::string_view source);

// The first stage on its own, for callers that also need the statements: every logical line that
// parsed (its keyword parameters; other tokens left out) with its first and last record, and the
// messages of the lines that are not statements.
struct StatementReading {
  std::vector<cmdlex::CmdStatement> statements;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> records; // first and last record, per statement
  std::vector<CmdMessage> messages;
};
StatementReading cmd_read_statements(std::string_view source);

// cmd_check_definition over a reading of the same source: its messages when it has any, else the
// later stages over its statements.
std::expected<CommandDefinition, std::vector<CmdMessage>> cmd_check_statements(std::string_view name,
                                                                                const StatementReading& reading);

} // namespace cmd
