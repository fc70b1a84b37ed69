// DECLARE GLOBAL TEMPORARY TABLE with its options, and DECLARE ... CURSOR FOR a fullselect.
#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// PRESERVE gives true; otherwise DELETE is expected and gives false; then ROWS.
Parsed<bool> parse_preserve_or_delete_rows(Parser& p) {
  bool preserve = accept_keyword(p, "PRESERVE");
  if (!preserve)
    if (auto ok = expect_keyword(p, "DELETE"); !ok) return std::unexpected(std::move(ok.error()));
  if (auto ok = expect_keyword(p, "ROWS"); !ok) return std::unexpected(std::move(ok.error()));
  return preserve;
}

// After the table definition the options may come in any order until a token fits none of them. ON
// COMMIT is accepted once; a repeated RCDFMT replaces the earlier name.
Parsed<Statement> parse_temporary_table(Parser& p) {
  if (auto ok = expect_keyword(p, "TABLE"); !ok) return std::unexpected(std::move(ok.error()));
  auto table = create_table(p, false);
  if (!table) return std::unexpected(std::move(table.error()));
  stmt::DeclareGlobalTemporaryTable declared{std::move(*table)};
  bool on_commit_seen = false;
  while (true) {
    // Looks without consuming, so that a second ON COMMIT is reported while its words are still
    // unread. The two skips below then take ON and COMMIT.
    if (at_keywords(p, {"ON", "COMMIT"})) {
      if (on_commit_seen) return std::unexpected(p.expected("the end of the statement"));
      on_commit_seen = true;
      skip(p);
      skip(p);
      auto preserve = parse_preserve_or_delete_rows(p);
      if (!preserve) return std::unexpected(std::move(preserve.error()));
      // Inverted because the helper returns true for PRESERVE while this field records DELETE. The
      // rollback field further down records PRESERVE and takes the value as it is.
      declared.on_commit_delete_rows = !*preserve;
    } else if (accept_keywords(p, "NOT", "LOGGED")) {
      declared.not_logged = true;
      // ON ROLLBACK belongs to NOT LOGGED and is read only directly after it; standing alone it
      // ends the loop and is refused below.
      if (accept_keywords(p, "ON", "ROLLBACK")) {
        auto preserve = parse_preserve_or_delete_rows(p);
        if (!preserve) return std::unexpected(std::move(preserve.error()));
        declared.on_rollback_preserve_rows = *preserve;
      }
    } else if (accept_keywords(p, "WITH", "REPLACE")) {
      declared.with_replace = true;
    } else if (accept_keyword(p, "RCDFMT")) {
      auto name = expect_name(p);
      if (!name) return std::unexpected(std::move(name.error()));
      declared.table.record_format = std::move(*name);
    } else {
      break;
    }
  }
  // These words look like options but are not valid at this point, so they get a specific error
  // here and are not left over for the caller.
  if (at_keyword(p, "LOGGED") || at_keyword(p, "CCSID") || at_keywords(p, {"ON", "ROLLBACK"}))
    return std::unexpected(keyword_not_expected_here(p));
  return Statement{Box<stmt::DeclareGlobalTemporaryTable>(std::move(declared))};
}

Parsed<Statement> parse_cursor(Parser& p) {
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  bool sensitive = false;
  // Only SENSITIVE sets the flag: INSENSITIVE, ASENSITIVE and no word at all give false.
  if (!accept_keyword(p, "INSENSITIVE") && !accept_keyword(p, "ASENSITIVE")) sensitive = accept_keyword(p, "SENSITIVE");
  accept_keyword(p, "DYNAMIC");
  const bool scroll = accept_keyword(p, "SCROLL");
  bool hold = false;
  accept_keywords(p, "NO", "SCROLL");
  if (auto ok = expect_keyword(p, "CURSOR"); !ok) return std::unexpected(std::move(ok.error()));
  while (true) {
    // WITH and WITHOUT each begin two different clauses, so the pairs are matched as wholes. Only
    // HOLD is recorded; the RETURN forms are read and dropped.
    if (accept_keywords(p, "WITH", "HOLD")) {
      hold = true;
    } else if (accept_keywords(p, "WITHOUT", "HOLD") || accept_keywords(p, "WITH", "RETURN") ||
               accept_keywords(p, "WITHOUT", "RETURN")) {
      // Takes the rest of a RETURN clause, such as TO CALLER or TO CLIENT, whose words have no
      // place in the record.
      while (accept_keyword(p, "TO") || accept_keyword(p, "CLIENT") || accept_keyword(p, "CALLER")) {
      }
    } else {
      break;
    }
  }
  if (auto ok = expect_keyword(p, "FOR"); !ok) return std::unexpected(std::move(ok.error()));
  const Token& t = current_token(p);
  // A word that cannot begin a query must be the name of a prepared statement. An opening
  // parenthesis is not a word, so a parenthesised query goes on to parse_nested_query.
  if (t.is_word() && t.text != "WITH" && t.text != "SELECT" && t.text != "VALUES")
    return std::unexpected(not_supported("DECLARE CURSOR FOR a prepared statement name"));
  auto query = parse_nested_query(p);
  if (!query) return std::unexpected(std::move(query.error()));
  return Statement{stmt::DeclareCursor{std::move(*name), sensitive, scroll, hold, std::move(*query)}};
}

} // namespace

// GLOBAL TEMPORARY leads to the table form; after any other words the cursor form is assumed, and
// its errors are the ones reported.
Parsed<Statement> parse_declare(Parser& p) {
  if (auto ok = expect_keyword(p, "DECLARE"); !ok) return std::unexpected(std::move(ok.error()));
  if (accept_keywords(p, "GLOBAL", "TEMPORARY")) return parse_temporary_table(p);
  return parse_cursor(p);
}

} // namespace sql
