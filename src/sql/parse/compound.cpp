// The compound statement BEGIN [NOT ATOMIC | ATOMIC] ... END: its declarations of variables,
// conditions, cursors and handlers, in that order of groups, and then its statements.
#include <fmt/format.h>
#include <string>
#include <utility>
#include <type_traits>
#include <variant>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

using Declaration = std::variant<pl::VariableDeclaration, pl::ConditionDeclaration, pl::CursorDeclaration,
                                 pl::HandlerDeclaration>;

// Variables and conditions come first (0), then cursors (1), then handlers (2).
int group_of(const Declaration& d) {
  // The numbers follow the order of alternatives in Declaration, so reordering that variant
  // changes the result. A cursor, for example, has index 2 and gives group 1. parse_compound
  // compares this group with that of the declaration before.
  switch (d.index()) {
  case 0:
  case 1: return 0;
  case 2: return 1;
  default: return 2;
  }
}

// After DECLARE EXIT, UNDO or CONTINUE.
Parsed<Declaration> handler_declaration(Parser& p, bool atomic) {
  // Continue needs no test of its own: declaration enters here on EXIT, UNDO or CONTINUE, so a
  // word that is neither of the first two must be the third.
  pl::HandlerKind kind = pl::HandlerKind::Continue;
  const std::string word(advance(p).text);
  if (word == "EXIT") kind = pl::HandlerKind::Exit;
  if (word == "UNDO") {
    // UNDO depends on the ATOMIC flag that parse_compound read after BEGIN, so a plain BEGIN turns
    // it down here, before the rest of the handler is read.
    if (!atomic)
      return std::unexpected(
          SqlError::sql_state(-780, "428D6", "an UNDO handler needs an ATOMIC compound statement"));
    kind = pl::HandlerKind::Undo;
  }
  if (auto ok = expect_keywords(p, {"HANDLER", "FOR"}); !ok) return std::unexpected(std::move(ok.error()));
  std::vector<ConditionValue> conditions;
  // At least one condition is required; NOT FOUND, SQLWARNING gives a list of two in source order.
  do {
    auto condition = parse_condition_value(p);
    if (!condition) return std::unexpected(std::move(condition.error()));
    conditions.push_back(std::move(*condition));
  } while (accept_punct(p, ','));
  // The handler's action is a single statement. The semicolon after it stays in the input, because
  // parse_compound expects it as the end of the declaration.
  auto body = parse_pl_statement_nested(p);
  if (!body) return std::unexpected(std::move(body.error()));
  return Declaration(pl::HandlerDeclaration{std::move(conditions), Box<pl::PlStatement>(std::move(*body)), kind});
}

// After DECLARE name CONDITION.
Parsed<Declaration> condition_declaration(Parser& p, Name name) {
  if (auto ok = expect_keyword(p, "FOR"); !ok) return std::unexpected(std::move(ok.error()));
  // Both words are optional and leave no trace, so FOR '02000' and FOR SQLSTATE VALUE '02000' give
  // the same declaration.
  accept_keyword(p, "SQLSTATE");
  accept_keyword(p, "VALUE");
  auto sqlstate = expect_string(p);
  if (!sqlstate) return std::unexpected(std::move(sqlstate.error()));
  return Declaration(pl::ConditionDeclaration{std::move(name), std::move(*sqlstate)});
}

