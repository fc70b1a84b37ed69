// Table and column constraints: PRIMARY KEY, UNIQUE, FOREIGN KEY ... REFERENCES and CHECK, with
// their referential actions and the constraint attributes.
#include <string>
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// The text as written between the delimiters, with every delimiter inside doubled again.
void append_quoted(std::string& out, std::string_view text, char quote) {
  out += quote;
  for (char c : text) {
    // The token text holds a single delimiter where the source had two, so it's comes out as
    // 'it''s'.
    if (c == quote) out += quote;
    out += c;
  }
  out += quote;
}

// The CHECK text: each token as errors show it, string constants and delimited identifiers
// with their delimiters doubled inside, each followed by one blank.
std::string check_text(const Parser& p, std::size_t first, std::size_t end) {
  std::string out;
  // The end index is exclusive, and the second test keeps the loop inside the token list if the
  // range reaches past it.
  for (std::size_t i = first; i < end && i < p.tokens.size(); ++i) {
    const Token& t = p.tokens[i];
    if (t.kind == TokenKind::StringLiteral)
      append_quoted(out, t.text, '\'');
    else if (t.kind == TokenKind::DelimitedIdentifier)
      append_quoted(out, t.text, '"');
    else
      out += describe_token(t);
    out += ' ';
  }
  return out;
}

} // namespace

// Only looks ahead and consumes nothing. CHECK and UNIQUE count only before a parenthesis, and
// PRIMARY and FOREIGN only before KEY, so a column definition such as CHECK INTEGER is not taken
// for a constraint.
bool table_constraint_starts(const Parser& p) {
  const Token& t = current_token(p);
  if (!t.is_word()) return false;
  if (t.text == "CHECK" || t.text == "UNIQUE") return next_is_punct(p, '(');
  if (t.text == "PRIMARY" || t.text == "FOREIGN") return peek_keyword_at(p, 1, "KEY");
  return t.text == "CONSTRAINT";
}

Parsed<TableConstraint> parse_table_constraint(Parser& p) {
  std::vector<TableConstraint> made;
  if (auto ok = append_table_constraint(p, made); !ok) return std::unexpected(std::move(ok.error()));
  // front() is valid because append_table_constraint adds exactly one element whenever it
  // succeeds.
  return std::move(made.front());
}

// Key constraints are made where the list keeps them; the forms with clauses of their own are
// read whole and then appended.
Parsed<void> append_table_constraint(Parser& p, std::vector<TableConstraint>& constraints) {
  // Both stay empty for a constraint written without the CONSTRAINT keyword.
  std::optional<Name> name, schema;
  if (accept_keyword(p, "CONSTRAINT"))
    if (auto ok = parse_constraint_name(p, name, schema); !ok) return ok;
  // primary remembers which keyword was taken, since both kinds of key share the reading of the
  // column list.
  if (const bool primary = accept_keywords(p, "PRIMARY", "KEY"); primary || accept_keyword(p, "UNIQUE")) {
    auto columns = parse_name_list(p);
    if (!columns) return std::unexpected(std::move(columns.error()));
    if (primary)
      constraints.emplace_back(constraint::PrimaryKey{std::move(name), std::move(*columns)}, std::move(schema));
    else
      constraints.emplace_back(constraint::Unique{std::move(name), std::move(*columns)}, std::move(schema));
    // The key is already in the list when its attributes are read, so a refused attribute returns
    // an error with the new element still in place. After a failure the caller must not use the
    // list as if it were unchanged.
    return parse_constraint_attributes(p);
  }
  Parsed<TableConstraint> clause = [&]() -> Parsed<TableConstraint> {
    if (accept_keywords(p, "FOREIGN", "KEY")) {
      auto columns = parse_name_list(p);
      if (!columns) return std::unexpected(std::move(columns.error()));
      if (auto ok = expect_keyword(p, "REFERENCES"); !ok) return std::unexpected(std::move(ok.error()));
      return parse_references_clause(p, std::move(name), std::move(*columns));
    }
    if (accept_keyword(p, "CHECK")) return parse_check_clause(p, std::move(name));
    return std::unexpected(p.expected("PRIMARY KEY, UNIQUE, FOREIGN KEY or CHECK"));
  }();
  if (!clause) return std::unexpected(std::move(clause.error()));
  // The clause readers are given the name but not the schema, so it is set here for FOREIGN KEY
  // and CHECK alike; without this step S1.C1 would lose S1.
  clause->schema = std::move(schema);
  constraints.push_back(std::move(*clause));
  return parse_constraint_attributes(p);
}

