// Ordinary statements inside SQL PL bodies: where each one ends, the INTO clause cut out of a
// query and the text rebuilt around it, marker numbering, and errors moved back to the body's
// lines and columns; the assignment targets that INTO lists share.
#include <gtest/gtest.h>

#include <string>

#include "ddl_printer.hpp"
#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"

namespace {

std::string names(const std::vector<sql::Name>& list) {
  std::string out;
  for (const sql::Name& n : list) out += (out.empty() ? "" : ",") + n.text + (n.delimited ? "(d)" : "");
  return out;
}

// The text that was parsed, the INTO targets, the tree and the token the body's parser stopped
// at; or the error text.
std::string embedded(std::string_view body, std::string_view terminator = ";") {
  auto parser = sql::tokenize(body, sql::Naming::system);
  if (!parser) return "lex error";
  auto statement = sql::parse_embedded_statement(*parser, terminator);
  if (!statement) return statement.error().text();
  return "[" + statement->text + "] into(" + names(statement->into) + ") " + sqltest::print(*statement->statement) +
         " at " + sql::describe_token(sql::current_token(*parser));
}

struct Case {
  const char* body;
  const char* terminator;
  const char* result;
};

TEST(EmbeddedStatement, EndWalkAndIntoCut) {
  const Case cases[] = {
      // The INTO clause of a query is cut out; one blank stands where it was.
      {"SELECT a, b INTO x, y FROM t WHERE c = 1; SET z = 1", ";",
       "[SELECT a, b FROM t WHERE c = 1] into(X,Y) Select Select(A,B;from T;where Eq(C,1)) at ;"},
      {"VALUES (1, 2) INTO x, y;", ";", "[VALUES (1, 2)] into(X,Y) Select Values((1,2)) at ;"},
      {"WITH q AS (SELECT n FROM u) SELECT n INTO v FROM q;", ";",
       "[WITH q AS (SELECT n FROM u) SELECT n FROM q] into(V) Select Select(N;from Derived(Select(N;from U)) AS Q) at ;"},
      {"SELECT a INTO r.x, \"Low\" FROM t", ";", "[SELECT a FROM t] into(R.X,Low(d)) Select Select(A;from T) at end of statement"},
      {"SELECT 1 INTO v;", ";", "[SELECT 1] into(V) Select Select(1) at ;"},
      {"SELECT a INTO v ORDER BY a;", ";", "[SELECT a ORDER BY a] into(V) Select Select(A) order A at ;"},
      // Only a query has its INTO cut, and only at parenthesis depth 0.
      {"INSERT INTO t VALUES (1);", ";", "[INSERT INTO t VALUES (1)] into() Insert T row(1) at ;"},
      {"(SELECT a INTO v FROM t);", ";", "keyword INTO not expected at line 1 column 11"},
      // The three ends: ";" or the terminator, a ")" at depth 0, the end of the text.
      {"UPDATE t SET a = (SELECT b FROM u); x", ";", "[UPDATE t SET a = (SELECT b FROM u)] into() "
                                                     "Update T set[(A)=(Subquery(Select(B;from U)))] at ;"},
      {"SELECT a FROM t DO SET x = 1;", "DO", "[SELECT a FROM t] into() Select Select(A;from T) at DO"},
      {"SELECT a, b INTO x FROM t) = 1", ")", "[SELECT a, b FROM t] into(X) Select Select(A,B;from T) at )"},
      {"SELECT a INTO x)", ")", "[SELECT a] into(X) Select Select(A) at )"},
      {"DELETE FROM t) x", ";", "[DELETE FROM t] into() Delete T at )"},
      {"DELETE FROM t WHERE (a = 1", ";", "syntax error at line 1 column 27: end of statement; expected )"},
      {"DELETE FROM t\n  WHERE a = 1\n", ";", "[DELETE FROM t\n  WHERE a = 1] into() Delete T where=Eq(A,1) at end of statement"},
      // A "--" comment before INTO must not swallow the rest of the statement.
      {"SELECT a -- the total\n  INTO v\n  FROM t;", ";",
       "[SELECT a -- the total\nFROM t] into(V) Select Select(A;from T) at ;"},
  };
  for (const Case& c : cases) EXPECT_EQ(embedded(c.body, c.terminator), c.result) << c.body;
}

TEST(EmbeddedStatement, ErrorsAreReportedWhereTheyAreInTheBody) {
  const Case cases[] = {
      // The statement starts on line 5, column 9: on its first line columns move by 8, on later
      // lines only the line moves.
      {"--\n--\n--\n--\n        UPDATE t SET a = = 1;", ";",
       "syntax error at line 5 column 26: =; expected an expression"},
      {"--\n--\n--\n--\n        UPDATE t\n  SET a = = 1;", ";", "syntax error at line 6 column 11: =; expected an expression"},
      {"--\n        COMMIT WORK WORK;", ";", "syntax error at line 2 column 21: WORK; expected end of statement"},
      // Tokens left in an INTO list fail; target errors count from the first token after INTO.
      {"SELECT a INTO x y FROM t;", ";", "syntax error at line 1 column 17: Y; expected end of statement"},
      {"SELECT a INTO x, 5 FROM t;", ";", "syntax error at line 1 column 18: 5; expected a name"},
      {"SELECT a\n    INTO x,\n      'q' FROM t;", ";", "syntax error at line 3 column 7: 'q'; expected a name"},
      {"  SELECT a INTO FROM t;", ";", "syntax error at line 1 column 17: end of statement; expected a name"},
      // After the cut, errors count from that part's own place in the body.
      {"SELECT a INTO xyz FROM t WHERE c = = 1;", ";", "syntax error at line 1 column 36: =; expected an expression"},
      {"SELECT a\n  INTO x\n  FROM t\n  WHERE c = = 1;", ";", "syntax error at line 4 column 13: =; expected an expression"},
      {"SELECT a, INTO x FROM t;", ";", "keyword FROM not expected at line 1 column 18"},
      // Errors without a position are returned as they are.
      {"--\n  LOCK TABLE t IN SHARE MODE;", ";", "not supported: LOCK statement"},
  };
  for (const Case& c : cases) EXPECT_EQ(embedded(c.body, c.terminator), c.result) << c.body;
}

TEST(EmbeddedStatement, MarkersContinueTheBodysNumbering) {
  auto parser = sql::tokenize("SELECT ? INTO v FROM t WHERE c = ?;", sql::Naming::system);
  parser->next_marker = 3;
  auto statement = sql::parse_embedded_statement(*parser, ";");
  ASSERT_TRUE(statement) << statement.error().text();
  EXPECT_EQ(sqltest::print(*statement->statement), "Select Select(?3;from T;where Eq(C,?4))");
  EXPECT_EQ(parser->next_marker, 3u);
}

// The nesting of the body goes on in the statement's own parser, so the limit holds across
// re-tokenised levels; and the statement draws on the body's copy budget.
TEST(EmbeddedStatement, NestingAndCopyBudgetAreTheBodys) {
  struct Row {
    std::uint16_t depth;
    const char* body;
    bool parses;
  };
  const Row rows[] = {
      {63, "COMMIT", true},    // the statement's parser runs at 64 and COMMIT nests nothing
      {64, "COMMIT", false},   // the embedded statement is itself one level
      {61, "SELECT 1", true},  // the query nests two levels more
      {62, "SELECT 1", false}, // read directly at depth 62 it would parse
  };
  for (const Row& r : rows) {
    auto parser = sql::tokenize(r.body, sql::Naming::system);
    parser->depth = r.depth;
    auto statement = sql::parse_embedded_statement(*parser, ";");
    EXPECT_EQ(statement.has_value(), r.parses) << r.depth << " " << r.body;
    if (!statement) { EXPECT_EQ(statement.error().kind, sql::SqlErrorKind::TooComplex); }
    EXPECT_EQ(parser->depth, r.depth);
    EXPECT_EQ(parser->position, statement ? parser->tokens.size() - 1 : 0u);
  }

  const char* copies = "SELECT a INTO v FROM t WHERE (b = 1) IS TRUE";
  auto parser = sql::tokenize(copies, sql::Naming::system);
  ASSERT_TRUE(sql::parse_embedded_statement(*parser, ";"));
  EXPECT_LT(parser->budget.left, sql::kCopyBudget);
  auto spent = sql::tokenize(copies, sql::Naming::system);
  spent->budget.left = 1;
  auto refused = sql::parse_embedded_statement(*spent, ";");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, sql::SqlErrorKind::TooComplex);
}

TEST(EmbeddedStatement, Targets) {
  struct Row {
    const char* text;
    const char* result;
  };
  const Row rows[] = {
      {"x", "X"},
      {"x, lbl.y, \"Mixed\"", "X,LBL.Y,Mixed(d)"},
      {"\"a\".\"b\"", "a.b"},
      {"x.", "syntax error at line 1 column 3: end of statement; expected a name"},
      {"x, 1", "syntax error at line 1 column 4: 1; expected a name"},
      {":x", "syntax error at line 1 column 1: :X; expected a name"},
  };
  for (const Row& r : rows) {
    auto parser = sql::tokenize(r.text, sql::Naming::system);
    auto targets = sql::parse_target_list(*parser);
    EXPECT_EQ(targets ? names(*targets) : targets.error().text(), r.result) << r.text;
  }
}

} // namespace
