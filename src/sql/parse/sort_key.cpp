// Sort keys: the keys of ORDER BY, of a window's ordering and of the ordered aggregates.
#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// Read into `key`, a fresh key, where it is kept.
Parsed<void> read_sort_key(Parser& p, SortKey& key) {
  // ORDER OF designator: the ordering of that table reference, as the column "*ORD" qualified by it.
  if (at_keywords(p, {"ORDER", "OF"})) {
    skip(p);
    skip(p);
    auto designator = expect_name(p);
    if (!designator) return std::unexpected(std::move(designator.error()));
    key.expr.node.emplace<expr::Column>(Name{"*ORD", true}, std::move(*designator));
    return {};
  }
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  key.expr.node = std::move(value->node);
  if (!accept_keyword(p, "ASC")) key.descending = accept_keyword(p, "DESC");
  // NULLS FIRST and NULLS LAST are not taken.
  if (at_keyword(p, "NULLS")) return std::unexpected(keyword_not_expected_here(p));
  return {};
}

} // namespace

Parsed<SortKey> parse_sort_key(Parser& p) {
  return read_in_place<SortKey>([&](SortKey& key) { return read_sort_key(p, key); });
}

// Each key is read where the list keeps it.
Parsed<std::vector<SortKey>> parse_sort_list(Parser& p) {
  Parsed<std::vector<SortKey>> made(std::in_place);
  do {
    if (auto ok = read_sort_key(p, made->emplace_back()); !ok) {
      made = std::unexpected(std::move(ok.error()));
      return made;
    }
  } while (accept_punct(p, ','));
  return made;
}

} // namespace sql
