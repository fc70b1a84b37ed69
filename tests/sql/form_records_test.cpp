// The records of the forms that host scripts use: each statement compares equal to its copy, the
// copy keeps its parts when the original goes, and the same statement with the form's own part
// changed compares unequal. Their expressions count towards the copy budget.
#include <gtest/gtest.h>

#include <optional>

#include "sql/lex/tokenize.hpp"
#include "sql/parse/cte_expansion.hpp"
#include "sql/parse/statement_entry.hpp"
#include "sql/tree/node_count.hpp"

namespace {

sql::Statement parsed(std::string_view text) {
  auto parser = sql::tokenize(text, sql::Naming::system);
  EXPECT_TRUE(parser) << text;
  auto statement = sql::parse_statement(*parser);
  EXPECT_TRUE(statement) << text << ": " << (statement ? "" : statement.error().text());
  return statement ? std::move(*statement) : sql::Statement{};
}

TEST(FormRecords, CompareAndCopyDeeply) {
  const std::pair<const char*, const char*> pairs[] = {
      {"SELECT * FROM TABLE(F(1))", "SELECT * FROM TABLE(F(1)) X"},
      {"VALUES F(X => 1)", "VALUES F(Y => 1)"},
      {"SELECT A.B.C FROM T", "SELECT A.B.D FROM T"},
      {"SELECT A.B.* FROM T", "SELECT C.B.* FROM T"},
      {"VALUES JSON_OBJECT('a' : 1)", "VALUES JSON_OBJECT('a' : 2)"},
      {"COMMENT ON SPECIFIC FUNCTION F IS 'x'", "COMMENT ON FUNCTION F IS 'x'"},
      {"COMMENT ON PARAMETER FUNCTION F (P IS 'x')", "COMMENT ON PARAMETER PROCEDURE F (P IS 'x')"},
      {"COMMENT ON MASK M IS 'x'", "COMMENT ON PERMISSION M IS 'x'"},
      {"BEGIN CALL P(1); END", "BEGIN CALL P(2); END"},
      {"CREATE PROCEDURE P () FOR SELECT 1 FROM T DO END FOR", "CREATE PROCEDURE P () FOR C CURSOR FOR SELECT 1 FROM T DO END FOR"},
      {"CREATE TABLE T (A VARCHAR(10) ALLOCATE(5))", "CREATE TABLE T (A VARCHAR(10) ALLOCATE(6))"},
      {"CREATE TABLE T (A INT, CONSTRAINT S.K PRIMARY KEY (A))", "CREATE TABLE T (A INT, CONSTRAINT R.K PRIMARY KEY (A))"},
      {"SELECT * FROM T CONNECT BY PRIOR A = B", "SELECT * FROM T CONNECT BY NOCYCLE PRIOR A = B"},
      {"SELECT * FROM T START WITH A = 1 CONNECT BY B = 1", "SELECT * FROM T START WITH A = 2 CONNECT BY B = 1"},
      {"SELECT A FROM T ORDER SIBLINGS BY A", "SELECT A FROM T ORDER BY A"},
      {"BEGIN DECLARE V RESULT_SET_LOCATOR VARYING; ASSOCIATE LOCATOR (V) WITH PROCEDURE P; END",
       "BEGIN DECLARE V RESULT_SET_LOCATOR VARYING; ASSOCIATE LOCATOR (V) WITH PROCEDURE Q; END"},
      {"BEGIN ALLOCATE C CURSOR FOR RESULT SET V; END", "BEGIN ALLOCATE C CURSOR FOR RESULT SET W; END"},
      {"CREATE PROCEDURE P () INCLUDE 'a'", "CREATE PROCEDURE P () INCLUDE A"},
      {"CREATE TRIGGER T AFTER INSERT OR DELETE ON X DELETE FROM L", "CREATE TRIGGER T AFTER DELETE OR INSERT ON X DELETE FROM L"},
      {"CREATE FUNCTION F (P S.T) RETURNS INT RETURN 1", "CREATE FUNCTION F (P S.U) RETURNS INT RETURN 1"},
      {"CREATE TABLE T (B TIMESTAMP GENERATED ALWAYS AS ROW BEGIN, PERIOD SYSTEM_TIME (B, E))",
       "CREATE TABLE T (B TIMESTAMP GENERATED ALWAYS AS ROW END, PERIOD SYSTEM_TIME (B, E))"},
      {"CREATE TABLE T (B INT, PERIOD SYSTEM_TIME (B, E))", "CREATE TABLE T (B INT, PERIOD SYSTEM_TIME (E, B))"},
      {"ALTER TABLE T ADD VERSIONING USE HISTORY TABLE H", "ALTER TABLE T ADD VERSIONING USE HISTORY TABLE H ON DELETE ADD EXTRA ROW"},
      {"SELECT * FROM T FOR SYSTEM_TIME AS OF 1", "SELECT * FROM T FOR SYSTEM_TIME FROM 1 TO 2"},
      {"SELECT * FROM XMLTABLE('$d' COLUMNS A INT PATH 'a') X", "SELECT * FROM XMLTABLE('$d' COLUMNS A INT PATH 'b') X"},
  };
  for (auto [text, other] : pairs) {
    std::optional<sql::Statement> original = parsed(text);
    const sql::Statement copy = *original;
    EXPECT_EQ(copy, *original) << text;
    EXPECT_NE(parsed(other), *original) << text << " / " << other;
    original.reset();
    EXPECT_EQ(copy, parsed(text)) << text;
  }
}

const sql::Query& query_of(const sql::Statement& s) { return std::get<sql::stmt::Select>(s.node).query; }

// The expressions of a period, of a hierarchy and of XMLTABLE are nodes of the tree, so copying
// a query with them costs more of the budget than the same query without, and the budget holds
// for them.
TEST(FormRecords, TheirExpressionsAreCounted) {
  const std::pair<const char*, const char*> pairs[] = {
      {"SELECT * FROM T FOR SYSTEM_TIME BETWEEN A + 1 AND B", "SELECT * FROM T"},
      {"SELECT * FROM T START WITH A = 1 CONNECT BY PRIOR B = C", "SELECT * FROM T"},
      {"SELECT * FROM XMLTABLE('$d' PASSING X + 1 AS \"x\") Q", "SELECT * FROM TABLE(F()) Q"},
  };
  for (auto [with, without] : pairs) {
    const sql::Statement a = parsed(with), b = parsed(without);
    const std::uint64_t nodes = sql::count_nodes(query_of(a), 1000);
    EXPECT_GT(nodes, sql::count_nodes(query_of(b), 1000)) << with;
    // A copy takes exactly that many nodes of the budget, and is refused one short of them.
    sql::CopyBudget short_by_one{static_cast<std::uint32_t>(nodes - 1)};
    auto refused = sql::copy_within_budget(query_of(a), short_by_one);
    ASSERT_FALSE(refused) << with;
    EXPECT_EQ(refused.error(), sql::SqlError::too_complex());
    sql::CopyBudget enough{static_cast<std::uint32_t>(nodes)};
    auto copy = sql::copy_within_budget(query_of(a), enough);
    ASSERT_TRUE(copy) << with;
    EXPECT_EQ(*copy, query_of(a));
    EXPECT_EQ(enough.left, 0u);
  }
}

} // namespace
