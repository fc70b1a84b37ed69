// One condition of a handler declaration: SQLEXCEPTION, SQLWARNING, NOT FOUND, an SQLSTATE
// value, or the name of a declared condition.
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

Parsed<ConditionValue> parse_condition_value(Parser& p) {
  if (accept_keyword(p, "SQLWARNING")) return condition::SqlWarning{};
  if (accept_keyword(p, "SQLEXCEPTION")) return condition::SqlException{};
  if (accept_keywords(p, "NOT", "FOUND")) return condition::NotFound{};
  if (accept_keyword(p, "SQLSTATE")) {
    accept_keyword(p, "VALUE");
    auto text = expect_string(p);
    if (!text) return std::unexpected(std::move(text.error()));
    return condition::SqlState{std::move(*text)};
  }
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  return condition::Condition{std::move(*name)};
}

} // namespace sql
