// Fullselects: subselects and their clauses, VALUES, the grouping of UNION, EXCEPT and INTERSECT,
// every trailing clause in any order, grouping elements, the isolation clause and row counts,
// with the errors and their texts, the nesting guard and long chains.
#include <gtest/gtest.h>

#include <string>

#include "expr_printer.hpp"
#include "query_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/statement_entry.hpp"
#include "testkit/small_stack.hpp"

namespace {

using sqltest::parsed_query;

// One SQL text with the exact result of parsing and printing it. A success gives the printed tree
// and a failure gives the error's text, so both kinds of case share one table. Where the parser
// stops before the end, the tree is followed by "then" and the first word left unread.
struct Case {
  const char* text;
  const char* tree;
};

// Joins n copies of the piece; n = 0 gives an empty string. The chain tests ask for 100000 copies,
// so the full size is reserved first and the loop appends without reallocating.
std::string repeated(std::string_view piece, std::size_t n) {
  std::string out;
  out.reserve(piece.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// Checks the half-open range [begin, end). EXPECT_EQ lets the remaining cases run after a
// mismatch, and the streamed SQL text identifies the case that failed.
void expect_cases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) EXPECT_EQ(parsed_query(c->text), c->tree) << c->text;
}

TEST(Subselects, ClausesSelectListsAndValues) {
  // An end-of-statement error points one column past the text, trailing blanks included: "VALUES
  // (1), " has 12 characters, so the column is 13. A clause out of order is not an error here:
  // WHERE after GROUP BY is left unread. After AS the next word is the alias even when it is FROM,
  // which leaves T unread. COUNT(*) prints as a call without arguments.
  const Case cases[] = {
      {"SELECT * FROM T", "Select(*;from T)"},
      {"SELECT 1", "Select(1)"},
      {"SELECT A WHERE B", "Select(A;where B)"},
      {"SELECT A FROM T HAVING A > 1", "Select(A;from T;having Gt(A,1))"},
      {"SELECT ALL X FROM T", "Select(X;from T)"},
      {"SELECT DISTINCT X FROM T", "Select(distinct X;from T)"},
      {"SELECT t.*, \"q\".* FROM t", "Select(T.*,\"q\".*;from T)"},
      {"SELECT lib.t.*, lib.t.c FROM lib.t", "Select(LIB.T.*,LIB.T.C;from LIB.T)"},
      {"SELECT lib.t.c.* FROM t", "qualified name LIB.T.C... has too many parts"},
      {"SELECT A AS X, B Y, C FROM T", "Select(A AS X,B AS Y,C;from T)"},
      {"SELECT A FROM T, U WHERE A = 1 GROUP BY A HAVING COUNT(*) > 1",
       "Select(A;from T,U;where Eq(A,1);group A;having Gt(COUNT(),1))"},
      {"SELECT A FROM T GROUP BY C WHERE B", "Select(A;from T;group C) then WHERE"},
      {"SELECT A FROM T WHERE B GROUP BY C", "Select(A;from T;where B;group C)"},
      {"VALUES (1), (2)", "Values((1),(2))"},
      {"VALUES (1, 2)", "Values((1,2))"},
      {"VALUES 1", "Values((1))"},
      {"VALUES ((SELECT 1 FROM T))", "Values((Subquery(Nested(Select(1;from T)))))"},
      {"(SELECT 1)", "Nested(Select(1))"},
      {"SELECT (SELECT MAX(B) FROM U) FROM T WHERE EXISTS (SELECT 1 FROM V) AND A IN (SELECT C FROM W)",
       "Select(Subquery(Select(MAX(B);from U));from T;where And(Exists(Select(1;from V)),InSubquery(A,Select(C;from W))))"},
      {"SELECT A FROM T WHERE A = ANY (SELECT B FROM U)", "Select(A;from T;where Eq.Any(A,Subquery(Select(B;from U))))"},
      // Errors: the clause words, the closing parenthesis, an item's alias.
      {"FROM T", "keyword FROM not expected at line 1 column 1"},
      {"(1)", "syntax error at line 1 column 2: 1; expected SELECT"},
      {"(SELECT 1", "syntax error at line 1 column 10: end of statement; expected )"},
      {"VALUES (1), ", "syntax error at line 1 column 13: end of statement; expected an expression"},
      {"VALUES (1 2)", "syntax error at line 1 column 11: 2; expected )"},
      {"SELECT A AS FROM T", "Select(A AS FROM) then T"},
      {"SELECT A AS 1", "syntax error at line 1 column 13: 1; expected a name"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Hierarchical queries keep START WITH and CONNECT BY; PRIOR and CONNECT_BY_ROOT are calls of
// their operands, and elsewhere the names they are.
TEST(Subselects, HierarchicalQueries) {
  // START WITH and CONNECT BY are accepted in either order, and the tree prints start first. PRIOR
  // is an operator only when an operand follows: in "PRIOR - E" it is a column name and the minus
  // is a subtraction. START without WITH is the table's alias. A second START WITH, or ORDER
  // SIBLINGS without BY, is left unread from its first word.
  const Case cases[] = {
      {"SELECT DEPTNO, CONNECT_BY_ROOT DEPTNO AS ROOT FROM LIB.EMP START WITH MGR IS NULL CONNECT BY PRIOR EMPNO = MGR",
       "Select(DEPTNO,*CONNECT_BY_ROOT(DEPTNO) AS ROOT;from LIB.EMP;start IsNull(MGR);connect Eq(*PRIOR(EMPNO),MGR))"},
      {"SELECT E FROM T CONNECT BY NOCYCLE PRIOR E = M AND LEVEL < 5 START WITH M IS NULL ORDER SIBLINGS BY E",
       "Select(E;from T;start IsNull(M);connect nocycle And(Eq(*PRIOR(E),M),Lt(LEVEL,5))) order siblings E"},
      {"SELECT SYS_CONNECT_BY_PATH(N, '/') FROM T WHERE A = 1 CONNECT BY M = PRIOR - E GROUP BY N",
       "Select(SYS_CONNECT_BY_PATH(N,'/');from T;where Eq(A,1);connect Eq(M,Subtract(PRIOR,E));group N)"},
      {"SELECT PRIOR, CONNECT_BY_ROOT FROM T START", "Select(PRIOR,CONNECT_BY_ROOT;from T AS START)"},
      {"SELECT * FROM T START WITH A = 1", "syntax error at line 1 column 33: end of statement; expected CONNECT"},
      {"SELECT * FROM T CONNECT BY", "syntax error at line 1 column 27: end of statement; expected an expression"},
      {"SELECT * FROM T START WITH A = 1 CONNECT BY B = 1 START WITH C = 1",
       "Select(*;from T;start Eq(A,1);connect Eq(B,1)) then START"},
      {"SELECT * FROM T ORDER SIBLINGS E", "Select(*;from T) then ORDER"},
  };
  for (const Case& c : cases) EXPECT_EQ(sqltest::parsed_query(c.text), c.tree) << c.text;
}

TEST(SetOperations, GroupLeftWithIntersectBindingTighter) {
  // Operators of equal rank group to the left, while INTERSECT takes its operands first: 1 UNION
  // ALL 2 INTERSECT 3 becomes UnionAll(1, Intersect(2, 3)). Parentheses stay in the tree as
  // Nested, so a grouping that was written differs from one implied by rank. DISTINCT leaves no
  // trace, and ALL is accepted after UNION alone.
  const Case cases[] = {
      {"SELECT a FROM t UNION SELECT b FROM u EXCEPT SELECT c FROM v",
       "Except(Union(Select(A;from T),Select(B;from U)),Select(C;from V))"},
      {"SELECT 1 UNION ALL SELECT 2 INTERSECT SELECT 3", "UnionAll(Select(1),Intersect(Select(2),Select(3)))"},
      {"SELECT 1 INTERSECT SELECT 2 INTERSECT SELECT 3", "Intersect(Intersect(Select(1),Select(2)),Select(3))"},
      {"SELECT 1 INTERSECT DISTINCT SELECT 2", "Intersect(Select(1),Select(2))"},
      {"SELECT 1 UNION DISTINCT SELECT 2 EXCEPT DISTINCT SELECT 3", "Except(Union(Select(1),Select(2)),Select(3))"},
      {"(SELECT 1) UNION SELECT 2", "Union(Nested(Select(1)),Select(2))"},
      {"SELECT 1 UNION (SELECT 2 UNION SELECT 3)", "Union(Select(1),Nested(Union(Select(2),Select(3))))"},
      {"VALUES 1 UNION ALL VALUES 2", "UnionAll(Values((1)),Values((2)))"},
      {"SELECT 1 EXCEPT ALL SELECT 2", "syntax error at line 1 column 17: ALL; expected DISTINCT or a query"},
      {"SELECT 1 INTERSECT ALL SELECT 2", "syntax error at line 1 column 20: ALL; expected DISTINCT or a query"},
      {"SELECT 1 UNION", "syntax error at line 1 column 15: end of statement; expected SELECT"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(TrailingClauses, ReadInAnyOrderWithTheLaterOneWinning) {
  // The printer shows clauses in a fixed order, so texts that differ only in clause order give the
  // same tree. LIMIT 10, 20 puts the offset first and equals LIMIT 20 OFFSET 10. ALL ROWS is kept
  // as -1, and a count above the signed 64-bit maximum is lowered to 9223372036854775807. A marker
  // in OPTIMIZE FOR does not replace an earlier number, so 5 stays. ORDER BY must precede these
  // clauses; after FETCH it is left unread.
  const Case cases[] = {
      {"SELECT 1 FROM T FETCH FIRST ROW ONLY", "Select(1;from T) fetch 1"},
      {"SELECT 1 FROM T FETCH FIRST 10 ROWS ONLY", "Select(1;from T) fetch 10"},
      {"SELECT 1 FROM T FETCH NEXT ? ROW ONLY", "Select(1;from T) fetch ?0"},
      {"SELECT 1 FROM T FETCH FIRST :N ROWS ONLY", "Select(1;from T) fetch :N"},
      {"SELECT 1 FROM T FETCH FIRST :N:I ROWS ONLY", "Select(1;from T) fetch :N:I"},
      {"SELECT 1 FROM T OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY", "Select(1;from T) offset 5 fetch 10"},
      {"SELECT 1 FROM T FETCH NEXT 10 ROWS ONLY OFFSET 5", "Select(1;from T) offset 5 fetch 10"},
      {"SELECT 1 FROM T LIMIT 10, 20", "Select(1;from T) offset 10 fetch 20"},
      {"SELECT 1 FROM T LIMIT 20 OFFSET 10", "Select(1;from T) offset 10 fetch 20"},
      {"SELECT 1 FROM T LIMIT ?", "Select(1;from T) fetch ?0"},
      {"SELECT 1 FROM T FOR UPDATE", "Select(1;from T) for update()"},
      {"SELECT 1 FROM T FOR UPDATE OF A, B", "Select(1;from T) for update(A,B)"},
      {"SELECT 1 FROM T FOR UPDATE OF A FOR UPDATE OF B", "Select(1;from T) for update(B)"},
      {"SELECT 1 FROM T FOR UPDATE FOR READ ONLY", "Select(1;from T) for update() read only"},
      {"SELECT 1 FROM T FOR FETCH ONLY", "Select(1;from T) read only"},
      {"SELECT 1 FROM T OPTIMIZE FOR ALL ROWS", "Select(1;from T) optimize -1"},
      {"SELECT 1 FROM T OPTIMIZE FOR 5 ROW", "Select(1;from T) optimize 5"},
      {"SELECT 1 FROM T OPTIMIZE FOR 5 ROWS OPTIMIZE FOR ? ROWS", "Select(1;from T) optimize 5"},
      {"SELECT 1 FROM T OPTIMIZE FOR 18446744073709551615 ROWS", "Select(1;from T) optimize 9223372036854775807"},
      {"SELECT 1 FROM T WITH UR FETCH FIRST 1 ROW ONLY WITH CS", "Select(1;from T) fetch 1 isolation 2"},
      {"SELECT 1 FROM T WITH CS SKIP LOCKED DATA", "Select(1;from T) isolation 2 skip locked"},
      {"SELECT 1 FROM T SKIP LOCKED DATA", "Select(1;from T) skip locked"},
      {"SELECT 1 FROM T FOR READ ONLY OPTIMIZE FOR 2 ROWS LIMIT 3 WITH RR",
       "Select(1;from T) fetch 3 read only optimize 2 isolation 4"},
      {"SELECT 1 FROM T WITH CHECK", "Select(1;from T) then WITH"},
      {"SELECT A FROM T ORDER BY A DESC, B FETCH FIRST 2 ROWS ONLY", "Select(A;from T) order A DESC,B fetch 2"},
      {"SELECT A FROM T UNION SELECT B FROM U ORDER BY 1 LIMIT 3", "Union(Select(A;from T),Select(B;from U)) order 1 fetch 3"},
      {"(SELECT A FROM T ORDER BY A FETCH FIRST ROW ONLY) UNION SELECT 1",
       "Union(Nested(Select(A;from T) order A fetch 1),Select(1))"},
      {"SELECT A FROM T FETCH FIRST ROW ONLY ORDER BY A", "Select(A;from T) fetch 1 then ORDER"},
      // Errors and their texts.
      {"SELECT 1 FROM T FETCH 5 ROWS ONLY", "syntax error at line 1 column 23: 5; expected NEXT"},
      {"SELECT 1 FROM T FETCH FIRST X ROWS ONLY", "syntax error at line 1 column 29: X; expected a row count"},
      {"SELECT 1 FROM T FETCH FIRST 5 ONLY", "syntax error at line 1 column 31: ONLY; expected ROW"},
      {"SELECT 1 FROM T FETCH FIRST 5 ROWS", "syntax error at line 1 column 35: end of statement; expected ONLY"},
      {"SELECT 1 FROM T FOR X", "syntax error at line 1 column 21: X; expected UPDATE or READ ONLY"},
      {"SELECT 1 FROM T OFFSET WHERE", "keyword WHERE not expected at line 1 column 24"},
      {"SELECT 1 FROM T OPTIMIZE FOR 5", "syntax error at line 1 column 31: end of statement; expected ROW"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Zero in any spelling, a fraction, an exponent form and a value beyond 64 bits are all refused
// with the same SQL error. The largest unsigned 64-bit value is still accepted in the table above,
// so 18446744073709551616, one more, is the first integer too large.
TEST(TrailingClauses, OptimizeForRefusesCountsBelowOne) {
  for (const char* count : {"0", "00", "1.5", "1E3", "18446744073709551616"}) {
    auto parser = sql::tokenize(std::string("SELECT 1 FROM T OPTIMIZE FOR ") + count + " ROWS", sql::Naming::system);
    // The text must pass the tokenizer, so that the refusal checked below comes from the parser.
    // ASSERT is needed because the next line dereferences the result.
    ASSERT_TRUE(parser);
    auto statement = sql::parse_statement(*parser);
    // Stops here if the statement was accepted, since the checks below read the error it would not
    // have.
    ASSERT_FALSE(statement) << count;
    EXPECT_EQ(statement.error().kind, sql::SqlErrorKind::SqlState);
    EXPECT_EQ(statement.error().sqlcode(), -405);
    EXPECT_EQ(statement.error().sqlstate, "42820");
    EXPECT_EQ(statement.error().message_id(), "SQL0405");
    // The message repeats the count as it was written: "00" is not shortened to "0".
    EXPECT_EQ(statement.error().text(), std::string("OPTIMIZE FOR ") + count + " ROWS: the number of rows must be 1 or more");
  }
}

TEST(IsolationClause, LevelsLocksAndConcurrentAccess) {
  // What one call of the clause parser returns and what it leaves behind in the parser. The level
  // alone does not tell whether anything was read: SKIP LOCKED DATA gives no level yet consumes
  // three tokens.
  struct Isolation {
    const char* text;
    int level; // -1: none
    // The parser's token position afterwards, counted from 0; 0 means that the clause was not
    // taken and its words are still there for another reader.
    std::size_t consumed;
    // The name of the recorded unsupported feature, without the "not supported: " prefix; empty
    // when nothing was recorded.
    const char* pending;
    bool skip_locked;
  };
  // Several spellings share a level, such as UR and CHG for 1 or RS and ALL for 3. An unknown word
  // after WITH gives WITH back, so the position returns to 0. One lock or concurrency option is
  // read per call: after WAIT FOR OUTCOME the words SKIP LOCKED DATA stay unread, hence 5 tokens
  // and no skip flag. A missing LOCKS still records the unsupported feature.
  const Isolation cases[] = {
      {"WITH NC", 0, 2, "", false},
      {"WITH NONE", 0, 2, "", false},
      {"WITH UR", 1, 2, "", false},
      {"WITH CHG", 1, 2, "", false},
      {"WITH CS", 2, 2, "", false},
      {"WITH RS", 3, 2, "", false},
      {"WITH ALL", 3, 2, "", false},
      {"WITH RR", 4, 2, "", false},
      {"WITH XX", -1, 0, "", false},
      {"WITH RR USE AND KEEP EXCLUSIVE LOCKS", 4, 7, "USE AND KEEP ... LOCKS", false},
      {"WITH RR USE AND KEEP UPDATE", 4, 6, "USE AND KEEP ... LOCKS", false},
      {"USE AND KEEP EXCLUSIVE LOCKS", -1, 0, "", false},
      {"WITH CS SKIP LOCKED DATA", 2, 5, "", true},
      {"SKIP LOCKED DATA", -1, 3, "", true},
      {"WITH CS USE CURRENTLY COMMITTED", 2, 5, "USE CURRENTLY COMMITTED", false},
      {"WAIT FOR OUTCOME", -1, 3, "WAIT FOR OUTCOME", false},
      {"WITH CS WAIT FOR OUTCOME SKIP LOCKED DATA", 2, 5, "WAIT FOR OUTCOME", false},
  };
  for (const auto& c : cases) {
    auto parser = sql::tokenize(c.text, sql::Naming::system);
    ASSERT_TRUE(parser);
    auto level = sql::parse_isolation_clause(*parser);
    EXPECT_EQ(level ? static_cast<int>(*level) : -1, c.level) << c.text;
    EXPECT_EQ(parser->position, c.consumed) << c.text;
    // An unsupported option does not fail the call. It is stored in the parser as a pending error,
    // and the level is still returned.
    EXPECT_EQ(parser->pending ? parser->pending->text() : "", *c.pending ? std::string("not supported: ") + c.pending : "")
        << c.text;
    EXPECT_EQ(parser->skip_locked_data, c.skip_locked) << c.text;
  }
}

TEST(IsolationClause, DeferredErrorsFailTheStatementAfterItParsed) {
  // In the first case two unsupported options are read and the first one is reported. In the
  // second a syntax error follows the unsupported option and takes precedence over it, because the
  // pending error counts only once the statement has parsed.
  const Case cases[] = {
      {"SELECT 1 FROM T WITH CS WAIT FOR OUTCOME WITH RR USE AND KEEP SHARE LOCKS", "not supported: WAIT FOR OUTCOME"},
      {"SELECT 1 FROM T WITH CS USE CURRENTLY COMMITTED FETCH 1", "syntax error at line 1 column 55: 1; expected NEXT"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(Assignments, ColumnsAndValues) {
  // Turns an assignment into text: the columns joined by commas, " =", then each value after a
  // space. A failed parse gives the error's text instead, so good and bad inputs are compared
  // alike.
  auto assignment = [](const char* text) -> std::string {
    auto parser = sql::tokenize(text, sql::Naming::system);
    auto a = sql::parse_assignment(*parser);
    if (!a) return a.error().text();
    std::string out;
    // The qualifier is not part of the printed column: T.A = 1 gives "A = 1".
    for (const auto& c : a->columns) out += (out.empty() ? "" : ",") + sql::name_text(c);
    out += " =";
    for (const auto& v : a->values) out += " " + sqltest::print(v);
    return out;
  };
  // The left side decides how a parenthesized right side is read. For a single column, (1, 2) is
  // one row value; for a column list it is two separate values. One value for two columns is
  // accepted, be it a subquery or a constant, but three for two are refused. That error comes
  // after the closing parenthesis has been read: the text has 18 characters and the column is 19.
  const Case cases[] = {
      {"A = 1", "A = 1"},
      {"T.A = 1", "A = 1"},
      {"A = (1, 2)", "A = Row(1,2)"},
      {"(A, B) = (1, 2)", "A,B = 1 2"},
      {"(A, B) = (1)", "A,B = 1"},
      {"(A, B) = (SELECT X, Y FROM T)", "A,B = Subquery(Select(X,Y;from T))"},
      {"(A, B) = (1, 2, 3)", "syntax error at line 1 column 19: end of statement; expected as many values as columns"},
      {"A 1", "syntax error at line 1 column 3: 1; expected ="},
  };
  for (const auto& c : cases) EXPECT_EQ(assignment(c.text), c.tree) << c.text;
}

TEST(UpdateWhere, NoneConditionOrCursor) {
  // Reduces the result to a word for the alternative held. The parser tells three forms apart: no
  // WHERE, a cursor position, and a search condition.
  auto where = [](const char* text) -> std::string {
    auto parser = sql::tokenize(text, sql::Naming::system);
    auto w = sql::parse_update_where(*parser);
    if (!w) return w.error().text();
    // A next word other than WHERE is no error; the result then holds None.
    if (std::holds_alternative<sql::where::None>(w->node)) return "none";
    if (auto* c = std::get_if<sql::where::CurrentOf>(&w->node)) return "current of " + sql::name_text(c->cursor);
    return "condition";
  };
  EXPECT_EQ(where("SET A = 1"), "none");
  EXPECT_EQ(where("WHERE CURRENT OF C1"), "current of C1");
  // Once CURRENT OF is read, a cursor name must follow; there is no fallback to reading a
  // condition.
  EXPECT_EQ(where("WHERE CURRENT OF 1"), "syntax error at line 1 column 18: 1; expected a name");
  EXPECT_EQ(where("WHERE A = 1"), "condition");
}

TEST(RowCounts, MarkersAreNumberedInReadingOrder) {
  auto parser = sql::tokenize("? ? X", sql::Naming::system);
  // Starting at 3 rather than 0 shows that the index comes from the parser's running counter and
  // not from the marker's place in this text.
  parser->next_marker = 3;
  // The two calls share the parser and must stay in this order: the first takes index 3 and moves
  // the counter on, the second takes 4.
  auto first = sql::parse_row_count(*parser);
  auto second = sql::parse_row_count(*parser);
  EXPECT_EQ(std::get<sql::expr::Parameter>(first->node).index, 3u);
  EXPECT_EQ(std::get<sql::expr::Parameter>(second->node).index, 4u);
  auto third = sql::parse_row_count(*parser);
  ASSERT_FALSE(third);
  EXPECT_EQ(third.error().text(), "syntax error at line 1 column 5: X; expected a row count");
  // The failed call must not consume X. The two markers were tokens 0 and 1, so the position
  // remains 2.
  EXPECT_EQ(parser->position, 2u);
}

TEST(OneCharacterStrings, CountCharactersNotBytes) {
  // The second string is one character of two bytes in UTF-8, so a check of the byte length would
  // wrongly refuse it. The empty string and the bare number are refused too. Only the first
  // element names std::pair; it fixes the list's type, to which the others are converted.
  for (auto [text, ok] : {std::pair{"'1'", true}, {"'\xC3\xA9'", true}, {"'YES'", false}, {"''", false}, {"1", false}}) {
    auto parser = sql::tokenize(text, sql::Naming::system);
    auto s = sql::parse_one_char_string(*parser);
    EXPECT_EQ(s.has_value(), ok) << text;
    if (!ok) {
      // The last of the error's values is the phrase for what was expected.
      EXPECT_EQ(s.error().values.back(), "a one-character string") << text;
    }
  }
}

TEST(Grouping, SuperGroupsAreCallsOfTheirNames) {
  // ROLLUP is special only before an opening parenthesis; alone it is a column name. GROUPING SETS
  // has no such second reading, so a missing parenthesis is an error. The empty group () prints as
  // Row() and is allowed as an element, but ROLLUP itself needs at least one. Super-groups may be
  // nested.
  const Case cases[] = {
      {"SELECT 1 FROM T GROUP BY A, B", "Select(1;from T;group A,B)"},
      {"SELECT 1 FROM T GROUP BY ROLLUP (A, B)", "Select(1;from T;group ROLLUP(A,B))"},
      {"SELECT 1 FROM T GROUP BY CUBE (A), ()", "Select(1;from T;group CUBE(A),Row())"},
      {"SELECT 1 FROM T GROUP BY GROUPING SETS ((A, B), C, ())", "Select(1;from T;group GROUPING SETS(Row(A,B),C,Row()))"},
      {"SELECT 1 FROM T GROUP BY GROUPING SETS (ROLLUP (A), CUBE (B, rollup (c)))",
       "Select(1;from T;group GROUPING SETS(ROLLUP(A),CUBE(B,ROLLUP(C))))"},
      {"SELECT 1 FROM T GROUP BY ROLLUP", "Select(1;from T;group ROLLUP)"},
      {"SELECT 1 FROM T GROUP BY ROLLUP (A", "syntax error at line 1 column 35: end of statement; expected )"},
      {"SELECT 1 FROM T GROUP BY ROLLUP ()", "syntax error at line 1 column 34: ); expected an expression"},
      {"SELECT 1 FROM T GROUP BY GROUPING SETS A", "syntax error at line 1 column 40: A; expected ("},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// The statement entry is one level, each guarded step one more: the deepest nesting each
// form accepts, and one step more.
TEST(Nesting, EveryNestedFullselectTableReferenceAndGroupingListIsGuarded) {
  // A recipe for nested text: head, then open n times, inner, close n times, and tail. With head
  // "SELECT * FROM ", "(" and ")" around T, two steps give "SELECT * FROM ((T))".
  struct Step {
    const char* head;
    const char* open;
    const char* inner;
    const char* close;
    const char* tail;
    // The largest number of repetitions accepted, not of levels: a form that costs two levels a
    // step reaches about half as many.
    unsigned deepest;
  };
  // The figures agree with a limit of 64 levels. A derived table costs one a step: 1 for the entry
  // + 63 = 64. The join form needs one more for its innermost ON condition: 1 + 62 + 1 = 64. A new
  // guarded step in the grammar lowers the figures of the forms that pass through it.
  const Step steps[] = {
      // The select item and its subquery: two levels a step.
      {"SELECT ", "(SELECT ", "1", " FROM T)", " FROM T", 31},
      {"", "(", "SELECT 1", ")", "", 62},
      // WHERE and EXISTS: two levels a step.
      {"SELECT 1 FROM T WHERE ", "EXISTS (SELECT 1 FROM T WHERE ", "1", ")", "", 31},
            // ... and the element of the innermost IN list one more.
      {"SELECT 1 FROM T WHERE A IN ", "(SELECT A FROM T WHERE A IN ", "(1)", ")", "", 30},
      {"SELECT 1 FROM T GROUP BY ", "ROLLUP (", "A", ")", "", 62},
      {"SELECT 1 FROM T GROUP BY ", "GROUPING SETS (", "A", ")", "", 62},
      {"SELECT * FROM ", "(SELECT * FROM ", "T", ") X", "", 63},
      {"SELECT * FROM ", "LATERAL (SELECT * FROM ", "T", ") X", "", 63},
      {"SELECT * FROM ", "(", "T", ")", "", 63},
            // ... and the innermost ON condition one more.
      {"SELECT * FROM ", "(T JOIN ", "U", " ON 1)", "", 62},
      {"", "WITH A AS (", "SELECT 1", ") SELECT 1 FROM A", "", 62},
      // CONNECT BY and FOR SYSTEM_TIME: the condition or the point in time and its subquery,
      // two levels a step.
      {"SELECT 1 FROM T CONNECT BY ", "EXISTS (SELECT 1 FROM T CONNECT BY ", "1", ")", "", 31},
      {"SELECT 1 FROM T START WITH ", "EXISTS (SELECT 1 FROM T START WITH ", "1", " CONNECT BY 1)", " CONNECT BY 1", 31},
      {"SELECT * FROM T FOR SYSTEM_TIME AS OF ", "(SELECT 1 FROM T FOR SYSTEM_TIME AS OF ", "1", ")", "", 31},
      // An XMLTABLE argument and its subquery, and a table function's named argument and its
      // subquery, two levels a step.
      {"SELECT * FROM ", "XMLTABLE('$d' PASSING (SELECT 1 FROM ", "T", ")) X", "", 31},
      {"SELECT * FROM ", "TABLE(F(A => (SELECT 1 FROM ", "T", "))) X", "", 31},
  };
  for (const auto& s : steps) {
    // Testing the limit and one step beyond it fixes the value from both sides, so a change in
    // either direction is noticed.
    for (unsigned levels : {s.deepest, s.deepest + 1}) {
      std::string text = s.head + repeated(s.open, levels) + s.inner + repeated(s.close, levels) + s.tail;
      std::string tree = parsed_query(text);
      // At the limit the tree is too long to spell out, so the test only requires that the
      // complexity error is absent, and prints 120 characters at most on failure. One step further
      // the whole result must be that error.
      if (levels == s.deepest)
        EXPECT_EQ(tree.find("too complex"), std::string::npos) << s.open << " " << tree.substr(0, 120);
      else
        EXPECT_EQ(tree, "the statement is too long or too complex") << s.open;
    }
  }
}

TEST(Chains, WalksOfCommonTableExpressionsIterateAlongChains) {
  // The expansion walks a long OR chain; a recursive expression collects its many branches.
  const std::string conditions = "WITH A AS (VALUES 1) SELECT 1 FROM A WHERE X" + repeated(" OR X", 100000);
  // 5002 branches: the first one, 5000 repeated, and a last one that reads R itself and so makes
  // the expression recursive.
  const std::string branches =
      "WITH R (N) AS (SELECT 1 FROM T" + repeated(" UNION ALL SELECT 1 FROM T", 5000) + " UNION ALL SELECT N FROM R) SELECT N FROM R";
  // On a small stack, a walk that recursed once per link would run out of space, while a loop
  // along the chain does not.
  testkit::on_small_stack([&] {
    // Pointers keep the two long strings from being copied into the list. A failed ASSERT returns
    // from the lambda only, so the second text is then not tried.
    for (const std::string* text : {&conditions, &branches}) {
      auto parser = sql::tokenize(*text, sql::Naming::system);
      ASSERT_TRUE(parser);
      auto statement = sql::parse_statement(*parser);
      ASSERT_TRUE(statement) << statement.error().text();
    }
  });
}

TEST(Chains, LongSetOperationsAreBuiltCopiedComparedAndReleasedWithoutRecursion) {
  // 100001 subselects. As UNION ALL groups to the left, the tree is a chain 100000 operations deep
  // on one side.
  const std::string text = "SELECT 1 FROM T" + repeated(" UNION ALL SELECT 1 FROM T", 100000);
  // Everything that touches the tree belongs inside the lambda. The copy and the original are
  // destroyed at its end, so their release runs on the small stack as well.
  testkit::on_small_stack([&] {
    auto parser = sql::tokenize(text, sql::Naming::system);
    ASSERT_TRUE(parser);
    auto statement = sql::parse_statement(*parser);
    ASSERT_TRUE(statement) << statement.error().text();
    sql::Statement copy = *statement;
    EXPECT_TRUE(copy == *statement);
  });
}

} // namespace
