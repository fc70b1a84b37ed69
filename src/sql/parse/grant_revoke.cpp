// GRANT and REVOKE of object privileges. Privilege words are kept as written and the object
// kind as text: judging them is left to the analysis.
#include "sql/parse/productions.hpp"

namespace sql {

namespace {

Parsed<std::vector<Privilege>> parse_privileges(Parser& p) {
  std::vector<Privilege> privileges;
  do {
    const Token& t = current_token(p);
    // Refusing ON makes an empty list, as in GRANT ON T, or a comma just before ON fail here
    // instead of storing the keyword as a privilege.
    if (!t.is_word() || t.text == "ON") return std::unexpected(p.expected("a privilege"));
    Privilege privilege{std::string(advance(p).text), std::nullopt};
    // The parenthesis is only looked at, because parse_name_list reads it itself. UPDATE (A, B)
    // becomes one privilege with two columns, while a privilege without a list keeps columns as
    // nullopt.
    if (at_punct(p, '(')) {
      auto columns = parse_name_list(p);
      if (!columns) return std::unexpected(std::move(columns.error()));
      privilege.columns = std::move(*columns);
    }
    privileges.push_back(std::move(privilege));
  } while (accept_punct(p, ','));
  return privileges;
}

// TABLE and a missing kind word both give nullopt, so ON TABLE T and ON T produce the same record.
// A caller cannot tell from the result whether a word was consumed.
std::optional<std::string> accept_object_kind(Parser& p) {
  if (accept_keyword(p, "TABLE")) return std::nullopt;
  if (accept_keywords(p, "SPECIFIC", "PROCEDURE")) return "SPECIFIC PROCEDURE";
  if (accept_keywords(p, "SPECIFIC", "FUNCTION")) return "SPECIFIC FUNCTION";
  if (accept_keywords(p, "DISTINCT", "TYPE")) return "TYPE";
  for (std::string_view kind :
       {"TYPE", "SCHEMA", "PACKAGE", "FUNCTION", "SEQUENCE", "VARIABLE", "PROCEDURE", "XSROBJECT"})
    if (accept_keyword(p, kind)) return std::string(kind);
  return std::nullopt;
}

// A routine's parameter list after its name: skipped up to the ")" that closes it, or up to the
// end of the statement.
void skip_parameter_list(Parser& p) {
  // The caller must stand on "(", so that the first pass raises the depth before a ")" can lower
  // this unsigned count. For (DECIMAL(5, 2), INT) it runs 1, 2, 1, 0, and the commas inside never
  // reach the list loop of parse_objects.
  std::size_t open = 0;
  do {
    if (at_punct(p, '(')) ++open;
    else if (at_punct(p, ')')) --open;
    skip(p);
  } while (open > 0 && !at_end_of_statement(p));
}

Parsed<std::vector<QualifiedName>> parse_objects(Parser& p, const std::optional<std::string>& kind) {
  std::vector<QualifiedName> objects;
  // The SPECIFIC kinds are not counted as routines here, so no parameter list is skipped after
  // their names.
  const bool routine = kind && (*kind == "FUNCTION" || *kind == "PROCEDURE");
  do {
    // A schema name has one part, so it is read as a plain name and stored without a qualifier.
    if (kind && *kind == "SCHEMA") {
      auto name = expect_name(p);
      if (!name) return std::unexpected(std::move(name.error()));
      objects.push_back(QualifiedName{std::nullopt, std::move(*name)});
      // In a do loop, continue jumps to the condition, so the comma is still tested and further
      // schemas are read.
      continue;
    }
    auto name = parse_qualified_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    objects.push_back(std::move(*name));
    if (routine && at_punct(p, '(')) skip_parameter_list(p);
  } while (accept_punct(p, ','));
  return objects;
}

Parsed<std::vector<Grantee>> parse_grantees(Parser& p) {
  std::vector<Grantee> grantees;
  do {
    if (accept_keyword(p, "PUBLIC")) {
      grantees.emplace_back(PublicGrantee{});
      continue;
    }
    accept_keyword(p, "USER");
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    grantees.emplace_back(std::move(*name));
  } while (accept_punct(p, ','));
  return grantees;
}

} // namespace

// The leading word is skipped unchecked: the caller has already recognised GRANT or REVOKE and
// passes the choice in revoke.
Parsed<Statement> parse_grant_or_revoke(Parser& p, bool revoke) {
  skip(p);
  PrivilegeStatement record;
  // With ALL the privilege list stays empty and only the flag tells the analysis what was written.
  if (accept_keyword(p, "ALL")) {
    accept_keyword(p, "PRIVILEGES");
    record.all_privileges = true;
  } else {
    auto privileges = parse_privileges(p);
    if (!privileges) return std::unexpected(std::move(privileges.error()));
    record.privileges = std::move(*privileges);
  }
  if (auto ok = expect_keyword(p, "ON"); !ok) return std::unexpected(std::move(ok.error()));
  record.object_kind = accept_object_kind(p);
  auto objects = parse_objects(p, record.object_kind);
  if (!objects) return std::unexpected(std::move(objects.error()));
  record.objects = std::move(*objects);
  if (auto ok = expect_keyword(p, revoke ? "FROM" : "TO"); !ok) return std::unexpected(std::move(ok.error()));
  auto grantees = parse_grantees(p);
  if (!grantees) return std::unexpected(std::move(grantees.error()));
  record.grantees = std::move(*grantees);
  // REVOKE returns before the grant option is tried, so WITH GRANT OPTION after it stays unread
  // for the caller.
  if (revoke) return Statement{stmt::Revoke{std::move(record)}};
  record.with_grant_option = accept_keywords(p, "WITH", "GRANT", "OPTION");
  return Statement{stmt::Grant{std::move(record)}};
}

} // namespace sql
