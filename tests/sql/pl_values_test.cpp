// The SQL PL statements that move values: assignments (and which SET statements are one), CALL,
// OPEN, FETCH, CLOSE, PREPARE, EXECUTE [IMMEDIATE] and GET DIAGNOSTICS, with their trees, the
// texts they keep and their errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ddl_printer.hpp"
#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"

namespace {

using sqltest::print;

// Joins the names with commas and marks a delimited one with (d), so an expected string can tell
// "Low" from LOW. A qualified target is one name here: lbl.b appears as LBL.B because its text
// already holds the dot, and nothing in this loop adds one. An empty list gives an empty string.
std::string names(const std::vector<sql::Name>& list) {
  std::string out;
  for (const sql::Name& n : list) out += (out.empty() ? "" : ",") + n.text + (n.delimited ? "(d)" : "");
  return out;
}

// Each expression as its tree and, in braces, the text kept with it.
std::string texts(const std::vector<sql::ExprWithText>& list) {
  std::string out;
  // The tree shows folded names while the braces show the source spelling, so x + 1 gives
  // Add(X,1){x + 1}. Kept text that starts or ends in the wrong place is caught even when the tree
  // is right.
  for (const auto& e : list) out += (out.empty() ? "" : ",") + print(e.expr) + "{" + e.text + "}";
  return out;
}

// A parenthesized list or a lone expression is held as Values, a SELECT or VALUES query as Select,
// whose source text goes in brackets before the printed statement. std::get throws
// std::bad_variant_access for an alternative that has no branch here.
std::string source(const sql::pl::AssignmentSource& s) {
  if (auto* v = std::get_if<sql::pl::source::Values>(&s)) return "values " + texts(v->values);
  const auto& q = std::get<sql::pl::source::Select>(s).query;
  return "select [" + q.text + "] " + print(*q.statement);
}

// The branch is picked at compile time for the alternative held. A kind without a branch prints as
// "other", so a reader that returns an unexpected kind fails in the string comparison, not in the
// build. A new kind needs its own branch before rows can check its contents.
std::string print_kind(const sql::pl::PlStatementKind& kind) {
  using namespace sql::pl;
  return std::visit(
      [](const auto& k) -> std::string {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Call>) {
          std::string name = (k.procedure.qualifier ? k.procedure.qualifier->text + "." : "") + k.procedure.name.text;
          return "Call " + name + " (" + texts(k.arguments) + ")";
        } else if constexpr (std::is_same_v<K, Open>) {
          return "Open " + k.cursor.text + " using(" + texts(k.using_values) + ")";
        } else if constexpr (std::is_same_v<K, Fetch>) {
          // The brackets make the exact orientation text visible: FETCH FROM c1 gives [], and a
          // RELATIVE offset written with double spaces must keep them.
          return "Fetch [" + k.orientation + "] " + k.cursor.text + " into(" + names(k.into) + ")";
        } else if constexpr (std::is_same_v<K, Close>) {
          return "Close " + k.cursor.text;
        } else if constexpr (std::is_same_v<K, Prepare>) {
          // k.text is an expression with its text, not a plain string like k.statement.text, so it
          // is wrapped in a one-element list to get the same tree{text} format.
          return "Prepare " + k.statement.text + " from " + texts({k.text});
        } else if constexpr (std::is_same_v<K, Execute>) {
          return "Execute " + k.statement.text + " into(" + names(k.into) + ") using(" + texts(k.using_values) + ")";
        } else if constexpr (std::is_same_v<K, ExecuteImmediate>) {
          return "ExecuteImmediate " + texts({k.text});
        } else {
          return "other";
        }
      },
      kind);
}

std::string print_diagnostics(const sql::pl::GetDiagnostics& g) {
  std::string out = std::string(g.stacked ? "stacked" : "current");
  // The number is optional and is left out when the statement names no condition, which keeps that
  // case distinct from CONDITION 1.
  if (g.condition) out += " condition " + std::to_string(*g.condition);
  for (const auto& item : g.items) out += " " + item.target.text + "=" + item.item;
  return out;
}

