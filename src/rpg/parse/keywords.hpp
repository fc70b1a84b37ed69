// The keyword parser shared by every declaration and keyword area: a name, optionally followed
// by a parenthesised list of colon-separated arguments, each kept as tokens and, when it parses
// cleanly, as an expression.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "rpg/lex/token.hpp"
#include "rpg/messages/compile_message.hpp"
#include "rpg/parse/keyword.hpp"

namespace rpg {

// The keywords of a token list in source order. (end_line, end_col) is where an expression that
// ends early is placed; an unclosed "(" is reported (RNF0202) and takes the rest as its argument.
std::vector<Keyword> parse_keywords(std::span<const Token> tokens, std::uint32_t end_line, std::uint16_t end_col,
                                    std::vector<CompileMessage>& messages);

// The same over tokens that lie in `stretch`, which the arguments then share instead of copying
// their tokens.
std::vector<Keyword> parse_keywords(std::span<const Token> tokens, const std::shared_ptr<const Lexed>& stretch,
                                    std::uint32_t end_line, std::uint16_t end_col,
                                    std::vector<CompileMessage>& messages);

} // namespace rpg
