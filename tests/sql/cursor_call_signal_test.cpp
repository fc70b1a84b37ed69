// OPEN, FETCH, CALL, SIGNAL and RESIGNAL: their records and their errors with exact texts.
#include <gtest/gtest.h>

#include <string>

#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

using sqltest::print;

// Joins the printed expressions with commas. The separator depends on whether anything has been
// written yet, so the first item gets none, and an empty list gives an empty text that the callers
// show as [].
std::string list(const std::vector<sql::Expr>& items) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + print(item);
  return out;
}

// Tries the alternatives of the condition in turn, as get_if gives null for those not held. What
// is left is the case without a condition, as in RESIGNAL alone, and prints "none".
std::string condition_text(const sql::SignalCondition& c) {
  if (auto* s = std::get_if<sql::SignalSqlState>(&c)) return "SQLSTATE " + s->sqlstate;
  if (auto* n = std::get_if<sql::SignalConditionName>(&c)) return "name " + sql::name_text(n->name);
  if (auto* v = std::get_if<sql::SignalSqlStateValue>(&c)) return "value " + v->value.text;
  return "none";
}

// A compact text of the statement, or the error text.
std::string statement(std::string_view text) {
  auto parser = sql::tokenize(text, sql::Naming::system);
  if (!parser) return "lex error";
  auto s = sql::parse_statement(*parser);
  // An error ends the function here, so a row expects either the text of an error or a record,
  // never a mix.
  if (!s) return s.error().text();
  std::string out;
  // At most one of the four tests on the node matches, so their order does not matter. Another
  // kind of statement matches none and leaves the text empty, which fails the row.
  if (auto* o = std::get_if<sql::stmt::Open>(&s->node)) out = "Open " + sql::name_text(o->cursor) + " [" + list(o->using_values) + "]";
  if (auto* f = std::get_if<sql::stmt::Fetch>(&s->node)) {
    // Indexed by the number of the orientation, so the names must stand in the order of the
    // enumerators; one added in the middle needs its name at the same place here. PREVIOUS is read
    // as Prior.
    static const char* kinds[] = {"Next", "Prior", "First", "Last", "Before", "After", "Current", "Relative", "Absolute"};
    out = std::string("Fetch ") + kinds[static_cast<int>(f->orientation.kind)] +
          (f->orientation.offset ? "(" + print(*f->orientation.offset) + ")" : "") + " " + sql::name_text(f->cursor) +
          " [" + list(f->into) + "]";
  }
  // The printed arguments show the difference between x => 2, a named argument given as =>X(2),
  // and x = 1, a comparison given as Eq(X,1).
  if (auto* c = std::get_if<sql::stmt::CallProcedure>(&s->node))
    out = "Call " + (c->procedure.qualifier ? sql::name_text(*c->procedure.qualifier) + "." : "") +
          sql::name_text(c->procedure.name) + " [" + list(c->args) + "]";
  // The message is printed from its kept text and not as a tree, so :v stays in lower case here,
  // while a host variable in an argument list prints as :A.
  if (auto* g = std::get_if<sql::stmt::Signal>(&s->node))
    out = std::string(g->signal.resignal ? "Resignal " : "Signal ") + condition_text(g->signal.condition) +
          (g->signal.message ? " message " + g->signal.message->text : "");
  // Tokens the parser did not consume are added to the text, so a statement that stops too early
  // cannot pass for a complete one.
  if (!sql::at_end_of_statement(*parser)) out += " then " + sql::describe_token(sql::current_token(*parser));
  return out;
}

struct Case {
  const char* text;
  const char* result;
};

