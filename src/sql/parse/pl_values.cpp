// The SQL PL statements that move values rather than control: the assignment SET, CALL, the
// cursor statements OPEN, FETCH and CLOSE, the result set statements ASSOCIATE and ALLOCATE, the
// dynamic statements PREPARE, EXECUTE and EXECUTE IMMEDIATE, and GET DIAGNOSTICS. Expressions keep their source texts; INTO lists are
// assignment targets. A body supports only the forms that need no descriptor area.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// Moves the error out of a result already tested as failed, in a form that converts to a Parsed of
// another type; the error in `result` must not be used again.
template <class T>
std::unexpected<SqlError> failure(Parsed<T>& result) {
  return std::unexpected(std::move(result.error()));
}

// SET words that begin a statement of the statement-level grammar unless "=" follows them, when
// they name a variable.
constexpr std::array<std::string_view, 10> kSetStatementWords{
    "PATH",       "SCHEMA",     "OPTION",      "CURRENT",      "SESSION",
    "ENCRYPTION", "CONNECTION", "TRANSACTION", "CURRENT_PATH", "CURRENT_SCHEMA"};

// Reads "(A, B) = ...", where the right side is a parenthesised query, a value list in parentheses
// or a bare query. The source starts as an empty Values and is replaced in each branch that
// succeeds.
Parsed<pl::Assignment> parse_several_targets(Parser& p) {
  skip(p); // (
  auto targets = parse_target_list(p);
  if (!targets) return failure(targets);
  if (auto ok = expect_punct(p, ')'); !ok) return failure(ok);
  if (auto ok = expect_punct(p, '='); !ok) return failure(ok);
  pl::Assignment assignment{std::move(*targets), std::nullopt, pl::source::Values{}};
  // Tested before the plain "(", because that test consumes the parenthesis and would send
  // "(SELECT" to the expression list.
  if (at_parenthesized_query(p)) {
    skip(p);
    auto query = parse_embedded_statement(p, ")");
    if (!query) return failure(query);
    if (auto ok = expect_punct(p, ')'); !ok) return failure(ok);
    assignment.source = pl::source::Select{std::move(*query)};
  } else if (accept_punct(p, '(')) {
    auto values = parse_expression_list(p);
    if (!values) return failure(values);
    if (auto ok = expect_punct(p, ')'); !ok) return failure(ok);
    // Only a value list is counted here: (A, B) = (1, 2, 3) has 3 values for 2 targets and fails
    // with -117. A query's columns are not compared in this function.
    if (values->size() != assignment.targets.size())
      return std::unexpected(
          SqlError::sql_state(-117, "42802", "the number of values differs from the number of variables"));
    assignment.source = pl::source::Values{std::move(*values)};
  } else if (at_keyword(p, "VALUES") || at_keyword(p, "SELECT")) {
    auto query = parse_embedded_statement(p, ";");
    if (!query) return failure(query);
    assignment.source = pl::source::Select{std::move(*query)};
  } else {
    return std::unexpected(p.expected("("));
  }
  return assignment;
}

// Reads "A = value" or "A[index] = value". The single value is stored as a one-element Values
// list, so that both target forms share one Assignment shape.
Parsed<pl::Assignment> parse_one_target(Parser& p) {
  auto target = parse_target(p);
  if (!target) return failure(target);
  std::optional<ExprWithText> index;
  if (accept_punct(p, '[')) {
    auto read = parse_condition_with_text(p);
    if (!read) return failure(read);
    if (auto ok = expect_punct(p, ']'); !ok) return failure(ok);
    index = std::move(*read);
  }
  if (auto ok = expect_punct(p, '='); !ok) return failure(ok);
  auto value = parse_condition_with_text(p);
  if (!value) return failure(value);
  std::vector<ExprWithText> values;
  values.push_back(std::move(*value));
  return pl::Assignment{{std::move(*target)}, std::move(index), pl::source::Values{std::move(values)}};
}

} // namespace

bool is_assignment(const Parser& p) {
  const Token& t = peek_next(p);
  if (t.is_punct("(") || t.is_punct("[") || t.kind == TokenKind::DelimitedIdentifier) return true;
  if (!t.is_word()) return false;
  // "SET PATH = X" is an assignment by its "=", while in "SET CURRENT SCHEMA = X" the token after
  // CURRENT is SCHEMA, so the statement-level grammar gets it.
  for (std::string_view word : kSetStatementWords)
    if (t.text == word) return token_ahead(p, 2).is_punct("=");
  return true;
}

