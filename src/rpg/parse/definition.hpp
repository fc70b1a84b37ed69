// A definition: a D specification or a DCL-S, DCL-C, DCL-DS, DCL-PR, DCL-PI or DCL-ENUM
// declaration, with its subfields or parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rpg/parse/expr.hpp"
#include "rpg/parse/keyword.hpp"

namespace rpg {

enum class DefKind : std::uint8_t { Standalone, Constant, DataStructure, Subfield, Prototype, Interface, Parameter, Enumeration };

// The column entries of a fixed-form D specification; a free-form declaration has none.
struct DefinitionColumns {
  std::string ext, dstype, from, to, type, decimals;
  bool operator==(const DefinitionColumns&) const = default;
};

struct Definition {
  std::string name;
  std::vector<Keyword> keywords;
  std::vector<Definition> children; // subfields or parameters, in source order
  std::optional<DefinitionColumns> columns;
  std::optional<Expr> value; // of a named constant
  std::uint32_t line = 0;
  std::uint16_t column = 0;
  DefKind kind = DefKind::Standalone;
  // Where the name itself is written, when not at the record's own position (a free-form
  // declaration is placed at its first word; its name may follow on a later line). 0: there.
  std::uint32_t name_line = 0;
  std::uint16_t name_column = 0;
  // A nested data structure made into a template: its name was made by the parser and is
  // written nowhere in the source.
  bool nested_template = false;
  bool operator==(const Definition&) const = default;
};

} // namespace rpg
