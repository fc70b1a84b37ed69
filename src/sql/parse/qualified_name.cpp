// Object names of one or two parts, in the parser's naming mode.
#include "sql/parse/productions.hpp"

namespace sql {

Parsed<QualifiedName> parse_qualified_name(Parser& p) {
  auto first = expect_name(p);
  if (!first) return std::unexpected(std::move(first.error()));
  const char separator = (p.naming == Naming::sql || at_punct(p, '.')) ? '.' : '/';
  if (!accept_punct(p, separator)) return QualifiedName{std::nullopt, std::move(*first)};
  auto second = expect_name(p);
  if (!second) return std::unexpected(std::move(second.error()));
  if (at_punct(p, separator)) {
    const std::string sep(1, separator);
    return std::unexpected(SqlError::too_many_parts(name_text(*first) + sep + name_text(*second) + sep));
  }
  return QualifiedName{std::move(*first), std::move(*second)};
}

} // namespace sql
