// Short builders for expected token trees, and readable printing of tokens in failures.
#pragma once

#include <ostream>

#include "cmd-lex/token.hpp"

namespace cmdlex {

// Has to live beside Token for GoogleTest to find it. The names are indexed by the value of
// TokenKind, so they must stay in the order of that enum, and a new kind needs an entry here.
inline void PrintTo(const Token& t, std::ostream* os) {
  static const char* kKinds[] = {"Word", "Number", "Quoted", "Hex", "Variable", "Operator", "Keyword", "Builtin", "Group"};
  *os << kKinds[static_cast<int>(t.kind())] << " " << cmd_render_token(t);
}

namespace build {
// These builders store the text as given. Expected names must therefore be written upper-cased,
// and variables without their ampersand: V("A") matches &A.
inline Token W(std::string s) { return Token(Word{std::move(s)}); }
inline Token N(std::string s) { return Token(Number{std::move(s)}); }
inline Token Q(std::string s) { return Token(Quoted{std::move(s)}); }
inline Token H(std::vector<std::uint8_t> b) { return Token(Hex{std::move(b)}); }
inline Token V(std::string s) { return Token(Variable{std::move(s)}); }
inline Token O(std::string s) { return Token(Operator{std::move(s)}); }
inline Token K(std::string name, TokenList value, std::uint8_t prompt = kNoPrompt) {
  return Token(Keyword{std::move(name), std::move(value), prompt});
}
inline Token B(std::string name, TokenList args) { return Token(Builtin{std::move(name), std::move(args)}); }
inline Token G(TokenList items) { return Token(Group{std::move(items)}); }
} // namespace build

} // namespace cmdlex
