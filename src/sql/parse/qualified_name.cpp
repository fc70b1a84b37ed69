// Object names of one or two parts, in the parser's naming mode.
#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// The name, qualified when `qualifier` is given, with the token texts copied straight into
// `made`.
void qualified_name_of(const Token* qualifier, const Token& name, QualifiedName& made) {
  if (qualifier)
    set_name(made.qualifier.emplace(), *qualifier);
  else
    made.qualifier.reset();
  set_name(made.name, name);
}

} // namespace

Parsed<QualifiedName> parse_qualified_name(Parser& p) {
  return read_in_place<QualifiedName>([&](QualifiedName& name) { return parse_qualified_name_into(p, name); });
}

// The separator that follows the first name decides; both names are read where they lie in
// the token list before the parser moves over them.
Parsed<void> parse_qualified_name_into(Parser& p, QualifiedName& made) {
  const Token& first = current_token(p);
  if (!first.is_name()) return std::unexpected(p.expected("a name"));
  skip(p);
  const char separator = (p.naming == Naming::sql || at_punct(p, '.')) ? '.' : '/';
  if (!accept_punct(p, separator)) {
    qualified_name_of(nullptr, first, made);
    return {};
  }
  const Token& second = current_token(p);
  if (!second.is_name()) return std::unexpected(p.expected("a name"));
  skip(p);
  if (at_punct(p, separator)) {
    const std::string sep(1, separator);
    Name a, b;
    set_name(a, first);
    set_name(b, second);
    return std::unexpected(SqlError::too_many_parts(name_text(a) + sep + name_text(b) + sep));
  }
  qualified_name_of(&first, second, made);
  return {};
}

} // namespace sql
