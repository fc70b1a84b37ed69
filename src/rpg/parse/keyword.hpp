// A keyword of a declaration or keyword area as written: LIKEDS(x), DIM(10), OPTIONS(*NOPASS:*OMIT).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rpg/lex/token.hpp"
#include "rpg/parse/expr.hpp"

namespace rpg {

struct KeywordArg {
  std::vector<Token> tokens; // copies of the argument's tokens, possibly none
  // Present only when the tokens parse as one expression without any message.
  std::optional<Expr> expr;
  bool operator==(const KeywordArg&) const = default;
};

struct Keyword {
  std::string name; // upper-cased
  std::vector<KeywordArg> args;
  std::uint32_t line = 0;
  std::uint16_t col = 0;
  bool has_parens = false; // an opening parenthesis followed the name
  bool operator==(const Keyword&) const = default;
};

} // namespace rpg
