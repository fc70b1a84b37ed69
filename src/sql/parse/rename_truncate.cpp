// RENAME of a table or index, and TRUNCATE with its options.
#include "sql/parse/productions.hpp"

namespace sql {

// Reads a RENAME or a TRUNCATE token by token into a Statement. Both functions return the error of
// the first mandatory part that is missing, and treat the word TABLE as optional. Neither checks
// that the statement ends where its reading stops.
Parsed<Statement> parse_rename(Parser& p) {
  if (auto ok = expect_keyword(p, "RENAME"); !ok) return std::unexpected(std::move(ok.error()));
  stmt::Rename rename;
  if (accept_keyword(p, "INDEX")) rename.index = true;
  else accept_keyword(p, "TABLE");
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  rename.name = std::move(*name);
  if (auto ok = expect_keyword(p, "TO"); !ok) return std::unexpected(std::move(ok.error()));
  // Three forms meet here: TO B sets the new name, TO B FOR SYSTEM NAME C sets both names, and TO
  // SYSTEM NAME C sets the system name alone and leaves rename.to as it was.
  const bool system_only = accept_keywords(p, "SYSTEM", "NAME");
  if (!system_only) {
    auto to = expect_name(p);
    if (!to) return std::unexpected(std::move(to.error()));
    rename.to = std::move(*to);
    if (!accept_keywords(p, "FOR", "SYSTEM", "NAME")) return Statement{std::move(rename)};
  }
  auto system_name = expect_name(p);
  if (!system_name) return std::unexpected(std::move(system_name.error()));
  rename.system_name = std::move(*system_name);
  return Statement{std::move(rename)};
}

Parsed<Statement> parse_truncate(Parser& p) {
  if (auto ok = expect_keyword(p, "TRUNCATE"); !ok) return std::unexpected(std::move(ok.error()));
  accept_keyword(p, "TABLE");
  auto table = parse_qualified_name(p);
  if (!table) return std::unexpected(std::move(table.error()));
  stmt::Truncate truncate{std::move(*table)};
  // The options come in any order and any number of times; the last one of a pair holds.
  while (true) {
    // Each turn takes one option. IMMEDIATE is accepted without being recorded, and the first word
    // that starts no option ends the loop unread. DROP STORAGE REUSE STORAGE leaves reuse_storage
    // true.
    if (accept_keywords(p, "IGNORE", "DELETE", "TRIGGERS")) truncate.restrict_when_delete_triggers = false;
    else if (accept_keywords(p, "REUSE", "STORAGE")) truncate.reuse_storage = true;
    else if (accept_keywords(p, "DROP", "STORAGE")) truncate.reuse_storage = false;
    else if (accept_keywords(p, "RESTRICT", "WHEN", "DELETE", "TRIGGERS")) truncate.restrict_when_delete_triggers = true;
    else if (accept_keywords(p, "CONTINUE", "IDENTITY")) truncate.restart_identity = false;
    else if (accept_keywords(p, "RESTART", "IDENTITY")) truncate.restart_identity = true;
    else if (!accept_keyword(p, "IMMEDIATE")) break;
  }
  return Statement{std::move(truncate)};
}

} // namespace sql
