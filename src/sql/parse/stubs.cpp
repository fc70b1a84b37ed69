// The productions whose grammar is not built yet: each refuses its construct as not supported,
// named the way the statement entry names refused statements ("<WORD> statement").
#include <string>

#include "sql/parse/productions.hpp"

namespace sql {

// Embedded statements and the SQL PL statements that move values.
Parsed<EmbeddedStatement> parse_embedded_statement(Parser&, std::string_view) {
  return std::unexpected(not_supported("embedded SQL statement"));
}
Parsed<Name> parse_target(Parser& p) { return expect_name(p); }
Parsed<std::vector<Name>> parse_target_list(Parser&) {
  return std::unexpected(not_supported("assignment targets"));
}
bool is_assignment(const Parser&) { return false; }
Parsed<std::vector<pl::Assignment>> parse_assignments(Parser&) {
  return std::unexpected(not_supported("SET statement"));
}
Parsed<std::vector<ExprWithText>> parse_expression_list(Parser&) {
  return std::unexpected(not_supported("expression list"));
}
Parsed<pl::GetDiagnostics> parse_get_diagnostics(Parser&) {
  return std::unexpected(not_supported("GET DIAGNOSTICS statement"));
}
Parsed<pl::PlStatementKind> parse_pl_call(Parser&) { return std::unexpected(not_supported("CALL statement")); }
Parsed<pl::PlStatementKind> parse_pl_open(Parser&) { return std::unexpected(not_supported("OPEN statement")); }
Parsed<pl::PlStatementKind> parse_pl_fetch(Parser&) { return std::unexpected(not_supported("FETCH statement")); }
Parsed<pl::PlStatementKind> parse_pl_close(Parser&) { return std::unexpected(not_supported("CLOSE statement")); }
Parsed<pl::PlStatementKind> parse_pl_prepare(Parser&) {
  return std::unexpected(not_supported("PREPARE statement"));
}
Parsed<pl::PlStatementKind> parse_pl_execute(Parser&) {
  return std::unexpected(not_supported("EXECUTE statement"));
}

} // namespace sql
