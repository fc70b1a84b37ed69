// The SQL/JSON functions. Each becomes an option-encoded call: the options text of its clauses,
// the RETURNING type as a cast of NULL, then its operands.
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// The format character of a value just read: J, B or -.
char format_char(Parser& p, const Expr& value) {
  switch (json_format_of(p, value)) {
  case JsonFormat::json: return 'J';
  case JsonFormat::bson: return 'B';
  case JsonFormat::none: break;
  }
  return '-';
}

// A constructor value: a bare NULL is the column NULL, which does not exist.
Parsed<Expr> parse_json_value_operand(Parser& p) {
  if (at_keyword(p, "NULL") && !peek_keyword_at(p, 1, "ON")) return std::unexpected(SqlError::column_not_found("NULL"));
  return parse_guarded_condition(p);
}

// NULL ON NULL, ABSENT ON NULL, WITH|WITHOUT UNIQUE [KEYS] (where keys are allowed) and
// RETURNING type [FORMAT JSON|BSON], in any order and any number of times.
Parsed<std::optional<DataType>> parse_json_constructor_clauses(Parser& p, FunctionOptions& options, bool keys_allowed) {
  std::optional<DataType> returning;
  for (;;) {
    if (at_keywords(p, {"NULL", "ON", "NULL"})) {
      skip(p);
      skip(p);
      skip(p);
      options.set("null", "null");
    } else if (accept_keywords(p, "ABSENT", "ON", "NULL")) {
      options.set("null", "absent");
    } else if (keys_allowed && accept_keywords(p, "WITH", "UNIQUE")) {
      accept_keyword(p, "KEYS");
      options.set("unique", "1");
    } else if (keys_allowed && accept_keywords(p, "WITHOUT", "UNIQUE")) {
      accept_keyword(p, "KEYS");
      options.set("unique", "0");
    } else if (accept_keyword(p, "RETURNING")) {
      auto type = parse_data_type(p);
      if (!type) return std::unexpected(std::move(type.error()));
      returning = std::move(*type);
      if (accept_keywords(p, "FORMAT", "BSON")) options.set("out", "bson");
      else accept_keywords(p, "FORMAT", "JSON");
    } else {
      return returning;
    }
  }
}

// RETURNING type [FORMAT JSON|BSON] of JSON_QUERY.
Parsed<void> returning_with_format(Parser& p, FunctionOptions& options, std::optional<DataType>& returning) {
  auto type = parse_data_type(p);
  if (!type) return std::unexpected(std::move(type.error()));
  returning = std::move(*type);
  if (accept_keywords(p, "FORMAT", "BSON")) options.set("out", "bson");
  else accept_keywords(p, "FORMAT", "JSON");
  return {};
}

Parsed<Expr> finish(Parser& p, std::string name, const FunctionOptions& options, std::optional<DataType> returning,
                    std::vector<Expr> operands) {
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  return build_option_call(std::move(name), options, std::move(returning), std::move(operands));
}

struct Behaviour {
  std::string_view value;
  bool has_expression = false;
};

// The behaviour starting at the current token, consumed with its DEFAULT expression; none when no
// behaviour starts here.
Parsed<std::optional<std::pair<Behaviour, std::optional<Expr>>>> behaviour(Parser& p) {
  using Result = std::optional<std::pair<Behaviour, std::optional<Expr>>>;
  static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
      {"ERROR", "error"}, {"NULL", "null"}, {"UNKNOWN", "unknown"}, {"FALSE", "false"}, {"TRUE", "true"}};
  for (const auto& [word, value] : kWords)
    if (accept_keyword(p, word)) return Result{{Behaviour{value}, std::nullopt}};
  if (accept_keywords(p, "EMPTY", "ARRAY")) return Result{{Behaviour{"array"}, std::nullopt}};
  if (accept_keywords(p, "EMPTY", "OBJECT")) return Result{{Behaviour{"object"}, std::nullopt}};
  if (accept_keyword(p, "DEFAULT")) {
    auto value = parse_guarded_condition(p);
    if (!value) return std::unexpected(std::move(value.error()));
    return Result{{Behaviour{"default", true}, std::move(*value)}};
  }
  return Result{};
}

// VALUE, or the ":" of the colon form, between a key and its value. A ":" written against the
// value reads as a host variable, which becomes the value's own token.
Parsed<void> key_value_separator(Parser& p) {
  if (accept_punct(p, ':')) return {};
  if (at_colon_word(p)) {
    colon_word_as_token(p);
    return {};
  }
  return expect_keyword(p, "VALUE");
}

