// An output record of an O specification group, with its fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rpg/fixed/indicators.hpp"
#include "rpg/parse/expr.hpp"

namespace rpg {

struct OutputField {
  IndicatorGroups conditions;
  std::string field, editcode, end, format;
  std::optional<Expr> constant; // constant or edit word
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  bool blank = false; // blank after
  bool operator==(const OutputField&) const = default;
};

struct OutputRecord {
  std::string name, type, add;
  IndicatorGroups conditions;
  std::string except, spaceb, spacea, skipb, skipa;
  std::vector<OutputField> fields;
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  bool operator==(const OutputRecord&) const = default;
};

} // namespace rpg
