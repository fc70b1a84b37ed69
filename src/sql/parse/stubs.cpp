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

} // namespace sql
