// XMLTABLE in FROM: a table function named XMLTABLE whose arguments are an options text (the
// counts of the namespaces and of the PASSING arguments), the namespaces, the row expression, the
// PASSING arguments, and five expressions for each column (its options as text, its name, its
// path, its type as a cast of NULL and its default).
#include <string>
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// XMLNAMESPACES ( uri AS prefix | DEFAULT uri | NO DEFAULT , ... ), with the parser after "(":
// each prefix is "=>PREFIX" of its uri, the default namespace "*DEFAULT" of its uri or of NULL.
Parsed<void> namespaces(Parser& p, std::vector<Expr>& out) {
  do {
    if (accept_keywords(p, "NO", "DEFAULT")) {
      out.push_back(one_argument_call("*DEFAULT", null_literal()));
      continue;
    }
    const bool default_namespace = accept_keyword(p, "DEFAULT");
    auto uri = parse_guarded_condition(p);
    if (!uri) return std::unexpected(std::move(uri.error()));
    if (default_namespace) {
      out.push_back(one_argument_call("*DEFAULT", std::move(*uri)));
      continue;
    }
    if (auto ok = expect_keyword(p, "AS"); !ok) return ok;
    auto prefix = expect_name(p);
    if (!prefix) return std::unexpected(std::move(prefix.error()));
    out.push_back(one_argument_call("=>" + std::move(prefix->text), std::move(*uri)));
  } while (accept_punct(p, ','));
  return expect_punct(p, ')');
}

// One argument of PASSING: an expression, named with AS identifier unless it is the context item.
Parsed<void> passing_argument(Parser& p, std::vector<Expr>& out) {
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  if (accept_keyword(p, "AS")) {
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    accept_keywords(p, "BY", "REF");
    out.push_back(one_argument_call("=>" + std::move(name->text), std::move(*value)));
    return {};
  }
  accept_keywords(p, "BY", "REF");
  out.push_back(std::move(*value));
  return {};
}

// One column: name FOR ORDINALITY, or name type [BY REF] [DEFAULT value] [PATH 'path'] (DEFAULT
// and PATH in either order). A column of type XML has no cast; its options say so.
Parsed<void> column(Parser& p, std::vector<Expr>& out) {
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  FunctionOptions options;
  if (accept_keywords(p, "FOR", "ORDINALITY")) {
    options.set("k", "ord");
    out.push_back(string_literal(option_text(options)));
    out.push_back(string_literal(name->text));
    out.push_back(null_literal());
    out.push_back(null_literal());
    out.push_back(null_literal());
    return {};
  }
  Expr type = null_literal();
  if (current_token(p).is_word("XML") && !next_is_punct(p, '.')) {
    skip(p);
    options.set("k", "xml");
  } else {
    auto data_type = parse_type_or_distinct_type(p);
    if (!data_type) return std::unexpected(std::move(data_type.error()));
    type = Expr(expr::Cast{Box<Expr>(null_literal()), std::move(*data_type)});
    options.set("k", "val");
  }
  accept_keywords(p, "BY", "REF");
  Expr path = null_literal(), fallback = null_literal();
  for (;;) {
    if (accept_keyword(p, "DEFAULT")) {
      auto value = parse_guarded_condition(p);
      if (!value) return std::unexpected(std::move(value.error()));
      fallback = std::move(*value);
    } else if (accept_keyword(p, "PATH")) {
      auto value = expect_string(p);
      if (!value) return std::unexpected(std::move(value.error()));
      path = string_literal(std::move(*value));
    } else {
      break;
    }
  }
  out.push_back(string_literal(option_text(options)));
  out.push_back(string_literal(name->text));
  out.push_back(std::move(path));
  out.push_back(std::move(type));
  out.push_back(std::move(fallback));
  return {};
}

} // namespace

Parsed<TableRef> parse_xml_table(Parser& p) {
  skip(p); // XMLTABLE
  skip(p); // (
  std::vector<Expr> namespace_list;
  if (current_token(p).is_word("XMLNAMESPACES") && next_is_punct(p, '(')) {
    skip(p);
    skip(p);
    if (auto ok = namespaces(p, namespace_list); !ok) return std::unexpected(std::move(ok.error()));
    if (auto ok = expect_punct(p, ','); !ok) return std::unexpected(std::move(ok.error()));
  }
  auto row = parse_guarded_condition(p);
  if (!row) return std::unexpected(std::move(row.error()));
  std::vector<Expr> passing;
  if (accept_keyword(p, "PASSING")) {
    accept_keywords(p, "BY", "REF");
    do {
      if (auto ok = passing_argument(p, passing); !ok) return std::unexpected(std::move(ok.error()));
    } while (accept_punct(p, ','));
  }
  std::vector<Expr> columns;
  if (accept_keyword(p, "COLUMNS")) {
    do {
      if (auto ok = column(p, columns); !ok) return std::unexpected(std::move(ok.error()));
    } while (accept_punct(p, ','));
  }
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  auto clause = parse_correlation_clause(p);
  if (!clause) return std::unexpected(std::move(clause.error()));
  FunctionOptions options;
  options.set("ns", std::to_string(namespace_list.size()));
  options.set("passing", std::to_string(passing.size()));
  std::vector<Expr> arguments;
  arguments.reserve(2 + namespace_list.size() + passing.size() + columns.size());
  arguments.push_back(string_literal(option_text(options)));
  for (Expr& e : namespace_list) arguments.push_back(std::move(e));
  arguments.push_back(std::move(*row));
  for (Expr& e : passing) arguments.push_back(std::move(e));
  for (Expr& e : columns) arguments.push_back(std::move(e));
  TableRef function(table::TableFunction{unqualified_name("XMLTABLE"), std::move(arguments), std::move(clause->alias),
                                         std::move(clause->columns)});
  return TableRef(table::Lateral{Box<TableRef>(std::move(function))});
}

} // namespace sql