// Whether the "(" here opens a scalar subquery that is the first element's value, rather than the
// fullselect of JSON_ARRAY's fullselect form: a "," follows it (after a FORMAT of its own) or an
// operator does. Read from the tokens, so that nothing is parsed twice.
bool subquery_opens_elements(const Parser& p) {
  if (!at_punct(p, '(')) return false;
  std::size_t close = p.position;
  for (std::size_t depth = 0;; ++close) {
    const Token& t = token_or_last(p, close);
    if (t.kind == TokenKind::EndOfStatement) return false;
    if (t.is_punct('(')) ++depth;
    else if (t.is_punct(')') && --depth == 0) break;
  }
  const Token& after = token_or_last(p, close + 1);
  const Token& format = token_or_last(p, close + 2);
  if (after.is_word("FORMAT") && (format.is_word("JSON") || format.is_word("BSON")))
    return token_or_last(p, close + 3).is_punct(',');
  return (after.kind == TokenKind::Punct && !after.is_punct(')')) || after.is_word("CONCAT");
}

} // namespace

Parsed<std::vector<Expr>> parse_json_context_and_path(Parser& p, FunctionOptions& options) {
  auto context = parse_guarded_condition(p);
  if (!context) return std::unexpected(std::move(context.error()));
  // Only a written FORMAT counts: a context item is never taken as JSON by the call it is.
  if (accept_keywords(p, "FORMAT", "BSON")) options.set("in", "bson");
  else if (accept_keywords(p, "FORMAT", "JSON")) options.set("in", "json");
  if (auto ok = expect_punct(p, ','); !ok) return std::unexpected(std::move(ok.error()));
  auto path = parse_guarded_condition(p);
  if (!path) return std::unexpected(std::move(path.error()));
  if (at_keyword(p, "PASSING")) return std::unexpected(not_supported("PASSING variables in an SQL/JSON path"));
  std::vector<Expr> operands;
  operands.reserve(4);
  operands.push_back(std::move(*context));
  operands.push_back(std::move(*path));
  return operands;
}

Parsed<std::pair<Expr, Expr>> parse_json_behaviours(Parser& p, FunctionOptions& options) {
  std::pair<Expr, Expr> defaults{null_literal(), null_literal()};
  for (;;) {
    const std::size_t start = p.position;
    auto read = behaviour(p);
    if (!read) return std::unexpected(std::move(read.error()));
    if (!*read) return defaults;
    // A behaviour word without ON is not a behaviour: it stays for the caller.
    if (!accept_keyword(p, "ON")) {
      p.position = start;
      return defaults;
    }
    bool on_empty = accept_keyword(p, "EMPTY");
    if (!on_empty)
      if (auto ok = expect_keyword(p, "ERROR"); !ok) return std::unexpected(std::move(ok.error()));
    auto& [what, value] = **read;
    options.set(on_empty ? "empty" : "error", std::string(what.value));
    if (value) (on_empty ? defaults.first : defaults.second) = std::move(*value);
  }
}

Parsed<Expr> parse_json_object(Parser& p) {
  FunctionOptions options;
  std::string formats;
  std::vector<Expr> operands;
  if (!at_punct(p, ')')) {
    do {
      // KEY followed by "," or "(" is a column or function named KEY.
      if (at_keyword(p, "KEY") && !next_is_punct(p, ',') && !next_is_punct(p, '(')) skip(p);
      auto key = parse_guarded_condition(p);
      if (!key) return std::unexpected(std::move(key.error()));
      if (auto ok = key_value_separator(p); !ok) return std::unexpected(std::move(ok.error()));
      auto value = parse_json_value_operand(p);
      if (!value) return std::unexpected(std::move(value.error()));
      formats += format_char(p, *value);
      operands.push_back(std::move(*key));
      operands.push_back(std::move(*value));
    } while (accept_punct(p, ','));
  }
  options.set("fmt", std::move(formats));
  auto returning = parse_json_constructor_clauses(p, options, true);
  if (!returning) return std::unexpected(std::move(returning.error()));
  return finish(p, "JSON_OBJECT", options, std::move(*returning), std::move(operands));
}

Parsed<Expr> parse_json_array(Parser& p) {
  FunctionOptions options;
  std::vector<Expr> operands;
  if (query_starts_here(p) && !subquery_opens_elements(p)) {
    auto query = parse_nested_query(p);
    if (!query) return std::unexpected(std::move(query.error()));
    operands.push_back(Expr(expr::ScalarSubquery{Box<Query>(std::move(*query))}));
    options.set("sub", "1");
    // Rows that are JSON (or BSON) already become the elements as they are.
    if (accept_keywords(p, "FORMAT", "JSON")) options.set("fmt", "J");
    else if (accept_keywords(p, "FORMAT", "BSON")) options.set("fmt", "B");
  } else if (!at_keyword(p, "RETURNING") && !at_punct(p, ')')) {
    std::string formats;
    do {
      auto element = parse_json_value_operand(p);
      if (!element) return std::unexpected(std::move(element.error()));
      formats += format_char(p, *element);
      operands.push_back(std::move(*element));
    } while (accept_punct(p, ','));
    options.set("fmt", std::move(formats));
  }
  auto returning = parse_json_constructor_clauses(p, options, false);
  if (!returning) return std::unexpected(std::move(returning.error()));
  return finish(p, "JSON_ARRAY", options, std::move(*returning), std::move(operands));
}

