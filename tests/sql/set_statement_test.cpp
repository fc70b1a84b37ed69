// The SET statements: SCHEMA, PATH, the registers, RESULT SETS, the rounding mode, the isolation
// level and the assignments, with their errors, texts and codes.
#include <gtest/gtest.h>

#include <string>

#include "expr_printer.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/productions.hpp"
#include "sql/parse/statement_entry.hpp"

namespace {

using namespace sql;

// The word "schema" in front of a name keeps a schema apart from a special element of the same
// spelling. It makes visible that the string '*LIBL' means the library list, while '*libl' becomes
// an ordinary schema with a quoted name.
std::string path_element(const PathElement& e) {
  switch (e.kind) {
  case PathElementKind::library_list: return "*LIBL";
  case PathElementKind::system_path: return "SYSTEM PATH";
  case PathElementKind::user: return "USER";
  case PathElementKind::current_path: return "CURRENT PATH";
  case PathElementKind::schema: return "schema " + name_text(e.schema);
  }
  // Reached for a value without a case above. The switch has no default, so a compiler that warns
  // about unhandled enumerators can point out a new kind.
  return "?";
}

// The qualifier is optional, and without one no period is printed: V, but L.V.
std::string qualified(const QualifiedName& q) {
  return (q.qualifier ? name_text(*q.qualifier) + "." : std::string()) + name_text(q.name);
}

// A compact text of a SET statement.
std::string print(const Statement& s) {
  if (const auto* schema = std::get_if<stmt::SetSchema>(&s.node)) {
    if (std::holds_alternative<SchemaUser>(schema->value)) return "Schema(USER)";
    if (std::holds_alternative<SchemaDefault>(schema->value)) return "Schema(DEFAULT)";
    // Only the variable's name is shown, so ":hv:ind" prints as ":HV" and this text says nothing
    // about the indicator.
    if (const auto* hv = std::get_if<SchemaHostVariable>(&schema->value)) return "Schema(:" + hv->name + ")";
    // The remaining alternative is taken to be a Name. If the variant gains another one, std::get
    // throws here until a branch is added above.
    return "Schema(" + name_text(std::get<Name>(schema->value)) + ")";
  }
  if (const auto* path = std::get_if<stmt::SetPath>(&s.node)) {
    std::string out;
    // The separator is written before each element but the first, told by whether out is still
    // empty; this works because no element prints as an empty string.
    for (const auto& e : path->elements) out += (out.empty() ? "" : ";") + path_element(e);
    return "Path(" + out + ")";
  }
  if (const auto* r = std::get_if<stmt::SetRegister>(&s.node)) return "Register(" + r->register_name + "=" + sqltest::print(r->value) + ")";
  // Modes and isolation levels print as the numbers of their enumerators, so reordering either
  // enumeration changes the expected texts.
  if (const auto* m = std::get_if<stmt::SetRoundingMode>(&s.node)) return "RoundingMode(" + std::to_string(static_cast<int>(m->mode)) + ")";
  if (const auto* t = std::get_if<stmt::SetTransaction>(&s.node)) return "Isolation(" + std::to_string(static_cast<int>(t->level)) + ")";
  // An empty list of cursors is valid and prints "ResultSets()", which is what NONE gives.
  if (const auto* r = std::get_if<stmt::SetResultSets>(&s.node)) {
    std::string out;
    for (const auto& c : r->cursors) out += (out.empty() ? "" : ",") + name_text(c);
    return "ResultSets(" + out + ")";
  }
  if (const auto* v = std::get_if<stmt::SetVariable>(&s.node)) {
    std::string out;
    // Targets and values are matched by index, so the parser must deliver equally many of both; it
    // refuses "(A, B) = (1)" for that reason. A value without an expression stands for DEFAULT,
    // which keeps it apart from NULL, an expression that prints as itself.
    for (std::size_t i = 0; i < v->targets.size(); ++i)
      out += (i ? ";" : "") + qualified(v->targets[i]) + "=" + (v->values[i].expr ? sqltest::print(*v->values[i].expr) : "DEFAULT");
    return "Variable(" + out + ")";
  }
  return "?";
}

// Returns one string for each outcome: a failed tokenizer, a parse error or the printed tree. The
// tokenizer's own message is not shown.
std::string statement(std::string_view text) {
  auto parser = tokenize(text, Naming::system);
  if (!parser) return "lex error";
  auto s = parse_statement(*parser);
  if (!s) return s.error().text();
  std::string out = print(*s);
  // parse_statement can succeed with tokens left over, and without this suffix "SET SCHEMA A B"
  // would look the same as "SET SCHEMA A".
  if (!at_end_of_statement(*parser)) out += " then " + describe_token(current_token(*parser));
  return out;
}

struct Case {
  const char* text;
  const char* tree;
};

// The "=" is optional for these registers, and the spellings with a blank and with an underscore
// give the same tree. A string used as a schema keeps its case, like a quoted name. For CURRENT
// DEGREE a bare word is taken as a string, so "X + 1" gives 'X' and leaves the "+", whereas f(x)
// is read as an expression. SESSION followed by "=" is a plain variable.
TEST(SetStatements, SchemaPathAndRegisters) {
  const Case cases[] = {
      {"SET SCHEMA mylib", "Schema(MYLIB)"},
      {"SET SCHEMA = mylib", "Schema(MYLIB)"},
      {"SET CURRENT SCHEMA mylib", "Schema(MYLIB)"},
      {"SET CURRENT_SCHEMA = mylib", "Schema(MYLIB)"},
      {"SET SCHEMA 'MyLib'", "Schema(\"MyLib\")"},
      {"SET SCHEMA \"MyLib\"", "Schema(\"MyLib\")"},
      {"SET SCHEMA USER", "Schema(USER)"},
      {"SET SCHEMA SESSION_USER", "Schema(USER)"},
      {"SET SCHEMA CURRENT_USER", "Schema(USER)"},
      {"SET SCHEMA DEFAULT", "Schema(DEFAULT)"},
      {"SET SCHEMA :hv:ind", "Schema(:HV)"},
      {"SET SCHEMA 1", "syntax error at line 1 column 12: 1; expected a name"},
      {"SET SCHEMA A B", "Schema(A) then B"},
      {"SET PATH = *LIBL, SYSTEM PATH, lib1", "Path(*LIBL;SYSTEM PATH;schema LIB1)"},
      {"SET CURRENT PATH '*LIBL'", "Path(*LIBL)"},
      {"SET CURRENT_PATH '*libl', CURRENT PATH, CURRENT_PATH, USER, SESSION_USER, CURRENT_USER",
       "Path(schema \"*libl\";CURRENT PATH;CURRENT PATH;USER;USER;USER)"},
      {"SET PATH \"lib\"", "Path(schema \"lib\")"},
      {"SET PATH * LIB", "syntax error at line 1 column 10: *; expected a name"},
      {"SET PATH A,", "syntax error at line 1 column 12: end of statement; expected a name"},
      {"SET CURRENT DEGREE = ANY", "Register(CURRENT DEGREE='ANY')"},
      {"SET CURRENT DEGREE = '4'", "Register(CURRENT DEGREE='4')"},
      {"SET CURRENT_DEGREE 4", "Register(CURRENT DEGREE=4)"},
      {"SET CURRENT DEGREE = f(x)", "Register(CURRENT DEGREE=F(X))"},
      {"SET CURRENT DEGREE = X + 1", "Register(CURRENT DEGREE='X') then +"},
      {"SET CURRENT DEGREE = ANY X", "Register(CURRENT DEGREE='ANY') then X"},
      {"SET CURRENT IMPLICIT XMLPARSE OPTION = 'STRIP WHITESPACE'",
       "Register(CURRENT IMPLICIT XMLPARSE OPTION='STRIP WHITESPACE')"},
      // The "=" of SET SESSION AUTHORIZATION is optional; a name, a user register, a host
      // variable or a string must follow.
      {"set session authorization jomuma", "Register(SESSION AUTHORIZATION='JOMUMA')"},
      {"SET SESSION AUTHORIZATION = \"joe\"", "Register(SESSION AUTHORIZATION='joe')"},
      {"SET SESSION AUTHORIZATION SYSTEM_USER", "Register(SESSION AUTHORIZATION=Register(User))"},
      {"SET SESSION AUTHORIZATION = :NEWUSER", "Register(SESSION AUTHORIZATION=:NEWUSER)"},
      {"SET SESSION AUTHORIZATION 'QPGMR'", "Register(SESSION AUTHORIZATION='QPGMR')"},
      {"SET SESSION AUTHORIZATION", "syntax error at line 1 column 26: end of statement; expected a name"},
      {"SET SESSION AUTHORIZATION = 5", "syntax error at line 1 column 29: 5; expected a name"},
      {"SET SESSION AUTHORIZATION A B", "Register(SESSION AUTHORIZATION='A') then B"},
      {"SET SESSION = 5", "Variable(SESSION=5)"},
  };
  for (const Case& c : cases) EXPECT_EQ(statement(c.text), c.tree) << c.text;
}

// Different spellings meet in one level: UR, CHG and READ UNCOMMITTED are 1, while RS, ALL and
// REPEATABLE READ are 3. RR is 4 together with SERIALIZABLE, so REPEATABLE READ and RR are not the
// same here. CURSOR must be repeated before each name in the list. An unknown rounding mode is
// reported as a missing column, in the case it was written in if quoted.
TEST(SetStatements, ResultSetsRoundingModeAndIsolation) {
  const Case cases[] = {
      {"SET RESULT SETS NONE", "ResultSets()"},
      {"SET RESULT SETS WITH RETURN TO CLIENT CURSOR C1, CURSOR C2", "ResultSets(C1,C2)"},
      {"SET RESULT SETS WITH RETURN FOR CURSOR C1", "ResultSets(C1)"},
      {"SET RESULT SETS WITH RETURN NONE", "syntax error at line 1 column 29: NONE; expected CURSOR"},
      {"SET RESULT SETS CURSOR C1, C2", "syntax error at line 1 column 28: C2; expected CURSOR"},
      {"SET RESULT SETS ARRAY :A FOR 2 ROWS", "not supported: SET RESULT SETS ARRAY: result sets from host arrays"},
      {"SET RESULT SETS CURSOR", "syntax error at line 1 column 23: end of statement; expected a name"},
      {"SET CURRENT DECFLOAT ROUNDING MODE = 'round_half_up'", "RoundingMode(1)"},
      {"SET CURRENT DECFLOAT ROUNDING MODE ROUND_HALF_UP", "RoundingMode(1)"},
      {"SET CURRENT DECFLOAT ROUNDING MODE = ROUND_HALF_EVEN", "RoundingMode(0)"},
      {"SET CURRENT DECFLOAT ROUNDING MODE = round_floor", "RoundingMode(6)"},
      {"SET CURRENT DECFLOAT ROUNDING MODE = ROUND_NEAREST", "column ROUND_NEAREST not found"},
      {"SET CURRENT DECFLOAT ROUNDING MODE = 'Round_Nearest'", "column Round_Nearest not found"},
      {"SET CURRENT DECFLOAT ROUNDING MODE = :M:I", "not supported: the rounding mode from host variable :M (embedded SQL)"},
      {"SET CURRENT DECFLOAT ROUNDING MODE = 1", "syntax error at line 1 column 38: 1; expected a DECFLOAT rounding mode"},
      {"SET TRANSACTION ISOLATION LEVEL NO COMMIT", "Isolation(0)"},
      {"SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED", "Isolation(1)"},
      {"SET TRANSACTION ISOLATION LEVEL READ COMMITTED", "Isolation(2)"},
      {"SET TRANSACTION ISOLATION LEVEL REPEATABLE READ", "Isolation(3)"},
      {"SET TRANSACTION ISOLATION LEVEL RS", "Isolation(3)"},
      {"SET TRANSACTION ISOLATION LEVEL ALL", "Isolation(3)"},
      {"SET TRANSACTION ISOLATION LEVEL RR", "Isolation(4)"},
      {"SET TRANSACTION ISOLATION LEVEL SERIALIZABLE", "Isolation(4)"},
      {"SET TRANSACTION ISOLATION LEVEL NC", "Isolation(0)"},
      {"SET TRANSACTION ISOLATION LEVEL NONE", "Isolation(0)"},
      {"SET TRANSACTION ISOLATION LEVEL UR", "Isolation(1)"},
      {"SET TRANSACTION ISOLATION LEVEL CHG", "Isolation(1)"},
      {"SET TRANSACTION ISOLATION LEVEL CS", "Isolation(2)"},
      {"SET TRANSACTION ISOLATION LEVEL READ", "syntax error at line 1 column 33: READ; expected an isolation level"},
      {"SET TRANSACTION ISOLATION LEVEL WHERE", "keyword WHERE not expected at line 1 column 33"},
      {"SET TRANSACTION ISOLATION CS", "not supported: SET TRANSACTION / SET OPTION"},
      {"SET OPTION COMMIT = *NONE", "not supported: SET TRANSACTION / SET OPTION"},
  };
  for (const Case& c : cases) EXPECT_EQ(statement(c.text), c.tree) << c.text;
}

// A parenthesised list of targets needs a parenthesised list of values, and their counts must
// agree in both directions. The "=" decides between a variable and a statement that is not
// supported: "CONNECTION = 1" sets a variable, "CONNECTION SYS1" is refused.
TEST(SetStatements, Assignments) {
  const Case cases[] = {
      {"SET (A, B) = (1, DEFAULT)", "Variable(A=1;B=DEFAULT)"},
      {"SET A = 1, B = NULL", "Variable(A=1;B=NULL)"},
      {"SET RESULT = 1", "Variable(RESULT=1)"},
      {"SET L.V = X + 1", "Variable(L.V=Add(X,1))"},
      {"SET \"v\" = DEFAULT", "Variable(\"v\"=DEFAULT)"},
      {"SET (A, B) = (1)", "the number of values differs from the number of variables"},
      {"SET (A) = (1, 2)", "the number of values differs from the number of variables"},
      {"SET (A B) = (1)", "syntax error at line 1 column 8: B; expected )"},
      {"SET (A, B) (1, 2)", "syntax error at line 1 column 12: (; expected ="},
      {"SET (A, B) = 1, 2", "syntax error at line 1 column 14: 1; expected ("},
      {"SET (A, B) = (1, 2", "syntax error at line 1 column 19: end of statement; expected )"},
      {"SET A 1", "syntax error at line 1 column 7: 1; expected ="},
      {"SET :HV = 1", "not supported: SET of that register or variable"},
      {"SET 1 = 1", "not supported: SET of that register or variable"},
      // The host's other SET statements are not modelled; a variable of the same name is set.
      {"SET ENCRYPTION PASSWORD = 'secret' WITH HINT 'h'", "not supported: SET of that register or variable"},
      {"SET CONNECTION SYS1", "not supported: SET of that register or variable"},
      {"SET CURRENT DEBUG MODE = ALLOW", "not supported: SET of that register or variable"},
      {"SET CURRENT TEMPORAL SYSTEM_TIME = NULL", "not supported: SET of that register or variable"},
      {"SET CONNECTION = 1", "Variable(CONNECTION=1)"},
      {"SET ENCRYPTION = 1", "Variable(ENCRYPTION=1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(statement(c.text), c.tree) << c.text;
}

// Checks what the message text leaves out. An empty sqlstate in a row means that the error's own
// field is expected to be empty, not that the check is skipped.
TEST(SetStatements, CodesOfTheErrors) {
  const struct {
    const char* text;
    int sqlcode;
    const char* message_id;
    const char* sqlstate;
  } cases[] = {
      {"SET (A, B) = (1)", -117, "SQL0117", "42802"},
      {"SET CURRENT DECFLOAT ROUNDING MODE = ROUND_NEAREST", -206, "SQL0206", ""},
      {"SET CURRENT DECFLOAT ROUNDING MODE = :M", -84, "SQL0084", ""},
      {"SET RESULT SETS ARRAY :A", -84, "SQL0084", ""},
  };
  for (const auto& c : cases) {
    auto parser = tokenize(c.text, Naming::system);
    auto s = parse_statement(*parser);
    // Stops the whole test, not just this row, because the lines below read an error that must
    // exist.
    ASSERT_FALSE(s) << c.text;
    EXPECT_EQ(s.error().sqlcode(), c.sqlcode) << c.text;
    EXPECT_EQ(s.error().message_id(), c.message_id) << c.text;
    EXPECT_EQ(s.error().sqlstate, c.sqlstate) << c.text;
  }
}

TEST(SetStatements, NoAssignmentReadsNothing) {
  auto parser = tokenize(":HV = 1", Naming::system);
  auto answer = parse_set_assignment(*parser);
  // The answer has two layers: the outer one says that no error occurred, the inner one whether an
  // assignment was found. ":HV" starts none, so the outer holds and the inner is empty.
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
  // The caller can try another reading from the same token only if nothing was consumed.
  EXPECT_EQ(parser->position, 0u);
}

TEST(SetStatements, ValuesAreGuarded) {
  // Three ways to a value: a single assignment, a list of values and a register.
  for (const char* text : {"SET A = X", "SET (A) = (X)", "SET CURRENT DEGREE = 4"}) {
    // Starts the parser at a given depth, which reaches the limit without a deeply nested text.
    // Each call tokenizes again, since parsing moves the position.
    auto at_depth = [&](std::uint16_t depth) {
      auto parser = tokenize(text, Naming::system);
      parser->depth = depth;
      auto s = dispatch_statement(*parser);
      // Checked after success and after failure: an error must also give back the levels it had
      // entered, or later parsing with this parser would reach the limit too early.
      EXPECT_EQ(parser->depth, depth) << text;
      return s ? std::string("ok") : s.error().text();
    };
    // The two calls fix the exact limit. One level below kMaxNesting there is still room for the
    // value; at kMaxNesting the same text must fail as too complex.
    EXPECT_EQ(at_depth(kMaxNesting - 1), "ok") << text;
    EXPECT_EQ(at_depth(kMaxNesting), SqlError::too_complex().text()) << text;
  }
}

} // namespace
