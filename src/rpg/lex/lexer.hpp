// The lexer: free-form RPG text, given as segments of source lines, into one token list. A
// literal may run on from one segment into the next. It never fails: each lexical error is a
// compile message and lexing goes on.
#pragma once

#include <span>
#include <vector>

#include "rpg/lex/token.hpp"
#include "rpg/messages/compile_message.hpp"
#include "rpg/reader/reader.hpp"

namespace rpg {

Lexed lex(const std::vector<SourceSegment>& segments, std::vector<CompileMessage>& messages);

// The tokens with their texts copied into the new list's own store.
Lexed copy_tokens(std::span<const Token> tokens);

} // namespace rpg
