// Sort keys: the keys of ORDER BY, of a window's ordering and of the ordered aggregates.
#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// One key, appended to `keys` once its value is read: the key is made around the value, so no
// empty key is made (and zeroed) first and the value is moved once.
Parsed<void> append_sort_key(Parser& p, std::vector<SortKey>& keys) {
  // ORDER OF designator: the ordering of that table reference, as the column "*ORD" qualified by it.
  if (at_keywords(p, {"ORDER", "OF"})) {
    skip(p);
    skip(p);
    auto designator = expect_name(p);
    if (!designator) return std::unexpected(std::move(designator.error()));
    keys.emplace_back(Expr(expr::Column{Name{"*ORD", true}, std::move(*designator)}));
    return {};
  }
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  SortKey& key = keys.emplace_back(std::move(*value));
  if (!accept_keyword(p, "ASC")) key.descending = accept_keyword(p, "DESC");
  // NULLS FIRST and NULLS LAST are not taken.
  if (at_keyword(p, "NULLS")) return std::unexpected(keyword_not_expected_here(p));
  return {};
}

} // namespace

Parsed<SortKey> parse_sort_key(Parser& p) {
  std::vector<SortKey> keys;
  if (auto ok = append_sort_key(p, keys); !ok) return std::unexpected(std::move(ok.error()));
  return std::move(keys.front());
}

// Each key is made where the list keeps it; the list moves into the result at the end.
Parsed<std::vector<SortKey>> parse_sort_list(Parser& p) {
  std::vector<SortKey> keys;
  keys.reserve(2); // the usual one or two keys are made where they stay
  do {
    if (auto ok = append_sort_key(p, keys); !ok) return std::unexpected(std::move(ok.error()));
  } while (accept_punct(p, ','));
  return keys;
}

} // namespace sql
