// CREATE FUNCTION and CREATE PROCEDURE after the routine's name (and ALTER ... REPLACE): the
// parameters, a function's RETURNS clause, the options, the body and the statement's end.
#include <algorithm>
#include <array>
#include <string_view>

#include "sql/parse/productions.hpp"
#include "sql/parse/routine_parts.hpp"

namespace sql {

namespace {

// The type words that, first in a parameter and not followed by another of them, make the
// parameter nameless: (DATE) is a DATE, (DATE DATE) the parameter DATE.
constexpr std::array<std::string_view, 26> kNamelessTypeWords = {
    "DEC",     "NUM",     "INT",     "CHAR",    "REAL",      "DATE",      "TIME",      "BLOB",      "CLOB",
    "FLOAT",   "BIGINT",  "DOUBLE",  "BINARY",  "DBCLOB",    "VARCHAR",   "GRAPHIC",   "DECIMAL",   "NUMERIC",
    "INTEGER", "BOOLEAN", "SMALLINT", "DECFLOAT", "CHARACTER", "TIMESTAMP", "VARBINARY", "VARGRAPHIC",
};

// The comparison is exact, so it relies on word tokens carrying upper-case text.
bool is_nameless_type_word(const Token& t) {
  return t.is_word() && std::ranges::find(kNamelessTypeWords, t.text) != kNamelessTypeWords.end();
}

// Reads the mode, the name, the type and the default in that order. Without OUT or INOUT the mode
// keeps its initial value, whether or not IN is written.
Parsed<RoutineParameter> parse_parameter(Parser& p, bool is_function) {
  RoutineParameter parameter;
  const bool out = at_keyword(p, "OUT");
  const bool inout = at_keyword(p, "INOUT");
  if (out || inout) {
    skip(p);
    // The keyword has been skipped by now, so the error is reported at the token after it.
    if (is_function) return std::unexpected(p.expected("IN: a function's parameters are input only"));
    parameter.mode = out ? ParameterMode::Out : ParameterMode::InOut;
  } else {
    accept_keyword(p, "IN");
  }
  // Two tokens decide. In (DEC(5, 2)) the word DEC is followed by "(", so there is no name; in
  // (DATE TIMESTAMP) both are type words, so DATE is the name; in (X INT) the first is not a type
  // word, so X is the name.
  if (!is_nameless_type_word(current_token(p)) || is_nameless_type_word(peek_next(p))) {
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    parameter.name = std::move(*name);
  }
  auto type = parse_type_or_distinct_type(p);
  if (!type) return std::unexpected(std::move(type.error()));
  parameter.data_type = std::move(*type);
  if (at_keywords(p, {"AS", "LOCATOR"})) return std::unexpected(not_supported("parameters AS LOCATOR"));
  if (accept_keyword(p, "DEFAULT")) {
    if (parameter.mode == ParameterMode::Out)
      return std::unexpected(SqlError::sql_state(-469, "42886", "an OUT parameter has no default"));
    // Taken after DEFAULT has been consumed, so that the kept text holds the expression without
    // the keyword.
    const std::size_t start = p.position;
    // Read only to check it; the parameter keeps the text.
    if (auto value = parse_guarded_condition(p); !value) return std::unexpected(std::move(value.error()));
    parameter.default_text = p.text_since(start);
  }
  return parameter;
}

// A missing "(" and an empty "()" both give an empty list. After a comma another parameter must
// follow, so (A INT,) is an error.
Parsed<std::vector<RoutineParameter>> parse_parameters(Parser& p, bool is_function) {
  std::vector<RoutineParameter> parameters;
  if (!accept_punct(p, '(') || accept_punct(p, ')')) return parameters;
  while (true) {
    auto parameter = parse_parameter(p, is_function);
    if (!parameter) return std::unexpected(std::move(parameter.error()));
    parameters.push_back(std::move(*parameter));
    if (accept_punct(p, ')')) return parameters;
    if (!accept_punct(p, ',')) return std::unexpected(p.expected(","));
  }
}

// Reads either a column list or one scalar type. A procedure does not come here and keeps
// returns::None.
Parsed<RoutineReturns> parse_returns(Parser& p) {
  if (auto ok = expect_keyword(p, "RETURNS"); !ok) return std::unexpected(std::move(ok.error()));
  if (accept_keyword(p, "TABLE")) {
    if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
    returns::Table table;
    while (true) {
      // Columns have no nameless form as parameters do, and RETURNS TABLE () fails here because
      // the first column is read before ")" is looked for.
      auto name = expect_name(p);
      if (!name) return std::unexpected(std::move(name.error()));
      auto type = parse_type_or_distinct_type(p);
      if (!type) return std::unexpected(std::move(type.error()));
      table.columns.push_back({std::move(*name), std::move(*type)});
      if (accept_punct(p, ')')) return table;
      if (!accept_punct(p, ',')) return std::unexpected(p.expected(","));
    }
  }
  auto type = parse_type_or_distinct_type(p);
  if (!type) return std::unexpected(std::move(type.error()));
  returns::Scalar scalar{std::move(*type), std::nullopt};
  // RETURNS DATE CAST FROM CHAR(10) stores DATE as the type and CHAR(10) as cast_from.
  if (accept_keywords(p, "CAST", "FROM")) {
    auto from = parse_type_or_distinct_type(p);
    if (!from) return std::unexpected(std::move(from.error()));
    scalar.cast_from = std::move(*from);
  }
  if (at_keywords(p, {"AS", "LOCATOR"})) return std::unexpected(not_supported("RETURNS ... AS LOCATOR"));
  return scalar;
}

} // namespace

// Expects the parser just after the routine's name; `create` is the position from which the text
// of the whole definition is kept.
Parsed<Statement> parse_routine_definition(Parser& p, bool function, bool or_replace, QualifiedName name,
                                           std::size_t create) {
  auto parameters = parse_parameters(p, function);
  if (!parameters) return std::unexpected(std::move(parameters.error()));
  RoutineReturns returns = returns::None{};
  if (function) {
    auto read = parse_returns(p);
    if (!read) return std::unexpected(std::move(read.error()));
    returns = std::move(*read);
  }
  RoutineOptions options;
  std::optional<body::Sourced> source;
  if (auto ok = parse_routine_options(p, function, options, source); !ok) return std::unexpected(std::move(ok.error()));
  const std::size_t body_start = p.position;
  // Worked out before source and options are moved away. A sourced or external routine has no body
  // text, so its definition gets an empty string.
  const bool sql_body = !source && !options.external;
  auto body = parse_routine_body(p, options, std::move(source));
  if (!body) return std::unexpected(std::move(body.error()));
  // The ";" is checked but not consumed, so it stays out of the kept text and is still there for
  // the caller.
  if (!at_end_of_statement(p) && !at_punct(p, ';')) return std::unexpected(p.expected("end of statement"));
  RoutineDefinition definition{std::move(name),
                               or_replace,
                               function,
                               std::move(*parameters),
                               std::move(returns),
                               std::move(options),
                               std::move(*body),
                               sql_body ? p.text_since(body_start) : std::string{},
                               p.text_since(create)};
  return Statement{Box<stmt::CreateRoutine>(stmt::CreateRoutine{std::move(definition)})};
}

} // namespace sql
