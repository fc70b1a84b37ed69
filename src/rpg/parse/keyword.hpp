// A keyword of a declaration or keyword area as written: LIKEDS(x), DIM(10), OPTIONS(*NOPASS:*OMIT).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rpg/lex/token.hpp"
#include "rpg/parse/expr.hpp"

namespace rpg {

struct KeywordArg {
  // The argument's tokens, possibly none: a view into `stretch`, which the argument shares with
  // the characters of the tokens' texts, so that an argument costs no copy of its tokens.
  std::span<const Token> tokens;
  std::shared_ptr<const Lexed> stretch;
  // Present only when the tokens parse as one expression without any message.
  std::optional<Expr> expr;
  bool operator==(const KeywordArg& other) const {
    return std::ranges::equal(tokens, other.tokens) && expr == other.expr;
  }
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