// The form is chosen anew after each comma, so "SET A = 1, (B, C) = (2, 3)" gives two assignments.
// The caller has already skipped SET.
Parsed<std::vector<pl::Assignment>> parse_assignments(Parser& p) {
  std::vector<pl::Assignment> assignments;
  do {
    auto assignment = at_punct(p, '(') ? parse_several_targets(p) : parse_one_target(p);
    if (!assignment) return failure(assignment);
    assignments.push_back(std::move(*assignment));
  } while (accept_punct(p, ','));
  return assignments;
}

// Needs at least one expression and leaves the token after the last one, such as ")", to the
// caller.
Parsed<std::vector<ExprWithText>> parse_expression_list(Parser& p) {
  std::vector<ExprWithText> list;
  do {
    auto item = parse_condition_with_text(p);
    if (!item) return failure(item);
    list.push_back(std::move(*item));
  } while (accept_punct(p, ','));
  return list;
}

Parsed<pl::PlStatementKind> parse_pl_call(Parser& p) {
  skip(p); // CALL
  auto procedure = parse_qualified_name(p);
  if (!procedure) return failure(procedure);
  pl::Call call{std::move(*procedure), {}};
  // Both tests consume: without "(" there are no arguments, "()" is taken whole here and skips the
  // loop, and otherwise the parser is now on the first argument.
  if (accept_punct(p, '(') && !accept_punct(p, ')')) {
    for (;;) {
      // An argument may be named (NAME => value), as in a CALL outside a body.
      const std::size_t start = p.position;
      auto argument = parse_routine_argument(p);
      if (!argument) return failure(argument);
      // `text_since` runs with the parser already past the argument, so the text spans all of it,
      // the name and "=>" included.
      call.arguments.push_back(ExprWithText{std::move(*argument), p.text_since(start)});
      if (accept_punct(p, ')')) break;
      if (auto ok = expect_punct(p, ','); !ok) return failure(ok);
    }
  }
  return call;
}

Parsed<pl::PlStatementKind> parse_pl_open(Parser& p) {
  skip(p); // OPEN
  auto cursor = expect_name(p);
  if (!cursor) return failure(cursor);
  pl::Open open{std::move(*cursor), {}};
  // Without USING the value list stays empty.
  if (accept_keyword(p, "USING")) {
    auto values = parse_expression_list(p);
    if (!values) return failure(values);
    open.using_values = std::move(*values);
  }
  return open;
}

Parsed<pl::PlStatementKind> parse_pl_fetch(Parser& p) {
  skip(p); // FETCH
  const std::size_t start = p.position;
  for (std::string_view word : {"NEXT", "LAST", "PRIOR", "FIRST", "AFTER", "BEFORE", "CURRENT"})
    if (accept_keyword(p, word)) break;
  if (accept_keyword(p, "RELATIVE") || accept_keyword(p, "ABSOLUTE")) {
    // Parsed to check it and to find its end; the expression itself is dropped, and only its
    // source text survives in `orientation`.
    auto offset = parse_guarded_condition(p);
    if (!offset) return failure(offset);
  }
  // Cut before FROM is consumed, which keeps FROM out of the text: "FETCH RELATIVE 3 FROM C1"
  // gives "RELATIVE 3", and "FETCH C1" gives an empty text.
  std::string orientation = p.text_since(start);
  accept_keyword(p, "FROM");
  auto cursor = expect_name(p);
  if (!cursor) return failure(cursor);
  if (auto ok = expect_keyword(p, "INTO"); !ok) return failure(ok);
  auto into = parse_target_list(p);
  if (!into) return failure(into);
  return pl::Fetch{std::move(orientation), std::move(*cursor), std::move(*into)};
}

Parsed<pl::PlStatementKind> parse_pl_close(Parser& p) {
  skip(p); // CLOSE
  auto cursor = expect_name(p);
  if (!cursor) return failure(cursor);
  return pl::Close{std::move(*cursor)};
}

Parsed<pl::PlStatementKind> parse_pl_associate(Parser& p) {
  skip(p); // ASSOCIATE
  // RESULT SET is optional, but taken only as a pair; a lone RESULT stays current and fails the
  // LOCATOR test.
  accept_keywords(p, "RESULT", "SET");
  if (!accept_keyword(p, "LOCATORS"))
    if (auto ok = expect_keyword(p, "LOCATOR"); !ok) return failure(ok);
  pl::Associate associate;
  auto locators = parse_name_list(p);
  if (!locators) return failure(locators);
  associate.locators = std::move(*locators);
  if (auto ok = expect_keywords(p, {"WITH", "PROCEDURE"}); !ok) return failure(ok);
  if (auto ok = parse_qualified_name_into(p, associate.procedure); !ok) return failure(ok);
  return associate;
}