// Splits a name such as S1.C1 into the name C1 and the schema S1. On failure neither output is
// touched.
Parsed<void> parse_constraint_name(Parser& p, std::optional<Name>& name, std::optional<Name>& schema) {
  auto qualified = parse_qualified_name(p);
  if (!qualified) return std::unexpected(std::move(qualified.error()));
  name = std::move(qualified->name);
  schema = std::move(qualified->qualifier);
  return {};
}

Parsed<TableConstraint> parse_references_clause(Parser& p, std::optional<Name> name, std::vector<Name> columns) {
  auto parent = parse_qualified_name(p);
  if (!parent) return std::unexpected(std::move(parent.error()));
  // NoAction and false are the rules that stand when no ON clause follows, and the parent columns
  // start out empty for a parent named without a list.
  ForeignKeyClause clause{std::move(name), std::move(columns), std::move(*parent), {}, DeleteRule::NoAction, false};
  if (at_punct(p, '(')) {
    auto parent_columns = parse_name_list(p);
    if (!parent_columns) return std::unexpected(std::move(parent_columns.error()));
    clause.parent_columns = std::move(*parent_columns);
  }
  // ON DELETE and ON UPDATE may come in either order. A later clause of the same kind replaces the
  // earlier one, since each round simply assigns the field.
  while (accept_keyword(p, "ON")) {
    if (accept_keyword(p, "DELETE")) {
      if (accept_keywords(p, "NO", "ACTION"))
        clause.delete_rule = DeleteRule::NoAction;
      else if (accept_keyword(p, "CASCADE"))
        clause.delete_rule = DeleteRule::Cascade;
      else if (accept_keyword(p, "RESTRICT"))
        clause.delete_rule = DeleteRule::Restrict;
      else if (accept_keywords(p, "SET", "NULL"))
        clause.delete_rule = DeleteRule::SetNull;
      else if (accept_keywords(p, "SET", "DEFAULT"))
        clause.delete_rule = DeleteRule::SetDefault;
      else
        return std::unexpected(p.expected("NO ACTION, RESTRICT, CASCADE, SET NULL or SET DEFAULT"));
      continue;
    }
    // Only two update rules are accepted, so a bool holds the choice: true for RESTRICT, false for
    // NO ACTION.
    if (auto ok = expect_keyword(p, "UPDATE"); !ok) return std::unexpected(std::move(ok.error()));
    if (accept_keywords(p, "NO", "ACTION"))
      clause.update_restrict = false;
    else if (accept_keyword(p, "RESTRICT"))
      clause.update_restrict = true;
    else
      return std::unexpected(p.expected("RESTRICT"));
  }
  return TableConstraint{std::move(clause)};
}

Parsed<TableConstraint> parse_check_clause(Parser& p, std::optional<Name> name) {
  if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
  // The opening parenthesis is already consumed, so this is the index of the condition's first
  // token.
  const std::size_t first = p.position;
  auto condition = guarded(p, [&] { return parse_search_condition(p); });
  if (!condition) return std::unexpected(std::move(condition.error()));
  // The text must be taken before the closing parenthesis is read, or that token would fall into
  // the range. With CHECK at index 0, CHECK (A > 0) gives first 2 and end 5, which covers A, > and
  // 0.
  std::string text = check_text(p, first, p.position);
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  return TableConstraint{constraint::Check{std::move(text), std::move(name), std::move(*condition)}};
}

Parsed<void> parse_constraint_attributes(Parser& p) {
  // Attributes may come in any order and may repeat. The accepted ones leave no trace in the
  // constraint, and the loop ends with success at the first token that belongs to none of them, so
  // a NOT before NULL is left for the caller.
  for (;;) {
    if (accept_keywords(p, "NOT", "DEFERRABLE") || accept_keyword(p, "ENFORCED") ||
        accept_keywords(p, "INITIALLY", "IMMEDIATE"))
      continue;
    if (at_keywords(p, {"NOT", "ENFORCED"}) || at_keyword(p, "DEFERRABLE") || at_keywords(p, {"INITIALLY", "DEFERRED"}))
      return std::unexpected(not_supported("informational (NOT ENFORCED) and deferrable constraints"));
    // All three words are needed for this refusal; ENABLE or DISABLE before anything else stays
    // unread.
    if ((at_keyword(p, "ENABLE") || at_keyword(p, "DISABLE")) && peek_keyword_at(p, 1, "QUERY") &&
        peek_keyword_at(p, 2, "OPTIMIZATION"))
      return std::unexpected(not_supported("ENABLE/DISABLE QUERY OPTIMIZATION on a constraint"));
    return {};
  }
}

} // namespace sql
