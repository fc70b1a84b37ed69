// Value expressions and search conditions: tree shapes, precedence, the errors with their texts,
// the nesting guard, the copy budget and long chains.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/primary_words.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/statement_entry.hpp"
#include "testkit/small_stack.hpp"

namespace {

using sql::Naming;

// Checks the expression parser by comparing the printed tree, or the error text, with an expected
// string. The table tests go through one helper that also shows a token left unread, so a row can
// pin where parsing stops as well as what it builds. Other tests drive a parser themselves, to
// look at its nesting depth, copy budget or marker counter, or to copy and move the trees it
// returns. They call tokenize afresh for each text, because parsing moves the parser forward and
// changes that state.
std::string condition(std::string_view text, Naming naming = Naming::system) { return sqltest::parsed_condition(text, naming); }

struct Case {
  const char* text;
  // Holds the printed tree, the tree with " then X" after it when token X is left unread, or the
  // whole message where the text must be refused.
  const char* tree;
};

// Operators of one level group to the left, after the tighter ones: in 1 + 2 * 3 - 4 / 5 the
// multiplication and the division become operands, and Add(1,...) becomes the left side of
// Subtract. Concatenation groups before +, so A + 'x' || 'y' adds the joined string. A unit word
// wraps just the operand before it, so A * B DAYS multiplies A by Days(B).
TEST(ValueExpressions, ShapesAndPrecedence) {
  const Case cases[] = {
      {"A || B * C", "Multiply(Concat(A,B),C)"},
      {"A CONCAT B", "Concat(A,B)"},
      {"1 + 2 * 3 - 4 / 5", "Subtract(Add(1,Multiply(2,3)),Divide(4,5))"},
      {"- - 5", "Negate(Negate(5))"},
      {"+5", "5"},
      {"-5 DAYS", "Negate(Days(5))"},
      {"D + 1 MONTH - 2 years", "Subtract(Add(D,Months(1)),Years(2))"},
      {"X DAY(Y)", "X then DAY"},
      {"A/B", "Divide(A,B)"},
      {"T.C", "T.C"},
      {"\"t\".C", "\"t\".C"},
      // A column named with its table's schema; a fourth part is one too many.
      {"S.T.C", "S.T.C"},
      {"\"s\".T.\"c\" + 1", "Add(\"s\".T.\"c\",1)"},
      {"S.T.C.D", "qualified name S.T.C... has too many parts"},
      {"QSYS2.JOB_NAME", "Register(QSYS2.JOB_NAME)"},
      {"\"QSYS2\".JOB_NAME", "\"QSYS2\".JOB_NAME"},
      {"A[1][2]", "*ELEMENT(*ELEMENT(A,1),2)"},
      {"(1, 2)", "Row(1,2)"},
      {"(1)", "1"},
      {"((1))", "1"},
      {"? + ?", "Add(?0,?1)"},
      {":h:i || 'x' || X'0A'", "Concat(Concat(:H:I,'x'),X'\n')"},
      {"NEXT VALUE FOR LIB/SEQ", "NextValue(LIB.SEQ)"},
      {"NEXTVAL FOR S", "NextValue(S)"},
      {"PREVIOUS VALUE FOR S", "PreviousValue(S)"},
      {"PREVVAL FOR L.S", "PreviousValue(L.S)"},
      {"NULL", "NULL"},
      {"TRUE", "TRUE"},
      {"UNKNOWN", "NULL"},
      {"TRUE.X", "TRUE.X"},
      {"DEFAULT", "DEFAULT"},
      {"DATE '2024-01-31' + 1 DAY", "Add(DATE'2024-01-31',Days(1))"},
      {"DATE", "DATE"},
      {"CASE WHEN A = 1 THEN 'x' ELSE 'y' END", "Case(when Eq(A,1) then 'x';else 'y')"},
      {"CASE A WHEN 1 THEN 2 WHEN 3 THEN 4 END", "Case(A;when 1 then 2;when 3 then 4;)"},
      {"ARRAY[1, 2][1]", "*ELEMENT(*ARRAY(1,2),1)"},
      {"ARRAY[]", "*ARRAY()"},
      {"ARRAY[SELECT C FROM T]", "*ARRAYQ(Subquery(Select(C;from T)))"},
      {"CAST(A + 1 AS DECIMAL(7, 2))", "Cast(Add(A,1) AS Decimal(7,2))"},
      {"CAST(? AS MYLIB/MONEY)", "Cast(?0 AS Distinct(MYLIB.MONEY))"},
      {"CAST(A AS \"Money\") || 'x'", "Concat(Cast(A AS Distinct(Money)),'x')"},
      {"CAST(A AS VARCHAR(10) CCSID 1208)", "Cast(A AS Varchar(10) ccsid 1208)"},
      // Right operands that go on past their first token.
      {"A + B[1]", "Add(A,*ELEMENT(B,1))"},
      {"A * B DAYS", "Multiply(A,Days(B))"},
      {"A + NEXT VALUE FOR S", "Add(A,NextValue(S))"},
      {"A - \"q\".C", "Subtract(A,\"q\".C)"},
      {"A + 'x' || 'y'", "Add(A,Concat('x','y'))"},
      {"A * 2 + 3", "Add(Multiply(A,2),3)"},
      {"A + TRUE * 2", "Add(A,Multiply(TRUE,2))"},
      {"A - CURRENT DATE", "Subtract(A,Register(CurrentDate))"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
  // Case has no field for the naming mode and the helper defaults to system, so the check under
  // SQL naming stands outside the table.
  EXPECT_EQ(condition("LIB/FILE", Naming::sql), "Divide(LIB,FILE)");
}

// NOT takes the whole comparison after it but stops at AND. Comparisons do not chain: a = b = c
// yields Eq(A,B) and leaves the second = unread. IS TRUE becomes And(IsNotNull(A),Eq(A,TRUE)), so
// a null A gives false instead of unknown. The first AND after BETWEEN belongs to the range, and
// only a second one joins conditions.
TEST(SearchConditions, PredicatesAndTheirLevels) {
  const Case cases[] = {
      {"A OR B AND C", "Or(A,And(B,C))"},
      {"A AND B OR C AND D", "Or(And(A,B),And(C,D))"},
      {"NOT A = 1 AND B", "And(Not(Eq(A,1)),B)"},
      {"a = b = c", "Eq(A,B) then ="},
      {"A <> 1 OR A != 2 OR A < 3 OR A <= 4 OR A > 5 OR A >= 6",
       "Or(Or(Or(Or(Or(Ne(A,1),Ne(A,2)),Lt(A,3)),Le(A,4)),Gt(A,5)),Ge(A,6))"},
      {"A LIKE 'x%' ESCAPE '!'", "Like(A,'x%','!')"},
      {"A NOT LIKE B || 'x'", "NotLike(A,Concat(B,'x'))"},
      {"A NOT BETWEEN 1 AND 2 + 3", "NotBetween(A,1,Add(2,3))"},
      {"A BETWEEN 1 AND 2 AND B", "And(Between(A,1,2),B)"},
      {"A IN (1, B = 2)", "In(A,[1,Eq(B,2)])"},
      {"A NOT IN (1)", "NotIn(A,[1])"},
      {"A IN B", "A then IN"},
      {"A NOT B", "A then NOT"},
      {"A IS NULL", "IsNull(A)"},
      {"A IS NOT UNKNOWN", "IsNotNull(A)"},
      {"A IS TRUE", "And(IsNotNull(A),Eq(A,TRUE))"},
      {"A + 1 IS NOT FALSE", "Not(And(IsNotNull(Add(A,1)),Eq(Add(A,1),FALSE)))"},
      {"A IS DISTINCT FROM B + 1", "*DISTINCT(A,Add(B,1))"},
      {"A IS NOT DISTINCT FROM B", "*NOTDISTINCT(A,B)"},
      {"A IS JSON", "IS JSON('',NULL,A)"},
      {"A IS JSON OBJECT WITH UNIQUE KEYS", "IS JSON('kind=object;unique=1;',NULL,A)"},
      {"A IS NOT JSON ARRAY VALUE", "Not(IS JSON('kind=array;',NULL,A)) then VALUE"},
      {"A IS JSON VALUE SCALAR FORMAT BSON WITHOUT UNIQUE", "IS JSON('kind=scalar;in=bson;',NULL,A)"},
      {"A IS JSON FORMAT JSON", "IS JSON('in=json;',NULL,A)"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

// Columns count from 1 and a missing token is reported just past the text: "A +" has three
// characters, so its error is at column 4. FROM after = gets the keyword message, while a lone
// SELECT gets the syntax one. NULL after DISTINCT FROM is read as a column name.
TEST(SearchConditions, ErrorsWithTheirTexts) {
  const Case cases[] = {
      {"", "syntax error at line 1 column 1: end of statement; expected an expression"},
      {"A +", "syntax error at line 1 column 4: end of statement; expected an expression"},
      {"()", "syntax error at line 1 column 2: ); expected an expression"},
      {"(A", "syntax error at line 1 column 3: end of statement; expected )"},
      {"(A, B", "syntax error at line 1 column 6: end of statement; expected )"},
      {"A[1", "syntax error at line 1 column 4: end of statement; expected ]"},
      {"ARRAY[1 2]", "syntax error at line 1 column 9: 2; expected ]"},
      {"SELECT", "syntax error at line 1 column 1: SELECT; expected an expression"},
      {"A = FROM", "keyword FROM not expected at line 1 column 5"},
      {"A IS 5", "syntax error at line 1 column 6: 5; expected NULL, TRUE, FALSE or UNKNOWN"},
      {"A IS NOT DISTINCT FROM NULL", "column NULL not found"},
      {"A BETWEEN 1 OR 2", "syntax error at line 1 column 13: OR; expected AND"},
      {"A IN (1 2)", "syntax error at line 1 column 9: 2; expected )"},
      {"CASE A END", "syntax error at line 1 column 8: END; expected WHEN"},
      {"CASE WHEN A 1 END", "syntax error at line 1 column 13: 1; expected THEN"},
      {"CASE WHEN A THEN 1", "syntax error at line 1 column 19: end of statement; expected END"},
      {"CAST A", "syntax error at line 1 column 6: A; expected ("},
      {"CAST(A B)", "syntax error at line 1 column 8: B; expected AS"},
      {"CAST(A AS VARCHAR)", "syntax error at line 1 column 18: ); expected a length"},
      {"CAST(A AS TIME(0))", "syntax error at line 1 column 15: (; expected )"},
      {"CAST(A AS XML)", "not supported: the XML data type for a column or a CAST (XMLPARSE and XMLSERIALIZE take XML text)"},
      {"NEXT VALUE FOR A.B.C", "qualified name A.B. has too many parts"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

// Spellings with a space and with an underscore give the same register. A timestamp precision
// defaults to 6 and must be an unsigned whole number from 0 to 12; it is taken by value, so 012
// means 12. USER.X is still a qualified name, but CURRENT.X is an error.
TEST(SpecialRegisters, WordsKindsAndPrecision) {
  const Case cases[] = {
      {"CURRENT DATE", "Register(CurrentDate)"},
      {"CURRENT_DATE", "Register(CurrentDate)"},
      {"CURRENT TIME", "Register(CurrentTime)"},
      {"CURRENT USER", "Register(User)"},
      {"SESSION_USER", "Register(User)"},
      {"USER", "Register(User)"},
      {"SYSTEM_USER", "Register(User)"},
      {"CURRENT_PATH", "Register(CurrentPath)"},
      {"CURRENT SERVER", "Register(CurrentServer)"},
      {"CURRENT_SCHEMA", "Register(CurrentSchema)"},
      {"CURRENT TIMEZONE", "Register(CurrentTimezone)"},
      {"CURRENT TIMESTAMP", "Register(CurrentTimestamp/6)"},
      {"CURRENT TIMESTAMP(0)", "Register(CurrentTimestamp/0)"},
      {"CURRENT_TIMESTAMP(012)", "Register(CurrentTimestamp/12)"},
      {"CURRENT_TIMESTAMP(+1)", "syntax error at line 1 column 19: +; expected a timestamp precision"},
      {"CURRENT DECFLOAT ROUNDING MODE", "Register(CurrentDecfloatRoundingMode)"},
      {"CURRENT IMPLICIT XMLPARSE OPTION", "Register(CURRENT IMPLICIT XMLPARSE OPTION)"},
      {"CURRENT DEGREE", "Register(CURRENT DEGREE)"},
      {"CURRENT CLIENT_ACCTNG", "Register(CURRENT CLIENT_ACCTNG)"},
      {"CURRENT CLIENT_APPLNAME", "Register(CURRENT CLIENT_APPLNAME)"},
      {"CURRENT CLIENT_PROGRAMID", "Register(CURRENT CLIENT_PROGRAMID)"},
      {"CURRENT CLIENT_USERID", "Register(CURRENT CLIENT_USERID)"},
      {"CURRENT CLIENT_WRKSTNNAME", "Register(CURRENT CLIENT_WRKSTNNAME)"},
      {"CURRENT DATE + 1 MONTH", "Add(Register(CurrentDate),Months(1))"},
      {"USER.X", "USER.X"},
      {"CURRENT TIMESTAMP(13)", "syntax error at line 1 column 19: 13; expected a precision of 0 to 12"},
      {"CURRENT TIMESTAMP(1.5)", "syntax error at line 1 column 19: 1.5; expected a precision of 0 to 12"},
      {"CURRENT TIMESTAMP(P)", "syntax error at line 1 column 19: P; expected a timestamp precision"},
      {"CURRENT TIMESTAMP(-1)", "syntax error at line 1 column 19: -; expected a timestamp precision"},
      {"CURRENT TIMESTAMP(1", "syntax error at line 1 column 20: end of statement; expected )"},
      {"CURRENT DECFLOAT", "not supported: CURRENT DECFLOAT"},
      {"CURRENT ROW", "not supported: CURRENT ROW"},
      {"CURRENT", "syntax error at line 1 column 8: end of statement; expected a special register after CURRENT"},
      {"CURRENT 1", "syntax error at line 1 column 9: 1; expected a special register after CURRENT"},
      {"CURRENT.X", "syntax error at line 1 column 1: CURRENT; expected an expression"},
  };
  for (const Case& c : cases) EXPECT_EQ(condition(c.text), c.tree) << c.text;
}

// Joins n copies of piece. An empty piece gives an empty string, which the prefix operators below
// rely on for their closing part.
std::string repeat(std::string_view piece, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// Tries both sides of the limit for each nesting construct: 63 wrappers around the literal 1
// parse, 65 are refused. The depth must be back at 0 after either result, so a level that is
// entered has to be left on the error path too.
TEST(SearchConditions, NestingIsBoundedAt64Levels) {
  // Prefix operators have nothing to close, hence their empty second string. The space in "- "
  // matters: without it repeated minus signs would form --, which starts a comment in SQL.
  const std::pair<const char*, const char*> guarded[] = {{"NOT ", ""},          {"(", ")"},         {"- ", ""},
                                                        {"A IN (", ")"},       {"CASE WHEN ", " THEN 1 END"},
                                                        {"ARRAY[", "]"},       {"PRIOR ", ""},      {"CONNECT_BY_ROOT ", ""}};
  for (auto [open, close] : guarded) {
    auto nested = [&](std::size_t n) { return repeat(open, n) + "1" + repeat(close, n); };
    auto parser = sql::tokenize(nested(63), Naming::system);
    EXPECT_TRUE(sql::parse_search_condition(*parser)) << open;
    EXPECT_EQ(parser->depth, 0u) << open;
    parser = sql::tokenize(nested(65), Naming::system);
    auto deep = sql::parse_search_condition(*parser);
    ASSERT_FALSE(deep) << open;
    EXPECT_EQ(deep.error(), sql::SqlError::too_complex()) << open;
    EXPECT_EQ(parser->depth, 0u) << open;
  }
}

// The copy budget, not the nesting guard, stops this growth. One IS TRUE puts two copies of A in
// the tree, so 10 levels hold 2^10 = 1,024 of them and fit, while 40 levels would need 2^40, about
// a million million.
TEST(SearchConditions, TruthTestsAreChargedToTheCopyBudget) {
  // Each IS TRUE doubles its operand, so the tree would double at every level.
  auto nested = [](std::size_t n) { return repeat("(", n) + "A" + repeat(" IS TRUE)", n); };
  auto parser = sql::tokenize(nested(10), Naming::system);
  ASSERT_TRUE(sql::parse_search_condition(*parser));
  EXPECT_LT(parser->budget.left, sql::kCopyBudget);
  // Forty parentheses are inside the nesting limit, which admits 63 in the test above, so the same
  // too_complex error comes from the budget here.
  parser = sql::tokenize(nested(40), Naming::system);
  auto doubled = sql::parse_search_condition(*parser);
  ASSERT_FALSE(doubled);
  EXPECT_EQ(doubled.error(), sql::SqlError::too_complex());
  // The reset restores the full budget even after a refused parse, so one costly statement does
  // not starve the next.
  sql::reset_statement_state(*parser);
  EXPECT_EQ(parser->budget.left, sql::kCopyBudget);
}

// Each link puts a new node on top with the earlier chain as its left part, so the tree is as deep
// as the chain is long. Parsing, copying, comparing, printing and destroying must all stay inside
// the callback to be tested against the limited stack.
TEST(SearchConditions, LongChainsAreCopiedComparedAndReleasedWithoutRecursion) {
  // 50,000 links on a 1 MiB stack: a walk that recursed along the chain would overflow it.
  testkit::on_small_stack([] {
    for (std::string_view link : {" OR A", " AND A", " + 1", " || 'x'", "[1]"}) {
      std::string text = "A";
      for (int i = 0; i < 50000; ++i) text += link;
      auto parser = sql::tokenize(text, Naming::system);
      ASSERT_TRUE(parser);
      auto e = sql::parse_search_condition(*parser);
      ASSERT_TRUE(e) << link;
      // Shows that the whole chain was consumed, as a parse that stopped early would also succeed.
      EXPECT_TRUE(sql::at_end_of_statement(*parser)) << link;
      sql::Expr copy = *e;
      EXPECT_EQ(copy, *e) << link;
      sql::Expr other = copy;
      EXPECT_EQ(*sql::chain_left(other), *sql::chain_left(copy)) << link;
      // Replacing the value releases the original tree. The copy is printed afterwards, so it must
      // not depend on the nodes freed here.
      e = sql::Expr();
      EXPECT_GT(sqltest::print(copy).size(), text.size() / 2) << link;
    }
  });
}

// The left-hand part of an inner node.
sql::Expr* first_part(sql::Expr& e) {
  // get_if gives null unless the node holds that kind, so at most one branch applies. The result
  // points at the child in place, and the parent keeps ownership.
  if (auto* c = std::get_if<sql::expr::Comparison>(&e.node)) return &*c->left;
  if (auto* l = std::get_if<sql::expr::Like>(&e.node)) return &*l->operand;
  if (auto* b = std::get_if<sql::expr::Between>(&e.node)) return &*b->operand;
  if (auto* i = std::get_if<sql::expr::InList>(&e.node)) return &*i->operand;
  if (auto* n = std::get_if<sql::expr::Not>(&e.node)) return &*n->operand;
  // Chains such as Or, Concat and *ELEMENT keep their left part where chain_left finds it.
  // Dropping the const is legal because e came in as a non-const expression; the caller checks for
  // null.
  return const_cast<sql::Expr*>(sql::chain_left(e));
}

// An expression may be given one of its own parts, which lives inside the node it replaces;
// a part of every kind, leaf or inner, survives the move intact.
TEST(Expressions, AnExpressionTakesOneOfItsOwnPartsByMove) {
  // Here tree is the expected first part, not the whole expression. For A LIKE 'y' OR B the top
  // node is an Or, so the part is the Like; for X[1][2] it is X[1].
  const Case cases[] = {
      {"A = 1", "A"},
      {"T.C > 'x'", "T.C"},
      {"'x' || Y LIKE 'x%'", "Concat('x',Y)"},
      {"1 + 2 BETWEEN 0 AND 9", "Add(1,2)"},
      {"(A = 1) IN (B)", "Eq(A,1)"},
      {"NOT A IN (1, 2) AND B", "Not(In(A,[1,2]))"},
      {"A LIKE 'y' OR B", "Like(A,'y')"},
      {"(A BETWEEN 1 AND 2) = C", "Between(A,1,2)"},
      {"X[1][2]", "*ELEMENT(X,1)"},
      {"CAST(A AS INTEGER) = 2", "Cast(A AS Integer)"},
  };
  for (const Case& c : cases) {
    auto parser = sql::tokenize(c.text, Naming::system);
    ASSERT_TRUE(parser);
    auto e = sql::parse_search_condition(*parser);
    ASSERT_TRUE(e) << c.text;
    // Points into the tree that e owns. Once the part is moved over *e the node it lived in has
    // been replaced, so the pointer must not be used after that assignment.
    sql::Expr* part = first_part(*e);
    ASSERT_NE(part, nullptr) << c.text;
    ASSERT_EQ(sqltest::print(*part), c.tree) << c.text;
    *e = std::move(*part);
    EXPECT_EQ(sqltest::print(*e), c.tree) << c.text;
    sql::Expr moved(std::move(*e));
    EXPECT_EQ(sqltest::print(moved), c.tree) << c.text;
    sql::Expr assigned;
    assigned = std::move(moved);
    EXPECT_EQ(sqltest::print(assigned), c.tree) << c.text;
  }
}

// Markers are numbered from 0 in reading order, across AND and into the IN list, so the five here
// are ?0 to ?4 and the next free number is 5.
TEST(SearchConditions, MarkersAreNumberedAcrossTheStatement) {
  auto parser = sql::tokenize("? = ? AND ? IN (?, ?)", Naming::system);
  auto e = sql::parse_search_condition(*parser);
  ASSERT_TRUE(e);
  EXPECT_EQ(sqltest::print(*e), "And(Eq(?0,?1),In(?2,[?3,?4]))");
  EXPECT_EQ(parser->next_marker, 5u);
}

// The tree (or error) a reader makes of one operand standing alone, with what is left after it.
template <class Read>
std::string read_alone(std::string_view text, Read read) {
  auto parser = sql::tokenize(text, Naming::system);
  // The callers compare strings, so a text that cannot be tokenized also needs one; both readers
  // then agree on it.
  if (!parser) return "lex error";
  auto e = read(*parser);
  std::string out = e ? sqltest::print(*e) : e.error().text();
  // Added after errors as well as trees, so two readers match only if they also stop at the same
  // token.
  if (!sql::at_end_of_statement(*parser)) out += " then " + sql::describe_token(sql::current_token(*parser));
  return out;
}

// An operand that ends where it stands is read by a short path at the condition and additive
// levels; with no OR (or no + and -) at the top, the levels must read what the level below them
// reads, for any first token and whatever follows it.
TEST(SearchConditions, ALoneOperandIsReadAsTheLevelBelowReadsIt) {
  std::vector<std::string> operands{"A", "\"a\"", "'x'", "X'0A'", "1.5", "NEXT", "NEXTVAL", "PREV", "PREVVAL",
                                    "NEXTX", "PREVIOUSLY", "ID", "NAME", "CITY", "TABLE_NAME", "A1", "CONCAT",
                                    "DAYS", "AND", "OR", "IN", "IS", "?", ":H"};
  for (std::string_view w : sql::kNotPlainWords) operands.emplace_back(w);
  // None of these holds OR, + or - as a token. With one, the levels would rightly differ: for A OR
  // B the AND level stops after A, while the condition level reads on.
  const char* const after[] = {"", " ,", " )", " ORDER", " DAY", " DAYS", " CONCAT B", " || B", " = 1", " <= 1",
                               " IN (1)", " NOT LIKE 'x'", " IS NULL", " AND B", " BETWEEN 1 AND 2", " .B", " (1)",
                               " [1]", " * 2", " FETCH", " 'x'", " DATE"};
  for (const std::string& operand : operands) {
    for (const char* rest : after) {
      const std::string text = operand + rest;
      // No expected tree is written down; each level is checked against the one below it. For A =
      // 1 the two condition levels both read the comparison, and the two arithmetic levels below
      // both stop before the =.
      EXPECT_EQ(read_alone(text, [](sql::Parser& p) { return sql::parse_search_condition(p); }),
                read_alone(text, [](sql::Parser& p) { return sql::parse_and_condition(p); }))
          << text;
      EXPECT_EQ(read_alone(text, [](sql::Parser& p) { return sql::parse_additive(p); }),
                read_alone(text, [](sql::Parser& p) { return sql::parse_multiplicative(p); }))
          << text;
    }
  }
}

} // namespace
