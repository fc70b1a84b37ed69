// The data-change statements: INSERT, UPDATE, DELETE and MERGE.
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// Reads the four data-change statements into their records. INSERT, UPDATE and DELETE go through
// statement_in_place, which hands a reader the record to fill; the reader skips the statement's
// first word and reads the clauses in their written order. MERGE instead collects its parts in
// locals, with parse_merge_clause called once per WHEN, and builds the record at the end with
// make. UPDATE and MERGE share the assignment list reader, and a failure anywhere ends the
// statement with that error.
template <class Record>
Statement make(Record record) {
  return Statement{StatementNode(std::move(record))};
}

// Used for both wrong pairings in parse_merge_clause, so they give the same message.
constexpr std::string_view kMergeAction = "UPDATE or DELETE after MATCHED, INSERT after NOT MATCHED";

// Each assignment is read where the list keeps it; room for the usual few first.
Parsed<void> read_set_clause(Parser& p, std::vector<Assignment>& assignments) {
  // The reference from emplace_back is valid only until the vector grows again. That holds here
  // because each assignment is read completely before the next one is added.
  assignments.reserve(4);
  do {
    if (auto ok = parse_assignment_into(p, assignments.emplace_back()); !ok) return ok;
  } while (accept_punct(p, ','));
  return {};
}

// By-value form for MERGE, whose clause action is built from a finished list; UPDATE reads
// straight into its record instead.
Parsed<std::vector<Assignment>> parse_set_clause(Parser& p) {
  std::vector<Assignment> assignments;
  if (auto ok = read_set_clause(p, assignments); !ok) return std::unexpected(std::move(ok.error()));
  return assignments;
}

// Into the source the statement keeps; each VALUES row is read where the rows keep it.
Parsed<void> read_insert_source(Parser& p, InsertSource& source) {
  // Taken before the query case: DEFAULT VALUES carries no rows, so the chosen alternative alone
  // says that every column takes its default.
  if (accept_keywords(p, "DEFAULT", "VALUES")) {
    source.emplace<insert::DefaultValues>();
    return {};
  }
  // Must come before parse_nested_query so that a plain VALUES list is kept as insert::Values rows
  // and not as a query. VALUES (1, 2), (3, 4) gives two rows.
  if (accept_keyword(p, "VALUES")) {
    auto& values = source.emplace<insert::Values>();
    do {
      if (auto ok = read_values_row(p, values.rows.emplace_back()); !ok) return ok;
    } while (accept_punct(p, ','));
    return {};
  }
  auto query = parse_nested_query(p);
  if (!query) return std::unexpected(std::move(query.error()));
  source.emplace<insert::FromQuery>(Box<Query>(std::move(*query)));
  return {};
}

// One WHEN clause of MERGE, after WHEN.
Parsed<MergeClause> parse_merge_clause(Parser& p) {
  // Decides which actions are legal further down: a matched row can be updated or deleted, an
  // unmatched one only inserted.
  const bool matched = accept_keyword(p, "MATCHED");
  if (!matched)
    if (auto ok = expect_keywords(p, {"NOT", "MATCHED"}); !ok) return std::unexpected(std::move(ok.error()));
  MergeClause clause;
  if (accept_keyword(p, "AND")) {
    auto condition = parse_guarded_condition(p);
    if (!condition) return std::unexpected(std::move(condition.error()));
    clause.condition = std::move(*condition);
  }
  if (auto ok = expect_keyword(p, "THEN"); !ok) return std::unexpected(std::move(ok.error()));
  // Both words are tried before the branch on matched, so a wrong pairing is recognised in either
  // direction. WHEN NOT MATCHED THEN DELETE sets del and is refused below; WHEN MATCHED THEN
  // INSERT sets neither flag and is refused in the matched branch.
  const bool update = accept_keyword(p, "UPDATE");
  const bool del = !update && accept_keyword(p, "DELETE");
  if (matched) {
    if (update) {
      if (auto ok = expect_keyword(p, "SET"); !ok) return std::unexpected(std::move(ok.error()));
      auto assignments = parse_set_clause(p);
      if (!assignments) return std::unexpected(std::move(assignments.error()));
      clause.action = merge::Update{std::move(*assignments)};
    } else if (del) {
      clause.action = merge::Delete{};
    } else {
      return std::unexpected(p.expected(kMergeAction));
    }
    return clause;
  }
  if (update || del) return std::unexpected(p.expected(kMergeAction));
  if (auto ok = expect_keyword(p, "INSERT"); !ok) return std::unexpected(std::move(ok.error()));
  merge::Insert insert;
  // The column list is optional; without it insert.columns stays as it was default-built.
  if (at_punct(p, '(')) {
    auto columns = parse_name_list(p);
    if (!columns) return std::unexpected(std::move(columns.error()));
    insert.columns = std::move(*columns);
  }
  if (auto ok = expect_keyword(p, "VALUES"); !ok) return std::unexpected(std::move(ok.error()));
  // One row only, unlike the INSERT statement: no comma is looked for after it.
  auto row = parse_values_row(p);
  if (!row) return std::unexpected(std::move(row.error()));
  insert.row = std::move(*row);
  clause.action = std::move(insert);
  return clause;
}

} // namespace