Parsed<Expr> parse_json_value(Parser& p) {
  FunctionOptions options;
  auto operands = parse_json_context_and_path(p, options);
  if (!operands) return std::unexpected(std::move(operands.error()));
  std::optional<DataType> returning;
  if (accept_keyword(p, "RETURNING")) {
    auto type = parse_data_type(p);
    if (!type) return std::unexpected(std::move(type.error()));
    returning = std::move(*type);
  }
  auto defaults = parse_json_behaviours(p, options);
  if (!defaults) return std::unexpected(std::move(defaults.error()));
  operands->push_back(std::move(defaults->first));
  operands->push_back(std::move(defaults->second));
  return finish(p, "JSON_VALUE", options, std::move(returning), std::move(*operands));
}

Parsed<Expr> parse_json_query(Parser& p) {
  FunctionOptions options;
  auto operands = parse_json_context_and_path(p, options);
  if (!operands) return std::unexpected(std::move(operands.error()));
  std::optional<DataType> returning;
  for (;;) {
    if (accept_keyword(p, "WITHOUT")) {
      accept_keyword(p, "ARRAY");
      if (auto ok = expect_keyword(p, "WRAPPER"); !ok) return std::unexpected(std::move(ok.error()));
      options.set("wrap", "none");
    } else if (accept_keyword(p, "RETURNING")) {
      if (auto ok = returning_with_format(p, options, returning); !ok) return std::unexpected(std::move(ok.error()));
    } else if (accept_keyword(p, "WITH")) {
      std::string wrap = "uncond";
      if (!accept_keyword(p, "UNCONDITIONAL") && accept_keyword(p, "CONDITIONAL")) wrap = "cond";
      accept_keyword(p, "ARRAY");
      if (auto ok = expect_keyword(p, "WRAPPER"); !ok) return std::unexpected(std::move(ok.error()));
      options.set("wrap", std::move(wrap));
    } else if (accept_keywords(p, "KEEP", "QUOTES")) {
      options.set("quotes", "keep");
      accept_keywords(p, "ON", "SCALAR", "STRING");
    } else if (accept_keywords(p, "OMIT", "QUOTES")) {
      options.set("quotes", "omit");
      accept_keywords(p, "ON", "SCALAR", "STRING");
    } else {
      break;
    }
  }
  // The DEFAULT expressions of JSON_QUERY leave only their option value.
  if (auto defaults = parse_json_behaviours(p, options); !defaults) return std::unexpected(std::move(defaults.error()));
  return finish(p, "JSON_QUERY", options, std::move(returning), std::move(*operands));
}

Parsed<Expr> parse_json_exists(Parser& p) {
  FunctionOptions options;
  auto operands = parse_json_context_and_path(p, options);
  if (!operands) return std::unexpected(std::move(operands.error()));
  if (auto defaults = parse_json_behaviours(p, options); !defaults) return std::unexpected(std::move(defaults.error()));
  return finish(p, "JSON_EXISTS", options, std::nullopt, std::move(*operands));
}

Parsed<Expr> parse_json_arrayagg(Parser& p) {
  FunctionOptions options;
  std::vector<Expr> operands;
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  // FORMAT BSON is read and leaves no trace.
  if (format_char(p, *value) == 'J') options.set("fmt", "J");
  operands.push_back(std::move(*value));
  if (accept_keywords(p, "ORDER", "BY")) {
    std::string directions;
    do {
      auto key = parse_guarded_condition(p);
      if (!key) return std::unexpected(std::move(key.error()));
      operands.push_back(std::move(*key));
      if (accept_keyword(p, "DESC")) directions += 'D';
      else {
        accept_keyword(p, "ASC");
        directions += 'A';
      }
    } while (accept_punct(p, ','));
    options.set("ord", std::move(directions));
  }
  auto returning = parse_json_constructor_clauses(p, options, false);
  if (!returning) return std::unexpected(std::move(returning.error()));
  return finish(p, "JSON_ARRAYAGG", options, std::move(*returning), std::move(operands));
}

Parsed<Expr> parse_json_objectagg(Parser& p) {
  FunctionOptions options;
  std::vector<Expr> operands;
  if (at_keyword(p, "KEY") && !next_is_punct(p, '(')) skip(p);
  auto key = parse_guarded_condition(p);
  if (!key) return std::unexpected(std::move(key.error()));
  if (auto ok = key_value_separator(p); !ok) return std::unexpected(std::move(ok.error()));
  auto value = parse_guarded_condition(p);
  if (!value) return std::unexpected(std::move(value.error()));
  if (format_char(p, *value) == 'J') options.set("fmt", "J");
  operands.push_back(std::move(*key));
  operands.push_back(std::move(*value));
  auto returning = parse_json_constructor_clauses(p, options, true);
  if (!returning) return std::unexpected(std::move(returning.error()));
  return finish(p, "JSON_OBJECTAGG", options, std::move(*returning), std::move(operands));
}

} // namespace sql
