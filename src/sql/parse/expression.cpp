// Value expressions below the additive level: the multiplicative chain, unary signs, the
// primaries chosen by their first token, subscripts, labeled durations and names.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "sql/lex/text_copy.hpp"
#include "support/word_set.hpp"
#include "sql/parse/expr_result.hpp"
#include "sql/parse/global_variables.hpp"
#include "sql/parse/primary_words.hpp"
#include "sql/parse/productions.hpp"
#include "sql/tree/query.hpp"

namespace sql {

namespace {

struct UnitWord {
  std::string_view word;
  DurationUnit unit;
};

constexpr std::array<UnitWord, 14> kDurationWords{{
    {"YEAR", DurationUnit::Years},     {"YEARS", DurationUnit::Years},
    {"MONTH", DurationUnit::Months},   {"MONTHS", DurationUnit::Months},
    {"DAY", DurationUnit::Days},       {"DAYS", DurationUnit::Days},
    {"HOUR", DurationUnit::Hours},     {"HOURS", DurationUnit::Hours},
    {"MINUTE", DurationUnit::Minutes}, {"MINUTES", DurationUnit::Minutes},
    {"SECOND", DurationUnit::Seconds}, {"SECONDS", DurationUnit::Seconds},
    {"MICROSECOND", DurationUnit::Microseconds}, {"MICROSECONDS", DurationUnit::Microseconds},
}};

// A literal whose text is copied straight into its place in the result: the one result object
// is returned, so it is built in the caller's slot: the literal is made in place and filled
// after, so no record is made elsewhere and moved in.
Parsed<Expr> literal_with_text(LiteralKind kind, std::string_view text) {
  Parsed<Expr> made(std::in_place, std::in_place_type<expr::Literal>);
  expr::Literal& literal = *std::get_if<expr::Literal>(&made->node);
  literal.kind = kind;
  assign_text(literal.text.emplace(), text);
  return made;
}

// An unqualified column named by a name token, built the same way.
Parsed<Expr> column_named(const Token& t) {
  // Made from its parts, not value-initialised, which would clear the whole record first.
  Parsed<Expr> made(std::in_place, std::in_place_type<expr::Column>, Name{}, std::nullopt);
  set_name(std::get_if<expr::Column>(&made->node)->name, t);
  return made;
}

std::optional<DurationUnit> duration_unit(const Token& t) {
  // Most tokens after a primary are no unit: the length and the first letter tell at once.
  if (!t.is_word() || t.text.size() < 3 || t.text.size() > 12) return std::nullopt;
  switch (t.text[0]) {
  case 'Y': case 'M': case 'D': case 'H': case 'S': break;
  default: return std::nullopt;
  }
  for (const auto& u : kDurationWords)
    if (t.text == u.word) return u.unit;
  return std::nullopt;
}

// Subscripts, then at most one labeled duration, after the primary held by `made`; each one
// wraps what `made` holds, in place.
void postfix(Parser& p, Parsed<Expr>& made) {
  for (;;) {
    if (accept_punct(p, '[')) {
      auto index = guarded(p, [&] { return parse_search_condition(p); });
      if (!index) return fail_with(made, std::move(index.error()));
      if (auto ok = expect_punct(p, ']'); !ok) return fail_with(made, std::move(ok.error()));
      std::vector<Expr> arguments;
      arguments.reserve(2);
      arguments.push_back(std::move(*made));
      arguments.push_back(std::move(*index));
      replace_node(made, expr::FunctionCall{"*ELEMENT", std::move(arguments), false, false});
      continue;
    }
    if (auto unit = duration_unit(current_token(p)); unit && !next_is_punct(p, '(')) {
      skip(p);
      replace_node(made, expr::LabeledDuration{*unit, box(std::move(*made))});
    }
    return;
  }
}

Parsed<Expr> sequence_reference(Parser& p, bool next) {
  auto sequence = parse_qualified_name(p);
  if (!sequence) return std::unexpected(std::move(sequence.error()));
  if (next) return expr_result(expr::NextValue{std::move(*sequence)});
  return expr_result(expr::PreviousValue{std::move(*sequence)});
}

// "(" already consumed: a scalar subquery, a row of two or more values, or one parenthesised
// search condition (which makes no node).
Parsed<Expr> parenthesised(Parser& p) {
  if (query_starts_here(p)) {
    auto query = parse_nested_query(p);
    if (!query) return std::unexpected(std::move(query.error()));
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    return Expr(expr::ScalarSubquery{box(std::move(*query))});
  }
  auto first = parse_guarded_condition(p);
  if (!first) return first;
  if (!accept_punct(p, ',')) {
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    return first;
  }
  std::vector<Expr> items;
  items.push_back(std::move(*first));
  do {
    auto item = parse_guarded_condition(p);
    if (!item) return item;
    items.push_back(std::move(*item));
  } while (accept_punct(p, ','));
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  return Expr(expr::Row{std::move(items)});
}

Parsed<Expr> primary(Parser& p) {
  const Token& t = current_token(p);
  switch (t.kind) {
  case TokenKind::DelimitedIdentifier: return parse_identifier_primary(p);
  case TokenKind::StringLiteral:
  case TokenKind::HexString:
  case TokenKind::BinaryString:
  case TokenKind::Number: {
    LiteralKind kind = t.kind == TokenKind::StringLiteral ? LiteralKind::String
                       : t.kind == TokenKind::HexString   ? LiteralKind::Hex
                       : t.kind == TokenKind::BinaryString ? LiteralKind::Binary
                                                           : LiteralKind::Number;
    skip(p); // `t` stays valid: the token list does not change
    return literal_with_text(kind, t.text);
  }
  case TokenKind::ParameterMarker: skip(p); return expr_result(expr::Parameter{p.next_marker++});
  case TokenKind::HostVariable: skip(p); return expr_result(expr::HostVar{std::string(t.text), t.indicator_text()});
  case TokenKind::Punct:
    if (accept_punct(p, '(')) return parenthesised(p);
    return std::unexpected(p.expected("an expression"));
  case TokenKind::EndOfStatement: return std::unexpected(p.expected("an expression"));
  case TokenKind::Word:
    if (t.text == "ARRAY" && next_is_punct(p, '[')) return parse_array_constructor(p);
    return parse_word_primary(p);
  }
  return std::unexpected(p.expected("an expression"));
}

// A primary or sequence reference with its postfixes; the one result is built in place.
Parsed<Expr> primary_with_postfix(Parser& p, std::optional<bool> sequence_next) {
  auto made = sequence_next ? sequence_reference(p, *sequence_next) : primary(p);
  if (made) postfix(p, made);
  return made;
}

// The words that continue an operand below the predicates: CONCAT and the duration units.
constexpr auto kChainWords = [] {
  std::array<std::string_view, kDurationWords.size() + 1> words{"CONCAT"};
  for (std::size_t i = 0; i < kDurationWords.size(); ++i) words[i + 1] = kDurationWords[i].word;
  return words;
}();
constexpr support::WordSet kChainSet(kChainWords);
// The words that continue an operand from the predicates up to OR.
constexpr std::array<std::string_view, 7> kPredicateWords{"NOT", "IN", "IS", "LIKE", "BETWEEN", "AND", "OR"};
// Both, for the condition level, so that a word there takes one lookup.
constexpr auto kChainOrPredicateWords = [] {
  std::array<std::string_view, kChainWords.size() + kPredicateWords.size()> words{};
  for (std::size_t i = 0; i < kChainWords.size(); ++i) words[i] = kChainWords[i];
  for (std::size_t i = 0; i < kPredicateWords.size(); ++i) words[kChainWords.size() + i] = kPredicateWords[i];
  return words;
}();
constexpr support::WordSet kChainOrPredicateSet(kChainOrPredicateWords);

// The index of an upper-case ASCII letter, or 26 or more for any other byte.
constexpr unsigned letter_index(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - 'A'; }

// The first letters of a set of words, one bit per letter: a word whose first letter is none of
// them is not in the set, which most words tell without a lookup.
template <std::size_t N>
constexpr std::uint32_t first_letters(const std::array<std::string_view, N>& words) {
  std::uint32_t letters = 0;
  for (std::string_view w : words) {
    if (letter_index(w[0]) >= 26) throw "every word begins with a letter";
    letters |= std::uint32_t{1} << letter_index(w[0]);
  }
  return letters;
}
constexpr std::uint32_t kChainLetters = first_letters(kChainWords);
constexpr std::uint32_t kChainOrPredicateLetters = first_letters(kChainOrPredicateWords);

bool may_begin(std::uint32_t letters, std::string_view word) {
  return !word.empty() && letter_index(word[0]) < 26 && (letters >> letter_index(word[0]) & 1) != 0;
}

// For each first letter of the words that are no plain name, one bit for each last letter: a
// word whose pair is not marked is a plain name without a lookup.
constexpr auto kNotPlainEnds = [] {
  std::array<std::uint32_t, 26> ends{};
  for (std::string_view w : kNotPlainWords) {
    if (letter_index(w.front()) >= 26 || letter_index(w.back()) >= 26) throw "every word begins and ends with a letter";
    ends[letter_index(w.front())] |= std::uint32_t{1} << letter_index(w.back());
  }
  return ends;
}();

// Whether a word token may stand as a lone operand: a plain name, and no NEXT or PREV, which
// may begin a sequence reference. The lookup is left to `looked_up`, for words the letters do
// not settle.
template <class LookUp>
[[gnu::always_inline]] inline bool lone_word(std::string_view word, LookUp looked_up) {
  if (word.starts_with("NEXT") || word.starts_with("PREV")) return false;
  if (word.empty()) return true;
  const unsigned first = letter_index(word.front());
  const unsigned last = letter_index(word.back());
  if (first >= 26 || last >= 26 || (kNotPlainEnds[first] >> last & 1) == 0) return true;
  return looked_up(word);
}

// The lookups behind the letter tests, out of line and called last: the few words that reach
// them pay for the call, and the tests that turn the rest away keep to a few registers.
[[gnu::noinline]] bool plain_by_lookup(std::string_view word) { return is_plain_name_word(word); }
[[gnu::noinline]] bool lone_by_lookup(const Token& t, std::string_view after, OperandLevel level) {
  if (level == OperandLevel::additive ? kChainSet.contains(after) : kChainOrPredicateSet.contains(after)) return false;
  return t.kind != TokenKind::Word || lone_word(t.text, is_plain_name_word);
}

// Whether a punctuation mark after an operand is sure to end it: it may be an operator, a
// subscript, a call or a qualifier, and a comparison operator continues a condition.
bool punct_ends_operand(const Token& after, OperandLevel level) {
  if (after.text.size() == 2) return level == OperandLevel::additive && !after.text_is("||");
  switch (after.text.empty() ? '\0' : after.text[0]) {
  case '[': case '*': case '/': case '+': case '-': case '(': case '.': return false;
  case '=': case '<': case '>': return level == OperandLevel::additive;
  default: return true;
  }
}

} // namespace

// A literal or a plain name, followed by a token that is sure to end the operand.
bool lone_operand_at(const Parser& p, OperandLevel level) {
  const Token& t = current_token(p);
  switch (t.kind) {
  case TokenKind::StringLiteral:
  case TokenKind::HexString:
  case TokenKind::BinaryString:
  case TokenKind::Number:
  case TokenKind::DelimitedIdentifier:
  case TokenKind::Word: break;
  default: return false;
  }
  const Token& after = peek_next(p);
  switch (after.kind) {
  case TokenKind::EndOfStatement: break;
  case TokenKind::Punct:
    if (!punct_ends_operand(after, level)) return false;
    break;
  case TokenKind::Word:
    // A word that may continue the operand (CONCAT, a duration unit, a predicate) is looked up.
    if (may_begin(level == OperandLevel::additive ? kChainLetters : kChainOrPredicateLetters, after.text))
      return lone_by_lookup(t, after.text, level);
    break;
  default: return false;
  }
  return t.kind != TokenKind::Word || lone_word(t.text, plain_by_lookup);
}

Parsed<Expr> parse_lone_operand(Parser& p) {
  const Token& t = current_token(p);
  skip(p); // `t` stays valid: the token list does not change
  switch (t.kind) {
  case TokenKind::StringLiteral: return literal_with_text(LiteralKind::String, t.text);
  case TokenKind::HexString: return literal_with_text(LiteralKind::Hex, t.text);
  case TokenKind::BinaryString: return literal_with_text(LiteralKind::Binary, t.text);
  case TokenKind::Number: return literal_with_text(LiteralKind::Number, t.text);
  default: return column_named(t);
  }
}

Parsed<Expr> parse_multiplicative(Parser& p) {
  auto left = parse_unary(p);
  if (!left) return left;
  for (;;) {
    BinaryOp op;
    if (at_keyword(p, "CONCAT") || current_token(p).is_punct("||"))
      op = BinaryOp::Concat;
    else if (at_punct(p, '*'))
      op = BinaryOp::Multiply;
    else if (at_punct(p, '/'))
      op = BinaryOp::Divide;
    else
      return left;
    skip(p);
    // A lone right operand ends the whole additive operand, so it is its factor as well.
    auto right = lone_operand_at(p, OperandLevel::additive) ? parse_lone_operand(p) : parse_unary(p);
    if (!right) {
      fail_with(left, std::move(right.error())); // every path returns `left`, built in place
      return left;
    }
    replace_node(left, expr::BinaryOperation{op, box(std::move(*left)), box(std::move(*right))});
  }
}

Parsed<Expr> parse_unary(Parser& p) {
  if (accept_punct(p, '+')) return guarded(p, [&] { return parse_unary(p); });
  if (accept_punct(p, '-')) {
    return guarded(p, [&]() -> Parsed<Expr> {
      auto operand = parse_unary(p);
      if (!operand) return operand;
      replace_node(operand, expr::Negate{box(std::move(*operand))});
      return operand;
    });
  }
  const Token& first = current_token(p);
  const bool sequence_word = first.is_word() && (first.text.starts_with("NEXT") || first.text.starts_with("PREV"));
  if (sequence_word) {
    std::optional<bool> next;
    if (accept_keywords(p, "NEXT", "VALUE", "FOR") || accept_keywords(p, "NEXTVAL", "FOR"))
      next = true;
    else if (accept_keywords(p, "PREVIOUS", "VALUE", "FOR") || accept_keywords(p, "PREVVAL", "FOR"))
      next = false;
    if (next) return primary_with_postfix(p, next);
  }
  return primary_with_postfix(p, std::nullopt);
}

Parsed<Expr> parse_identifier_primary(Parser& p) {
  // A lone name, the common case, goes straight into the column in its result slot.
  const Token& t = current_token(p);
  if (t.is_name() && !next_is_punct(p, '(') && !next_is_punct(p, '.')) {
    skip(p); // `t` stays valid: the token list does not change
    return column_named(t);
  }
  auto first = expect_name(p);
  if (!first) return std::unexpected(std::move(first.error()));
  if (at_punct(p, '(') && !first->delimited) return parse_function_call(p, first->text);
  if (!accept_punct(p, '.')) return expr_result(expr::Column{std::move(*first), std::nullopt});
  auto second = expect_name(p);
  if (!second) return std::unexpected(std::move(second.error()));
  bool plain = !first->delimited && !second->delimited;
  if (at_punct(p, '(') && plain) return parse_function_call(p, first->text + "." + second->text);
  if (plain)
    if (auto text = lookup_global_variable(first->text, second->text))
      return Expr(expr::SpecialRegister{RegisterKind::Named, 6, std::string(*text)});
  if (!accept_punct(p, '.')) return expr_result(expr::Column{std::move(*second), std::move(*first)});
  // SCHEMA.TABLE.COLUMN; a fourth part is one too many.
  auto third = expect_name(p);
  if (!third) return std::unexpected(std::move(third.error()));
  if (at_punct(p, '.'))
    return std::unexpected(
        SqlError::too_many_parts(name_text(*first) + "." + name_text(*second) + "." + name_text(*third) + "..."));
  return expr_result(
      expr::SchemaColumn{Box<expr::ColumnPath>(expr::ColumnPath{std::move(*first), std::move(*second), std::move(*third)})});
}

} // namespace sql
