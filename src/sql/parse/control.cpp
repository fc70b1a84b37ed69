// IF, the CASE statement and the loops LOOP, WHILE, REPEAT and FOR. Their statement lists are
// read by parse_statement_list, which stops at END, ELSE, WHEN, UNTIL or ELSEIF; every condition
// is kept with its source text.
#include <utility>

#include "sql/parse/pl_control.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

Parsed<pl::If> parse_if(Parser& p) {
  if (auto ok = expect_keyword(p, "IF"); !ok) return std::unexpected(std::move(ok.error()));
  pl::If node;
  // IF and ELSEIF have the same shape, so one loop reads both: IF a THEN ... ELSEIF b THEN ...
  // gives two branches in source order, and at least one is present.
  do {
    auto condition = parse_condition_with_text(p);
    if (!condition) return std::unexpected(std::move(condition.error()));
    if (auto ok = expect_keyword(p, "THEN"); !ok) return std::unexpected(std::move(ok.error()));
    auto statements = parse_statement_list(p);
    if (!statements) return std::unexpected(std::move(statements.error()));
    node.branches.push_back(pl::IfBranch{std::move(*condition), std::move(*statements)});
  } while (accept_keyword(p, "ELSEIF"));
  if (accept_keyword(p, "ELSE")) {
    auto statements = parse_statement_list(p);
    if (!statements) return std::unexpected(std::move(statements.error()));
    node.else_statements = std::move(*statements);
  }
  // This also rejects an ELSEIF after ELSE, because the loop over the branches is over by then.
  // Unlike the loops below, no label is read after END IF.
  if (auto ok = expect_keywords(p, {"END", "IF"}); !ok) return std::unexpected(std::move(ok.error()));
  return node;
}

Parsed<pl::Case> parse_case_statement(Parser& p) {
  if (auto ok = expect_keyword(p, "CASE"); !ok) return std::unexpected(std::move(ok.error()));
  pl::Case node;
  // Tells the two forms apart: CASE x WHEN 1 has an operand, while CASE WHEN x = 1 starts with
  // WHEN and leaves the operand unset.
  if (!at_keyword(p, "WHEN")) {
    auto operand = parse_condition_with_text(p);
    if (!operand) return std::unexpected(std::move(operand.error()));
    node.operand = std::move(*operand);
  }
  while (accept_keyword(p, "WHEN")) {
    // With an operand this is the value to compare it with, without one a condition. Both are
    // stored in the same field, so a reader of the node must look at node.operand to know which it
    // has.
    auto condition = parse_condition_with_text(p);
    if (!condition) return std::unexpected(std::move(condition.error()));
    if (auto ok = expect_keyword(p, "THEN"); !ok) return std::unexpected(std::move(ok.error()));
    auto statements = parse_statement_list(p);
    if (!statements) return std::unexpected(std::move(statements.error()));
    node.whens.push_back(pl::CaseWhen{std::move(*condition), std::move(*statements)});
  }
  // The loop above accepts zero rounds, so CASE x END CASE gets this far and is turned down here.
  if (node.whens.empty()) return std::unexpected(p.expected("WHEN"));
  if (accept_keyword(p, "ELSE")) {
    auto statements = parse_statement_list(p);
    if (!statements) return std::unexpected(std::move(statements.error()));
    node.else_statements = std::move(*statements);
  }
  if (auto ok = expect_keywords(p, {"END", "CASE"}); !ok) return std::unexpected(std::move(ok.error()));
  return node;
}

Parsed<pl::Loop> parse_loop(Parser& p) {
  if (auto ok = expect_keyword(p, "LOOP"); !ok) return std::unexpected(std::move(ok.error()));
  auto statements = parse_statement_list(p);
  if (!statements) return std::unexpected(std::move(statements.error()));
  if (auto ok = expect_keywords(p, {"END", "LOOP"}); !ok) return std::unexpected(std::move(ok.error()));
  // The label after END LOOP is consumed but not stored in the node; the same holds for the other
  // loops in this file.
  skip_end_label(p);
  return pl::Loop{std::move(*statements)};
}

