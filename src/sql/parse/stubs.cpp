// The productions whose grammar is not built yet: each refuses its construct as not supported,
// named the way the statement entry names refused statements ("<WORD> statement").
#include <string>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

SqlError statement_not_supported(const Parser& p, std::string_view fallback) {
  const Token& first = current_token(p);
  return not_supported((first.is_word() ? first.text : std::string(fallback)) + " statement");
}

} // namespace

Parsed<Expr> parse_json_object(Parser&) { return std::unexpected(not_supported("the JSON_OBJECT function")); }
Parsed<Expr> parse_json_array(Parser&) { return std::unexpected(not_supported("the JSON_ARRAY function")); }
Parsed<Expr> parse_json_value(Parser&) { return std::unexpected(not_supported("the JSON_VALUE function")); }
Parsed<Expr> parse_json_query(Parser&) { return std::unexpected(not_supported("the JSON_QUERY function")); }
Parsed<Expr> parse_json_exists(Parser&) { return std::unexpected(not_supported("the JSON_EXISTS function")); }
Parsed<Expr> parse_json_arrayagg(Parser&) { return std::unexpected(not_supported("the JSON_ARRAYAGG function")); }
Parsed<Expr> parse_json_objectagg(Parser&) { return std::unexpected(not_supported("the JSON_OBJECTAGG function")); }
Parsed<Expr> parse_xmlparse(Parser&) { return std::unexpected(not_supported("the XMLPARSE function")); }
Parsed<Expr> parse_xmlserialize(Parser&) { return std::unexpected(not_supported("the XMLSERIALIZE function")); }

// Until windows and ordered aggregates are read, a call with no suffix is the call itself and
// any suffix is refused.
Parsed<Expr> parse_call_suffix(Parser& p, expr::FunctionCall call, std::optional<ListaggOverflow> overflow) {
  if (at_keywords(p, {"WITHIN", "GROUP"})) return std::unexpected(not_supported("WITHIN GROUP"));
  if (overflow) return std::unexpected(not_supported("LISTAGG ON OVERFLOW"));
  if (at_keyword(p, "OVER") || at_keywords(p, {"RESPECT", "NULLS"}) || at_keywords(p, {"IGNORE", "NULLS"}))
    return std::unexpected(not_supported("OVER windows"));
  return Expr(std::move(call));
}
Parsed<std::optional<ListaggOverflow>> parse_listagg_overflow(Parser& p, std::string_view name) {
  if (name == "LISTAGG" && at_keywords(p, {"ON", "OVERFLOW"})) return std::unexpected(not_supported("LISTAGG ON OVERFLOW"));
  return std::optional<ListaggOverflow>{};
}
Parsed<Expr> parse_array_agg_ordering(Parser&, expr::FunctionCall) {
  return std::unexpected(not_supported("ARRAY_AGG ORDER BY"));
}

Parsed<Statement> parse_routine_definition(Parser&, bool function, bool, QualifiedName, std::size_t) {
  return std::unexpected(not_supported(function ? "CREATE FUNCTION statement" : "CREATE PROCEDURE statement"));
}
Parsed<Statement> parse_create_trigger(Parser&, bool) {
  return std::unexpected(not_supported("CREATE TRIGGER statement"));
}
Parsed<Statement> parse_alter(Parser& p) { return std::unexpected(statement_not_supported(p, "ALTER")); }
Parsed<Statement> parse_drop(Parser& p) { return std::unexpected(statement_not_supported(p, "DROP")); }
Parsed<Statement> parse_comment_or_label(Parser& p, bool comment) {
  return std::unexpected(statement_not_supported(p, comment ? "COMMENT" : "LABEL"));
}
Parsed<Statement> parse_rename(Parser& p) { return std::unexpected(statement_not_supported(p, "RENAME")); }
Parsed<Statement> parse_truncate(Parser& p) { return std::unexpected(statement_not_supported(p, "TRUNCATE")); }
Parsed<Statement> parse_declare(Parser& p) { return std::unexpected(statement_not_supported(p, "DECLARE")); }
Parsed<Statement> parse_set(Parser& p) { return std::unexpected(statement_not_supported(p, "SET")); }
Parsed<Statement> parse_grant_or_revoke(Parser& p, bool revoke) {
  return std::unexpected(statement_not_supported(p, revoke ? "REVOKE" : "GRANT"));
}

} // namespace sql