namespace {

// Each reader starts on the statement's first word, which the dispatch has seen.
Parsed<void> read_insert(Parser& p, stmt::Insert& insert) {
  skip(p); // INSERT
  if (auto ok = expect_keyword(p, "INTO"); !ok) return ok;
  if (auto ok = parse_qualified_name_into(p, insert.table); !ok) return ok;
  // A parenthesis after the table can open a column list or a query. INSERT INTO T (A, B) VALUES
  // (1, 2) reads a name list here, while INSERT INTO T (SELECT A FROM U) leaves the parenthesis
  // for read_insert_source.
  if (at_punct(p, '(') && !query_starts_here(p)) {
    auto columns = parse_name_list(p);
    if (!columns) return std::unexpected(std::move(columns.error()));
    insert.columns = std::move(*columns);
  }
  // After OVERRIDING one of SYSTEM or USER is required, then VALUE. Without the clause the field
  // is left untouched.
  if (accept_keyword(p, "OVERRIDING")) {
    if (accept_keyword(p, "SYSTEM")) {
      insert.overriding = Overriding::System;
    } else {
      if (auto ok = expect_keyword(p, "USER"); !ok) return std::unexpected(std::move(ok.error()));
      insert.overriding = Overriding::User;
    }
    if (auto ok = expect_keyword(p, "VALUE"); !ok) return std::unexpected(std::move(ok.error()));
  }
  // The source has to be read before the isolation clause, which closes the statement.
  if (auto ok = read_insert_source(p, insert.source); !ok) return ok;
  insert.isolation = parse_isolation_clause(p);
  return {};
}

Parsed<void> read_update(Parser& p, stmt::Update& update) {
  skip(p); // UPDATE
  if (auto ok = parse_qualified_name_into(p, update.table); !ok) return ok;
  // The correlation name is optional and comes before SET, so in UPDATE T SET A = 1 the alias
  // reader has to leave SET for the next line.
  if (auto ok = parse_alias_into(p, update.correlation); !ok) return ok;
  if (auto ok = expect_keyword(p, "SET"); !ok) return std::unexpected(std::move(ok.error()));
  if (auto ok = read_set_clause(p, update.assignments); !ok) return ok;
  if (auto ok = parse_update_where(p, update.where); !ok) return ok;
  update.isolation = parse_isolation_clause(p);
  return {};
}

Parsed<void> read_delete(Parser& p, stmt::Delete& del) {
  skip(p); // DELETE
  // FROM may be left out before the table's name, but a name must come: DELETE WHERE is no
  // statement.
  if (!accept_keyword(p, "FROM") && (!current_token(p).is_name() || at_keyword(p, "WHERE")))
    return std::unexpected(p.expected("FROM"));
  if (auto ok = parse_qualified_name_into(p, del.table); !ok) return ok;
  if (auto ok = parse_alias_into(p, del.correlation); !ok) return ok;
  // Shared with UPDATE.
  if (auto ok = parse_update_where(p, del.where); !ok) return ok;
  del.isolation = parse_isolation_clause(p);
  return {};
}

} // namespace

// Each statement is read into its record where the result keeps it.
Parsed<Statement> parse_insert(Parser& p) { return statement_in_place<stmt::Insert>(p, read_insert); }
Parsed<Statement> parse_update(Parser& p) { return statement_in_place<stmt::Update>(p, read_update); }
Parsed<Statement> parse_delete(Parser& p) { return statement_in_place<stmt::Delete>(p, read_delete); }

Parsed<Statement> parse_merge(Parser& p) {
  if (auto ok = expect_keywords(p, {"MERGE", "INTO"}); !ok) return std::unexpected(std::move(ok.error()));
  auto target = parse_qualified_name(p);
  if (!target) return std::unexpected(std::move(target.error()));
  auto correlation = parse_alias(p);
  if (!correlation) return std::unexpected(std::move(correlation.error()));
  if (auto ok = expect_keyword(p, "USING"); !ok) return std::unexpected(std::move(ok.error()));
  // The source is a full table reference, whereas the target above is only a qualified name.
  auto source = parse_table_ref(p);
  if (!source) return std::unexpected(std::move(source.error()));
  if (auto ok = expect_keyword(p, "ON"); !ok) return std::unexpected(std::move(ok.error()));
  auto condition = parse_guarded_condition(p);
  if (!condition) return std::unexpected(std::move(condition.error()));
  std::vector<MergeClause> clauses;
  // Clauses are kept in written order, which matters because MERGE applies the first one that fits
  // a row.
  while (accept_keyword(p, "WHEN")) {
    auto clause = parse_merge_clause(p);
    if (!clause) return std::unexpected(std::move(clause.error()));
    clauses.push_back(std::move(*clause));
  }
  // A MERGE without any WHEN clause is refused.
  if (clauses.empty()) return std::unexpected(p.expected("WHEN"));
  // Doing nothing is already what happens to a row that no clause fits, so the phrase is accepted
  // without being recorded.
  accept_keywords(p, "ELSE", "IGNORE");
  // Once NOT is taken, the rest of the phrase must follow in full.
  if (accept_keyword(p, "NOT"))
    if (auto ok = expect_keywords(p, {"ATOMIC", "CONTINUE", "ON", "SQLEXCEPTION"}); !ok)
      return std::unexpected(std::move(ok.error()));
  return make(stmt::Merge{std::move(*target), std::move(*correlation), std::move(*source), std::move(*condition),
                          std::move(clauses)});
}

} // namespace sql