// The SQLSTATE rows cover three ways to be refused: the class 00, as in 00ABC, four characters
// instead of five, and lower-case letters.
TEST(CursorCallSignal, RecordsAndErrors) {
  const Case cases[] = {
      {"OPEN c1", "Open C1 []"},
      {"OPEN c1 USING :a, :b + 1", "Open C1 [:A,Add(:B,1)]"},
      {"OPEN c1 USING DESCRIPTOR d", "not supported: OPEN USING DESCRIPTOR"},
      {"OPEN", "syntax error at line 1 column 5: end of statement; expected a name"},
      {"OPEN c1 USING", "syntax error at line 1 column 14: end of statement; expected an expression"},
      {"FETCH c1", "Fetch Next C1 []"},
      {"FETCH PREVIOUS FROM c1", "Fetch Prior C1 []"},
      {"FETCH RELATIVE -2 FROM c1 INTO :x", "Fetch Relative(Negate(2)) C1 [:X]"},
      {"FETCH ABSOLUTE ? c1 INTO :x, :y:i", "Fetch Absolute(?0) C1 [:X,:Y:I]"},
      {"FETCH LAST FROM c1", "Fetch Last C1 []"},
      {"FETCH c1 INTO DESCRIPTOR d", "not supported: FETCH INTO DESCRIPTOR"},
      {"FETCH FROM 'c'", "syntax error at line 1 column 12: 'c'; expected a name"},
      {"CALL p", "Call P []"},
      {"CALL p()", "Call P []"},
      {"CALL lib.p(1, x => 2)", "Call LIB.P [1,=>X(2)]"},
      {"CALL lib/p(\"x\" => 2)", "syntax error at line 1 column 16: =>; expected ,"},
      {"CALL p(x = 1)", "Call P [Eq(X,1)]"},
      {"CALL p(1 2)", "syntax error at line 1 column 10: 2; expected ,"},
      {"CALL p(1,", "syntax error at line 1 column 10: end of statement; expected an expression"},
      {"CALL 'p'", "syntax error at line 1 column 6: 'p'; expected a name"},
      {"SIGNAL SQLSTATE 'XY123' SET MESSAGE_TEXT = 'x'", "Signal SQLSTATE XY123 message 'x'"},
      {"SIGNAL SQLSTATE '00ABC'", "SQLSTATE 00ABC is not one a SIGNAL may raise"},
      {"SIGNAL SQLSTATE 'XY12'", "SQLSTATE XY12 is not one a SIGNAL may raise"},
      {"SIGNAL SQLSTATE 'xy123'", "SQLSTATE xy123 is not one a SIGNAL may raise"},
      {"SIGNAL SQLSTATE VALUE :st", "Signal value :st"},
      {"SIGNAL my_condition ('text' || :v)", "Signal name MY_CONDITION message 'text' || :v"},
      {"SIGNAL SET MESSAGE_TEXT = 'x'", "syntax error at line 1 column 8: SET; expected SQLSTATE or a condition name"},
      {"SIGNAL", "syntax error at line 1 column 7: end of statement; expected SQLSTATE or a condition name"},
      {"RESIGNAL SET MESSAGE_TEXT = 'x'", "Resignal none message 'x'"},
      {"RESIGNAL", "Resignal none"},
      {"SIGNAL c SET TEXT = 'x'", "syntax error at line 1 column 14: TEXT; expected MESSAGE_TEXT"},
      {"SIGNAL c SET MESSAGE_TEXT 'x'", "syntax error at line 1 column 27: 'x'; expected ="},
      {"SIGNAL c ('x'", "syntax error at line 1 column 14: end of statement; expected )"},
  };
  for (const Case& c : cases) EXPECT_EQ(statement(c.text), c.result) << c.text;
  auto parser = sql::tokenize("SIGNAL SQLSTATE '00000'", sql::Naming::system);
  // The error is copied, because the result it belongs to is a temporary that ends with this line.
  auto error = sql::parse_statement(*parser).error();
  EXPECT_EQ(error.kind, sql::SqlErrorKind::SqlState);
  EXPECT_EQ(error.sqlcode(), -435);
  // This is the SQLSTATE of the refusal itself, not the 00000 that the statement tried to raise.
  EXPECT_EQ(error.sqlstate, "428B3");
  EXPECT_EQ(error.message_id(), "SQL0435");
}

} // namespace
