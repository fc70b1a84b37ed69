#include "sql/parse/statement_entry.hpp"

#include <array>
#include <string>
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

template <class Record>
Statement make(Record record) {
  return Statement{StatementNode(std::move(record))};
}

// The first word against a keyword: the length, then the bytes, compared where it is asked, so
// that each test against a constant folds into a few instructions.
[[gnu::always_inline]] inline bool is(std::string_view word, std::string_view keyword) {
  return word.size() == keyword.size() && __builtin_memcmp(word.data(), keyword.data(), keyword.size()) == 0;
}

// The words that start a statement this system refuses.
constexpr std::array<std::string_view, 7> kRefused{"LOCK", "PREPARE", "EXECUTE", "CONNECT", "REFRESH", "DESCRIBE", "DISCONNECT"};

// The query is read into the statement where the result keeps it, around the empty subselect
// that most queries fill.
Parsed<Statement> query_statement(Parser& p) {
  return guarded(p, [&]() -> Parsed<Statement> {
    return read_in_place<Statement>(
        [&](Statement& s) { return parse_query_into(p, std::get<stmt::Select>(s.node).query); },
        std::in_place_type<stmt::Select>, std::in_place, std::in_place_type<Box<Subselect>>, std::in_place);
  });
}

Parsed<Statement> close_statement(Parser& p) {
  skip(p);
  auto cursor = expect_name(p);
  if (!cursor) return std::unexpected(std::move(cursor.error()));
  return make(stmt::Close{std::move(*cursor)});
}

Parsed<Statement> commit_statement(Parser& p) {
  skip(p);
  accept_keyword(p, "WORK");
  bool hold = accept_keyword(p, "HOLD");
  return make(stmt::Commit{hold});
}

Parsed<Statement> rollback_statement(Parser& p) {
  skip(p);
  accept_keyword(p, "WORK");
  if (accept_keyword(p, "TO")) return parse_rollback_to_savepoint(p);
  bool hold = accept_keyword(p, "HOLD");
  return make(stmt::Rollback{hold});
}

Parsed<Statement> savepoint_statement(Parser& p) {
  skip(p);
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  SetSavepoint savepoint{std::move(*name), false};
  if (accept_keyword(p, "UNIQUE")) {
    savepoint.unique = true;
    if (at_keyword(p, "UNIQUE")) return std::unexpected(keyword_not_expected_here(p));
  }
  for (std::string_view word : {"ON", "ROLLBACK", "RETAIN", "CURSORS"})
    if (auto ok = expect_keyword(p, word); !ok) return std::unexpected(std::move(ok.error()));
  if (accept_keywords(p, "ON", "ROLLBACK", "RETAIN"))
    if (auto ok = expect_keyword(p, "LOCKS"); !ok) return std::unexpected(std::move(ok.error()));
  return make(stmt::Savepoint{std::move(savepoint)});
}

// Each EXPLAIN is one level of nesting, so a long run of them ends in the too-complex error
// instead of exhausting the stack.
Parsed<Statement> explain_statement(Parser& p) {
  skip(p);
  return guarded(p, [&]() -> Parsed<Statement> {
    auto explained = dispatch_statement(p);
    if (!explained) return std::unexpected(std::move(explained.error()));
    return make(stmt::Explain{Box<Statement>(std::move(*explained))});
  });
}

// A label and BEGIN: "L1: BEGIN", or "L1:BEGIN", which reads as the word and a host variable.
bool labelled_compound_here(const Parser& p) {
  const Token& next = peek_next(p);
  if (next.is_punct(':')) return peek_keyword_at(p, 2, "BEGIN");
  return next.is_colon_word() && next.text == "BEGIN";
}

// The last word the dispatch tries: a compound statement run on its own, [label:] BEGIN ... END,
// one level of nesting as a routine's body is; else no statement starts here. Out of line, so
// that the tests of the common statements before it stay as they are.
[[gnu::noinline]] Parsed<Statement> compound_or_no_statement(Parser& p) {
  if (!current_token(p).is_word("BEGIN") && !labelled_compound_here(p)) return std::unexpected(p.expected("a statement"));
  auto body = parse_pl_statement_nested(p);
  if (!body) return std::unexpected(std::move(body.error()));
  return make(stmt::Compound{Box<pl::PlStatement>(std::move(*body))});
}

} // namespace

void reset_statement_state(Parser& p) {
  p.pending.reset();
  p.skip_locked_data = false;
  p.depth = 0;
  p.budget = CopyBudget{};
}

// Every path returns `statement`, so the statement is built in the caller's slot and not moved.
Parsed<Statement> parse_statement(Parser& p) {
  auto statement = dispatch_statement(p);
  if (statement) {
    if (auto pending = std::exchange(p.pending, std::nullopt))
      statement = std::unexpected(std::move(*pending));
    else if (std::exchange(p.skip_locked_data, false))
      statement = std::unexpected(not_supported("SKIP LOCKED DATA on a statement that is not a query"));
  }
  return statement;
}

Parsed<Statement> dispatch_statement(Parser& p) {
  const Token& first = current_token(p);
  if (first.is_punct("(")) return query_statement(p);
  if (!first.is_word()) return std::unexpected(p.expected("a statement"));
  std::string_view w = first.text;
  if (is(w, "SELECT") || is(w, "VALUES") || is(w, "WITH")) return query_statement(p);
  if (is(w, "INSERT")) return parse_insert(p);
  if (is(w, "UPDATE")) return parse_update(p);
  if (is(w, "DELETE")) return parse_delete(p);
  if (is(w, "MERGE")) return parse_merge(p);
  if (is(w, "CREATE")) return parse_create(p);
  if (is(w, "ALTER")) return parse_alter(p);
  if (is(w, "DROP")) return parse_drop(p);
  if (is(w, "LABEL")) return parse_comment_or_label(p, false);
  if (is(w, "COMMENT")) return parse_comment_or_label(p, true);
  if (is(w, "RENAME")) return parse_rename(p);
  if (is(w, "TRUNCATE")) return parse_truncate(p);
  if (is(w, "DECLARE")) return parse_declare(p);
  if (is(w, "OPEN")) return parse_open(p);
  if (is(w, "FETCH")) return parse_fetch(p);
  if (is(w, "CALL")) return parse_call(p);
  if (is(w, "SIGNAL") || is(w, "RESIGNAL")) {
    auto signal = parse_signal(p);
    if (!signal) return std::unexpected(std::move(signal.error()));
    return make(stmt::Signal{std::move(*signal)});
  }
  if (is(w, "SET")) return parse_set(p);
  if (is(w, "GRANT")) return parse_grant_or_revoke(p, false);
  if (is(w, "REVOKE")) return parse_grant_or_revoke(p, true);
  if (is(w, "CLOSE")) return close_statement(p);
  if (is(w, "COMMIT")) return commit_statement(p);
  if (is(w, "ROLLBACK")) return rollback_statement(p);
  if (is(w, "SAVEPOINT")) return savepoint_statement(p);
  if (is(w, "RELEASE")) {
    if (peek_keyword_at(p, 1, "TO") || peek_keyword_at(p, 1, "SAVEPOINT")) return parse_release_savepoint(p);
    return std::unexpected(not_supported("RELEASE statement"));
  }
  if (is(w, "EXPLAIN")) return explain_statement(p);
  for (std::string_view refused : kRefused)
    if (is(w, refused)) return std::unexpected(not_supported(std::string(w) + " statement"));
  return compound_or_no_statement(p);
}

} // namespace sql
