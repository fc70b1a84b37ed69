// Function calls: the generic call with its keyword forms and TRIM specifications, INTERPRET,
// the refusals by name and the nesting of arguments.
#include <gtest/gtest.h>

#include <string>

#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"

namespace {

using sql::Naming;

// Checks how function calls are parsed, in tables that set SQL text against the printed tree or
// the error message. Keyword forms are expected to come out as ordinary argument lists, so one
// table covers them together with plain calls. Other checks parse directly and look into the tree
// for flags, into the error for its SQLCODE, and at the parser's depth counter when calls are
// nested.
std::string condition(std::string_view text) { return sqltest::parsed_condition(text); }

// Returns a reference into e, so e must outlive it. std::get throws if the node is of another
// kind, which fails the test.
const sql::expr::FunctionCall& call_of(const sql::Expr& e) { return std::get<sql::expr::FunctionCall>(e.node); }

struct Case {
  const char* text;
  // Printed tree, or the full error message in rows that must fail.
  const char* tree;
};

// Words between arguments are dropped and the order is kept: SUBSTRING(S FROM 2 FOR 3) becomes
// SUBSTRING(S,2,3). TRIM turns a leading word into a string, so TRIM(B FROM S) gives 'B', but in
// TRIM(B), TRIM(B, 'x') and TRIM(BOTH(X)) the word stays an expression. INTERPRET carries its
// target type as a second argument, a Cast of NULL. A quoted name does not start a call, so "F"(X)
// ends before the parenthesis.
TEST(FunctionCalls, GenericCallsAndKeywordForms) {
  const Case cases[] = {
      {"F()", "F()"},
      {"F(1, A = B, 'x')", "F(1,Eq(A,B),'x')"},
      {"COUNT(ALL X)", "COUNT(X)"},
      {"MYLIB.MYFUNC(1)", "MYLIB.MYFUNC(1)"},
      {"SYSIBM.JSON_OBJECT(1)", "SYSIBM.JSON_OBJECT(1)"},
      {"SUBSTRING(S FROM 2 FOR 3)", "SUBSTRING(S,2,3)"},
      {"SUBSTRING(S FROM 2)", "SUBSTRING(S,2)"},
      {"POSITION('a' IN S)", "POSITION('a',S)"},
      {"OVERLAY(S PLACING 'x' FROM 2 FOR 1)", "OVERLAY(S,'x',2,1)"},
      {"OVERLAY(S PLACING 'x' FROM 2)", "OVERLAY(S,'x',2)"},
      {"EXTRACT(YEAR FROM D)", "EXTRACT(YEAR,D)"},
      {"F(A, B FROM C)", "F(A,B,C)"},
      {"TRIM(LEADING '0' FROM S)", "TRIM('LEADING','0',S)"},
      {"RTRIM(T 'x')", "RTRIM('T','x')"},
      {"TRIM(B)", "TRIM(B)"},
      {"TRIM(B FROM S)", "TRIM('B',S)"},
      {"TRIM(BOTH FROM S)", "TRIM('BOTH',S)"},
      {"TRIM(B, 'x')", "TRIM(B,'x')"},
      {"TRIM(BOTH(X))", "TRIM(BOTH(X))"},
      {"F(LEADING 'x')", "syntax error at line 1 column 11: 'x'; expected )"},
      {"INTERPRET(X AS INTEGER)", "INTERPRET(X,Cast(NULL AS Integer))"},
      {"INTERPRET(X || Y AS VARCHAR(10) CCSID 1208) || 'z'", "Concat(INTERPRET(Concat(X,Y),Cast(NULL AS Varchar(10) ccsid 1208)),'z')"},
      {"F(X)[1]", "*ELEMENT(F(X),1)"},
      {"F(X) DAYS", "Days(F(X))"},
      {"\"F\"(X)", "\"F\" then ("},
      // Any call's arguments may be named.
      {"MYLIB.ADD(X => 1, Y => 3)", "MYLIB.ADD(=>X(1),=>Y(3))"},
      {"F(1, N => A + 1)", "F(1,=>N(Add(A,1)))"},
      {"F(=> 1)", "syntax error at line 1 column 3: =>; expected an expression"},
      {"F(1 => 2)", "syntax error at line 1 column 5: =>; expected )"},
      {"F(\"n\" => 2)", "syntax error at line 1 column 7: =>; expected )"},
      // LEFT and RIGHT are functions too; alone they stay reserved.
      {"LEFT(DIGITS(1), 6) || RIGHT(S, 2)", "Concat(LEFT(DIGITS(1),6),RIGHT(S,2))"},
      {"LEFT", "syntax error at line 1 column 1: LEFT; expected an expression"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

TEST(FunctionCalls, StarAndDistinctAreFlags) {
  auto parser = sql::tokenize("COUNT(*) + COUNT(DISTINCT X) + COUNT(X)", Naming::system);
  auto e = sql::parse_search_condition(*parser);
  ASSERT_TRUE(e);
  // Addition groups to the left, so outer holds the first two counts on its left and the third on
  // its right.
  const auto& outer = std::get<sql::expr::BinaryOperation>(e->node);
  const auto& inner = std::get<sql::expr::BinaryOperation>(outer.left->node);
  const auto& star = call_of(*inner.left);
  EXPECT_TRUE(star.star);
  // The star is a flag alone and adds no argument.
  EXPECT_TRUE(star.arguments.empty());
  EXPECT_TRUE(call_of(*inner.right).distinct);
  EXPECT_FALSE(call_of(*outer.right).distinct);
  EXPECT_FALSE(call_of(*outer.right).star);
}

// A refusal by name wins over trouble in the arguments: USING is an unexpected keyword in
// CHAR_LENGTH, yet XSLTRANSFORM(X USING Y) reports the unsupported function.
TEST(FunctionCalls, ErrorsAndRefusalsByName) {
  const Case cases[] = {
      {"COUNT(DISTINCT *)", "syntax error at line 1 column 16: *; expected an expression"},
      {"COUNT(* X)", "syntax error at line 1 column 9: X; expected )"},
      {"F(,)", "syntax error at line 1 column 3: ,; expected an expression"},
      {"F(1,)", "syntax error at line 1 column 5: ); expected an expression"},
      {"F(1", "syntax error at line 1 column 4: end of statement; expected )"},
      // With no trim character the source ends the call.
      {"TRIM(TRAILING FROM S FOR 2)", "syntax error at line 1 column 22: FOR; expected )"},
      {"SUBSTRING(S FROM 2, 3)", "syntax error at line 1 column 19: ,; expected )"},
      {"OVERLAY(S PLACING 'x' 2)", "syntax error at line 1 column 23: 2; expected FROM"},
      {"CHAR_LENGTH(S USING OCTETS)", "keyword USING not expected at line 1 column 15"},
      {"SUBSTRING(S FROM 1 USING CODEUNITS32)", "keyword USING not expected at line 1 column 20"},
      {"INTERPRET(X INTEGER)", "syntax error at line 1 column 13: INTEGER; expected AS"},
      {"INTERPRET(X AS MONEY)", "syntax error at line 1 column 21: ); expected a data type"},
      {"INTERPRET(X AS VARCHAR)", "syntax error at line 1 column 23: ); expected a length"},
      {"INTERPRET(X AS INTEGER", "syntax error at line 1 column 23: end of statement; expected )"},
      {"JSON_TABLE(X, '$')", "not supported: JSON_TABLE outside FROM"},
      {"JSON_UPDATE(X, 'SET', '$.a', 1)", "function JSON_UPDATE not found"},
      {"XMLAGG(X)", "not supported: the XMLAGG function"},
      {"XMLELEMENT(NAME \"a\")", "not supported: the XMLELEMENT function"},
      {"XSLTRANSFORM(X USING Y)", "not supported: the XSLTRANSFORM function"},
      {"XMLTABLE(X)", "not supported: XMLTABLE outside FROM"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
  auto parser = sql::tokenize("JSON_UPDATE(X)", Naming::system);
  auto e = sql::parse_search_condition(*parser);
  ASSERT_FALSE(e);
  // A function that is not found and one that is not supported must differ in code as well as
  // text: -204 here, -84 for XMLPI below.
  EXPECT_EQ(e.error().sqlcode(), -204);
  parser = sql::tokenize("XMLPI(X)", Naming::system);
  e = sql::parse_search_condition(*parser);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().sqlcode(), -84);
}

std::string repeat(std::string_view piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// The forms put the nested call in different places: as first or later argument, after FROM or IN,
// before AS, and behind a name. With "F(1, " and n = 2 the text is F(1, F(1, 1)). Here 64 levels
// pass and 65 fail, which pins the exact limit.
TEST(FunctionCalls, EveryArgumentIsOneLevelDeeper) {
  const std::pair<const char*, const char*> forms[] = {{"F(", ")"},          {"F(1, ", ")"},          {"SUBSTRING(S FROM ", ")"},
                                                      {"POSITION(1 IN ", ")"}, {"INTERPRET(", " AS INT)"}, {"TRIM(L ", ")"},
                                                      {"F(N => ", ")"},       {"LEFT(", ", 1)"}};
  for (auto [open, close] : forms) {
    auto nested = [&](std::size_t n) { return repeat(open, n) + "1" + repeat(close, n); };
    auto parser = sql::tokenize(nested(64), Naming::system);
    EXPECT_TRUE(sql::parse_search_condition(*parser)) << open;
    EXPECT_EQ(parser->depth, 0u) << open;
    parser = sql::tokenize(nested(65), Naming::system);
    auto deep = sql::parse_search_condition(*parser);
    ASSERT_FALSE(deep) << open;
    EXPECT_EQ(deep.error(), sql::SqlError::too_complex()) << open;
    // A refused parse must leave the levels it entered, just as a successful one does.
    EXPECT_EQ(parser->depth, 0u) << open;
  }
}

} // namespace
