// The forms the SET statement hands over: RESULT SETS, the DECFLOAT rounding mode, the isolation
// level, the elements of a path and the assignment of variables.
#include <array>
#include <utility>

#include "sql/parse/productions.hpp"
#include "support/ascii.hpp"

namespace sql {

namespace {

// Turns the words after SET into statement records for parse_set, which looks at the leading words
// and picks one of these readers. The result-sets reader still finds RESULT SETS unread, while the
// rounding mode and the isolation level start after their introducing words. parse_set_assignment
// is tried last, and parse_set turns its empty result into a not-supported error. Path elements
// are read one per call, the comma loop being in set_path. The readers share nothing but the
// parser's position.
Statement make(StatementNode node) { return Statement{std::move(node)}; }

// The index in this list is cast to RoundingMode in parse_rounding_mode, so the order must stay
// that of the enumerators: ROUND_DOWN, at index 3, becomes static_cast<RoundingMode>(3).
constexpr std::array<std::string_view, 7> kRoundingModes{"ROUND_HALF_EVEN", "ROUND_HALF_UP", "ROUND_HALF_DOWN",
                                                         "ROUND_DOWN",      "ROUND_UP",      "ROUND_CEILING",
                                                         "ROUND_FLOOR"};

struct IsolationWord {
  std::string_view word;
  IsolationLevel level;
};
// The level comes from the row and not from its position, so several words can share one: UR and
// CHG both give uncommitted_read.
constexpr std::array<IsolationWord, 9> kIsolationWords{{
    {"NC", IsolationLevel::no_commit},
    {"UR", IsolationLevel::uncommitted_read},
    {"CS", IsolationLevel::cursor_stability},
    {"RS", IsolationLevel::read_stability},
    {"RR", IsolationLevel::repeatable_read},
    {"CHG", IsolationLevel::uncommitted_read},
    {"ALL", IsolationLevel::read_stability},
    {"NONE", IsolationLevel::no_commit},
    {"SERIALIZABLE", IsolationLevel::repeatable_read},
}};

// NULL, DEFAULT or a guarded search condition.
Parsed<AssignmentValue> assignment_value(Parser& p) {
  if (accept_keyword(p, "NULL")) return AssignmentValue{Expr(expr::Literal{LiteralKind::Null, false, std::nullopt})};
  // DEFAULT is the empty value, whereas NULL is a literal expression, so code that uses the
  // assignment must not treat empty as NULL.
  if (accept_keyword(p, "DEFAULT")) return AssignmentValue{std::nullopt};
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  return AssignmentValue{std::move(*value)};
}

} // namespace

Parsed<Statement> parse_set_result_sets(Parser& p) {
  if (auto ok = expect_keyword(p, "RESULT"); !ok) return std::unexpected(std::move(ok.error()));
  if (auto ok = expect_keyword(p, "SETS"); !ok) return std::unexpected(std::move(ok.error()));
  stmt::SetResultSets sets;
  // An empty cursor list can only mean NONE, because the loop below fails unless it reads at least
  // one cursor.
  if (accept_keyword(p, "NONE")) return make(std::move(sets));
  if (accept_keywords(p, "WITH", "RETURN")) {
    // The return target (CALLER, CLIENT) is neither checked nor kept.
    if (accept_keyword(p, "TO")) skip(p);
    accept_keyword(p, "FOR");
  }
  // CURSOR is required again after each comma: CURSOR C1, CURSOR C2 gives two names, while CURSOR
  // C1, C2 fails at C2.
  do {
    if (accept_keyword(p, "ARRAY")) return std::unexpected(not_supported("SET RESULT SETS ARRAY: result sets from host arrays"));
    if (auto ok = expect_keyword(p, "CURSOR"); !ok) return std::unexpected(std::move(ok.error()));
    auto cursor = expect_name(p);
    if (!cursor) return std::unexpected(std::move(cursor.error()));
    sets.cursors.push_back(std::move(*cursor));
  } while (accept_punct(p, ','));
  return make(std::move(sets));
}

Parsed<Statement> parse_rounding_mode(Parser& p) {
  accept_punct(p, '=');
  const Token& t = current_token(p);
  if (t.kind == TokenKind::Word || t.kind == TokenKind::StringLiteral) {
    // Upper case lets a string constant match whatever its case: 'round_half_up' finds index 1.
    const std::string word = support::ascii_upper(t.text);
    for (std::size_t i = 0; i < kRoundingModes.size(); ++i)
      if (word == kRoundingModes[i]) {
        skip(p);
        return make(stmt::SetRoundingMode{static_cast<RoundingMode>(i)});
      }
    // The token's own text, as written, names the column that is not there.
    return std::unexpected(SqlError::column_not_found(std::string(advance(p).text)));
  }
  if (t.kind == TokenKind::HostVariable)
    return std::unexpected(not_supported("the rounding mode from host variable :" + std::string(t.text) + " (embedded SQL)"));
  return std::unexpected(p.expected("a DECFLOAT rounding mode"));
}

Parsed<Statement> parse_isolation_level(Parser& p) {
  // The index is cast to IsolationLevel, so these phrases must follow the enumerators' order. Two
  // of them begin with READ, which works only because accept_keywords takes nothing unless both
  // words match.
  static constexpr std::pair<std::string_view, std::string_view> kPhrases[] = {
      {"NO", "COMMIT"}, {"READ", "UNCOMMITTED"}, {"READ", "COMMITTED"}, {"REPEATABLE", "READ"}};
  for (std::size_t i = 0; i < std::size(kPhrases); ++i)
    if (accept_keywords(p, kPhrases[i].first, kPhrases[i].second))
      return make(stmt::SetTransaction{static_cast<IsolationLevel>(i)});
  const Token& t = current_token(p);
  if (t.is_word())
    for (const IsolationWord& w : kIsolationWords)
      if (t.text == w.word) {
        skip(p);
        return make(stmt::SetTransaction{w.level});
      }
  return std::unexpected(p.expected("an isolation level"));
}

// The keyword forms are tried before expect_name, so a bare CURRENT_USER gives the user element
// and not a schema of that name.
Parsed<PathElement> parse_path_element(Parser& p) {
  if (accept_keywords(p, "SYSTEM", "PATH")) return PathElement{PathElementKind::system_path, {}};
  if (accept_keywords(p, "CURRENT", "PATH") || accept_keyword(p, "CURRENT_PATH"))
    return PathElement{PathElementKind::current_path, {}};
  if (accept_keyword(p, "USER") || accept_keyword(p, "SESSION_USER") || accept_keyword(p, "CURRENT_USER"))
    return PathElement{PathElementKind::user, {}};
  if (current_token(p).kind == TokenKind::StringLiteral) {
    std::string text(advance(p).text);
    // The constant is compared as written, without a change of case; any text but this one becomes
    // a schema name.
    if (text == "*LIBL") return PathElement{PathElementKind::library_list, {}};
    return PathElement{PathElementKind::schema, Name{std::move(text), true}};
  }
  // Unquoted, *LIBL arrives as two tokens. Both are tested before either is skipped, so a * before
  // anything else is still unread when expect_name reports it.
  if (at_punct(p, '*') && peek_next(p).is_word("LIBL")) {
    skip(p);
    skip(p);
    return PathElement{PathElementKind::library_list, {}};
  }
  auto schema = expect_name(p);
  if (!schema) return std::unexpected(std::move(schema.error()));
  return PathElement{PathElementKind::schema, std::move(*schema)};
}

// Both forms fill targets and values as parallel lists, where index i of one belongs to index i of
// the other: A = 1, B = 2 and (A, B) = (1, 2) give the same two lists.
Parsed<std::optional<Statement>> parse_set_assignment(Parser& p) {
  stmt::SetVariable set;
  if (accept_punct(p, '(')) {
    do {
      auto target = parse_qualified_name(p);
      if (!target) return std::unexpected(std::move(target.error()));
      set.targets.push_back(std::move(*target));
    } while (accept_punct(p, ','));
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    if (auto ok = expect_punct(p, '='); !ok) return std::unexpected(std::move(ok.error()));
    if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
    do {
      auto value = assignment_value(p);
      if (!value) return std::unexpected(std::move(value.error()));
      set.values.push_back(std::move(*value));
    } while (accept_punct(p, ','));
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    // The two lists are read separately in this form, so (A, B) = (1) gets as far as here with two
    // targets and one value. The form below adds one of each per round and needs no such test.
    if (set.values.size() != set.targets.size())
      return std::unexpected(
          SqlError::sql_state(-117, "42802", "the number of values differs from the number of variables"));
    return std::optional<Statement>(make(std::move(set)));
  }
  // Nothing has been consumed at this point. The empty optional says that no assignment starts
  // here, which the caller can tell from an assignment that failed.
  if (!current_token(p).is_name()) return std::optional<Statement>{};
  do {
    auto target = parse_qualified_name(p);
    if (!target) return std::unexpected(std::move(target.error()));
    if (auto ok = expect_punct(p, '='); !ok) return std::unexpected(std::move(ok.error()));
    auto value = assignment_value(p);
    if (!value) return std::unexpected(std::move(value.error()));
    set.targets.push_back(std::move(*target));
    set.values.push_back(std::move(*value));
  } while (accept_punct(p, ','));
  return std::optional<Statement>(make(std::move(set)));
}

} // namespace sql
