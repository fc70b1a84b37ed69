// Common table expressions: the expansion of WITH lists into nested copies (correlation and
// column rules, qualified names, the places searched and not searched), recursive expressions
// with their four checks in order, SEARCH and CYCLE, and the copy budget.
#include <gtest/gtest.h>

#include <string>

#include "query_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/cte_expansion.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

using sqltest::parsed_query;

// A query and the printed tree, or error text, expected for it. Copies show in the tree as
// Derived(...) or Recursive(...), while a name that was not replaced stays a plain table name, so
// the string shows exactly which references were expanded.
struct Case {
  const char* text;
  const char* tree;
};

// A reference sees only the definitions before it: in A AS (SELECT * FROM B), B AS (...) the B
// inside A stays a table. Of two definitions with one name the later wins, an inner WITH hides an
// outer one, and a qualified name such as S.A is never replaced. The copy takes the alias of the
// reference, or else the name of the definition; column names given with the alias replace those
// of the definition, so A (X) read as B (Y) becomes B(Y).
TEST(CommonTableExpressions, ReferencesBecomeNestedCopiesOfTheirDefinitions) {
  const Case cases[] = {
      {"WITH T AS (SELECT 1 FROM X) SELECT * FROM T", "Select(*;from Derived(Select(1;from X)) AS T)"},
      {"WITH A (X) AS (SELECT 1 FROM T) SELECT * FROM A AS B (Y)", "Select(*;from Derived(Select(1;from T)) AS B(Y))"},
      {"WITH A (X) AS (SELECT 1 FROM T) SELECT * FROM A", "Select(*;from Derived(Select(1;from T)) AS A(X))"},
      {"WITH \"a\" AS (SELECT 1 FROM T) SELECT * FROM \"a\", a", "Select(*;from Derived(Select(1;from T)) AS \"a\",A)"},
      {"WITH a AS (SELECT 1 FROM T) SELECT * FROM \"A\" Q", "Select(*;from Derived(Select(1;from T)) AS Q)"},
      {"WITH A AS (SELECT 1 FROM T), B AS (SELECT * FROM A) SELECT * FROM B, A",
       "Select(*;from Derived(Select(*;from Derived(Select(1;from T)) AS A)) AS B,Derived(Select(1;from T)) AS A)"},
      {"WITH A AS (SELECT 1 FROM T) SELECT * FROM S.A", "Select(*;from S.A)"},
      {"WITH A AS (SELECT 1 FROM T), A AS (SELECT 2 FROM U) SELECT * FROM A", "Select(*;from Derived(Select(2;from U)) AS A)"},
      {"WITH A AS (SELECT * FROM B), B AS (SELECT 1 FROM T) SELECT * FROM A", "Select(*;from Derived(Select(*;from B)) AS A)"},
      {"WITH A AS (VALUES 1) VALUES ((SELECT 1 FROM A))", "Values((Subquery(Nested(Select(1;from Derived(Values((1))) AS A)))))"},
      {"WITH A AS (VALUES 1) SELECT (SELECT 1 FROM A) FROM U WHERE EXISTS (SELECT 1 FROM A) GROUP BY (SELECT 1 FROM A) "
       "HAVING 1 IN (SELECT 1 FROM A)",
       "Select(Subquery(Select(1;from Derived(Values((1))) AS A));from U;where Exists(Select(1;from Derived(Values((1))) AS A));"
       "group Subquery(Select(1;from Derived(Values((1))) AS A));having InSubquery(1,Select(1;from Derived(Values((1))) AS A)))"},
      {"WITH A AS (VALUES 1) SELECT SUM(X) OVER (PARTITION BY (SELECT 1 FROM A) ORDER BY (SELECT 2 FROM A)) FROM U",
       "Select(Window#0[SUM(X);partition Subquery(Select(1;from Derived(Values((1))) AS A));"
       "order Subquery(Select(2;from Derived(Values((1))) AS A))];from U)"},
      {"WITH A AS (VALUES 1) SELECT * FROM U JOIN A ON EXISTS (SELECT 1 FROM A), TABLE (F((SELECT 1 FROM A))) X",
       "Select(*;from Join(U,Derived(Values((1))) AS A on Exists(Select(1;from Derived(Values((1))) AS A))),"
       "Lateral(Function F(Subquery(Select(1;from Derived(Values((1))) AS A))) AS X))"},
      {"WITH A AS (VALUES 1) SELECT * FROM (SELECT * FROM A) Q, LATERAL (SELECT * FROM A) R",
       "Select(*;from Derived(Select(*;from Derived(Values((1))) AS A)) AS Q,Lateral(Derived(Select(*;from Derived(Values((1))) AS A)) AS R))"},
      {"WITH A AS (VALUES 1) (SELECT * FROM A) UNION SELECT * FROM A",
       "Union(Nested(Select(*;from Derived(Values((1))) AS A)),Select(*;from Derived(Values((1))) AS A))"},
      {"WITH A AS (WITH A AS (VALUES 2) SELECT * FROM A) SELECT * FROM A",
       "Select(*;from Derived(Select(*;from Derived(Values((2))) AS A)) AS A)"},
      {"WITH A AS (VALUES 1) SELECT X FROM T ORDER BY (SELECT 1 FROM A)",
       "Select(X;from T) order Subquery(Select(1;from Derived(Values((1))) AS A))"},
      {"WITH RECURSIVE AS (VALUES 1) SELECT * FROM RECURSIVE", "Select(*;from Derived(Values((1))) AS RECURSIVE)"},
      {"WITH RECURSIVE A AS (VALUES 1) SELECT * FROM A", "Select(*;from Derived(Values((1))) AS A)"},
      {"WITH A AS (VALUES 1) SELECT * FROM A WITH UR", "Select(*;from Derived(Values((1))) AS A) isolation 1"},
      // The self-reference that is searched for stands in FROM, WHERE or the select list only.
      {"WITH A AS (SELECT 1 FROM T GROUP BY (SELECT 1 FROM A) HAVING EXISTS (SELECT 1 FROM A)) SELECT * FROM A",
       "Select(*;from Derived(Select(1;from T;group Subquery(Select(1;from A));having Exists(Select(1;from A)))) AS A)"},
      {"WITH A AS (SELECT 1 FROM T JOIN U ON EXISTS (SELECT 1 FROM A)) SELECT * FROM A",
       "Select(*;from Derived(Select(1;from Join(T,U on Exists(Select(1;from A))))) AS A)"},
      // Errors of the WITH list.
      {"WITH A AS SELECT 1", "syntax error at line 1 column 11: SELECT; expected ("},
      {"WITH A AS (SELECT 1", "syntax error at line 1 column 20: end of statement; expected )"},
      {"WITH A (X AS (SELECT 1) SELECT 1", "syntax error at line 1 column 11: AS; expected )"},
      {"WITH A AS (SELECT 1) SEARCH DEPTH FIRST BY N SET S SELECT 1",
       "not supported: SEARCH or CYCLE on a common table expression that is not recursive"},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed_query(c.text), c.tree) << c.text;
}