Parsed<pl::PlStatementKind> parse_pl_allocate(Parser& p) {
  skip(p); // ALLOCATE
  pl::AllocateCursor allocate;
  // The names are read straight into the node, which is discarded, partly filled, when a later
  // step fails.
  if (auto ok = expect_name_into(p, allocate.cursor); !ok) return failure(ok);
  if (auto ok = expect_keywords(p, {"CURSOR", "FOR", "RESULT", "SET"}); !ok) return failure(ok);
  if (auto ok = expect_name_into(p, allocate.locator); !ok) return failure(ok);
  return allocate;
}

Parsed<pl::PlStatementKind> parse_pl_prepare(Parser& p) {
  skip(p); // PREPARE
  auto statement = expect_name(p);
  if (!statement) return failure(statement);
  // Refused before FROM is required, so that the error says "not supported" instead of reporting
  // bad syntax.
  if (at_keyword(p, "INTO") || at_keyword(p, "USING"))
    return std::unexpected(not_supported("PREPARE INTO a descriptor in a routine"));
  if (auto ok = expect_keyword(p, "FROM"); !ok) return failure(ok);
  auto text = parse_condition_with_text(p);
  if (!text) return failure(text);
  return pl::Prepare{std::move(*statement), std::move(*text)};
}

Parsed<pl::PlStatementKind> parse_pl_execute(Parser& p) {
  // The second word decides the form, so it is looked at before EXECUTE is skipped; the two skips
  // then pass both words.
  if (peek_keyword_at(p, 1, "IMMEDIATE")) {
    skip(p);
    skip(p);
    auto text = parse_condition_with_text(p);
    if (!text) return failure(text);
    return pl::ExecuteImmediate{std::move(*text)};
  }
  skip(p); // EXECUTE
  auto statement = expect_name(p);
  if (!statement) return failure(statement);
  pl::Execute execute{std::move(*statement), {}, {}};
  if (accept_keyword(p, "INTO")) {
    auto into = parse_target_list(p);
    if (!into) return failure(into);
    execute.into = std::move(*into);
  }
  if (accept_keyword(p, "USING")) {
    // Checked before the value list, where DESCRIPTOR would be handed to the expression parser.
    if (at_keyword(p, "DESCRIPTOR")) return std::unexpected(not_supported("EXECUTE USING DESCRIPTOR in a routine"));
    auto values = parse_expression_list(p);
    if (!values) return failure(values);
    execute.using_values = std::move(*values);
  }
  return execute;
}

Parsed<pl::GetDiagnostics> parse_get_diagnostics(Parser& p) {
  if (auto ok = expect_keyword(p, "GET"); !ok) return failure(ok);
  pl::GetDiagnostics diagnostics;
  // STACKED sets the flag; CURRENT is optional, so the word is accepted and leaves no trace in the
  // node.
  if (accept_keyword(p, "STACKED"))
    diagnostics.stacked = true;
  else
    accept_keyword(p, "CURRENT");
  if (auto ok = expect_keyword(p, "DIAGNOSTICS"); !ok) return failure(ok);
  // CONDITION and EXCEPTION are treated alike, and without either `condition` keeps its initial
  // value.
  if (accept_keyword(p, "CONDITION") || accept_keyword(p, "EXCEPTION")) {
    auto number = parse_unsigned_integer(p);
    if (!number) return failure(number);
    // Checked before the cast, which would wrap: 4294967296 would become 0.
    if (*number > std::numeric_limits<std::uint32_t>::max()) return std::unexpected(p.expected("a condition number"));
    diagnostics.condition = static_cast<std::uint32_t>(*number);
  }
  do {
    auto target = parse_target(p);
    if (!target) return failure(target);
    if (auto ok = expect_punct(p, '='); !ok) return failure(ok);
    // Takes a copy, since `advance` also moves on to the "," or the end. Any undelimited word
    // passes; the item name is not checked against a list here.
    Token item = advance(p);
    if (!item.is_word()) return std::unexpected(p.expected("a diagnostics item"));
    diagnostics.items.push_back(pl::DiagnosticsItem{std::move(*target), std::string(item.text)});
  } while (accept_punct(p, ','));
  return diagnostics;
}

} // namespace sql
