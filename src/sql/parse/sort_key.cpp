// Sort keys: the keys of ORDER BY, of a window's ordering and of the ordered aggregates.
#include "sql/parse/productions.hpp"

namespace sql {

Parsed<SortKey> parse_sort_key(Parser& p) {
  // ORDER OF designator: the ordering of that table reference, as the column "*ORD" qualified by it.
  if (at_keywords(p, {"ORDER", "OF"})) {
    skip(p);
    skip(p);
    auto designator = expect_name(p);
    if (!designator) return std::unexpected(std::move(designator.error()));
    return SortKey{Expr(expr::Column{Name{"*ORD", true}, std::move(*designator)}), 2, false};
  }
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  SortKey key{std::move(*value), 2, false};
  if (!accept_keyword(p, "ASC")) key.descending = accept_keyword(p, "DESC");
  // NULLS FIRST and NULLS LAST are not taken.
  if (at_keyword(p, "NULLS")) return std::unexpected(keyword_not_expected_here(p));
  return key;
}

Parsed<std::vector<SortKey>> parse_sort_list(Parser& p) {
  std::vector<SortKey> keys;
  do {
    auto key = parse_sort_key(p);
    if (!key) return std::unexpected(std::move(key.error()));
    keys.push_back(std::move(*key));
  } while (accept_punct(p, ','));
  return keys;
}

} // namespace sql