// Branches are sorted by whether they name the expression, not by position: in the second row the
// branch reading R comes first and still becomes the recursive one, with SELECT 1 FROM X as the
// initial one. Inside the recursive branches R stays a plain name, since replacing it there would
// never end; only the reference in the outer query becomes Recursive(...).
TEST(RecursiveCommonTableExpressions, SplitTheirBranchesAndKeepSearchAndCycle) {
  const Case cases[] = {
      {"WITH RECURSIVE R (N) AS (SELECT 1 FROM T UNION ALL SELECT N + 1 FROM R) SELECT N FROM R",
       "Select(N;from Recursive(R(N) initial Select(1;from T) recursive Select(Add(N,1);from R)) AS R(N))"},
      {"WITH R (N) AS (SELECT N FROM R UNION ALL SELECT 1 FROM X) SELECT * FROM R Q",
       "Select(*;from Recursive(R(N) initial Select(1;from X) recursive Select(N;from R)) AS Q(N))"},
      {"WITH R (N) AS (VALUES 1 UNION ALL SELECT N FROM T, R UNION ALL (SELECT N FROM R)) SELECT * FROM R",
       "Select(*;from Recursive(R(N) initial Values((1)) recursive Select(N;from T,R),Nested(Select(N;from R))) AS R(N))"},
      {"WITH R (N) AS (SELECT 1 FROM T UNION ALL SELECT N FROM R) SEARCH DEPTH FIRST BY N, M SET S "
       "CYCLE N SET M TO '1' DEFAULT '0' USING P SELECT 1 FROM R",
       "Select(1;from Recursive(R(N) initial Select(1;from T) recursive Select(N;from R) search depth N,M set S "
       "cycle N set M to 1 default 0 using P) AS R(N))"},
      {"WITH R (N) AS (SELECT 1 FROM T UNION ALL SELECT N FROM R) SEARCH BREADTH FIRST BY N SET S SELECT 1 FROM R",
       "Select(1;from Recursive(R(N) initial Select(1;from T) recursive Select(N;from R) search breadth N set S) AS R(N))"},
      // A definition is expanded with the earlier ones before its own test.
      {"WITH A AS (VALUES 1), R (N) AS (SELECT 1 FROM A UNION ALL SELECT N FROM R) SELECT 1 FROM R",
       "Select(1;from Recursive(R(N) initial Select(1;from Derived(Values((1))) AS A) recursive Select(N;from R)) AS R(N))"},
      // Clause errors.
      {"WITH R (N) AS (SELECT 1 FROM T UNION ALL SELECT N FROM R) SEARCH N", "syntax error at line 1 column 66: N; expected BREADTH"},
      {"WITH R (N) AS (SELECT 1 FROM T UNION ALL SELECT N FROM R) SEARCH DEPTH BY", "syntax error at line 1 column 72: BY; expected FIRST"},
      {"WITH R (N) AS (SELECT 1 FROM T UNION ALL SELECT N FROM R) CYCLE N SET M TO 'YES' DEFAULT '0' SELECT 1",
       "syntax error at line 1 column 76: 'YES'; expected a one-character string"},
      {"WITH R (N) AS (SELECT 1 FROM T UNION ALL SELECT N FROM R) CYCLE N SET M TO '1' '0' SELECT 1",
       "syntax error at line 1 column 80: '0'; expected DEFAULT"},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed_query(c.text), c.tree) << c.text;
}

