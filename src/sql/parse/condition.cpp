// Search conditions: the OR and AND chains, NOT, the predicates and the additive level.
#include <algorithm>
#include <utility>

#include "sql/parse/expr_result.hpp"
#include "sql/parse/productions.hpp"
#include "sql/tree/node_count.hpp"
#include "sql/tree/query.hpp"

namespace sql {

namespace {

// Every path of the chain readers returns their `left`, so the result is built in the caller's
// slot rather than moved out level by level.
void take_error(Parsed<Expr>& left, Parsed<Expr>& failed) { fail_with(left, std::move(failed.error())); }

// IS TRUE and IS FALSE: left is null-checked and compared, so it stands in the tree twice; the
// copy is charged to the statement's copy budget first.
Parsed<Expr> truth_test(Parser& p, Expr left, bool truth, bool negated) {
  // The operand is counted before it is copied. Nested tests such as (a IS TRUE) IS TRUE double
  // the tree at each level, so the copies must be bounded by a budget that the whole statement
  // shares.
  std::uint64_t nodes = count_nodes(left, p.budget.left);
  if (nodes > p.budget.left) return std::unexpected(SqlError::too_complex());
  // The count is no larger than the budget at this point, so the subtraction cannot wrap: 30 nodes
  // out of 100 leave 70.
  p.budget.left -= static_cast<std::uint32_t>(nodes);
  Expr copy = left;
  // Builds "left IS NOT NULL AND left = truth"; the true in IsNull is its negated flag. For a null
  // operand the first half is false, so the test is false and not unknown, and the Not added for
  // IS NOT TRUE makes it true.
  Expr test(expr::And{box(Expr(expr::IsNull{true, box(std::move(copy))})),
                       box(Expr(expr::Comparison{ComparisonOp::Eq, Quantifier::None, box(std::move(left)),
                                                 box(Expr(expr::Literal{LiteralKind::Boolean, truth, std::nullopt}))}))});
  if (negated) return Expr(expr::Not{box(std::move(test))});
  return test;
}

// The test becomes a call named IS JSON whose options travel as text in its first argument, put
// together by build_option_call.
Parsed<Expr> is_json(Parser& p, Expr left, bool negated) {
  if (auto ok = expect_keyword(p, "JSON"); !ok) return std::unexpected(std::move(ok.error()));
  FunctionOptions options;
  for (std::string_view word : {"VALUE", "ARRAY", "OBJECT", "SCALAR"}) {
    if (!accept_keyword(p, word)) continue;
    std::string lower(word);
    // Shifting by 'a' - 'A' is right because the words in the list consist of capital letters: 'V'
    // becomes 'v'. A word with another character would be garbled.
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    options.set("kind", std::move(lower));
  }
  // json_format_of can also infer a format from a function call. The null literal is no call, so
  // what counts here is a written FORMAT clause.
  JsonFormat format = json_format_of(p, Expr(expr::Literal{LiteralKind::Null, false, std::nullopt}));
  if (format == JsonFormat::json) options.set("in", "json");
  if (format == JsonFormat::bson) options.set("in", "bson");
  // WITHOUT UNIQUE sets no option, so it gives the same call as leaving the clause out. KEYS is
  // optional in both forms.
  if (accept_keywords(p, "WITH", "UNIQUE")) {
    accept_keyword(p, "KEYS");
    options.set("unique", "1");
  } else if (accept_keywords(p, "WITHOUT", "UNIQUE")) {
    accept_keyword(p, "KEYS");
  }
  std::vector<Expr> arguments;
  arguments.push_back(std::move(left));
  Expr call = build_option_call("IS JSON", options, std::nullopt, std::move(arguments));
  if (negated) return Expr(expr::Not{box(std::move(call))});
  return call;
}

// Entered after IS. NOT is read once here and handed to the branches, which put it into a node's
// flag, a function name or a Not around the result.
Parsed<Expr> is_predicate(Parser& p, Expr left) {
  bool negated = accept_keyword(p, "NOT");
  if (at_keyword(p, "JSON")) return is_json(p, std::move(left), negated);
  if (accept_keywords(p, "DISTINCT", "FROM")) {
    // A bare NULL after DISTINCT FROM is answered as a column that was not found, before
    // parse_additive can read it as an operand.
    if (at_keyword(p, "NULL")) return std::unexpected(SqlError::column_not_found("NULL"));
    auto right = parse_additive(p);
    if (!right) return right;
    std::vector<Expr> arguments;
    arguments.push_back(std::move(left));
    arguments.push_back(std::move(*right));
    // The negated form has a function name of its own instead of a Not node; the arguments keep
    // their source order.
    return Expr(expr::FunctionCall{negated ? "*NOTDISTINCT" : "*DISTINCT", std::move(arguments), false, false});
  }
  // UNKNOWN is handled like NULL: a IS NOT UNKNOWN and a IS NOT NULL give the same node.
  if (accept_keyword(p, "NULL") || accept_keyword(p, "UNKNOWN")) return Expr(expr::IsNull{negated, box(std::move(left))});
  if (accept_keyword(p, "TRUE")) return truth_test(p, std::move(left), true, negated);
  if (accept_keyword(p, "FALSE")) return truth_test(p, std::move(left), false, negated);
  return std::unexpected(p.expected("NULL, TRUE, FALSE or UNKNOWN"));
}

// IN with its list or subquery, wrapping the operand that `left` holds.
void in_predicate(Parser& p, Parsed<Expr>& left, bool negated) {
  skip(p); // IN
  if (auto ok = expect_punct(p, '('); !ok) return fail_with(left, std::move(ok.error()));
  // What follows the parenthesis decides between a subquery and a list, so this test must come
  // before an element is read.
  if (query_starts_here(p)) {
    auto query = parse_nested_query(p);
    if (!query) return fail_with(left, std::move(query.error()));
    if (auto ok = expect_punct(p, ')'); !ok) return fail_with(left, std::move(ok.error()));
    return replace_node(left, expr::InSubquery{negated, box(std::move(*left)), box(std::move(*query))});
  }
  std::vector<Expr> list;
  list.reserve(4);
  do {
    // An element is a whole condition, not just a constant: a IN (1, b + 2) gives a list of two.
    // One element is read before a comma is looked for, so the list cannot be empty.
    auto element = parse_guarded_condition(p);
    if (!element) return fail_with(left, std::move(element.error()));
    list.push_back(std::move(*element));
  } while (accept_punct(p, ','));
  if (auto ok = expect_punct(p, ')'); !ok) return fail_with(left, std::move(ok.error()));
  // The argument is built before replace_node runs, so the operand has already been moved out of
  // `left` when the new node takes its place. The other calls in this file rely on the same order.
  replace_node(left, expr::InList{negated, box(std::move(*left)), std::move(list)});
}

// Looks without consuming; comparison skips the operator itself. The token kind is tested first so
// that a string whose text is = does not pass for an operator.
std::optional<ComparisonOp> comparison_at(const Parser& p) {
  const Token& t = current_token(p);
  if (t.kind != TokenKind::Punct) return std::nullopt;
  if (t.text_is("=")) return ComparisonOp::Eq;
  if (t.text_is("<>")) return ComparisonOp::Ne;
  if (t.text_is("<")) return ComparisonOp::Lt;
  if (t.text_is("<=")) return ComparisonOp::Le;
  if (t.text_is(">")) return ComparisonOp::Gt;
  if (t.text_is(">=")) return ComparisonOp::Ge;
  return std::nullopt;
}

// A comparison with `op`, wrapping the operand that `left` holds.
void comparison(Parser& p, Parsed<Expr>& left, ComparisonOp op) {
  skip(p);
  // SOME and ANY mean the same and share one quantifier. A quantifier must be followed by a
  // subquery in parentheses, while a comparison without one takes an additive operand.
  std::optional<Quantifier> quantifier;
  if (accept_keyword(p, "SOME") || accept_keyword(p, "ANY"))
    quantifier = Quantifier::Any;
  else if (accept_keyword(p, "ALL"))
    quantifier = Quantifier::All;
  if (quantifier) {
    if (auto ok = expect_punct(p, '('); !ok) return fail_with(left, std::move(ok.error()));
    auto query = parse_nested_query(p);
    if (!query) return fail_with(left, std::move(query.error()));
    if (auto ok = expect_punct(p, ')'); !ok) return fail_with(left, std::move(ok.error()));
    return replace_node(left, expr::Comparison{op, *quantifier, box(std::move(*left)),
                                               box(Expr(expr::ScalarSubquery{box(std::move(*query))}))});
  }
  // The right side is read at the additive level, so comparisons do not chain: in a = b = c the
  // second = is left for the caller.
  auto right = parse_additive(p);
  if (!right) return take_error(left, right);
  replace_node(left, expr::Comparison{op, Quantifier::None, box(std::move(*left)), box(std::move(*right))});
}

// The predicates that follow an operand: every path leaves its result in `left`, which is
// returned, so the result is built in the caller's slot.
Parsed<Expr> operand_predicate(Parser& p) {
  auto left = parse_additive(p);
  if (!left) return left;
  bool negated = false;
  // NOT is taken here when it belongs to LIKE, BETWEEN or IN with a parenthesis; otherwise it
  // stays for the caller. The look-ahead for IN matches the test below, so once NOT is skipped one
  // of those three branches runs.
  if (at_keyword(p, "NOT") &&
      (peek_keyword_at(p, 1, "LIKE") || peek_keyword_at(p, 1, "BETWEEN") ||
       (peek_keyword_at(p, 1, "IN") && token_ahead(p, 2).is_punct('(')))) {
    skip(p);
    negated = true;
  }
  if (at_keyword(p, "IN") && next_is_punct(p, '(')) {
    in_predicate(p, left, negated);
  } else if (accept_keyword(p, "IS")) {
    left = is_predicate(p, std::move(*left));
  } else if (accept_keyword(p, "LIKE")) {
    auto pattern = parse_additive(p);
    if (!pattern) {
      take_error(left, pattern);
      return left;
    }
    std::optional<Box<Expr>> escape;
    if (accept_keyword(p, "ESCAPE")) {
      auto e = parse_additive(p);
      if (!e) {
        take_error(left, e);
        return left;
      }
      escape = box(std::move(*e));
    }
    replace_node(left, expr::Like{negated, std::move(escape), box(std::move(*left)), box(std::move(*pattern))});
  } else if (accept_keyword(p, "BETWEEN")) {
    // Both bounds are read at the additive level, which leaves AND to this branch. In a BETWEEN 1
    // AND 2 AND b = 3 the first AND separates the bounds, and the second goes back to
    // parse_and_condition.
    auto low = parse_additive(p);
    if (!low) {
      take_error(left, low);
      return left;
    }
    if (auto ok = expect_keyword(p, "AND"); !ok) {
      fail_with(left, std::move(ok.error()));
      return left;
    }
    auto high = parse_additive(p);
    if (!high) {
      take_error(left, high);
      return left;
    }
    replace_node(left, expr::Between{negated, box(std::move(*left)), box(std::move(*low)), box(std::move(*high))});
  } else if (auto op = comparison_at(p)) {
    comparison(p, left, *op);
  }
  return left;
}

} // namespace

Parsed<Expr> parse_search_condition(Parser& p) {
  // A shortcut: an operand that stands alone at this level is read directly, without going down
  // through the AND, predicate and additive readers.
  if (lone_operand_at(p, OperandLevel::condition)) return parse_lone_operand(p);
  auto left = parse_and_condition(p);
  if (!left) return left;
  // OR binds weakest because its operands come from parse_and_condition: a OR b AND c gives Or{a,
  // And{b, c}}. The loop groups to the left, so a OR b OR c gives Or{Or{a, b}, c}.
  while (accept_keyword(p, "OR")) {
    auto right = parse_and_condition(p);
    if (!right) {
      take_error(left, right);
      return left;
    }
    replace_node(left, expr::Or{box(std::move(*left)), box(std::move(*right))});
  }
  return left;
}

Parsed<Expr> parse_and_condition(Parser& p) {
  auto left = parse_predicate(p);
  if (!left) return left;
  // Operands are whole predicates, so NOT binds tighter than AND: NOT a = 1 AND b = 2 gives
  // And{Not{a = 1}, b = 2}.
  while (accept_keyword(p, "AND")) {
    auto right = parse_predicate(p);
    if (!right) {
      take_error(left, right);
      return left;
    }
    replace_node(left, expr::And{box(std::move(*left)), box(std::move(*right))});
  }
  return left;
}

Parsed<Expr> parse_predicate(Parser& p) {
  if (accept_keyword(p, "NOT")) {
    // NOT calls this function again, so NOT NOT a adds a level of recursion per word. That is why
    // it goes through guarded, while the OR and AND chains are plain loops.
    return guarded(p, [&]() -> Parsed<Expr> {
      auto operand = parse_predicate(p);
      if (!operand) return operand;
      replace_node(operand, expr::Not{box(std::move(*operand))});
      return operand;
    });
  }
  if (accept_keyword(p, "EXISTS")) {
    if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
    auto query = guarded(p, [&] { return parse_query(p); });
    if (!query) return std::unexpected(std::move(query.error()));
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    return Expr(expr::Exists{box(std::move(*query))});
  }
  return operand_predicate(p);
}

// The entry for a condition inside another construct, such as an element of an IN list, where the
// recursion has to pass through guarded.
Parsed<Expr> parse_guarded_condition(Parser& p) {
  return guarded(p, [&] { return parse_search_condition(p); });
}

Parsed<ExprWithText> parse_condition_with_text(Parser& p) {
  return guarded(p, [&]() -> Parsed<ExprWithText> {
    // The position is noted before parsing so that text_since can return the source of exactly
    // what the condition consumed. Callers that keep conditions as text depend on this.
    std::size_t start = p.position;
    auto condition = parse_search_condition(p);
    if (!condition) return std::unexpected(std::move(condition.error()));
    return ExprWithText{std::move(*condition), p.text_since(start)};
  });
}

Parsed<Expr> parse_additive(Parser& p) {
  if (lone_operand_at(p, OperandLevel::additive)) return parse_lone_operand(p);
  auto left = parse_multiplicative(p);
  if (!left) return left;
  for (;;) {
    // Left unset on purpose: the paths that go on assign it, and the remaining one returns.
    BinaryOp op;
    if (at_punct(p, '+'))
      op = BinaryOp::Add;
    else if (at_punct(p, '-'))
      op = BinaryOp::Subtract;
    else
      return left;
    skip(p);
    // A lone right operand ends the whole additive operand, so it is its term as well.
    auto right = lone_operand_at(p, OperandLevel::additive) ? parse_lone_operand(p) : parse_multiplicative(p);
    if (!right) {
      take_error(left, right);
      return left;
    }
    // Grouping to the left matters for subtraction: a - b - c becomes (a - b) - c.
    replace_node(left, expr::BinaryOperation{op, box(std::move(*left)), box(std::move(*right))});
  }
}

Expr build_option_call(std::string name, const FunctionOptions& options, std::optional<DataType> returning,
                       std::vector<Expr> arguments) {
  std::vector<Expr> all;
  all.reserve(arguments.size() + 2);
  // The layout is fixed: option text first, the returning type second, the real arguments from
  // index 2 on. Code that reads such a call depends on these positions, hence the two extra places
  // reserved.
  all.push_back(Expr(expr::Literal{LiteralKind::String, false, option_text(options)}));
  Expr null(expr::Literal{LiteralKind::Null, false, std::nullopt});
  // A type cannot be an argument itself, so it is carried as the target of a cast of NULL. Without
  // a type a plain NULL fills the place and keeps the positions of the others.
  if (returning)
    all.push_back(Expr(expr::Cast{box(std::move(null)), std::move(*returning)}));
  else
    all.push_back(std::move(null));
  for (auto& a : arguments) all.push_back(std::move(a));
  return Expr(expr::FunctionCall{std::move(name), std::move(all), false, false});
}

JsonFormat json_format_of(Parser& p, const Expr& expression) {
  // A written FORMAT clause wins and is consumed. Otherwise the expression is looked at: a call
  // whose name matches the list exactly counts as JSON, and anything else gives none.
  if (accept_keywords(p, "FORMAT", "JSON")) return JsonFormat::json;
  if (accept_keywords(p, "FORMAT", "BSON")) return JsonFormat::bson;
  if (const auto* call = std::get_if<expr::FunctionCall>(&expression.node))
    for (std::string_view name : {"JSON_ARRAY", "JSON_QUERY", "JSON_OBJECT", "BSON_TO_JSON", "JSON_ARRAYAGG", "JSON_OBJECTAGG"})
      if (call->name == name) return JsonFormat::json;
  return JsonFormat::none;
}

} // namespace sql
