// Primaries that begin with a word: constants spelled as keywords, DEFAULT, typed date and time
// constants, CASE, CAST, special registers, the reserved words (LEFT and RIGHT as functions
// aside), and names; and ARRAY[...].
#include <algorithm>
#include <array>
#include <utility>

#include "sql/parse/primary_words.hpp"
#include "sql/parse/productions.hpp"
#include "sql/tree/query.hpp"

namespace sql {

namespace {

// Whether the word under the parser is used as a name after all: as a function before "(" or as a
// qualifier before ".". Consumes nothing.
bool name_follows(const Parser& p) { return next_is_punct(p, '(') || next_is_punct(p, '.'); }

// Reads both forms of CASE. CASE X WHEN 1 THEN 'A' END keeps X as the operand and the pair (1,
// 'A'); with WHEN directly after CASE the operand stays empty and the first half of each pair is a
// condition.
Parsed<Expr> case_expression(Parser& p) {
  skip(p); // CASE
  std::optional<Box<Expr>> operand;
  if (!at_keyword(p, "WHEN")) {
    auto e = parse_guarded_condition(p);
    if (!e) return e;
    operand = box(std::move(*e));
  }
  std::vector<std::pair<Expr, Expr>> when;
  while (accept_keyword(p, "WHEN")) {
    auto condition = parse_guarded_condition(p);
    if (!condition) return condition;
    if (auto ok = expect_keyword(p, "THEN"); !ok) return std::unexpected(std::move(ok.error()));
    auto result = parse_guarded_condition(p);
    if (!result) return result;
    when.emplace_back(std::move(*condition), std::move(*result));
  }
  // Catches a CASE with an operand but no branch, such as CASE X ELSE 1 END, so a finished node
  // holds at least one pair.
  if (when.empty()) return std::unexpected(p.expected("WHEN"));
  std::optional<Box<Expr>> else_result;
  if (accept_keyword(p, "ELSE")) {
    auto e = parse_guarded_condition(p);
    if (!e) return e;
    else_result = box(std::move(*e));
  }
  if (auto ok = expect_keyword(p, "END"); !ok) return std::unexpected(std::move(ok.error()));
  // The ELSE result comes before the branches here, unlike in the source. It stays empty when no
  // ELSE was written; no NULL is put in its place.
  return Expr(expr::Case{std::move(operand), std::move(else_result), std::move(when)});
}

// PRIOR and CONNECT_BY_ROOT are unary operators of hierarchical queries when an operand follows
// them; otherwise they are names.
bool operand_follows(const Parser& p) {
  const Token& next = peek_next(p);
  // PRIOR ID is the operator applied to ID, whereas PRIOR before a comma, a reserved word or the
  // end of the statement is a name.
  switch (next.kind) {
  case TokenKind::Word: return !is_reserved_word(next.text);
  case TokenKind::Punct: return next.is_punct('(');
  case TokenKind::EndOfStatement: return false;
  default: return true;
  }
}

// The operator and its operand, read as a sign's operand is: the call "*PRIOR" or
// "*CONNECT_BY_ROOT" of it.
Parsed<Expr> hierarchical_operator(Parser& p, std::string name) {
  skip(p);
  // Operators can follow one another, as in PRIOR PRIOR A, and each recurses through parse_unary,
  // so each takes one level of the nesting guard.
  auto operand = guarded(p, [&] { return parse_unary(p); });
  if (!operand) return operand;
  std::vector<Expr> arguments;
  arguments.push_back(std::move(*operand));
  return Expr(expr::FunctionCall{std::move(name), std::move(arguments), false, false});
}

// The caller sends the word CAST here without looking at what follows, so a CAST without "(" is an
// error and not a column name.
Parsed<Expr> cast_expression(Parser& p) {
  skip(p); // CAST
  if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
  auto operand = parse_guarded_condition(p);
  if (!operand) return operand;
  if (auto ok = expect_keyword(p, "AS"); !ok) return std::unexpected(std::move(ok.error()));
  auto target = parse_type_or_distinct_type(p);
  if (!target) return std::unexpected(std::move(target.error()));
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  return Expr(expr::Cast{box(std::move(*operand)), std::move(*target)});
}

} // namespace

bool is_reserved_word(std::string_view word) { return kReservedSet.contains(word); }

// The tests run from the special uses of a word to the general one, and their order matters: the
// refusal of reserved words has to come after the tests that give some of them a meaning.
Parsed<Expr> parse_word_primary(Parser& p) {
  const std::string_view w = current_token(p).text;
  // A shortcut past the tests below. A word handled by one of them must not count as plain, or its
  // test would never be reached.
  if (is_plain_name_word(w)) return parse_identifier_primary(p);
  if (w == "NULL") {
    skip(p);
    return Expr(expr::Literal{LiteralKind::Null, false, std::nullopt});
  }
  // The truth value UNKNOWN becomes the same literal as NULL. Before "(" or "." these words go on
  // to the later tests.
  if ((w == "TRUE" || w == "FALSE" || w == "UNKNOWN") && !name_follows(p)) {
    Expr literal = w == "UNKNOWN" ? Expr(expr::Literal{LiteralKind::Null, false, std::nullopt})
                                  : Expr(expr::Literal{LiteralKind::Boolean, w == "TRUE", std::nullopt});
    skip(p);
    return literal;
  }
  if (w == "DEFAULT") {
    skip(p);
    return Expr(expr::Default{});
  }
  if (w == "CASE") return case_expression(p);
  if (w == "CAST") return cast_expression(p);
  if ((w == "PRIOR" || w == "CONNECT_BY_ROOT") && operand_follows(p)) return hierarchical_operator(p, "*" + std::string(w));
  // Only a string directly after the word makes a constant: DATE '2024-01-31' does,
  // DATE('2024-01-31') does not. The string's text is stored as written; whether it is a valid
  // date or time is not checked here.
  if ((w == "DATE" || w == "TIME" || w == "TIMESTAMP") && peek_next(p).kind == TokenKind::StringLiteral) {
    LiteralKind kind = w == "DATE" ? LiteralKind::Date : w == "TIME" ? LiteralKind::Time : LiteralKind::Timestamp;
    skip(p);
    Expr literal(expr::Literal{kind, false, std::string(current_token(p).text)});
    skip(p);
    return literal;
  }
  for (std::string_view r : kRegisterWords)
    if (w == r && !name_follows(p)) return parse_special_register(p);
  // Unlike the words in the loop above, this one stays a register before "(", as in
  // CURRENT_TIMESTAMP(6); only "." makes it a qualifier.
  if (w == "CURRENT_TIMESTAMP" && !next_is_punct(p, '.')) return parse_special_register(p);
  // LEFT and RIGHT are functions as well as join words.
  if ((w == "LEFT" || w == "RIGHT") && next_is_punct(p, '(')) return parse_identifier_primary(p);
  if (is_reserved_word(w)) return std::unexpected(p.expected("an expression"));
  return parse_identifier_primary(p);
}

// Both forms become function calls: ARRAY[1, 2] is "*ARRAY" with two arguments and ARRAY[] the
// same with none, while a query in the brackets becomes "*ARRAYQ" with the query as its one
// argument. The separate name keeps a query's rows apart from a list of a single element.
Parsed<Expr> parse_array_constructor(Parser& p) {
  if (auto ok = expect_keyword(p, "ARRAY"); !ok) return std::unexpected(std::move(ok.error()));
  if (auto ok = expect_punct(p, '['); !ok) return std::unexpected(std::move(ok.error()));
  if (query_starts_here(p)) {
    auto query = guarded(p, [&] { return parse_query(p); });
    if (!query) return std::unexpected(std::move(query.error()));
    if (!accept_punct(p, ']')) return std::unexpected(p.expected("]"));
    std::vector<Expr> arguments;
    arguments.push_back(Expr(expr::ScalarSubquery{box(std::move(*query))}));
    return Expr(expr::FunctionCall{"*ARRAYQ", std::move(arguments), false, false});
  }
  std::vector<Expr> elements;
  if (!accept_punct(p, ']')) {
    do {
      auto element = parse_guarded_condition(p);
      if (!element) return element;
      elements.push_back(std::move(*element));
    } while (accept_punct(p, ','));
    if (auto ok = expect_punct(p, ']'); !ok) return std::unexpected(std::move(ok.error()));
  }
  return Expr(expr::FunctionCall{"*ARRAY", std::move(elements), false, false});
}

} // namespace sql
