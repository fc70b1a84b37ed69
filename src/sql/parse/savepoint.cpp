// RELEASE [TO] SAVEPOINT and the TO SAVEPOINT tail of ROLLBACK.
#include "sql/parse/productions.hpp"

namespace sql {

// Reads the two savepoint statements into a stmt::Savepoint node, stopping after the name and
// leaving what follows to the caller.
Parsed<Statement> parse_release_savepoint(Parser& p) {
  if (auto ok = expect_keyword(p, "RELEASE"); !ok) return std::unexpected(std::move(ok.error()));
  accept_keyword(p, "TO");
  // TO is already consumed here, so RELEASE TO without SAVEPOINT gets this error as well.
  if (!accept_keyword(p, "SAVEPOINT")) return std::unexpected(not_supported("RELEASE of a connection"));
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  return Statement{stmt::Savepoint{ReleaseSavepoint{std::move(*name)}}};
}

Parsed<Statement> parse_rollback_to_savepoint(Parser& p) {
  if (auto ok = expect_keyword(p, "SAVEPOINT"); !ok) return std::unexpected(std::move(ok.error()));
  RollbackToSavepoint rollback;
  // ROLLBACK TO SAVEPOINT may end without a name; rollback.name then keeps its initial value.
  if (!at_end_of_statement(p) && !at_punct(p, ';')) {
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    rollback.name = std::move(*name);
  }
  return Statement{stmt::Savepoint{std::move(rollback)}};
}

} // namespace sql
