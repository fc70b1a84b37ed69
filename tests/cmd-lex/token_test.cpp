#include "cmd-lex/token.hpp"

#include <gtest/gtest.h>

#include "cmd-lex/token_builders.hpp"

namespace {

using namespace cmdlex;
using namespace cmdlex::build;

struct TokenCase {
  std::string_view line;
  TokenList tokens;
};

TEST(Tokenize, TokenTrees) {
  const TokenCase cases[] = {
      {"", {}},
      {" \t\u3000 ", {}},
      {"PARM KWD(NAME) TYPE(*CHAR) LEN(10)",
       {W("PARM"), K("KWD", {W("NAME")}), K("TYPE", {W("*CHAR")}), K("LEN", {N("10")})}},
      {"KWD (X)", {W("KWD"), G({W("X")})}},
      {"a<=b", {W("A<=B")}},
      {"a <= b", {W("A"), O("*LE"), W("B")}},
      {"A||B", {W("A||B")}},
      {"&x", {V("X")}},
      // A variable's name ends at the first character that cannot belong to it; an operator
      // symbol written against a variable, a string or a closing parenthesis is an operator.
      {"&A*2", {V("A"), O("*"), N("2")}},
      {"&S='A'", {V("S"), O("*EQ"), Q("A")}},
      {"&B||&C", {V("B"), O("*CAT"), V("C")}},
      {"&A-1 &A+&B &A.B", {V("A"), O("-"), N("1"), V("A"), O("+"), V("B"), V("A"), W(".B")}},
      {"%len(&s)-1 (&a)*2 'x'||&b", {B("LEN", {V("S")}), O("-"), N("1"), G({V("A")}), O("*"), N("2"), Q("x"),
                                     O("*CAT"), V("B")}},
      {"K(1)-2", {K("K", {N("1")}), N("-2")}}, // a keyword parameter is no operand
      // A slash after a variable continues a qualified name when what can begin a name follows
      // it; before anything else it divides.
      {"&lib/mydta &LIB/&OBJ &L/*ALL &A/ 2", {V("LIB/MYDTA"), V("LIB/&OBJ"), V("L/*ALL"), V("A"), O("/"), N("2")}},
      {"&N/2 &N/%len(&s) &N/-1", {V("N"), O("/"), N("2"), V("N"), O("/"), B("LEN", {V("S")}), V("N"), O("/"), N("-1")}},
      // In a command definition a number run into an operator symbol stays one word.
      {"2+1 CHOICE(1-99) -1+&N", {W("2+1"), K("CHOICE", {W("1-99")}), W("-1+&N")}},
      // "*" against an operand, directly followed by an operator word, is that word.
      {"&X*GT 5 &A*eq&B 'X'*AND&B (1)*NE(2)", {V("X"), W("*GT"), N("5"), V("A"), W("*EQ"), V("B"), Q("X"),
                                                W("*AND"), V("B"), G({N("1")}), W("*NE"), G({N("2")})}},
      {"&X*GTE &X*EQ2 &X*ALL *CAT", {V("X"), O("*"), W("GTE"), V("X"), O("*"), W("EQ2"), V("X"), O("*"), W("ALL"),
                                     W("*CAT")}},
      {"& x", {O("*AND"), W("X")}},
      {"%sst(&v 1 3)", {B("SST", {V("V"), N("1"), N("3")})}},
      {"%abc", {W("%ABC")}},
      {"% x", {W("%"), W("X")}},
      {"-5", {N("-5")}},
      {"-x", {W("-X")}},
      {"- 5", {O("-"), N("5")}},
      {"-5()", {N("-5"), G({})}},
      {"+.5 1.5 1.2.3 12AB . 1,5", {N("+.5"), N("1.5"), W("1.2.3"), W("12AB"), W("."), W("1,5")}},
      {"*", {O("*")}},
      {"* A", {O("*"), W("A")}},
      {"(*)", {G({O("*")})}},
      {"*%", {O("*"), W("%")}},
      {"*&x", {O("*"), V("X")}},
      {"*'A'", {W("*"), Q("A")}},
      {"*LIBL/OBJ *eq", {W("*LIBL/OBJ"), W("*EQ")}},
      {"/A/B / ", {W("/A/B"), O("/")}},
      {"'don''t' 'Mixed Case' ''", {Q("don't"), Q("Mixed Case"), Q("")}},
      {"X'c1 c2' x'' X' ' XY'A'", {H({0xC1, 0xC2}), H({}), H({}), W("XY"), Q("A")}},
      {"??LIB(QGPL) ?*A(1) ?-B() ?<C(x) ?&D(y)",
       {K("LIB", {W("QGPL")}, 0), K("A", {N("1")}, 1), K("B", {}, 2), K("C", {W("X")}, 3), K("D", {W("Y")}, 4)}},
      {"?X(1) ?X ?" "?(2)", {K("?X", {N("1")}), W("?X"), K("", {N("2")}, 0)}},
      {"10(x)", {K("10", {W("X")})}},
      {"\u00AC= ^< \u00AC> \u00AC |> |< || | = < > >= &", {O("*NE"), O("*NL"), O("*NG"), O("*NOT"), O("*TCAT"),
                                                            O("*BCAT"), O("*CAT"), O("*OR"), O("*EQ"), O("*LT"),
                                                            O("*GT"), O("*GE"), O("*AND")}},
      {"kwd( a  <  b )", {K("KWD", {W("A"), O("*LT"), W("B")})}},
      {"IF COND(&A *EQ 'Y') THEN(GOTO END)",
       {W("IF"), K("COND", {V("A"), W("*EQ"), Q("Y")}), K("THEN", {W("GOTO"), W("END")})}},
      {"((A) (B (C)))", {G({G({W("A")}), G({W("B"), G({W("C")})})})}},
      {"caf\u00e9", {W("CAF\u00e9")}}, // only a-z are upper-cased
      // National name characters (what code pages put where others have #, @ and $) belong to
      // names as those three do; other letters outside A-Z end a variable's name.
      {"&a\u00d1o &P\u00c6\u00d8\u00c5\u00c4\u00d6\u00a3\u00e0\u00d0 &\u00a7LIB/\u00d1OBJ %\u00d1X(1)",
       {V("A\u00d1O"), V("P\u00c6\u00d8\u00c5\u00c4\u00d6\u00a3\u00e0\u00d0"), V("\u00a7LIB/\u00d1OBJ"),
        B("\u00d1X", {N("1")})}},
      {"&A\u00e9 &A\u00f1O &L/\u00e9", {V("A"), W("\u00e9"), V("A"), W("\u00f1O"), V("L"), O("/"), W("\u00e9")}},
  };
  for (const auto& c : cases) {
    auto got = cmd_tokenize(c.line);
    ASSERT_TRUE(got.has_value()) << c.line;
    EXPECT_EQ(*got, c.tokens) << c.line;
  }
}

// In CL a number written against an operator symbol is a number; the symbol is then read as after
// any operand.
TEST(Tokenize, ClNumbersWrittenAgainstOperators) {
  const TokenCase cases[] = {
      {"2+1 10*&N 1.5-.5", {N("2"), O("+"), N("1"), N("10"), O("*"), V("N"), N("1.5"), O("-"), N(".5")}},
      {"-1+&N +5*2 2--1", {N("-1"), O("+"), V("N"), N("+5"), O("*"), N("2"), N("2"), O("-"), N("-1")}},
      {"3=&N 1||&S 1<2 1+%len(&s)", {N("3"), O("*EQ"), V("N"), N("1"), O("*CAT"), V("S"), N("1"), O("*LT"),
                                      N("2"), N("1"), O("+"), B("LEN", {V("S")})}},
      {"10/&N 10/(1) 12/31/99 12AB-1 1,5+1 1.2.3-4", {N("10"), O("/"), V("N"), N("10"), O("/"), G({N("1")}),
                                                      W("12/31/99"), W("12AB-1"), W("1,5+1"), W("1.2.3-4")}},
      // ... when an operand or nothing follows the operator: a text or a date stays one word
      {"2-UP 1=*YES 2+ 1 10* 12/31/99 10/ 2", {W("2-UP"), W("1=*YES"), N("2"), O("+"), N("1"), N("10"), O("*"),
                                             W("12/31/99"), N("10"), O("/"), N("2")}},
      {"1*EQ&N 1*NE(2) 5 10(x) -5()", {N("1"), W("*EQ"), V("N"), N("1"), W("*NE"), G({N("2")}), N("5"),
                                        K("10", {W("X")}), N("-5"), G({})}},
  };
  for (const auto& c : cases) {
    auto got = cmd_tokenize(c.line, Dialect::Cl);
    ASSERT_TRUE(got.has_value()) << c.line;
    EXPECT_EQ(*got, c.tokens) << c.line;
  }
}

TEST(Tokenize, FailuresCarryOneMessageAndTheEscape) {
  struct Case {
    std::string_view line;
    std::string_view msgid;
  } cases[] = {
      {"A)", "CPD0014"},     {"(A", "CPD0014"},     {"'abc", "CPD0014"},  {"X'C1", "CPD0014"},
      {"K(A (B)", "CPD0014"}, {"%SST(&X 1", "CPD0014"}, {"-5(", "CPD0014"}, {"'it''", "CPD0014"},
      {"X'ABC'", "CPD0017"}, {"X'G1'", "CPD0017"},  {"x'c 1 2'", "CPD0017"}, {"K(X'1')", "CPD0017"},
  };
  for (const auto& c : cases) {
    auto got = cmd_tokenize(c.line);
    ASSERT_FALSE(got.has_value()) << c.line;
    const CmdFailure& f = got.error();
    ASSERT_EQ(f.messages.size(), 1u) << c.line;
    EXPECT_EQ(f.messages[0], (CmdMessage{std::string(c.msgid), {}, "", std::nullopt})) << c.line;
    EXPECT_EQ(f.escape, (CmdMessage{"CPF0006", {}, "", std::nullopt}));
  }
}

TEST(Render, WritesTokensBackAsSource) {
  struct Case {
    std::string_view line;
    std::string_view rendered;
  } cases[] = {
      {"kwd( a  <  b )", "KWD(A *LT B)"},
      {"'don''t'", "'don''t'"},
      {"X'c1 c2' x'0a'", "X'C1C2' X'0A'"},
      {"??LIB(QGPL) ?*X( 1 ) ?X(1)", "??LIB(QGPL) ?*X(1) ?X(1)"},
      {"%sst( &v 1 3 )", "%SST(&V 1 3)"},
      {"( a ( b ) ( ) )", "(A (B) ())"},
      {"&a |> 'x' || &b \u00AC= -5", "&A *TCAT 'x' *CAT &B *NE -5"},
      {"", ""},
  };
  for (const auto& c : cases) {
    auto tokens = cmd_tokenize(c.line);
    ASSERT_TRUE(tokens.has_value()) << c.line;
    EXPECT_EQ(cmd_render_tokens(*tokens), c.rendered) << c.line;
  }
  EXPECT_EQ(cmd_render_token(Q("it's")), "'it''s'");
  EXPECT_EQ(cmd_render_token(K("X", {}, 4)), "?&X()");
}

TEST(Token, DeepNestingIsCopiedRenderedAndFreedWithoutRecursion) {
  constexpr std::size_t kDepth = 50000;
  std::string line(kDepth, '(');
  line += "A";
  line.append(kDepth, ')');
  auto tokens = cmd_tokenize(line);
  ASSERT_TRUE(tokens.has_value());
  TokenList copy = *tokens;
  EXPECT_EQ(cmd_render_tokens(copy), line);
  // A deep open line fails cleanly.
  EXPECT_FALSE(cmd_tokenize(std::string(kDepth, '(')).has_value());
  copy = TokenList{}; // the assignment frees the deep tree
  tokens->front() = W("SHALLOW");
  EXPECT_EQ(cmd_render_tokens(*tokens), "SHALLOW");
}

TEST(Token, CopiesAreDeepAndEqual) {
  Token original = K("K", {G({W("A"), B("X", {N("1")})}), Q("q")}, 0);
  Token copy = original;
  EXPECT_EQ(copy, original);
  copy.children()->front().children()->front() = W("CHANGED");
  EXPECT_NE(copy, original);
  EXPECT_EQ(cmd_render_token(original), "??K((A %X(1)) 'q')");
  EXPECT_EQ(original.kind(), TokenKind::Keyword);
  EXPECT_EQ(W("A").children(), nullptr);
}

} // namespace
