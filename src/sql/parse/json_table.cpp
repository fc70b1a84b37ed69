// JSON_TABLE in FROM: a table function named JSON_TABLE whose arguments are the context item, the
// path, and six expressions for each column (its options as text, its name, its path, its type as
// a cast of NULL and its two behaviour defaults), then six more for ERROR ON ERROR.
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// The six separate parameters make the compiler enforce the group width. As the context item and
// path come first, column i, counted from 0, starts at argument 2 + 6 * i, so the second column
// starts at 8.
void append_group(std::vector<Expr>& arguments, Expr first, Expr second, Expr third, Expr fourth, Expr fifth, Expr sixth) {
  arguments.push_back(std::move(first));
  arguments.push_back(std::move(second));
  arguments.push_back(std::move(third));
  arguments.push_back(std::move(fourth));
  arguments.push_back(std::move(fifth));
  arguments.push_back(std::move(sixth));
}

// Changes ASCII letters only and ignores the locale; other bytes, such as those of UTF-8 letters,
// pass through as they are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

Parsed<void> column_definition(Parser& p, std::vector<Expr>& arguments) {
  auto name = expect_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  FunctionOptions options;
  // An ordinality column has no type, path or behaviours to read, so NULL literals fill those
  // places and keep the group at six.
  if (accept_keywords(p, "FOR", "ORDINALITY")) {
    options.set("k", "ord");
    append_group(arguments, string_literal(option_text(options)), string_literal(name->text), null_literal(),
                 null_literal(), null_literal(), null_literal());
    return {};
  }
  auto type = parse_data_type(p);
  if (!type) return std::unexpected(std::move(type.error()));
  if (accept_keywords(p, "FORMAT", "JSON")) options.set("fmt", "J");
  // Without a PATH clause the column reads the member with its own name in lower case: ID gives
  // $.id. The name itself goes into the arguments unchanged.
  std::string path = "$." + lower(name->text);
  if (accept_keyword(p, "PATH")) {
    auto value = expect_string(p);
    if (!value) return std::unexpected(std::move(value.error()));
    path = std::move(*value);
  }
  // This also records the ON EMPTY and ON ERROR choices in options, so it must run before the
  // options are turned into text below. A default that was not written comes back as a NULL
  // literal.
  auto defaults = parse_json_behaviours(p, options);
  if (!defaults) return std::unexpected(std::move(defaults.error()));
  options.set("k", "val");
  append_group(arguments, string_literal(option_text(options)), string_literal(name->text),
               string_literal(std::move(path)), Expr(expr::Cast{Box<Expr>(null_literal()), std::move(*type)}),
               std::move(defaults->first), std::move(defaults->second));
  return {};
}

} // namespace

// Both skips are unchecked, so the caller must already have seen the name and its opening
// parenthesis.
Parsed<TableRef> parse_json_table(Parser& p) {
  skip(p); // JSON_TABLE
  skip(p); // (
  FunctionOptions context_options;
  auto context = parse_json_context_and_path(p, context_options);
  if (!context) return std::unexpected(std::move(context.error()));
  std::vector<Expr> arguments = std::move(*context);
  if (auto ok = expect_keyword(p, "COLUMNS"); !ok) return std::unexpected(std::move(ok.error()));
  if (!accept_punct(p, '(')) return std::unexpected(p.expected("("));
  do {
    if (auto ok = column_definition(p, arguments); !ok) return std::unexpected(std::move(ok.error()));
  } while (accept_punct(p, ','));
  // Closes the COLUMNS list; the parenthesis of JSON_TABLE itself is closed after the error
  // clause.
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  // The marker group has the width of a column and is told apart by its k option. Two columns and
  // this clause give 2 + 12 + 6 = 20 arguments.
  if (accept_keywords(p, "ERROR", "ON", "ERROR")) {
    FunctionOptions table_error;
    table_error.set("k", "terr");
    append_group(arguments, string_literal(option_text(table_error)), null_literal(), null_literal(), null_literal(),
                 null_literal(), null_literal());
  } else if (!accept_keywords(p, "EMPTY", "ON", "ERROR") && (at_keyword(p, "NULL") || at_keyword(p, "DEFAULT"))) {
    // EMPTY ON ERROR is accepted and adds no arguments, just as if it were left out. NULL and
    // DEFAULT are behaviours of a column, not of the table, so they are reported as misplaced
    // keywords rather than as a missing parenthesis.
    return std::unexpected(keyword_not_expected_here(p));
  }
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  // Like a table function's, the correlation name may be left out.
  auto clause = parse_correlation_clause(p);
  if (!clause) return std::unexpected(std::move(clause.error()));
  TableRef function(table::TableFunction{unqualified_name("JSON_TABLE"), std::move(arguments), std::move(clause->alias),
                                         std::move(clause->columns)});
  // The lateral wrapper lets the context item refer to columns of tables that stand earlier in the
  // same FROM clause.
  return TableRef(table::Lateral{Box<TableRef>(std::move(function))});
}

} // namespace sql
