// One calculation, fixed or free form: an operation code with its extender and operands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rpg/fixed/indicators.hpp"
#include "rpg/parse/expr.hpp"

namespace rpg {

// A further part of an operand: TO, DOWNTO or BY of a FOR operation, %FIELDS of SORTA (the
// built-in with its subfield names).
struct Clause {
  std::string keyword;
  Expr expr;
  bool operator==(const Clause&) const = default;
};

struct Statement {
  std::string level;          // control level, upper-cased; empty when none
  IndicatorGroups conditions; // OR-ed groups of AND-ed indicators
  std::string opcode;         // upper-cased, without the extender
  std::string extender;       // upper-cased letters; empty when none or refused
  std::vector<Expr> factor1, factor2, result;
  std::string len, decimals;
  std::string hi, lo, eq; // resulting indicators
  std::vector<Clause> clauses;
  std::optional<Expr> extended; // the extended factor 2
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  bool fixed_factor2 = false; // a fixed-form calculation with a plain factor 2
  bool operator==(const Statement&) const = default;
};

// The operations whose fixed-form factor 2 is an expression running on over continuation lines.
bool takes_extended_factor2(std::string_view opcode);

} // namespace rpg