// The order is: ORDER BY or a row limit, UNION without ALL, no initial rows, no column list. The
// first row breaks all four, having FETCH FIRST, a plain UNION, R in both branches and no columns,
// and must report the row limit. Moving a check in the parser changes which error such a
// definition gets.
TEST(RecursiveCommonTableExpressions, TheFourChecksInTheirOrder) {
  // The first two checks share -342 and SQL0342, so only the reason tells them apart; a row needs
  // all of its fields.
  struct Check {
    const char* definition;
    std::int32_t sqlcode;
    const char* id;
    const char* reason;
  };
  // Each definition also fails every later check, so only the order picks the error.
  const Check checks[] = {
      {"R AS (SELECT 1 FROM R UNION SELECT 1 FROM R FETCH FIRST 1 ROW ONLY)", -342, "SQL0342", "ORDER BY or a row limit"},
      {"R AS (SELECT 1 FROM R UNION SELECT 1 FROM R OFFSET 1 ROWS)", -342, "SQL0342", "ORDER BY or a row limit"},
      {"R AS (SELECT 1 FROM R UNION SELECT 1 FROM R ORDER BY 1)", -342, "SQL0342", "ORDER BY or a row limit"},
      {"R AS (SELECT 1 FROM R UNION SELECT 1 FROM R)", -342, "SQL0342", "UNION without ALL"},
      {"R AS (SELECT 1 FROM R UNION ALL SELECT 1 FROM X INTERSECT SELECT 1 FROM R)", -342, "SQL0342", "UNION without ALL"},
      {"R AS (SELECT 1 FROM R EXCEPT SELECT 1 FROM R)", -342, "SQL0342", "UNION without ALL"},
      {"R AS (SELECT 1 FROM R UNION ALL SELECT 1 FROM R)", -346, "SQL0346", "no initial rows: it names only itself"},
      {"R AS (SELECT 1 FROM T WHERE EXISTS (SELECT 1 FROM R))", -346, "SQL0346", "no initial rows: it names only itself"},
      {"R AS (SELECT 1 FROM X UNION ALL SELECT 1 FROM R)", -343, "SQL0343", "no column list"},
      {"R AS (SELECT (SELECT 1 FROM R) FROM X UNION ALL SELECT 1 FROM X)", -343, "SQL0343", "no column list"},
  };
  for (const auto& c : checks) {
    // The definition is completed to a whole statement that also reads R, so each row has to name
    // its expression R. The message compared below begins with that name too.
    auto parser = sql::tokenize(std::string("WITH ") + c.definition + " SELECT 1 FROM R", sql::Naming::system);
    ASSERT_TRUE(parser);
    auto statement = sql::parse_statement(*parser);
    ASSERT_FALSE(statement) << c.definition;
    // The kind is the same for all four checks; it separates these errors from a syntax error in
    // the row itself.
    EXPECT_EQ(statement.error().kind, sql::SqlErrorKind::RecursiveCommonTableExpression) << c.definition;
    EXPECT_EQ(statement.error().sqlcode(), c.sqlcode) << c.definition;
    EXPECT_EQ(statement.error().message_id(), c.id) << c.definition;
    EXPECT_EQ(statement.error().text(), std::string("recursive common table expression R: ") + c.reason) << c.definition;
  }
}

