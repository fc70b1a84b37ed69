// Clauses that queries and the data statements share: the isolation clause, the WHERE of UPDATE
// and DELETE, row counts, one-character strings, correlation clauses, value rows and SET
// assignments.
#include <array>
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// Reads small clauses either into a returned value or straight into a record the caller owns;
// several of the returning functions are thin wrappers over the in-place ones. Most report a bad
// token as an error, but parse_isolation_clause has no error result and leaves its findings on the
// parser, in pending and skip_locked_data. Row counts also advance the parser's marker counter, so
// parameter markers have to be read in statement order.
struct LevelWord {
  std::string_view word;
  IsolationLevel level;
};

constexpr std::array<LevelWord, 8> kLevelWords{{
    {"NC", IsolationLevel::no_commit},
    {"NONE", IsolationLevel::no_commit},
    {"UR", IsolationLevel::uncommitted_read},
    {"CHG", IsolationLevel::uncommitted_read},
    {"CS", IsolationLevel::cursor_stability},
    {"RS", IsolationLevel::read_stability},
    {"ALL", IsolationLevel::read_stability},
    {"RR", IsolationLevel::repeatable_read},
}};

// The first unsupported clause of a statement is the one reported.
void defer_not_supported(Parser& p, std::string_view text) {
  // Parsing goes on after this call, since parse_isolation_clause cannot return an error itself.
  if (!p.pending) p.pending = not_supported(std::string(text));
}

// The number of Unicode characters of a UTF-8 text.
std::size_t characters(std::string_view text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For the two bytes C3 A9
  // only C3 counts, which gives 1.
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

} // namespace

std::optional<IsolationLevel> parse_isolation_clause(Parser& p) {
  // Every form starts with WITH, SKIP, USE or WAIT; most statements have none, and end here.
  if (const Token& t = current_token(p);
      !t.is_word() || t.text.size() < 3 || (t.text[0] != 'W' && t.text[0] != 'S' && t.text[0] != 'U'))
    return std::nullopt;
  std::optional<IsolationLevel> level;
  // The word after WITH is only peeked at until it matches a level, so a WITH that begins some
  // other clause stays unread for the caller.
  if (at_keyword(p, "WITH") && peek_next(p).is_word()) {
    for (const auto& w : kLevelWords) {
      if (peek_next(p).text != w.word) continue;
      skip(p);
      skip(p);
      level = w.level;
      break;
    }
  }
  // The lock request is looked for only after a level was found. LOCKS itself may be missing, as
  // the result of accepting it is ignored.
  if (level && accept_keywords(p, "USE", "AND", "KEEP")) {
    defer_not_supported(p, "USE AND KEEP ... LOCKS");
    skip(p); // the lock mode, whatever it is
    accept_keyword(p, "LOCKS");
  }
  // These are tried with or without a level, so SKIP LOCKED DATA on its own sets the flag and the
  // function still returns nullopt. At most one of the three is consumed per call.
  if (accept_keywords(p, "SKIP", "LOCKED", "DATA")) {
    p.skip_locked_data = true;
  } else if (accept_keywords(p, "USE", "CURRENTLY", "COMMITTED")) {
    defer_not_supported(p, "USE CURRENTLY COMMITTED");
  } else if (accept_keywords(p, "WAIT", "FOR", "OUTCOME")) {
    defer_not_supported(p, "WAIT FOR OUTCOME");
  }
  return level;
}

Parsed<UpdateWhere> parse_update_where(Parser& p) {
  return read_in_place<UpdateWhere>([&](UpdateWhere& where) { return parse_update_where(p, where); });
}

// The condition goes straight from its result into the record.
Parsed<void> parse_update_where(Parser& p, UpdateWhere& where) {
  if (!accept_keyword(p, "WHERE")) {
    where.node.emplace<where::None>();
    return {};
  }
  // Both words must match before this is taken as a cursor, so a condition that merely begins with
  // CURRENT still reaches the condition parser.
  if (accept_keywords(p, "CURRENT", "OF")) {
    auto cursor = expect_name(p);
    if (!cursor) return std::unexpected(std::move(cursor.error()));
    where.node.emplace<where::CurrentOf>(std::move(*cursor));
    return {};
  }
  auto condition = parse_guarded_condition(p);
  if (!condition) return std::unexpected(std::move(condition.error()));
  where.node.emplace<where::Condition>(std::move(*condition));
  return {};
}

