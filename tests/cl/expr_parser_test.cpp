// Each expression, as it would stand in a parameter, maps to its tree or to the exact error.
#include <gtest/gtest.h>

#include <string>

#include "cl/expr_parser.hpp"
#include "cl/tree_text.hpp"

namespace {

std::string parse(const std::string& source) {
  auto tokens = cmdlex::cmd_tokenize(source, cmdlex::Dialect::Cl);
  if (!tokens) return "tokenizer failure";
  auto tree = cl::parse_expr(*tokens);
  if (!tree) return "error: " + tree.error();
  return cltest::text_of(*tree);
}

struct Case {
  const char* source;
  const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.source; }

class ExpressionTable : public testing::TestWithParam<Case> {};

TEST_P(ExpressionTable, ParsesToItsTreeOrError) { EXPECT_EQ(parse(GetParam().source), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Expressions, ExpressionTable,
    testing::Values(
        // operands
        Case{"&A", "&A"}, Case{"*YES", "*YES"}, Case{"name", "NAME"}, Case{"-12.5", "-12.5"},
        Case{"'It''s'", "'It's'"}, Case{"x'c1'", "X'C1'"}, Case{"(&A)", "&A"}, Case{"((1))", "1"},
        // level 1 and 2: *OR looser than *AND, both left-associative; symbols are the same words
        Case{"&A *EQ 1 *OR &B *GT 2 *AND &C", "(*OR (*EQ &A 1) (*AND (*GT &B 2) &C))"},
        Case{"&A *OR &B *OR &C", "(*OR (*OR &A &B) &C)"}, Case{"&A | &B & &C", "(*OR &A (*AND &B &C))"},
        Case{"&A *and &B", "(*AND &A &B)"},
        // level 3: *NOT takes in the comparison; comparisons do not chain
        Case{"*NOT &A *EQ 1", "(*NOT (*EQ &A 1))"}, Case{"*NOT &A *AND &B", "(*AND (*NOT &A) &B)"},
        Case{"*NOT *NOT &FLAG", "(*NOT (*NOT &FLAG))"}, Case{"¬&FLAG", "(*NOT &FLAG)"},
        Case{"&A *EQ &B *EQ &C", "error: unexpected *EQ in the expression"},
        Case{"&A *EQ *NOT &B", "error: unexpected &B in the expression"},
        Case{"&A *NE 1", "(*NE &A 1)"}, Case{"&A *GT 1", "(*GT &A 1)"}, Case{"&A *LT 1", "(*LT &A 1)"},
        Case{"&A *GE 1", "(*GE &A 1)"}, Case{"&A *LE 1", "(*LE &A 1)"}, Case{"&A *NG 1", "(*NG &A 1)"},
        Case{"&A *NL 1", "(*NL &A 1)"}, Case{"&A = 1", "(*EQ &A 1)"}, Case{"&A >= 1", "(*GE &A 1)"},
        Case{"&A ¬< 1", "(*NL &A 1)"},
        // level 4: concatenation binds tighter than comparison
        Case{"&A *CAT 'X' *EQ &B", "(*EQ (*CAT &A 'X') &B)"},
        Case{"&A *BCAT &B *TCAT &C", "(*TCAT (*BCAT &A &B) &C)"}, Case{"&A || &B |< &C |> &D", "(*TCAT (*BCAT (*CAT &A &B) &C) &D)"},
        Case{"&A + 1 *CAT &B", "(*CAT (+ &A 1) &B)"},
        // levels 5 and 6
        Case{"&A + &B * 2 - 1", "(- (+ &A (* &B 2)) 1)"}, Case{"&A - &B - &C", "(- (- &A &B) &C)"},
        Case{"&A / 2 * 3", "(* (/ &A 2) 3)"}, Case{"(&A + &B) * 2", "(* (+ &A &B) 2)"},
        // level 7: prefix signs
        Case{"- - &A", "(neg (neg &A))"}, Case{"+ &A", "&A"}, Case{"+ + - &A", "(neg &A)"},
        Case{"&A * - 1", "(* &A (neg 1))"},
        // groups
        Case{"(&A *EQ 1) *AND (&B *EQ 2)", "(*AND (*EQ &A 1) (*EQ &B 2))"},
        Case{"(&A *EQ)", "error: an operand is missing"}, Case{"", "error: an operand is missing"},
        Case{"()", "error: an operand is missing"}, Case{"&A *AND", "error: an operand is missing"},
        Case{"&A &B", "error: unexpected &B in the expression"},
        Case{"&A (1)", "error: unexpected (1) in the expression"},
        // operands that are not
        Case{"*", "error: * is not an operand"}, Case{"&A + /", "error: / is not an operand"},
        Case{"&A *EQ VALUE(1)", "error: VALUE(...) is not an operand"},
        // built-in functions
        Case{"%SST(&S 1 3)", "%SST(&S 1 3)"}, Case{"%SUBSTRING(&S 1 3)", "%SUBSTRING(&S 1 3)"},
        Case{"%SST(&S 1)", "error: %SST takes a different number of arguments"},
        Case{"%SST(&S (&I + 1) 3)", "%SST(&S (+ &I 1) 3)"}, Case{"%SST(&S -1 3)", "%SST(&S -1 3)"},
        Case{"%SST(&S - 3)", "error: - is not an operand"},
        Case{"%BIN(&B)", "%BIN(&B)"}, Case{"%BINARY(&B 1 2)", "%BINARY(&B 1 2)"},
        Case{"%BIN(&B 1)", "error: %BIN takes a different number of arguments"},
        Case{"%DEC(&C 5 2)", "%DEC(&C 5 2)"}, Case{"%DEC(&C 5)", "error: %DEC takes a different number of arguments"},
        Case{"%SCAN('a' &S)", "%SCAN('a' &S)"}, Case{"%CHECK('0123' &S 2)", "%CHECK('0123' &S 2)"},
        Case{"%CHECKR('x')", "error: %CHECKR takes a different number of arguments"},
        Case{"%CHAR(&N)", "%CHAR(&N)"}, Case{"%INT(&N)", "%INT(&N)"}, Case{"%UINT(&N)", "%UINT(&N)"},
        Case{"%LEN(&S)", "%LEN(&S)"}, Case{"%SIZE(&S)", "%SIZE(&S)"}, Case{"%TRIM(&S ' ')", "%TRIM(&S ' ')"},
        Case{"%TRIML(&S)", "%TRIML(&S)"}, Case{"%TRIMR(&S)", "%TRIMR(&S)"}, Case{"%LOWER(&S)", "%LOWER(&S)"},
        Case{"%UPPER(&S)", "%UPPER(&S)"}, Case{"%SWITCH(10XXXXXX)", "%SWITCH(10XXXXXX)"},
        Case{"%OFFSET(&P)", "%OFFSET(&P)"}, Case{"%ADDRESS(&V)", "%ADDRESS(&V)"},
        Case{"%UPPER(&S 1 2)", "error: %UPPER takes a different number of arguments"},
        Case{"%PARMS()", "%PARMS()"}, Case{"%PARMS(1 2)", "%PARMS(1 2)"},
        Case{"%PARMS(1 2 3)", "error: %PARMS takes a different number of arguments"},
        Case{"%TRIM()", "error: %TRIM takes a different number of arguments"},
        Case{"%FOO(&A)", "error: %FOO is not a built-in function"},
        // every built-in the editor offers is known, the short names included
        Case{"%OFS(&P)", "%OFS(&P)"}, Case{"%ADDR(&V)", "%ADDR(&V)"},
        Case{"%ADDR()", "error: %ADDR takes a different number of arguments"},
        Case{"%FOO(*)", "error: * is not an operand"}, // arguments are read before the name
        Case{"%LEN(%TRIM(&S)) + 1", "(+ %LEN(%TRIM(&S)) 1)"},
        // numbers written against an operator are numbers; a sign where a value starts is theirs
        Case{"2+1", "(+ 2 1)"}, Case{"10*&N", "(* 10 &N)"}, Case{"&N*2+1", "(+ (* &N 2) 1)"},
        Case{"&N-1", "(- &N 1)"}, Case{"1+&N", "(+ 1 &N)"}, Case{"-1+&N", "(+ -1 &N)"},
        Case{"+5-&N", "(- +5 &N)"}, Case{"&N*-1", "(* &N -1)"}, Case{"2--1", "(- 2 -1)"},
        Case{"1.5*&N", "(* 1.5 &N)"}, Case{"10/&N", "(/ 10 &N)"}, Case{"10/(&N+1)", "(/ 10 (+ &N 1))"},
        Case{"1+%LEN(&S)", "(+ 1 %LEN(&S))"}, Case{"3=&N", "(*EQ 3 &N)"}, Case{"1||&S", "(*CAT 1 &S)"},
        Case{"%SST(&S 1+&I 3)", "error: + is not an operand"}, // an argument is one operand
        Case{"2+", "error: an operand is missing"}, Case{"10*", "error: an operand is missing"},
        Case{"2 3+1", "error: unexpected 3 in the expression"},
        // a division after a variable; a slash before what begins a name stays a qualified name
        Case{"&N/2", "(/ &N 2)"}, Case{"&N/%LEN(&S)", "(/ &N %LEN(&S))"}, Case{"&LIB/OBJ", "&LIB/OBJ"},
        // words that only begin with digits stay words
        Case{"12AB", "12AB"}, Case{"1.2.3", "1.2.3"}, Case{"12/31/99", "12/31/99"}, Case{"2-UP", "2-UP"},
        Case{"2+ 1", "(+ 2 1)"}, Case{"10/ 2", "(/ 10 2)"},
        // "*" against an operand, directly followed by an operator word, is that operator
        Case{"&X*GT 5", "(*GT &X 5)"}, Case{"&A*EQ&B", "(*EQ &A &B)"},
        Case{"&A *EQ 'X'*AND&B *NE 1", "(*AND (*EQ &A 'X') (*NE &B 1))"},
        Case{"&A*ne&B*or&C*lt 2", "(*OR (*NE &A &B) (*LT &C 2))"}, Case{"1*EQ&N", "(*EQ 1 &N)"},
        Case{"(&A)*GE(&B)", "(*GE &A &B)"}, Case{"&A*NG 1", "(*NG &A 1)"}, Case{"&A*NL 1", "(*NL &A 1)"},
        Case{"&A*LE 1", "(*LE &A 1)"}, Case{"&A*LT 1", "(*LT &A 1)"},
        Case{"&A*CAT&B*BCAT&C*TCAT'X'", "(*TCAT (*BCAT (*CAT &A &B) &C) 'X')"},
        Case{"&A*OR&B", "(*OR &A &B)"}, Case{"&A*NOT&B", "error: unexpected *NOT in the expression"},
        // ... and "*" before anything else multiplies, special values included
        Case{"&X*2", "(* &X 2)"}, Case{"&X*&Y", "(* &X &Y)"}, Case{"&X*GTE", "(* &X GTE)"},
        Case{"&X*EQUAL", "(* &X EQUAL)"}, Case{"&X*EQ2", "(* &X EQ2)"},
        Case{"*CAT", "*CAT"}, Case{"&A *EQ *ALL", "(*EQ &A *ALL)"}, Case{"*EQ&A", "*EQ&A"}));

} // namespace