// The function gives two answers: the branches, and whether every operator between them was UNION
// ALL. A false answer does not cut the list short, so the mixed rows must still yield three
// branches.
TEST(UnionAllBranches, AreCollectedLeftToRightWhateverTheOperators) {
  // The rows differ in how the tree nests. With the usual precedence of SQL, 1 UNION ALL 2
  // INTERSECT 3 groups the last two, while 1 UNION 2 UNION ALL 3 groups the first two; the order
  // collected is 1, 2, 3 both times.
  const std::pair<const char*, bool> cases[] = {
      {"SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3", true},
      {"SELECT 1 UNION SELECT 2 UNION ALL SELECT 3", false},
      {"SELECT 1 UNION ALL SELECT 2 INTERSECT SELECT 3", false},
  };
  for (auto [text, all] : cases) {
    auto parser = sql::tokenize(text, sql::Naming::system);
    auto query = sql::parse_query(*parser);
    ASSERT_TRUE(query);
    std::vector<sql::QueryBody> branches;
    auto result = sql::collect_union_all_branches(query->body, branches, parser->budget);
    // This asks whether the call succeeded, not whether all operators were UNION ALL; that answer
    // is the bool inside the result, read on the next line.
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, all) << text;
    // An ASSERT, because the loop below indexes three elements.
    ASSERT_EQ(branches.size(), 3u) << text;
    // Each branch selects its own position, so the printed number proves the order: branches[0]
    // must print Select(1).
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sqltest::print(branches[i]), "Select(" + std::to_string(i + 1) + ")") << text;
    // Parsing and collecting together must have charged something; how much is left open.
    EXPECT_LT(parser->budget.left, sql::kCopyBudget);
  }
}

// Each definition names the one before it twice, so the copies double at every step.
std::string doubling_chain(int levels) {
  // A0 is the only definition that reads a real table, so the number of its copies measures the
  // size of the expansion.
  std::string text = "WITH A0 AS (SELECT 1 FROM T)";
  // For levels = 2 the text is A0, then A1 reading A0 twice, then A2 reading A1 twice, and the
  // final SELECT reads A2: four copies of A0. In general there are 2 to the power of levels, while
  // the text grows only by one definition a level.
  for (int i = 1; i <= levels; ++i)
    text += ", A" + std::to_string(i) + " AS (SELECT 1 FROM A" + std::to_string(i - 1) + ", A" + std::to_string(i - 1) + ")";
  return text + " SELECT * FROM A" + std::to_string(levels);
}