// After DECLARE name, on the first cursor attribute or CURSOR.
Parsed<Declaration> cursor_declaration(Parser& p, Name name) {
  pl::CursorDeclaration cursor{.name = std::move(name)};
  // The attributes may come in any order. SCROLL alone is recorded; the others are consumed so
  // that the parser reaches CURSOR.
  for (;;) {
    if (accept_keyword(p, "SCROLL"))
      cursor.scroll = true;
    else if (!accept_keywords(p, "NO", "SCROLL") && !accept_keyword(p, "ASENSITIVE") &&
             !accept_keyword(p, "DYNAMIC") && !accept_keyword(p, "SENSITIVE") && !accept_keyword(p, "INSENSITIVE"))
      break;
  }
  if (auto ok = expect_keyword(p, "CURSOR"); !ok) return std::unexpected(std::move(ok.error()));
  // Trying WITH HOLD and then WITH RETURN relies on accept_keywords consuming nothing unless both
  // words match. The WITHOUT forms are consumed and change no field.
  for (;;) {
    if (accept_keywords(p, "WITH", "HOLD")) {
      cursor.hold = true;
    } else if (accept_keywords(p, "WITH", "RETURN")) {
      // WITH RETURN by itself means TO CALLER, so that is set first and TO CLIENT overrides it; a
      // written TO CALLER just has to be consumed.
      cursor.return_to = pl::CursorReturn::ToCaller;
      if (accept_keywords(p, "TO", "CLIENT"))
        cursor.return_to = pl::CursorReturn::ToClient;
      else
        accept_keywords(p, "TO", "CALLER");
    } else if (!accept_keywords(p, "WITHOUT", "HOLD") && !accept_keywords(p, "WITHOUT", "RETURN")) {
      break;
    }
  }
  if (auto ok = expect_keyword(p, "FOR"); !ok) return std::unexpected(std::move(ok.error()));
  // These three words start a query, which is read up to the semicolon. Whatever else follows FOR
  // must be a statement's name, as in DECLARE c1 CURSOR FOR s1, and then cursor.query stays unset.
  if (at_keyword(p, "WITH") || at_keyword(p, "SELECT") || at_keyword(p, "VALUES")) {
    auto query = parse_embedded_statement(p, ";");
    if (!query) return std::unexpected(std::move(query.error()));
    cursor.query = std::move(*query);
  } else {
    auto statement = expect_name(p);
    if (!statement) return std::unexpected(std::move(statement.error()));
    cursor.statement = std::move(*statement);
  }
  return Declaration(std::move(cursor));
}

// After DECLARE and the variables' names: a built-in type or a user-defined type's name, and an
// optional DEFAULT or CONSTANT value.
Parsed<Declaration> variable_declaration(Parser& p, std::vector<Name> names) {
  pl::VariableDeclaration variable{.names = std::move(names), .type = DataType{}};
  if (accept_keyword(p, "RESULT_SET_LOCATOR")) {
    if (auto ok = expect_keyword(p, "VARYING"); !ok) return std::unexpected(std::move(ok.error()));
    // A locator returns at once, so DEFAULT or CONSTANT after it is not read and fails on the
    // semicolon parse_compound expects.
    variable.type = pl::ResultSetLocator{};
    return Declaration(std::move(variable));
  }
  // The built-in type is a first attempt. Position and pending are saved together because a failed
  // attempt may have changed them, and the name of a user-defined type must be read from the same
  // starting point.
  const std::size_t start = p.position;
  auto pending = p.pending;
  auto type = parse_data_type(p);
  if (type) {
    if (at_keyword(p, "ARRAY")) return std::unexpected(keyword_not_expected_here(p));
    variable.type = std::move(*type);
  } else {
    p.position = start;
    p.pending = std::move(pending);
    // If the token cannot be a name either, the error of the first attempt is the one reported.
    if (!current_token(p).is_name()) return std::unexpected(std::move(type.error()));
    auto name = parse_qualified_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    variable.type = std::move(*name);
  }
  // CONSTANT and DEFAULT lead to the same value reader and differ in the flag alone. With neither
  // word the declaration is complete without a value.
  if (accept_keyword(p, "CONSTANT"))
    variable.constant = true;
  else if (!accept_keyword(p, "DEFAULT"))
    return Declaration(std::move(variable));
  auto value = parse_condition_with_text(p);
  if (!value) return std::unexpected(std::move(value.error()));
  variable.value = std::move(*value);
  return Declaration(std::move(variable));
}

// One declaration, with the parser after DECLARE.
Parsed<Declaration> declaration(Parser& p, bool atomic) {
  // Handlers are recognised before a name is read, since these words would otherwise be taken for
  // a variable's name.
  if (at_keyword(p, "EXIT") || at_keyword(p, "UNDO") || at_keyword(p, "CONTINUE")) return handler_declaration(p, atomic);
  auto first = expect_name(p);
  if (!first) return std::unexpected(std::move(first.error()));
  if (accept_keyword(p, "CONDITION")) return condition_declaration(p, std::move(*first));
  // DECLARE a, b INTEGER yields one VariableDeclaration with two names that share the type and the
  // value.
  std::vector<Name> names{std::move(*first)};
  while (accept_punct(p, ',')) {
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    names.push_back(std::move(*name));
  }
  if (at_keyword(p, "STATEMENT")) return std::unexpected(SqlError::sql_state(-204, "42704", "type STATEMENT not found"));
  // A cursor declares exactly one name, so a list of names goes on to variable_declaration
  // whatever word follows it.
  if (names.size() == 1 && at_cursor_attribute(p)) return cursor_declaration(p, std::move(names.front()));
  return variable_declaration(p, std::move(names));
}

