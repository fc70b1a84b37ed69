// FROM: table names with their correlation names and the reserved words, every join form, nested
// table expressions, TABLE, LATERAL, UNNEST, JSON_TABLE and FINAL or NEW TABLE, with the errors and texts.
#include <gtest/gtest.h>

#include <string>

#include "query_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"
#include "testkit/small_stack.hpp"

namespace {

using sqltest::parsed_query;

// Checks how the SQL parser reads the FROM clause by comparing text with text. Four of the six
// tests walk a table of cases, hand each statement to parsed_query and compare what comes back
// with the expected string. That string is the tree on one line when parsing succeeds and the
// error message when it fails, so accepted and rejected statements stand in the same tables. The
// other two tests call sql::tokenize and a parse function themselves, because they look at the
// parser's position or at the query object. The cases share no state, so their order does not
// matter.
struct Case {
  // Columns in the error texts count from 1 at the first character here, so an edit before the
  // failing token also moves the expected column: "SELECT * FROM (T" has 16 characters and its
  // missing parenthesis is reported at column 17.
  const char* text;
  // Compared as a whole, punctuation included. A tail such as "then (" after a tree names the
  // token at which the query ended without an error: in "FROM T (A, B)" the parenthesis is no part
  // of the table reference and is left unread.
  const char* tree;
};

// The wrappers tell the forms apart. Derived holds a nested query, Function a table function, and
// Lateral goes around whatever came through TABLE, LATERAL, UNNEST, XMLTABLE or JSON_TABLE. UNNEST
// has no function name of its own in the tree: it appears as *UNNEST, or as *UNNESTO when WITH
// ORDINALITY was given.
TEST(TableReferences, EveryFormWithItsCorrelationName) {
  // Many rows come in pairs because a word's role depends on what follows it. USE alone is a
  // correlation name, but USE CURRENTLY COMMITTED is a clause. NEW TABLE X is table NEW called
  // TABLE with X left over, but NEW TABLE with a parenthesis demands an INSERT. In XMLTABLE the
  // options text carries counts that show where each group of arguments ends: 'ns=3;passing=1;'
  // announces three namespaces before the row expression and one argument after it, and the three
  // columns then add 15 more, 21 arguments in all.
  const Case cases[] = {
      {"SELECT * FROM T X", "Select(*;from T AS X)"},
      // A temporal table read at or over a period of its system time.
      {"SELECT * FROM LIB.T FOR SYSTEM_TIME AS OF CURRENT TIMESTAMP - 6 MONTHS",
       "Select(*;from LIB.T system_time as of Subtract(Register(CurrentTimestamp/6),Months(6)))"},
      {"SELECT * FROM T FOR SYSTEM_TIME FROM '2024-01-01' TO '2025-01-01' D WHERE D.A = 1",
       "Select(*;from T system_time from '2024-01-01' to '2025-01-01' AS D;where Eq(D.A,1))"},
      {"SELECT * FROM T FOR SYSTEM_TIME BETWEEN A AND B + 1 AS X (C)",
       "Select(*;from T system_time between A and Add(B,1) AS X(C))"},
      // XMLTABLE: the options text, the namespaces, the row expression, the PASSING arguments and
      // five expressions per column (options, name, path, type, default).
      {"SELECT * FROM XMLTABLE('$d/x' PASSING XMLPARSE(DOCUMENT '<x/>') AS \"d\" COLUMNS A INT PATH '.') X",
       "Select(*;from Lateral(Function XMLTABLE('ns=0;passing=1;','$d/x',=>d(XMLPARSE('',NULL,'<x/>')),"
       "'k=val;','A','.',Cast(NULL AS Integer),NULL) AS X))"},
      {"SELECT * FROM XMLTABLE(XMLNAMESPACES(DEFAULT 'u1', 'u2' AS \"c\", NO DEFAULT), '$d' PASSING BY REF D "
       "COLUMNS N FOR ORDINALITY, R XML BY REF PATH '.', Q DECIMAL(5, 2) PATH 'q' DEFAULT 0) AS X (A, B, C)",
       "Select(*;from Lateral(Function XMLTABLE('ns=3;passing=1;',*DEFAULT('u1'),=>c('u2'),*DEFAULT(NULL),'$d',D,"
       "'k=ord;','N',NULL,NULL,NULL,'k=xml;','R','.',NULL,NULL,'k=val;','Q','q',Cast(NULL AS Decimal(5,2)),0) AS X(A,B,C)))"},
      {"SELECT * FROM XMLTABLE('$d') WHERE 1 = 1", "Select(*;from Lateral(Function XMLTABLE('ns=0;passing=0;','$d'));where Eq(1,1))"},
      {"SELECT * FROM XMLTABLE('$d' COLUMNS A INT PATH 5) X", "syntax error at line 1 column 48: 5; expected a string"},
      {"SELECT * FROM XMLTABLE('$d' PASSING D \"d\") X", "syntax error at line 1 column 39: \"d\"; expected )"},
      {"SELECT * FROM XMLTABLE(XMLNAMESPACES('u' C), '$d') X", "syntax error at line 1 column 42: C; expected AS"},
      {"SELECT * FROM T FOR SYSTEM_TIME OF X", "syntax error at line 1 column 33: OF; expected AS OF, FROM or BETWEEN"},
      {"SELECT * FROM T FOR SYSTEM_TIME FROM A AND B", "syntax error at line 1 column 40: AND; expected TO"},
      {"SELECT * FROM T FOR SYSTEM_TIME AS OF", "syntax error at line 1 column 38: end of statement; expected an expression"},
      {"SELECT * FROM LIB/T AS X (A, B)", "Select(*;from LIB.T AS X(A,B))"},
      {"SELECT * FROM T \"x\"", "Select(*;from T AS \"x\")"},
      {"SELECT * FROM T WHERE 1 = 1", "Select(*;from T;where Eq(1,1))"},
      {"SELECT * FROM T AS SELECT", "Select(*;from T AS SELECT)"},
      {"SELECT * FROM T FOR UPDATE", "Select(*;from T) for update()"},
      {"SELECT * FROM T USE", "Select(*;from T AS USE)"},
      {"SELECT * FROM T USE CURRENTLY COMMITTED", "not supported: USE CURRENTLY COMMITTED"},
      {"SELECT * FROM T WAIT FOR OUTCOME", "not supported: WAIT FOR OUTCOME"},
      {"SELECT * FROM T SKIP LOCKED DATA", "Select(*;from T) skip locked"},
      {"SELECT * FROM T (A, B)", "Select(*;from T) then ("},
      {"SELECT * FROM (SELECT 1 FROM T) Q", "Select(*;from Derived(Select(1;from T)) AS Q)"},
      {"SELECT * FROM (SELECT 1 FROM T) AS SELECT (C)", "Select(*;from Derived(Select(1;from T)) AS SELECT(C))"},
      // Without AS a reserved word is no correlation name: here it goes on with the query.
      {"SELECT * FROM (SELECT 1 FROM T) UNION SELECT 2 FROM U", "Union(Select(*;from Derived(Select(1;from T))),Select(2;from U))"},
      {"SELECT * FROM (SELECT 1 FROM T) UNION", "syntax error at line 1 column 38: end of statement; expected SELECT"},
      {"SELECT * FROM (SELECT 1 FROM T) AS WHERE", "Select(*;from Derived(Select(1;from T)) AS WHERE)"},
      {"SELECT * FROM ((SELECT 1 FROM T)) Q", "Select(*;from Derived(Nested(Select(1;from T))) AS Q)"},
      {"SELECT * FROM ((A JOIN B ON X = Y))", "Select(*;from Join(A,B on Eq(X,Y)))"},
      {"SELECT * FROM TABLE (SELECT 1 FROM T) AS X (C)", "Select(*;from Lateral(Derived(Select(1;from T)) AS X(C)))"},
      {"SELECT * FROM LATERAL (VALUES 1) X", "Select(*;from Lateral(Derived(Values((1))) AS X))"},
      {"SELECT * FROM TABLE (F()) AS X", "Select(*;from Lateral(Function F() AS X))"},
      {"SELECT * FROM TABLE (L.F(1, N => 2)) X (A)", "Select(*;from Lateral(Function L.F(1,=>N(2)) AS X(A)))"},
      {"SELECT * FROM UNNEST (A, B) WITH ORDINALITY AS U (X, Y, N)",
       "Select(*;from Lateral(Function *UNNESTO(A,B) AS U(X,Y,N)))"},
      {"SELECT * FROM UNNEST (A) U", "Select(*;from Lateral(Function *UNNEST(A) AS U))"},
      {"SELECT * FROM NEW, FINAL, TABLE, LATERAL, UNNEST, JSON_TABLE",
       "Select(*;from NEW,FINAL,TABLE,LATERAL,UNNEST,JSON_TABLE)"},
      {"SELECT * FROM NEW TABLE X", "Select(*;from NEW AS TABLE) then X"},
      // A nested table expression, in TABLE or LATERAL or not, may go without a correlation
      // name; after AS one must come.
      {"SELECT * FROM (SELECT 1 FROM T)", "Select(*;from Derived(Select(1;from T)))"},
      {"SELECT * FROM (SELECT 1 FROM T) WHERE A", "Select(*;from Derived(Select(1;from T));where A)"},
      {"SELECT * FROM TABLE (SELECT 1 FROM T)", "Select(*;from Lateral(Derived(Select(1;from T))))"},
      {"SELECT * FROM TABLE (SELECT 1 FROM T) WHERE A", "Select(*;from Lateral(Derived(Select(1;from T)));where A)"},
      {"SELECT * FROM QSYS2.SQL_ERROR_LOG, LATERAL (SELECT * FROM TABLE (SYSTOOLS_SQLCODE_INFO(P_SQLCODE => LOGGED_SQLCODE)))",
       "Select(*;from QSYS2.SQL_ERROR_LOG,Lateral(Derived(Select(*;from Lateral(Function "
       "SYSTOOLS_SQLCODE_INFO(=>P_SQLCODE(LOGGED_SQLCODE)))))))"},
      {"SELECT * FROM (SELECT 1 FROM T) LEFT JOIN U ON 1 = 1", "Select(*;from LeftJoin(Derived(Select(1;from T)),U on Eq(1,1)))"},
      {"SELECT * FROM (SELECT A FROM T) ORDER BY A", "Select(*;from Derived(Select(A;from T))) order A"},
      {"SELECT * FROM (SELECT 1 FROM T) AS", "syntax error at line 1 column 35: end of statement; expected a name"},
      {"SELECT * FROM TABLE (SELECT 1 FROM T) AS WHERE A", "Select(*;from Lateral(Derived(Select(1;from T)) AS WHERE)) then A"},
      {"SELECT * FROM LATERAL (SELECT 1 FROM T) AS (C)", "syntax error at line 1 column 44: (; expected a name"},
      {"SELECT * FROM (SELECT 1 FROM T) (C)", "Select(*;from Derived(Select(1;from T))) then ("},
      // Errors.
      {"SELECT * FROM LATERAL (T)", "syntax error at line 1 column 24: T; expected a fullselect"},
      // A table function, UNNEST too, may go without a correlation name.
      {"SELECT * FROM TABLE (F(1))", "Select(*;from Lateral(Function F(1)))"},
      {"SELECT * FROM TABLE (Q.F(P => 1)) WHERE A = 1", "Select(*;from Lateral(Function Q.F(=>P(1)));where Eq(A,1))"},
      {"SELECT * FROM TABLE (F(1)) AS", "syntax error at line 1 column 30: end of statement; expected a name"},
      {"SELECT * FROM UNNEST (A B) U", "syntax error at line 1 column 25: B; expected )"},
      {"SELECT * FROM UNNEST (A)", "Select(*;from Lateral(Function *UNNEST(A)))"},
      {"SELECT * FROM UNNEST (A) WITH ORDINALITY WHERE 1 = 1", "Select(*;from Lateral(Function *UNNESTO(A));where Eq(1,1))"},
      {"SELECT * FROM UNNEST (A) AS", "syntax error at line 1 column 28: end of statement; expected a name"},
      {"SELECT * FROM (T", "syntax error at line 1 column 17: end of statement; expected )"},
      {"SELECT * FROM T AS", "syntax error at line 1 column 19: end of statement; expected a name"},
      {"SELECT * FROM FINAL TABLE (UPDATE T SET A = 1)", "keyword UPDATE not expected at line 1 column 28"},
      {"SELECT * FROM NEW TABLE ('x')", "syntax error at line 1 column 26: 'x'; expected INSERT"},
  };
  // EXPECT_EQ records a mismatch and goes on, so one run reports all failing rows; the streamed
  // statement is what identifies a row, as no index is printed.
  for (const auto& c : cases) EXPECT_EQ(parsed_query(c.text), c.tree) << c.text;
}

// Each finished join becomes the left operand of the next one, so the first join written ends up
// deepest: A JOIN B ON C1 LEFT JOIN D ON C2 gives LeftJoin(Join(A,B on C1),D on C2). Parentheses
// around the right operand put a join on that side instead.
TEST(Joins, EveryKindBuildsALeftDeepTree) {
  // Different spellings must give the same node: INNER and OUTER leave no trace, and EXCEPTION
  // JOIN without a side is the left one. FULL has no exception form, so the word after it is
  // rejected at column 22. X in "A X JOIN" is taken as a correlation name, while LEFT in "A LEFT
  // B" is reserved and therefore commits the parser to a join.
  const Case cases[] = {
      {"SELECT * FROM A JOIN B ON C1 LEFT JOIN D ON C2", "Select(*;from LeftJoin(Join(A,B on C1),D on C2))"},
      {"SELECT * FROM A INNER JOIN B ON 1 = 1", "Select(*;from Join(A,B on Eq(1,1)))"},
      {"SELECT * FROM A LEFT OUTER JOIN B ON C", "Select(*;from LeftJoin(A,B on C))"},
      {"SELECT * FROM A RIGHT JOIN B ON C", "Select(*;from RightJoin(A,B on C))"},
      {"SELECT * FROM A FULL OUTER JOIN B USING (X, Y)", "Select(*;from FullJoin(A,B using X,Y))"},
      {"SELECT * FROM A LEFT OUTER EXCEPTION JOIN B ON C", "Select(*;from LeftExceptionJoin(A,B on C))"},
      {"SELECT * FROM A RIGHT EXCEPTION JOIN B ON C", "Select(*;from RightExceptionJoin(A,B on C))"},
      {"SELECT * FROM A EXCEPTION JOIN B ON C", "Select(*;from LeftExceptionJoin(A,B on C))"},
      {"SELECT * FROM A CROSS JOIN B", "Select(*;from CrossJoin(A,B))"},
      {"SELECT * FROM A X JOIN (B JOIN C ON 1) ON 2", "Select(*;from Join(A AS X,Join(B,C on 1) on 2))"},
      {"SELECT * FROM A CROSS JOIN B ON C", "Select(*;from CrossJoin(A,B)) then ON"},
      {"SELECT * FROM A JOIN B WHERE C", "keyword WHERE not expected at line 1 column 24"},
      {"SELECT * FROM A JOIN B", "syntax error at line 1 column 23: end of statement; expected ON"},
      {"SELECT * FROM A FULL EXCEPTION JOIN B ON C", "syntax error at line 1 column 22: EXCEPTION; expected JOIN"},
      {"SELECT * FROM A LEFT B", "syntax error at line 1 column 22: B; expected JOIN"},
  };
  // The wording of a failure is checked along with its place: a missing condition reads "expected
  // ON" at the end of the text, but "keyword WHERE not expected" when WHERE stands there.
  for (const auto& c : cases) EXPECT_EQ(parsed_query(c.text), c.tree) << c.text;
}

// A join's right operand may be a joined table without parentheses: each ON or USING goes to the
// nearest join before it that still lacks one, at any depth and for every kind of join; CROSS
// JOIN takes none. The trees show which join took which condition.
TEST(Joins, ARightOperandMayBeAJoinedTableWithoutParentheses) {
  // The joins still waiting for a condition behave like a stack. In A JOIN B JOIN C JOIN D ON C1
  // ON C2 ON C3 three are waiting; C1 closes the join of C and D, C2 the one with B, C3 the one
  // with A. When LEFT JOIN D comes after JOIN C ON C1, the join of B and C is already complete and
  // becomes its left operand, while the join with A goes on waiting. A comma starts the next table
  // reference with nothing waiting.
  const Case cases[] = {
      // Left-deep as before: each join has its condition before the next join.
      {"SELECT * FROM A JOIN B ON C1 JOIN C ON C2", "Select(*;from Join(Join(A,B on C1),C on C2))"},
      // The inner join takes the first condition, the outer one the second.
      {"SELECT * FROM GROWERS G JOIN WINES W JOIN CELLAR C ON W.CODE = C.CODE ON G.ID = W.GROWER",
       "Select(*;from Join(GROWERS AS G,Join(WINES AS W,CELLAR AS C on Eq(W.CODE,C.CODE)) on Eq(G.ID,W.GROWER)))"},
      {"SELECT * FROM A LEFT JOIN B INNER JOIN C USING (K) ON C1", "Select(*;from LeftJoin(A,Join(B,C using K) on C1))"},
      {"SELECT * FROM A RIGHT OUTER JOIN B FULL JOIN C ON C1 USING (K)", "Select(*;from RightJoin(A,FullJoin(B,C on C1) using K))"},
      {"SELECT * FROM A EXCEPTION JOIN B LEFT EXCEPTION JOIN C ON C1 ON C2",
       "Select(*;from LeftExceptionJoin(A,LeftExceptionJoin(B,C on C1) on C2))"},
      // CROSS JOIN inside the right operand takes no condition; after a cross join the next join
      // joins the cross join.
      {"SELECT * FROM A JOIN B CROSS JOIN C ON C1", "Select(*;from Join(A,CrossJoin(B,C) on C1))"},
      {"SELECT * FROM A CROSS JOIN B JOIN C ON C1", "Select(*;from Join(CrossJoin(A,B),C on C1))"},
      // Depth 3, nested and mixed with left-deep links and parentheses.
      {"SELECT * FROM A JOIN B JOIN C JOIN D ON C1 ON C2 ON C3", "Select(*;from Join(A,Join(B,Join(C,D on C1) on C2) on C3))"},
      {"SELECT * FROM A JOIN B JOIN C ON C1 LEFT JOIN D ON C2 ON C3",
       "Select(*;from Join(A,LeftJoin(Join(B,C on C1),D on C2) on C3))"},
      {"SELECT * FROM A FULL JOIN B LEFT JOIN C JOIN D USING (K) ON C1 ON C2 JOIN E ON C3",
       "Select(*;from Join(FullJoin(A,LeftJoin(B,Join(C,D using K) on C1) on C2),E on C3))"},
      {"SELECT * FROM A JOIN (B JOIN C ON C1) JOIN D ON C2 ON C3", "Select(*;from Join(A,Join(Join(B,C on C1),D on C2) on C3))"},
      {"SELECT * FROM A JOIN B JOIN C ON C1 ON C2, D JOIN E JOIN F ON C3 ON C4",
       "Select(*;from Join(A,Join(B,C on C1) on C2),Join(D,Join(E,F on C3) on C4))"},
      // Two joins and one condition: the first join still lacks its own.
      {"SELECT * FROM A JOIN B JOIN C ON B.K = C.K", "syntax error at line 1 column 43: end of statement; expected ON"},
      {"SELECT * FROM A JOIN B JOIN C ON B.K = C.K WHERE 1 = 1", "keyword WHERE not expected at line 1 column 44"},
      {"SELECT * FROM A JOIN B CROSS JOIN C", "syntax error at line 1 column 36: end of statement; expected ON"},
      {"SELECT * FROM A JOIN B JOIN C JOIN D ON C1 ON C2", "syntax error at line 1 column 49: end of statement; expected ON"},
      // A condition with no join left to take it is left for what follows the FROM clause.
      {"SELECT * FROM A JOIN B ON A.K = B.K ON A.K = B.K", "Select(*;from Join(A,B on Eq(A.K,B.K))) then ON"},
      {"SELECT * FROM A JOIN B JOIN C ON C1 ON C2 ON C3", "Select(*;from Join(A,Join(B,C on C1) on C2)) then ON"},
      {"SELECT * FROM A JOIN B CROSS JOIN C ON C1 ON C2", "Select(*;from Join(A,CrossJoin(B,C) on C1)) then ON"},
      // Words that begin no join where a condition is due.
      {"SELECT * FROM A JOIN B INNER C ON C1", "syntax error at line 1 column 24: INNER; expected ON"},
      {"SELECT * FROM A JOIN B LEFT C ON C1 ON C2", "syntax error at line 1 column 29: C; expected JOIN"},
  };
  // The last rows upset the balance between joins that need a condition and conditions given. One
  // too few is an error at the token where ON was due; one too many is no error here, the tree is
  // complete and "then ON" shows the surplus left unread. A cross join does not count towards the
  // balance.
  for (const auto& c : cases) EXPECT_EQ(parsed_query(c.text), c.tree) << c.text;
}

// A chain of 50,000 joins gives a left-deep tree of about 50,000 levels. Code that called itself
// once per level would need as many stack frames, so reading, copying, comparing and destroying
// such a tree on a small stack fails if one of these steps recurses down the left side.
TEST(Joins, ALongJoinChainIsReadCopiedAndReleasedWithoutRecursion) {
  std::string text = "SELECT * FROM T0";
  // Odd steps add an inner join with ON and even ones a left join with USING, so both kinds of
  // condition occur 25,000 times. Each condition follows its join directly; without that the chain
  // would nest to the right and test a different shape.
  for (int i = 1; i <= 50000; ++i) text += (i % 2 ? " JOIN T ON 1 = 1" : " LEFT JOIN U USING (A)");
  // The parser, the query and its copy are locals of the lambda, so their destructors run on the
  // small stack as well. The text is captured by reference and has to outlive the call.
  testkit::on_small_stack([&] {
    auto parser = sql::tokenize(text, sql::Naming::system);
    auto query = sql::parse_query(*parser);
    // A failed ASSERT_TRUE returns from the lambda, not from the test, which is enough to keep the
    // lines below from dereferencing a result that holds no query.
    ASSERT_TRUE(query) << query.error().text();
    // Initialised from an lvalue, so the parsed query stays intact and can serve as the other side
    // of the comparison.
    sql::Query copy = *query;
    // EXPECT_TRUE needs no more than operator==; EXPECT_EQ would also try to print both trees on a
    // mismatch.
    EXPECT_TRUE(copy == *query);
  });
}

// parse_alias has three outcomes: an error, success without a name, and success with one. A
// reserved word has to give the second, since a table reference without a correlation name is
// valid and the word belongs to the clause that follows. After AS the same words are accepted, as
// "FROM T AS SELECT" shows in the first table.
TEST(Aliases, ReservedWordsAreNeverImplicitCorrelationNames) {
  // AS begins a correlation name; the other 48 never are one.
  const char* reserved[] = {"ALL", "AND", "ASC", "BETWEEN", "BY", "CASE", "CROSS", "CURRENT", "DESC", "DISTINCT",
                            "ELSE", "END", "EXCEPT", "EXCEPTION", "EXISTS", "FETCH", "FOR", "FROM", "FULL", "GROUP",
                            "HAVING", "IN", "INNER", "INTERSECT", "INTO", "IS", "JOIN", "LEFT", "LIKE", "LIMIT", "NOT",
                            "NULL", "OFFSET", "ON", "OPTIMIZE", "OR", "ORDER", "OUTER", "RIGHT", "SELECT", "SET",
                            "THEN", "UNION", "USING", "VALUES", "WHEN", "WHERE", "WITH"};
  // The X behind each word is a valid name, so a parser that skipped the reserved word and took
  // the next one would be caught. Each word gets its own parser, because reading moves the
  // position.
  for (const char* word : reserved) {
    auto parser = sql::tokenize(std::string(word) + " X", sql::Naming::system);
    auto alias = sql::parse_alias(*parser);
    // Tests the outer result, that no error occurred; the next check dereferences it to ask
    // whether a name was found.
    ASSERT_TRUE(alias) << word;
    EXPECT_FALSE(*alias) << word;
    // Finding no name is not enough, the word must also be unread. If WHERE were consumed here,
    // the query's WHERE clause could no longer be recognised.
    EXPECT_EQ(parser->position, 0u) << word;
  }
  // Words with a meaning elsewhere in a query that still serve as names. Each stands alone, so
  // nothing after it can turn it into a clause, as CURRENTLY COMMITTED does after USE.
  for (const char* word : {"LATERAL", "USE", "WAIT", "SKIP", "X", "ROWS", "FORMAT"}) {
    auto parser = sql::tokenize(word, sql::Naming::system);
    auto alias = sql::parse_alias(*parser);
    // Both levels are needed before the name is read: the first operand rules out an error, the
    // second an absent name, and the short circuit keeps the dereference valid.
    ASSERT_TRUE(alias && *alias) << word;
    EXPECT_EQ((*alias)->text, word);
  }
}

// The six arguments of a column are its options, name, path, type as a cast of NULL, default on
// empty and default on error. DEFAULT 5 ON EMPTY DEFAULT 6 ON ERROR therefore ends its group with
// 5,6. Places without a value are filled with NULL, as the four after the name of an ordinality
// column, so a group keeps its length and can be found by counting in sixes.
TEST(JsonTable, ColumnsBecomeGroupsOfSixArguments) {
  // A column without PATH gets one made from its name in lower case: ORDER_ID becomes
  // '$.order_id'. ERROR ON ERROR for the whole table is added as one more group, 'k=terr;' with
  // five NULLs, while EMPTY ON ERROR gives the same tree as leaving the clause out.
  const Case cases[] = {
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (ORDER_ID INTEGER, DOC VARCHAR(100) FORMAT JSON, N FOR ORDINALITY)) AS J",
       "Select(*;from Lateral(Function JSON_TABLE(D,'$','k=val;','ORDER_ID','$.order_id',Cast(NULL AS Integer),NULL,NULL,'fmt=J;k=val;','DOC','$.doc',Cast(NULL AS Varchar(100)),NULL,NULL,'k=ord;','N',NULL,NULL,NULL,NULL) AS J))"},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (X INT PATH '$.y' NULL ON EMPTY) ERROR ON ERROR) J (A)", "Select(*;from Lateral(Function JSON_TABLE(D,'$','empty=null;k=val;','X','$.y',Cast(NULL AS Integer),NULL,NULL,'k=terr;',NULL,NULL,NULL,NULL,NULL) AS J(A)))"},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (X INT DEFAULT 5 ON EMPTY DEFAULT 6 ON ERROR)) J",
       "Select(*;from Lateral(Function JSON_TABLE(D,'$','empty=default;error=default;k=val;','X','$.x',Cast(NULL AS Integer),5,6) AS J))"},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (X INT) EMPTY ON ERROR) J", "Select(*;from Lateral(Function JSON_TABLE(D,'$','k=val;','X','$.x',Cast(NULL AS Integer),NULL,NULL) AS J))"},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (A INT B INT)) J", "syntax error at line 1 column 49: B; expected )"},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (A INT) NULL ON ERROR) J", "keyword NULL not expected at line 1 column 50"},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (A INT) DEFAULT 1 ON ERROR) J", "keyword DEFAULT not expected at line 1 column 50"},
      // The correlation name may be left out, as a table function's may.
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (A INT)) WHERE A > 0",
       "Select(*;from Lateral(Function JSON_TABLE(D,'$','k=val;','A','$.a',Cast(NULL AS Integer),NULL,NULL));where Gt(A,0))"},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (A INT)) AS", "syntax error at line 1 column 53: end of statement; expected a name"},
      {"SELECT * FROM JSON_TABLE (D, '$' A INT)", "syntax error at line 1 column 34: A; expected COLUMNS"},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS A INT)", "syntax error at line 1 column 42: A; expected ("},
      {"SELECT * FROM JSON_TABLE (D, '$' COLUMNS (A INT PATH 1)) J", "syntax error at line 1 column 54: 1; expected a string"},
  };
  // What is allowed depends on the place: NULL ON EMPTY is accepted inside a column, but NULL ON
  // ERROR and DEFAULT 1 ON ERROR behind the column list are rejected at their first word, column
  // 50.
  for (const auto& c : cases) EXPECT_EQ(parsed_query(c.text), c.tree) << c.text;
}

} // namespace
