// The SET statement: SET SCHEMA, SET PATH, SET SESSION AUTHORIZATION and the registers CURRENT
// DEGREE and CURRENT IMPLICIT XMLPARSE OPTION are read here; RESULT SETS, the rounding mode, the
// isolation level and the assignment of variables go to their own forms.
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

Statement make(StatementNode node) { return Statement{std::move(node)}; }

Parsed<Statement> set_schema(Parser& p) {
  accept_punct(p, '=');
  const Token& t = current_token(p);
  if (accept_keyword(p, "SESSION_USER") || accept_keyword(p, "CURRENT_USER") || accept_keyword(p, "USER"))
    return make(stmt::SetSchema{SchemaUser{}});
  if (accept_keyword(p, "DEFAULT")) return make(stmt::SetSchema{SchemaDefault{}});
  if (t.kind == TokenKind::StringLiteral) return make(stmt::SetSchema{Name{std::string(advance(p).text), true}});
  if (t.kind == TokenKind::HostVariable) return make(stmt::SetSchema{SchemaHostVariable{std::string(advance(p).text)}});
  auto schema = expect_name(p);
  if (!schema) return std::unexpected(std::move(schema.error()));
  return make(stmt::SetSchema{std::move(*schema)});
}

Parsed<Statement> set_path(Parser& p) {
  accept_punct(p, '=');
  stmt::SetPath path;
  do {
    auto element = parse_path_element(p);
    if (!element) return std::unexpected(std::move(element.error()));
    path.elements.push_back(std::move(*element));
  } while (accept_punct(p, ','));
  return make(std::move(path));
}

// A bare word is kept as its text (SET CURRENT DEGREE = ANY); anything else is a value.
Parsed<Statement> set_register(Parser& p, std::string register_name) {
  accept_punct(p, '=');
  if (current_token(p).is_word() && !next_is_punct(p, '(')) {
    Expr word(expr::Literal{LiteralKind::String, false, std::string(advance(p).text)});
    return make(stmt::SetRegister{std::move(word), std::move(register_name)});
  }
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  return make(stmt::SetRegister{std::move(*value), std::move(register_name)});
}

// SET SESSION AUTHORIZATION, its "=" optional: the user that the session runs as, by name, by
// the register USER, SESSION_USER or SYSTEM_USER, or from a host variable or a string constant.
// A name, like the bare word of SET CURRENT DEGREE, is kept as its text.
Parsed<Statement> set_session_authorization(Parser& p) {
  accept_punct(p, '=');
  const Token& t = current_token(p);
  constexpr const char* kRegister = "SESSION AUTHORIZATION";
  if (t.is_word("USER") || t.is_word("SESSION_USER") || t.is_word("SYSTEM_USER")) {
    auto user = parse_special_register(p);
    if (!user) return std::unexpected(std::move(user.error()));
    return make(stmt::SetRegister{std::move(*user), kRegister});
  }
  if (t.is_name()) return make(stmt::SetRegister{string_literal(std::string(advance(p).text)), kRegister});
  if (t.kind != TokenKind::HostVariable && t.kind != TokenKind::StringLiteral) return std::unexpected(p.expected("a name"));
  auto value = parse_unary(p);
  if (!value) return std::unexpected(std::move(value.error()));
  return make(stmt::SetRegister{std::move(*value), kRegister});
}

} // namespace

Parsed<Statement> parse_set(Parser& p) {
  if (auto ok = expect_keyword(p, "SET"); !ok) return std::unexpected(std::move(ok.error()));
  if (at_keywords(p, {"RESULT", "SETS"})) return parse_set_result_sets(p);
  if (accept_keyword(p, "SCHEMA") || accept_keywords(p, "CURRENT", "SCHEMA") || accept_keyword(p, "CURRENT_SCHEMA"))
    return set_schema(p);
  if (accept_keyword(p, "PATH") || accept_keywords(p, "CURRENT", "PATH") || accept_keyword(p, "CURRENT_PATH"))
    return set_path(p);
  if (accept_keywords(p, "CURRENT", "DEGREE") || accept_keyword(p, "CURRENT_DEGREE"))
    return set_register(p, "CURRENT DEGREE");
  if (accept_keywords(p, "CURRENT", "IMPLICIT", "XMLPARSE", "OPTION"))
    return set_register(p, "CURRENT IMPLICIT XMLPARSE OPTION");
  if (accept_keywords(p, "SESSION", "AUTHORIZATION")) return set_session_authorization(p);
  // The other SET statements of the host, which are not modelled: told from an assignment to a
  // variable of that name by the words that follow.
  if (at_keywords(p, {"ENCRYPTION", "PASSWORD"}) || at_keywords(p, {"CURRENT", "DEBUG", "MODE"}) ||
      at_keywords(p, {"CURRENT", "TEMPORAL", "SYSTEM_TIME"}) || (at_keyword(p, "CONNECTION") && !next_is_punct(p, '=')))
    return std::unexpected(not_supported("SET of that register or variable"));
  if (accept_keywords(p, "CURRENT", "DECFLOAT", "ROUNDING", "MODE")) return parse_rounding_mode(p);
  if (accept_keywords(p, "TRANSACTION", "ISOLATION", "LEVEL")) return parse_isolation_level(p);
  if (accept_keywords(p, "TRANSACTION", "ISOLATION") || accept_keyword(p, "OPTION"))
    return std::unexpected(not_supported("SET TRANSACTION / SET OPTION"));
  auto assignment = parse_set_assignment(p);
  if (!assignment) return std::unexpected(std::move(assignment.error()));
  if (!*assignment) return std::unexpected(not_supported("SET of that register or variable"));
  return std::move(**assignment);
}

} // namespace sql
