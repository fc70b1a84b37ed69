// Ordered aggregates and OLAP functions: WITHIN GROUP, LISTAGG's overflow clause, ARRAY_AGG's
// ORDER BY, FROM FIRST, the null treatment, OVER windows with their frames and their numbering.
#include <gtest/gtest.h>

#include <string>

#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"

namespace {

using sql::Naming;

std::string condition(std::string_view text) { return sqltest::parsed_condition(text); }

struct Case {
  const char* text;
  const char* tree;
};

TEST(Windows, SpecificationsAndFrames) {
  const Case cases[] = {
      {"SUM(X)", "SUM(X)"},
      {"ROW_NUMBER() OVER ()", "Window#0[ROW_NUMBER()]"},
      {"SUM(X) OVER (PARTITION BY A, B ORDER BY C DESC ROWS BETWEEN UNBOUNDED PRECEDING AND 1 FOLLOWING)",
       "Window#0[SUM(X);partition A,B;order C desc;rows unbounded preceding..1 following]"},
      {"AVG(X) OVER (ORDER BY D RANGE 5 PRECEDING)", "Window#0[AVG(X);order D;range 5 preceding..current row]"},
      {"AVG(X) OVER (ROWS 2 PRECEDING)", "Window#0[AVG(X);rows 2 preceding..current row]"},
      {"AVG(X) OVER (ROWS BETWEEN 2 PRECEDING AND CURRENT ROW)", "Window#0[AVG(X);rows 2 preceding..current row]"},
      {"AVG(X) OVER (ROWS BETWEEN CURRENT ROW AND UNBOUNDED FOLLOWING)",
       "Window#0[AVG(X);rows current row..unbounded following]"},
      {"AVG(X) OVER (ROWS BETWEEN 1 + 1 PRECEDING AND N * 2 FOLLOWING)",
       "Window#0[AVG(X);rows Add(1,1) preceding..Multiply(N,2) following]"},
      {"COUNT(*) OVER (PARTITION BY A = 1)", "Window#0[COUNT();partition Eq(A,1)]"},
      {"RANK() OVER (ORDER BY ORDER OF T1)", "Window#0[RANK();order T1.\"*ORD\"]"},
      {"LAG(X) IGNORE NULLS OVER (ORDER BY D)", "Window#0[LAG(X);ignore nulls;order D]"},
      {"LAG(X) RESPECT NULLS OVER (ORDER BY D)", "Window#0[LAG(X);order D]"},
      {"NTH_VALUE(X, 2) FROM FIRST OVER (ORDER BY D)", "Window#0[NTH_VALUE(X,2);order D]"},
      {"NTH_VALUE(X, 2) FROM FIRST IGNORE NULLS OVER ()", "Window#0[NTH_VALUE(X,2);ignore nulls]"},
      {"F(X) FROM FIRST", "F(X) then FROM"},
      {"F(X) FROM T", "F(X) then FROM"},
      // A table named LAST after the FROM of a query is no FROM LAST.
      {"COUNT(*) FROM LAST", "COUNT() then FROM"},
      {"COUNT(*) FROM LAST WHERE", "COUNT() then FROM"},
      {"SUM(X) OVER () + 1", "Add(Window#0[SUM(X)],1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

TEST(Windows, OrderedAggregates) {
  const Case cases[] = {
      {"LISTAGG(N, ',') WITHIN GROUP (ORDER BY N)", "Agg[LISTAGG(N,',');order N]"},
      {"LISTAGG(N, ',' ON OVERFLOW TRUNCATE '...' WITH COUNT)",
       "Agg[LISTAGG(N,',');overflow truncate '...' with count]"},
      {"LISTAGG(N ON OVERFLOW TRUNCATE WITHOUT COUNT) WITHIN GROUP (ORDER BY N DESC, M)",
       "Agg[LISTAGG(N);order N desc,M;overflow truncate without count]"},
      {"LISTAGG(N ON OVERFLOW ERROR)", "Agg[LISTAGG(N);overflow error]"},
      {"PERCENTILE_CONT(0.5) WITHIN GROUP (ORDER BY X)", "Agg[PERCENTILE_CONT(0.5);order X]"},
      {"F(N ON OVERFLOW ERROR)", "syntax error at line 1 column 5: ON; expected )"},
      {"ARRAY_AGG(X ORDER BY Y)", "Agg[ARRAY_AGG(X);order Y]"},
      {"ARRAY_AGG(X ORDER BY Y DESC, Z)", "Agg[ARRAY_AGG(X);order Y desc,Z]"},
      {"ARRAY_AGG(X ORDER BY Y) OVER ()", "Agg[ARRAY_AGG(X);order Y] then OVER"},
      {"ARRAY_AGG(X) OVER ()", "Window#0[ARRAY_AGG(X)]"},
      {"LISTAGG(N, ',') WITHIN GROUP (ORDER BY N) OVER (PARTITION BY G)",
       "Window#0[Agg[LISTAGG(N,',');order N];partition G]"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

TEST(Windows, ErrorsWithTheirTextsAndPositions) {
  const Case cases[] = {
      {"LAG(X) RESPECT NULLS", "syntax error at line 1 column 21: end of statement; expected OVER"},
      {"LAG(X) IGNORE NULLS ORDER", "syntax error at line 1 column 21: ORDER; expected OVER"},
      {"NTH_VALUE(X, 2) FROM LAST OVER (ORDER BY D)", "not supported: NTH_VALUE ... FROM LAST"},
      {"NTH_VALUE(X, 2) FROM LAST IGNORE NULLS OVER ()", "not supported: NTH_VALUE ... FROM LAST"},
      {"NTH_VALUE(X, 2) FROM LAST RESPECT NULLS OVER ()", "not supported: NTH_VALUE ... FROM LAST"},
      {"SUM(X) OVER W", "syntax error at line 1 column 13: W; expected ("},
      {"SUM(X) OVER (ORDER BY A NULLS LAST)", "keyword NULLS not expected at line 1 column 25"},
      {"SUM(X) OVER (ROWS BETWEEN 1 PRECEDING CURRENT ROW)",
       "syntax error at line 1 column 39: CURRENT; expected AND"},
      {"SUM(X) OVER (ROWS 1)", "syntax error at line 1 column 20: ); expected FOLLOWING"},
      {"SUM(X) OVER (ORDER BY A PARTITION BY B)", "syntax error at line 1 column 25: PARTITION; expected )"},
      {"SUM(X) OVER (ORDER BY A WHERE", "keyword WHERE not expected at line 1 column 25"},
      {"LISTAGG(N) WITHIN GROUP ORDER BY N", "syntax error at line 1 column 25: ORDER; expected ("},
      {"LISTAGG(N) WITHIN GROUP (N)", "syntax error at line 1 column 26: N; expected ORDER"},
      {"LISTAGG(N) WITHIN GROUP (ORDER N)", "syntax error at line 1 column 32: N; expected BY"},
      {"LISTAGG(N) WITHIN GROUP (ORDER BY N", "syntax error at line 1 column 36: end of statement; expected )"},
      {"LISTAGG(N ON OVERFLOW TRUNCATE COUNT)", "syntax error at line 1 column 32: COUNT; expected WITHOUT"},
      {"LISTAGG(N ON OVERFLOW CUT)", "syntax error at line 1 column 23: CUT; expected TRUNCATE"},
      {"LISTAGG(N ON OVERFLOW TRUNCATE WITH)", "syntax error at line 1 column 36: ); expected COUNT"},
      {"ARRAY_AGG(X ORDER BY Y NULLS FIRST)", "keyword NULLS not expected at line 1 column 24"},
      {"ARRAY_AGG(X ORDER BY Y, )", "syntax error at line 1 column 25: ); expected an expression"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

TEST(Windows, FromLastIsRefusedAsNotSupported) {
  auto parser = sql::tokenize("NTH_VALUE(X, 2) FROM LAST OVER ()", Naming::system);
  auto e = sql::parse_search_condition(*parser);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().kind, sql::SqlErrorKind::NotSupported);
  EXPECT_EQ(e.error().sqlcode(), -84);
}

// Windows are numbered in the order their ")" is read: an inner OVER completes first.
TEST(Windows, NumberedInReadingOrderWithTheInnerWindowFirst) {
  EXPECT_EQ(condition("SUM(X) OVER (ORDER BY RANK() OVER (ORDER BY Y)) + ROW_NUMBER() OVER ()"),
            "Add(Window#1[SUM(X);order Window#0[RANK();order Y]],Window#2[ROW_NUMBER()])");
  EXPECT_EQ(condition("F(X) OVER (PARTITION BY G(Y) OVER ()) OVER"),
            "Window#1[F(X);partition Window#0[G(Y)]] then OVER");

  // The counter belongs to the parser and is never lowered, also not by a failure.
  auto parser = sql::tokenize("A() OVER () + B() OVER (ROWS 1)", Naming::system);
  EXPECT_FALSE(sql::parse_search_condition(*parser));
  EXPECT_EQ(parser->next_window, 1u);
}

// Every expression of a window or an ordering goes one level deeper: at the limit each of them
// is refused with the too-complex error, one level short of it they are read.
TEST(Windows, EveryNestedExpressionIsGuarded) {
  const char* texts[] = {
      "F() OVER (PARTITION BY X)",
      "F() OVER (ORDER BY X)",
      "F() OVER (ROWS X PRECEDING)",
      "F() OVER (ROWS BETWEEN UNBOUNDED PRECEDING AND X FOLLOWING)",
      "LISTAGG(N) WITHIN GROUP (ORDER BY X)",
      "ARRAY_AGG(N ORDER BY X)",
  };
  for (const char* text : texts) {
    auto at_depth = [&](std::uint16_t depth) {
      auto parser = sql::tokenize(text, Naming::system);
      parser->depth = depth;
      auto e = sql::parse_additive(*parser);
      EXPECT_EQ(parser->depth, depth) << text;
      return e ? std::string("ok") : e.error().text();
    };
    // The call's own argument is one level, so the window's expressions are read one below it.
    EXPECT_EQ(at_depth(sql::kMaxNesting - 1), "ok") << text;
    EXPECT_EQ(at_depth(sql::kMaxNesting), sql::SqlError::too_complex().text()) << text;
  }
}

} // namespace

namespace {

std::string repeat(std::string_view piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// IS TRUE copies its operand; a window or an ordered aggregate is charged with everything it
// holds, so windows nested in IS TRUE keys cannot double the tree at every level.
TEST(Windows, TruthTestsChargeEverythingAWindowHolds) {
  // 25 levels stay within the nesting limit and would make 2^25 copies.
  const std::pair<const char*, const char*> steps[] = {
      {"F() OVER (ORDER BY ", " IS TRUE)"},
      {"F() OVER (PARTITION BY ", " IS TRUE)"},
      {"F() OVER (ROWS BETWEEN 1 PRECEDING AND (", " IS TRUE) FOLLOWING)"},
      {"LISTAGG(N) WITHIN GROUP (ORDER BY ", " IS TRUE)"},
      {"ARRAY_AGG(N ORDER BY ", " IS TRUE)"},
  };
  for (auto [open, close] : steps) {
    auto parser = sql::tokenize(repeat(open, 25) + "A" + repeat(close, 25), Naming::system);
    auto e = sql::parse_search_condition(*parser);
    ASSERT_FALSE(e) << open;
    EXPECT_EQ(e.error().kind, sql::SqlErrorKind::TooComplex) << open;
  }
}

} // namespace