Parsed<pl::While> parse_while(Parser& p) {
  if (auto ok = expect_keyword(p, "WHILE"); !ok) return std::unexpected(std::move(ok.error()));
  auto condition = parse_condition_with_text(p);
  if (!condition) return std::unexpected(std::move(condition.error()));
  // The condition reader stops by itself in front of DO, which has to be there before the body is
  // read.
  if (auto ok = expect_keyword(p, "DO"); !ok) return std::unexpected(std::move(ok.error()));
  auto statements = parse_statement_list(p);
  if (!statements) return std::unexpected(std::move(statements.error()));
  if (auto ok = expect_keywords(p, {"END", "WHILE"}); !ok) return std::unexpected(std::move(ok.error()));
  skip_end_label(p);
  return pl::While{std::move(*condition), std::move(*statements)};
}

Parsed<pl::Repeat> parse_repeat(Parser& p) {
  if (auto ok = expect_keyword(p, "REPEAT"); !ok) return std::unexpected(std::move(ok.error()));
  // The body comes before its condition in the source, so the list is read first and must have
  // stopped at UNTIL.
  auto statements = parse_statement_list(p);
  if (!statements) return std::unexpected(std::move(statements.error()));
  if (auto ok = expect_keyword(p, "UNTIL"); !ok) return std::unexpected(std::move(ok.error()));
  auto condition = parse_condition_with_text(p);
  if (!condition) return std::unexpected(std::move(condition.error()));
  if (auto ok = expect_keywords(p, {"END", "REPEAT"}); !ok) return std::unexpected(std::move(ok.error()));
  skip_end_label(p);
  return pl::Repeat{std::move(*statements), std::move(*condition)};
}

namespace {

// Tells a query from a name in parse_for. The parenthesis covers a query that begins with one;
// nothing is consumed.
bool at_loop_query(const Parser& p) {
  return at_punct(p, '(') || at_keyword(p, "WITH") || at_keyword(p, "SELECT") || at_keyword(p, "VALUES");
}

} // namespace

// FOR [loop AS] [cursor CURSOR FOR] query DO ...: the loop's name and the cursor's are each
// optional.
Parsed<pl::For> parse_for(Parser& p) {
  if (auto ok = expect_keyword(p, "FOR"); !ok) return std::unexpected(std::move(ok.error()));
  std::optional<Name> variable, cursor;
  // Four openings are possible: FOR SELECT, FOR v AS SELECT, FOR v AS c CURSOR FOR SELECT and FOR
  // c CURSOR FOR SELECT. When a query starts at once, both names stay empty.
  if (!at_loop_query(p)) {
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    // The first name is ambiguous until the next word is seen: AS makes it the loop's name, a
    // cursor attribute or CURSOR makes it the cursor's.
    if (accept_keyword(p, "AS")) {
      variable = std::move(*name);
      // After AS, whatever does not start a query has to be the cursor's name.
      if (!at_loop_query(p)) {
        auto cursor_name = expect_name(p);
        if (!cursor_name) return std::unexpected(std::move(cursor_name.error()));
        cursor = std::move(*cursor_name);
      }
    } else if (at_cursor_attribute(p)) {
      cursor = std::move(*name);
    } else {
      return std::unexpected(p.expected("AS"));
    }
  }
  // The CURSOR clause is read when a cursor was named. Skipping its attributes also stops at the
  // end of the statement, so a missing CURSOR ends in an error and not in a run past the end.
  if (cursor) {
    // The cursor's attributes (INSENSITIVE and the like) change nothing a loop does.
    while (!at_keyword(p, "CURSOR") && !at_end_of_statement(p)) skip(p);
    if (auto ok = expect_keyword(p, "CURSOR"); !ok) return std::unexpected(std::move(ok.error()));
    // Refused instead of ignored, because holding the cursor would change what the loop does.
    if (accept_keywords(p, "WITH", "HOLD")) return std::unexpected(not_supported("FOR ... CURSOR WITH HOLD"));
    if (auto ok = expect_keyword(p, "FOR"); !ok) return std::unexpected(std::move(ok.error()));
  }
  // DO is named as the word that ends the query; it stays in the input and is taken by the next
  // step.
  auto query = parse_embedded_statement(p, "DO");
  if (!query) return std::unexpected(std::move(query.error()));
  if (auto ok = expect_keyword(p, "DO"); !ok) return std::unexpected(std::move(ok.error()));
  auto statements = parse_statement_list(p);
  if (!statements) return std::unexpected(std::move(statements.error()));
  if (auto ok = expect_keywords(p, {"END", "FOR"}); !ok) return std::unexpected(std::move(ok.error()));
  skip_end_label(p);
  return pl::For{std::move(variable), std::move(cursor), std::move(*query), std::move(*statements)};
}

} // namespace sql