// Moves the declaration into the list for its kind, which keeps source order within that list. The
// variant must be passed to std::visit as an rvalue: D is then the plain type and one is_same_v
// test matches. With an lvalue D would be a reference, no test would match and the declaration
// would be lost.
void add(pl::Compound& compound, Declaration d) {
  std::visit(
      [&]<class D>(D&& one) {
        if constexpr (std::is_same_v<D, pl::VariableDeclaration>) compound.variables.push_back(std::move(one));
        if constexpr (std::is_same_v<D, pl::ConditionDeclaration>) compound.conditions.push_back(std::move(one));
        if constexpr (std::is_same_v<D, pl::CursorDeclaration>) compound.cursors.push_back(std::move(one));
        if constexpr (std::is_same_v<D, pl::HandlerDeclaration>) compound.handlers.push_back(std::move(one));
      },
      std::move(d));
}

} // namespace

// Tells a cursor from a variable after DECLARE name, and a cursor's name from a loop's name in
// parse_for. It looks at one word and consumes nothing.
bool at_cursor_attribute(const Parser& p) {
  for (std::string_view w : {"NO", "SCROLL", "CURSOR", "DYNAMIC", "SENSITIVE", "ASENSITIVE", "INSENSITIVE"})
    if (at_keyword(p, w)) return true;
  return false;
}

Parsed<pl::Compound> parse_compound(Parser& p) {
  if (auto ok = expect_keyword(p, "BEGIN"); !ok) return std::unexpected(std::move(ok.error()));
  pl::Compound compound;
  // The flag has to be settled before the declarations, because handler_declaration checks UNDO
  // against it.
  if (!accept_keywords(p, "NOT", "ATOMIC")) compound.atomic = accept_keyword(p, "ATOMIC");
  int last_group = 0;
  // DECLARE GLOBAL, as in DECLARE GLOBAL TEMPORARY TABLE, is a statement and not a declaration, so
  // it ends this loop and is read with the statements below.
  while (at_keyword(p, "DECLARE") && !peek_keyword_at(p, 1, "GLOBAL")) {
    skip(p);
    const Token& after = current_token(p);
    // Line and column are copied now because the parser moves on before the order can be judged;
    // the message then points at the word after DECLARE.
    const std::uint32_t line = after.line, column = after.column;
    auto d = declaration(p, compound.atomic);
    if (!d) return std::unexpected(std::move(d.error()));
    const int group = group_of(*d);
    // Groups may repeat or rise but not fall: variable, cursor, handler gives 0, 1, 2 and passes,
    // while a variable after a cursor gives 0 after 1 and fails.
    if (group < last_group)
      return std::unexpected(SqlError::sql_state(
          -199, "42601",
          fmt::format("DECLARE at line {} column {}: variables and conditions come before cursors, cursors before "
                      "handlers",
                      line, column)));
    last_group = group;
    add(compound, std::move(*d));
    if (!accept_punct(p, ';')) return std::unexpected(p.expected(";"));
  }
  for (;;) {
    // END is tested before a statement is read, so a body without statements is valid.
    if (accept_keyword(p, "END")) {
      skip_end_label(p);
      return compound;
    }
    // Without this test, input that stops early would reach the statement reader and the message
    // would not ask for END.
    if (at_end_of_statement(p)) return std::unexpected(p.expected("END"));
    auto statement = parse_pl_statement_nested(p);
    if (!statement) return std::unexpected(std::move(statement.error()));
    compound.statements.push_back(std::move(*statement));
    // The last statement before END needs its semicolon too.
    if (!accept_punct(p, ';')) return std::unexpected(p.expected(";"));
  }
}

} // namespace sql
