// The productions whose grammar is not built yet: each refuses its construct as not supported,
// named the way the statement entry names refused statements ("<WORD> statement").
#include <string>

#include "sql/parse/productions.hpp"

namespace sql {

Parsed<Statement> parse_routine_definition(Parser&, bool function, bool, QualifiedName, std::size_t) {
  return std::unexpected(not_supported(function ? "CREATE FUNCTION statement" : "CREATE PROCEDURE statement"));
}
Parsed<Statement> parse_create_trigger(Parser&, bool) {
  return std::unexpected(not_supported("CREATE TRIGGER statement"));
}

// The SQL PL core: the dispatcher, compound statements, IF, CASE, the loops and handlers.
Parsed<pl::PlStatement> parse_pl_statement(Parser&) { return std::unexpected(not_supported("SQL PL statement")); }
Parsed<pl::PlStatement> parse_pl_statement_nested(Parser& p) {
  return guarded(p, [&] { return parse_pl_statement(p); });
}
Parsed<pl::StatementList> parse_statement_list(Parser&) {
  return std::unexpected(not_supported("SQL PL statement list"));
}
void skip_end_label(Parser&) {}
bool at_parenthesized_query(const Parser&) { return false; }
Parsed<pl::Compound> parse_compound(Parser&) { return std::unexpected(not_supported("compound statement")); }
Parsed<pl::If> parse_if(Parser&) { return std::unexpected(not_supported("IF statement")); }
Parsed<pl::For> parse_for(Parser&) { return std::unexpected(not_supported("FOR statement")); }
Parsed<ConditionValue> parse_condition_value(Parser&) {
  return std::unexpected(not_supported("handler condition"));
}

} // namespace sql
