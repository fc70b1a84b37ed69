// The parse driver: cuts the reader's logical lines into units (fixed-form specification groups
// with their continuation lines, free-form statements cut at semicolons, embedded SQL statements,
// compile-time data blocks), checks the order of the specification types, hands each unit to the
// parser for its form and closes a procedure left open at the end.
#pragma once

#include <vector>

#include "rpg/messages/compile_message.hpp"
#include "rpg/parse/parse_state.hpp"
#include "rpg/reader/reader.hpp"

namespace rpg {

struct ParseOutput {
  Program program;
  std::vector<CompileMessage> messages; // in the order raised
};

ParseOutput parse_program(const std::vector<LogicalLine>& lines);

// Cuts the units of the lines without parsing them; the lexer's and the cutting messages go to
// the list.
std::vector<Unit> cut_units(const std::vector<LogicalLine>& lines, std::vector<CompileMessage>& messages);

// Columns 7-80 of the line, trimmed, are one word ending in three full stops.
bool name_continues(const LogicalLine& line);

} // namespace rpg
