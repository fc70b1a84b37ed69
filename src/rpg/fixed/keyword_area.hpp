// The keyword areas of control, file, definition and procedure specifications: columns 7-80 of a
// control line, 44-80 of the others, joined over the group's lines into one token stream so that
// a keyword and its arguments may run on over several lines.
#pragma once

#include <cstdint>
#include <vector>

#include "rpg/fixed/spec_parsers.hpp"
#include "rpg/parse/keyword.hpp"

namespace rpg {

// The keywords of the lines' areas from start_column to column 80. When the last line opens more
// parentheses than it closes and its comment columns (81-100) hold something, its last keyword
// has run into the comments: RNF0609 at that line, column 80, and the area keeps only the text up
// to the blank before that keyword's "(". Messages of the lexer and the keyword parser follow.
std::vector<Keyword> collect_keywords(ParseState& state, SpecLines lines, std::uint16_t start_column);

} // namespace rpg
