// The elements of GROUP BY: expressions, the empty grouping set, and ROLLUP, CUBE and GROUPING
// SETS as calls of those names whose arguments are grouping elements again. Each nested list is
// one level of the nesting guard, so deep nesting ends in the too-complex error.
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

Parsed<Expr> parse_grouping_element(Parser& p) {
  std::string name;
  if (accept_keywords(p, "GROUPING", "SETS")) {
    name = "GROUPING SETS";
  } else if (at_punct(p, '(') && next_is_punct(p, ')')) {
    skip(p);
    skip(p);
    return Expr(expr::Row{});
  } else if ((at_keyword(p, "CUBE") || at_keyword(p, "ROLLUP")) && next_is_punct(p, '(')) {
    name = advance(p).text;
  } else {
    return parse_guarded_condition(p);
  }
  auto elements = guarded(p, [&] { return parse_grouping_list(p); });
  if (!elements) return std::unexpected(std::move(elements.error()));
  return Expr(expr::FunctionCall{std::move(name), std::move(*elements), false, false});
}

Parsed<std::vector<Expr>> parse_grouping_list(Parser& p) {
  if (!accept_punct(p, '(')) return std::unexpected(p.expected("("));
  std::vector<Expr> elements;
  for (;;) {
    auto element = parse_grouping_element(p);
    if (!element) return std::unexpected(std::move(element.error()));
    elements.push_back(std::move(*element));
    if (accept_punct(p, ',')) continue;
    if (accept_punct(p, ')')) return elements;
    return std::unexpected(p.expected(")"));
  }
}

} // namespace sql