std::string print_assignments(const std::vector<sql::pl::Assignment>& list) {
  std::string out;
  for (const auto& a : list) {
    // Targets are parenthesized even when there is just one, so x = 1 and (x) = (1) would look
    // alike on the left. The explicit std::string is needed because two character pointers cannot
    // be added.
    out += (out.empty() ? "" : "; ") + std::string("(") + names(a.targets) + ")";
    if (a.index) out += "[" + texts({*a.index}) + "]";
    out += " = " + source(a.source);
  }
  return out;
}

// Reads `text` with `read` and shows the result, " then X" when a token X is left after it, or
// the error text.
template <class Read, class Show>
std::string reading(std::string_view text, Read read, Show show) {
  // The reader advances this same parser, so the leftover check at the end sees the token where
  // reading stopped.
  auto parser = sql::tokenize(text, sql::Naming::system);
  if (!parser) return "lex error";
  auto result = read(*parser);
  if (!result) return result.error().text();
  std::string out = show(*result);
  // Stopping early is no error for the reader; it is made visible here. For x = 1 y the result is
  // (X) = values 1{1} then Y. A semicolon counts as left over too, as the row ending in "; x"
  // expects.
  if (!sql::at_end_of_statement(*parser)) out += " then " + sql::describe_token(sql::current_token(*parser));
  return out;
}

// The result is either the printed tree or the error text, because reading returns both as one
// string. Rows for success and failure can therefore share a table.
struct Case {
  const char* text;
  const char* result;
};

// An equals sign somewhere in the text is not enough: SET SCHEMA = mylib is an assignment, but SET
// CURRENT SCHEMA = mylib is not, since a second word comes before the sign. The text need not be
// complete either, as SET [ shows.
TEST(PlValues, WhichSetStatementsAreAssignments) {
  struct Row {
    const char* text;
    bool assignment;
  };
  const Row rows[] = {
      {"SET x = 1", true},
      {"SET (a, b) = (1, 2)", true},
      {"SET [", true},
      {"SET \"Low\" = 1", true},
      {"SET SCHEMA = mylib", true},
      {"SET PATH = p", true},
      {"SET CURRENT_SCHEMA = s", true},
      {"SET SCHEMA mylib", false},
      {"SET CURRENT SCHEMA = mylib", false},
      {"SET SESSION AUTHORIZATION = u", false},
      {"SET OPTION COMMIT = *NONE", false},
      {"SET CONNECTION c", false},
      {"SET TRANSACTION ISOLATION LEVEL CS", false},
      {"SET ENCRYPTION PASSWORD 'p'", false},
      {"SET :hv = 1", false},
      {"SET", false},
  };
  for (const Row& r : rows) {
    auto parser = sql::tokenize(r.text, sql::Naming::system);
    // The parser is dereferenced without a check, so each row must be text that tokenizes.
    EXPECT_EQ(sql::is_assignment(*parser), r.assignment) << r.text;
    // The test for an assignment may only look ahead. If it moved the position, the parser that
    // runs next would no longer start at SET.
    EXPECT_EQ(parser->position, 0u);
  }
}

