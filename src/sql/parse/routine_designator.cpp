// The routine that ALTER and DROP name, and the CASCADE / RESTRICT that may follow a dropped
// part of a table.
#include "sql/parse/productions.hpp"

namespace sql {

bool at_routine_designator(const Parser& p) {
  return at_keyword(p, "SPECIFIC") || at_keyword(p, "FUNCTION") || at_keyword(p, "PROCEDURE") || at_keyword(p, "ROUTINE");
}

Parsed<RoutineDesignator> parse_routine_kind_and_name(Parser& p, bool* if_exists) {
  RoutineDesignator designator;
  designator.specific = accept_keyword(p, "SPECIFIC");
  if (accept_keyword(p, "ROUTINE") || accept_keyword(p, "FUNCTION")) designator.is_function = true;
  else if (!accept_keyword(p, "PROCEDURE")) return std::unexpected(p.expected("PROCEDURE or FUNCTION"));
  if (if_exists) *if_exists = accept_keywords(p, "IF", "EXISTS");
  if (auto ok = parse_qualified_name_into(p, designator.name); !ok) return std::unexpected(std::move(ok.error()));
  return designator;
}

Parsed<RoutineDesignator> parse_routine_designator(Parser& p, bool* if_exists) {
  auto designator = parse_routine_kind_and_name(p, if_exists);
  if (!designator) return designator;
  // A "(" after a specific name is the caller's to judge.
  if (designator->specific || !accept_punct(p, '(')) return designator;
  auto types = parse_parameter_types(p);
  if (!types) return std::unexpected(std::move(types.error()));
  designator->parameter_types = std::move(*types);
  return designator;
}

Parsed<std::vector<DataType>> parse_parameter_types(Parser& p) {
  std::vector<DataType> types;
  if (accept_punct(p, ')')) return types;
  // A signature's types may leave their sizes open with "()"; a column's may not.
  struct Signature {
    Parser& p;
    ~Signature() { p.signature = false; }
  } signature{p};
  p.signature = true;
  while (true) {
    auto type = parse_type_or_distinct_type(p);
    if (!type) return std::unexpected(std::move(type.error()));
    types.push_back(std::move(*type));
    if (accept_punct(p, ',')) continue;
    if (accept_punct(p, ')')) return types;
    return std::unexpected(p.expected(")"));
  }
}

bool accept_cascade_or_restrict(Parser& p) {
  if (accept_keyword(p, "RESTRICT")) return false;
  accept_keyword(p, "CASCADE");
  return true;
}

} // namespace sql