TEST(CopyBudget, ExponentialCopiesEndInTooComplex) {
  // Reduces a statement to "parsed" or the message identifier of its error, so that a failing line
  // below shows which other error came instead.
  auto outcome = [](const std::string& text) {
    auto parser = sql::tokenize(text, sql::Naming::system);
    auto statement = sql::parse_statement(*parser);
    return statement ? std::string("parsed") : statement.error().message_id();
  };
  // Six levels mean 64 copies of A0, which the budget must still allow; lowering it below what
  // this needs would refuse ordinary nested definitions.
  EXPECT_EQ(outcome(doubling_chain(6)), "parsed");
  // Thirty levels would mean 1,073,741,824 copies of A0. The budget has to stop the expansion
  // while it runs, since a check after it would come too late for time and memory.
  EXPECT_EQ(outcome(doubling_chain(30)), "SQL0101");
  // IS TRUE copies its operand, subqueries and all.
  std::string nested = "1";
  // The first pass gives (SELECT 1 FROM T WHERE 1 IS TRUE), and each further pass puts the whole
  // text so far under another IS TRUE. With the one added below there are 29 of them, each copying
  // everything beneath it, and no WITH list is involved.
  for (int i = 0; i < 28; ++i) nested = "(SELECT 1 FROM T WHERE " + nested + " IS TRUE)";
  EXPECT_EQ(outcome("SELECT 1 FROM T WHERE " + nested + " IS TRUE"), "SQL0101");
  // The budget is renewed for every statement.
  auto parser = sql::tokenize(doubling_chain(30) + ";" + doubling_chain(6), sql::Naming::system);
  // Uses up the budget in the first of two statements held by one parser. The loop after it then
  // moves from wherever the failed parse stopped to the ";" between them.
  EXPECT_FALSE(sql::parse_statement(*parser));
  while (!parser->tokens[parser->position].is_punct(";")) ++parser->position;
  // Steps over the ";" itself, so that the next parse begins at the second WITH.
  ++parser->position;
  // Has to come between the two statements. The same chain of six levels parses above with a new
  // parser, so a failure after this call means that something of the first statement was left
  // over.
  sql::reset_statement_state(*parser);
  EXPECT_TRUE(sql::parse_statement(*parser));
}

// A hierarchical clause is expanded and copied with its subselect, and charged to the budget:
// a definition that uses it costs more than the same one without it.
TEST(CopyBudget, HierarchicalClausesAreExpandedCopiedAndCounted) {
  // The A read inside START WITH is replaced by its copy, which shows that the search goes into
  // the hierarchical clause and not only into FROM and WHERE.
  EXPECT_EQ(parsed_query("WITH A AS (VALUES 1), Q AS (SELECT E FROM T START WITH E IN (SELECT 1 FROM A) CONNECT BY "
                         "PRIOR E = M) SELECT * FROM Q"),
            "Select(*;from Derived(Select(E;from T;start InSubquery(E,Select(1;from Derived(Values((1))) AS A));"
            "connect Eq(*PRIOR(E),M))) AS Q)");
  // Gives what one statement charged: the full budget less what is left. Each call makes its own
  // parser, so the two amounts compared below do not add up.
  auto spent = [](std::string_view text) {
    auto parser = sql::tokenize(text, sql::Naming::system);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
    // lambda that returns one.
    EXPECT_TRUE(sql::parse_statement(*parser)) << text;
    return sql::kCopyBudget - parser->budget.left;
  };
  // Only the relation between the two costs is tested, so a change in what a single node costs
  // does not break it.
  EXPECT_GT(spent("WITH Q AS (SELECT E FROM T CONNECT BY PRIOR E = M AND N = 1) SELECT * FROM Q"),
            spent("WITH Q AS (SELECT E FROM T) SELECT * FROM Q"));
  // A table read FOR SYSTEM_TIME is a temporal table, never the definition of its name, and its
  // point in time is expanded.
  EXPECT_EQ(parsed_query("WITH T AS (VALUES 1) SELECT * FROM T FOR SYSTEM_TIME AS OF (SELECT MAX(X) FROM T), T"),
            "Select(*;from T system_time as of Subquery(Select(MAX(X);from Derived(Values((1))) AS T)),"
            "Derived(Values((1))) AS T)");
  // A definition whose CONNECT BY names it is recursive, and it has no column list.
  auto parser = sql::tokenize("WITH Q AS (SELECT E FROM T CONNECT BY E IN (SELECT E FROM Q)) SELECT * FROM Q",
                              sql::Naming::system);
  auto refused = sql::parse_statement(*parser);
  ASSERT_FALSE(refused);
  // Only the kind is compared, so this shows that the reference in CONNECT BY was found, not which
  // of the four checks refused the definition.
  EXPECT_EQ(refused.error().kind, sql::SqlErrorKind::RecursiveCommonTableExpression);
}

} // namespace