// A count is exactly one token; an expression such as 5 + 1 stops after the 5. On any other token
// nothing is consumed and count is left as it was.
Parsed<void> read_row_count(Parser& p, std::optional<Expr>& count) {
  const Token& t = current_token(p);
  switch (t.kind) {
  case TokenKind::Number: count.emplace(expr::Literal{LiteralKind::Number, false, std::string(t.text)}); break;
  // Taking a number advances the counter: if it stands at 3, this marker is 3 and the next one 4.
  case TokenKind::ParameterMarker: count.emplace(expr::Parameter{p.next_marker++}); break;
  case TokenKind::HostVariable: count.emplace(expr::HostVar{std::string(t.text), t.indicator_text()}); break;
  default: return std::unexpected(p.expected("a row count"));
  }
  skip(p);
  return {};
}

Parsed<Expr> parse_row_count(Parser& p) {
  std::optional<Expr> count;
  if (auto ok = read_row_count(p, count); !ok) return std::unexpected(std::move(ok.error()));
  // Dereferencing holds because every successful path of read_row_count fills the optional.
  return std::move(*count);
}

Parsed<std::string> parse_one_char_string(Parser& p) {
  const Token& t = current_token(p);
  // An empty string counts 0 characters and is refused as well. The check comes before the skip,
  // so a refused token stays current.
  if (t.kind != TokenKind::StringLiteral || characters(t.text) != 1) return std::unexpected(p.expected("a one-character string"));
  std::string text(t.text);
  skip(p);
  return text;
}

Parsed<CorrelationClause> parse_correlation_clause(Parser& p) {
  CorrelationClause clause;
  if (auto ok = parse_alias_into(p, clause.alias); !ok) return std::unexpected(std::move(ok.error()));
  // A column list is read only after an alias; without one, the "(" is left for the caller, and
  // the empty clause is still a success.
  if (clause.alias && at_punct(p, '(')) {
    auto columns = parse_name_list(p);
    if (!columns) return std::unexpected(std::move(columns.error()));
    clause.columns = std::move(*columns);
  }
  return clause;
}

QualifiedName unqualified_name(std::string_view text) { return QualifiedName{std::nullopt, Name::from_word(text)}; }

Parsed<std::vector<Expr>> parse_values_row(Parser& p) {
  std::vector<Expr> row;
  if (auto ok = read_values_row(p, row); !ok) return std::unexpected(std::move(ok.error()));
  return row;
}

Parsed<void> read_values_row(Parser& p, std::vector<Expr>& row) {
  // A parenthesis that opens a query is part of a single value, not of a row. So 5 and (SELECT
  // ...) each append one value, while (1, 2) appends two.
  if (!at_punct(p, '(') || query_starts_here(p)) {
    auto value = parse_guarded_condition(p);
    if (!value) return std::unexpected(std::move(value.error()));
    row.push_back(std::move(*value));
    return {};
  }
  skip(p);
  row.reserve(4);
  for (;;) {
    // A value is demanded on every pass, so "()" and a comma before ")" both go to the condition
    // parser instead of ending the row.
    auto value = parse_guarded_condition(p);
    if (!value) return std::unexpected(std::move(value.error()));
    row.push_back(std::move(*value));
    if (accept_punct(p, ',')) continue;
    if (accept_punct(p, ')')) return {};
    return std::unexpected(p.expected(")"));
  }
}

Parsed<Assignment> parse_assignment(Parser& p) {
  return read_in_place<Assignment>([&](Assignment& assignment) { return parse_assignment_into(p, assignment); });
}

// The column name and the value are read where the assignment keeps them.
Parsed<void> parse_assignment_into(Parser& p, Assignment& assignment) {
  // Kept for the end of the function, where the "(" is long consumed but still decides how a row
  // value is treated.
  const bool list = at_punct(p, '(');
  if (!list) {
    Name& column = assignment.columns.emplace_back();
    if (auto ok = expect_name_into(p, column); !ok) return ok;
    // In T.C = 1 the second name is read into the same Name as the first, so the assignment keeps
    // C and not the qualifier.
    if (accept_punct(p, '.'))
      if (auto ok = expect_name_into(p, column); !ok) return ok;
  } else {
    auto columns = parse_name_list(p);
    if (!columns) return std::unexpected(std::move(columns.error()));
    assignment.columns = std::move(*columns);
  }
  if (auto ok = expect_punct(p, '='); !ok) return std::unexpected(std::move(ok.error()));
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  // Only a column list spreads a row: (A, B) = (1, 2) stores two values, while C = (1, 2) would
  // store the row as one.
  if (auto* row = std::get_if<expr::Row>(&value->node); list && row) {
    // One item is accepted for any number of columns; otherwise the counts must agree, so three
    // items for two columns are refused.
    if (row->items.size() != 1 && row->items.size() != assignment.columns.size())
      return std::unexpected(p.expected("as many values as columns"));
    assignment.values = std::move(row->items);
  } else {
    // A value that is no row, such as a query for a column list, is stored whole and its width is
    // not compared with the columns here.
    assignment.values.push_back(std::move(*value));
  }
  return {};
}

} // namespace sql