// The texts start at the first target, without SET, and error columns count from there. An
// unexpected end is reported one past the last character, so "x =" fails at column 4. In arr[1 = 2
// the index takes in the whole comparison, which is why the missing bracket is noticed at the end.
// The count of values is checked for a parenthesized list but not for a query: VALUES (1, 2, 3) is
// accepted for two targets.
TEST(PlValues, Assignments) {
  const Case cases[] = {
      {"x = 1, y = x + 1", "(X) = values 1{1}; (Y) = values Add(X,1){x + 1}"},
      {"(a, b) = (1, 2)", "(A,B) = values 1{1},2{2}"},
      {"(a, lbl.b) = SELECT c, d FROM t", "(A,LBL.B) = select [SELECT c, d FROM t] Select Select(C,D;from T)"},
      {"(a, b) = VALUES (1, 2, 3); x", "(A,B) = select [VALUES (1, 2, 3)] Select Values((1,2,3)) then ;"},
      {"arr[i + 1] = 5", "(ARR)[Add(I,1){i + 1}] = values 5{5}"},
      {"v.x = NULL", "(V.X) = values NULL{NULL}"},
      {"SCHEMA = 'MYLIB'", "(SCHEMA) = values 'MYLIB'{'MYLIB'}"},
      {"x = 1 y", "(X) = values 1{1} then Y"},
      // Errors.
      {"(a, b) = (1)", "the number of values differs from the number of variables"},
      {"(a, b) = (1, 2, 3)", "the number of values differs from the number of variables"},
      {"(a, b) = 1", "syntax error at line 1 column 10: 1; expected ("},
      {"(a, b = (1, 2)", "syntax error at line 1 column 7: =; expected )"},
      {"(a, b) (1, 2)", "syntax error at line 1 column 8: (; expected ="},
      {"arr[1 = 2", "syntax error at line 1 column 10: end of statement; expected ]"},
      {"x 1", "syntax error at line 1 column 3: 1; expected ="},
      {"x =", "syntax error at line 1 column 4: end of statement; expected an expression"},
      {"5 = x", "syntax error at line 1 column 1: 5; expected a name"},
      {"x = 1,", "syntax error at line 1 column 7: end of statement; expected a name"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reading(c.text, sql::parse_assignments, print_assignments), c.result) << c.text;

  // The table compares just the message text, so the codes of the count mismatch are checked on a
  // second parse.
  auto parser = sql::tokenize("(a, b) = (1)", sql::Naming::system);
  auto error = sql::parse_assignments(*parser).error();
  EXPECT_EQ(error.sqlcode(), -117);
  EXPECT_EQ(error.sqlstate, "42802");
  EXPECT_EQ(error.message_id(), "SQL0117");
}

TEST(PlValues, CallCursorAndDynamicStatements) {
  using Reader = std::function<sql::Parsed<sql::pl::PlStatementKind>(sql::Parser&)>;
  // std::function gives the different parse functions one type, so each row can carry its own
  // reader.
  struct Row {
    Reader read;
    const char* text;
    const char* result;
  };
  const Reader call = sql::parse_pl_call, open = sql::parse_pl_open, fetch = sql::parse_pl_fetch,
               close = sql::parse_pl_close, prepare = sql::parse_pl_prepare, execute = sql::parse_pl_execute;
  // Unlike the assignment texts, these begin with the statement's keyword. In FETCH NEXT FROM INTO
  // a, the word INTO is taken as the cursor name, so the error falls on A at column 22. CALL p and
  // CALL p() must give the same tree, and lib/p must give the same qualified name as lib.p.
  const Row rows[] = {
      {call, "CALL p", "Call P ()"},
      {call, "CALL p()", "Call P ()"},
      {call, "CALL lib.p(1, a || 'x')", "Call LIB.P (1{1},Concat(A,'x'){a || 'x'})"},
      {call, "CALL lib/p(mode => 'fast')", "Call LIB.P (=>MODE('fast'){mode => 'fast'})"},
      {call, "CALL p(1 2)", "syntax error at line 1 column 10: 2; expected ,"},
      {call, "CALL p(1,", "syntax error at line 1 column 10: end of statement; expected an expression"},
      {call, "CALL 'p'", "syntax error at line 1 column 6: 'p'; expected a name"},
      {open, "OPEN c1", "Open C1 using()"},
      {open, "OPEN c1 USING a, b + 1", "Open C1 using(A{a},Add(B,1){b + 1})"},
      {open, "OPEN c1 USING", "syntax error at line 1 column 14: end of statement; expected an expression"},
      {fetch, "FETCH c1 INTO a, b", "Fetch [] C1 into(A,B)"},
      {fetch, "FETCH NEXT FROM c1 INTO a", "Fetch [NEXT] C1 into(A)"},
      {fetch, "FETCH ABSOLUTE 5 FROM c1 INTO a", "Fetch [ABSOLUTE 5] C1 into(A)"},
      {fetch, "FETCH  RELATIVE  :n  +  1  c1 INTO lbl.a", "Fetch [RELATIVE  :n  +  1] C1 into(LBL.A)"},
      {fetch, "FETCH FROM c1 INTO a", "Fetch [] C1 into(A)"},
      {fetch, "FETCH c1", "syntax error at line 1 column 9: end of statement; expected INTO"},
      {fetch, "FETCH NEXT FROM INTO a", "syntax error at line 1 column 22: A; expected INTO"},
      {close, "CLOSE c1", "Close C1"},
      {close, "CLOSE", "syntax error at line 1 column 6: end of statement; expected a name"},
      {prepare, "PREPARE s FROM 'SELECT * FROM T WHERE A = ?'", "Prepare S from 'SELECT * FROM T WHERE A = ?'{'SELECT * FROM T WHERE A = ?'}"},
      {prepare, "PREPARE s FROM stmt_text", "Prepare S from STMT_TEXT{stmt_text}"},
      {prepare, "PREPARE s INTO d FROM v", "not supported: PREPARE INTO a descriptor in a routine"},
      {prepare, "PREPARE s USING d FROM v", "not supported: PREPARE INTO a descriptor in a routine"},
      {prepare, "PREPARE s v", "syntax error at line 1 column 11: V; expected FROM"},
      {execute, "EXECUTE s", "Execute S into() using()"},
      {execute, "EXECUTE s INTO a USING b", "Execute S into(A) using(B{b})"},
      {execute, "EXECUTE s USING b, 'x'", "Execute S into() using(B{b},'x'{'x'})"},
      {execute, "EXECUTE IMMEDIATE stmt_text", "ExecuteImmediate STMT_TEXT{stmt_text}"},
      {execute, "EXECUTE IMMEDIATE 'DELETE FROM T'", "ExecuteImmediate 'DELETE FROM T'{'DELETE FROM T'}"},
      {execute, "EXECUTE s USING DESCRIPTOR d", "not supported: EXECUTE USING DESCRIPTOR in a routine"},
      {execute, "EXECUTE IMMEDIATE", "syntax error at line 1 column 18: end of statement; expected an expression"},
  };
  for (const Row& r : rows) EXPECT_EQ(reading(r.text, r.read, print_kind), r.result) << r.text;
}

TEST(PlValues, GetDiagnostics) {
  // Item names are folded but not checked against a list, so "anything" is accepted while a number
  // or string is not. A rejected item or condition number is reported at the token after it: x = 5
  // fails at column 22, not 21. The condition number must fit 32 unsigned bits, so 4294967295
  // passes and 4294967296 fails.
  const Case cases[] = {
      {"GET DIAGNOSTICS rc = ROW_COUNT", "current RC=ROW_COUNT"},
      {"GET CURRENT DIAGNOSTICS rc = ROW_COUNT", "current RC=ROW_COUNT"},
      {"GET STACKED DIAGNOSTICS CONDITION 1 msg = MESSAGE_TEXT, st = RETURNED_SQLSTATE",
       "stacked condition 1 MSG=MESSAGE_TEXT ST=RETURNED_SQLSTATE"},
      {"GET DIAGNOSTICS EXCEPTION 4294967295 lbl.m = message_text", "current condition 4294967295 LBL.M=MESSAGE_TEXT"},
      {"GET DIAGNOSTICS x = anything", "current X=ANYTHING"},
      {"GET DIAGNOSTICS CONDITION 4294967296 m = MESSAGE_TEXT",
       "syntax error at line 1 column 38: M; expected a condition number"},
      {"GET DIAGNOSTICS x = 5", "syntax error at line 1 column 22: end of statement; expected a diagnostics item"},
      {"GET DIAGNOSTICS x = 'a', y = ROW_COUNT", "syntax error at line 1 column 24: ,; expected a diagnostics item"},
      {"GET DIAGNOSTICS x ROW_COUNT", "syntax error at line 1 column 19: ROW_COUNT; expected ="},
      {"GET STACKED x = ROW_COUNT", "syntax error at line 1 column 13: X; expected DIAGNOSTICS"},
      {"GET DIAGNOSTICS CONDITION x = ROW_COUNT", "syntax error at line 1 column 27: X; expected an integer"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(reading(c.text, sql::parse_get_diagnostics, print_diagnostics), c.result) << c.text;
}

} // namespace
