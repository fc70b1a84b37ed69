// Expression trees, printed one line a tree, with the messages the parse leaves.
#include "rpg/parse/expr_parser.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rpg/lex/lexer.hpp"

namespace {

struct Parsed {
  std::string tree; // "nothing" when the parse failed
  std::vector<std::string> messages;
  std::size_t left = 0; // tokens not read
};

rpg::Lexed tokens_of(const std::string& text) {
  std::vector<rpg::CompileMessage> lexed;
  rpg::Lexed tokens = rpg::lex({rpg::SourceSegment{text, 1, 1}}, lexed);
  EXPECT_TRUE(lexed.empty()) << text;
  return tokens;
}

Parsed parse(const std::string& text, bool builtins = false) {
  // The token span is only a view, so the Lexed it comes from has to stay in a named local for as
  // long as the cursor is used.
  const rpg::Lexed lexed = tokens_of(text);
  const std::span<const rpg::Token> tokens = lexed.tokens();
  rpg::ExprCursor cursor;
  cursor.tokens = tokens;
  // Position 9:99 lies outside every test text. A message that shows it was placed at the end of
  // the input and not at a token: "A +" reports 9:99, ") A" reports 1:1.
  cursor.end_line = 9;
  cursor.end_col = 99;
  cursor.allow_opcode_builtins = builtins;
  std::vector<rpg::CompileMessage> messages;
  std::optional<rpg::Expr> e = rpg::parse_expr(cursor, 0, messages);
  Parsed out;
  out.tree = e ? rpg::describe(*e) : "nothing";
  // Only the first argument of a message is shown, without the message text. In "1:1 RNF5358 )"
  // that is the token that was not expected.
  for (const auto& m : messages)
    out.messages.push_back(std::to_string(m.line) + ":" + std::to_string(m.column) + " " + m.id +
                           (m.args.empty() ? "" : " " + m.args[0]));
  // Counted for failed parses too, which is how a test can tell a consumed token from one left in
  // place.
  out.left = tokens.size() - cursor.pos;
  return out;
}

struct Case {
  std::string text;
  std::string tree;
  std::vector<std::string> messages = {};
  // Lets operation-code built-ins such as %XML through. Without it the same text parses to
  // %DROPPED with a message.
  bool builtins = false;
};

// Powers group to the right and the other arithmetic operators to the left. A sign before a number
// joins the literal, so "-2 ** 2" raises -2, while "-A ** 2" negates A first. NOT binds tighter
// than "=", so "NOT A = B" compares the negated A.
TEST(Expressions, Trees) {
  // Parentheses around one item vanish, while colons inside them make a List. "F()" keeps an empty
  // argument list and so differs from a plain name, and an empty place between colons becomes
  // Omitted. A missing ")" is made good after *IN(5 but costs the whole tree in "(A". AND counts
  // as a name where an operand is due.
  const std::vector<Case> cases = {
      {"A + B * C", "Add(Name A, Mul(Name B, Name C))"},
      {"A - B - C", "Sub(Sub(Name A, Name B), Name C)"},
      {"A ** B ** C", "Pow(Name A, Pow(Name B, Name C))"},
      {"A = B AND C = D OR E", "Or(And(Eq(Name A, Name B), Eq(Name C, Name D)), Name E)"},
      {"X IN Y", "In(Name X, Name Y)"},
      {"-2 ** 2", "Pow(Numeric -2, Numeric 2)"},
      {"-A ** 2", "Pow(Neg(Name A), Numeric 2)"},
      {"+5", "Numeric 5"},
      {"- A", "Neg(Name A)"},
      {"NOT A = B", "Eq(Not(Name A), Name B)"},
      {"NOT A AND B", "And(Not(Name A), Name B)"},
      {"(A)", "Name A"},
      {"(A : B : C)", "List(Name A, Name B, Name C)"},
      {"DS.SUB(1).X", "Name DS.SUB[Numeric 1].X"},
      {"F()", "Name F[]"},
      {"F(A::B)", "Name F[Name A, Omitted, Name B]"},
      {"F(A:)", "Name F[Name A, Omitted]"},
      {"%SUBST(S : 2 :)", "BuiltIn %SUBST(Name S, Numeric 2, Omitted)"},
      {"%SIZE(A : *)", "BuiltIn %SIZE(Name A, Special *)"},
      {"%DATE", "BuiltIn %DATE()"},
      {"*IN(5)", "Special *IN[Numeric 5]"},
      {"*IN(5", "Special *IN[Numeric 5]", {"9:99 RNF0312"}},
      {"*IN01 = *ON", "Eq(Special *IN01, On)"},
      {"*BLANKS + *ZERO + *HIVAL + *LOVAL + *OFF + *NULL", "Add(Add(Add(Add(Add(Blanks, Zeros), HiVal), LoVal), Off), Null)"},
      {"*ALLX'00' + *ALL'A'", "Add(AllX 00, All A)"},
      {"X'C1' + D'2024-01-01' + 'a'", "Add(Add(Hex C1, Date 2024-01-01), Character a)"},
      {"%PARMS(1)", "BuiltIn %PARMS()", {"1:7 RNF0312", "1:7 RNF5377"}},
      {"%PARMS()", "BuiltIn %PARMS()"},
      {"%XML(X)", "BuiltIn %DROPPED(Name X)", {"1:1 RNF0637"}},
      {"%XML(X)", "BuiltIn %XML(Name X)", {}, true},
      {"%XML", "nothing", {"1:1 RNF0637"}},
      {"* A", "nothing", {"1:1 RNF7421"}},
      {") A", "nothing", {"1:1 RNF5358 )"}},
      {"= A", "nothing", {"1:1 RNF5358 ="}},
      {"", "nothing", {"9:99 RNF0637"}},
      {"A +", "nothing", {"9:99 RNF0637"}},
      {"(A", "nothing", {"9:99 RNF0312"}},
      {"F(A B)", "nothing", {"1:5 RNF0312"}},
      {"1.5E3", "Numeric 1.5E3"},
      {"1,5E3", "Numeric 1,5E3", {"1:1 RNF0308"}},
      {"-1,5E3", "Numeric -1,5E3"},
      {"A + AND", "Add(Name A, Name AND)"},
  };
  for (const Case& c : cases) {
    Parsed got = parse(c.text, c.builtins);
    EXPECT_EQ(got.tree, c.tree) << c.text;
    EXPECT_EQ(got.messages, c.messages) << c.text;
  }
}

// These counts show where the cursor stops, which neither tree nor messages reveal. A caller that
// goes on after an error depends on it: after RNF5358 the cursor has moved by one token, after
// RNF7421 it has not.
TEST(Expressions, WhatStaysUnread) {
  EXPECT_EQ(parse("A. 5").left, 2u);  // a full stop before a number is no qualifier
  EXPECT_EQ(parse("* A").left, 2u);   // RNF7421 leaves the star
  EXPECT_EQ(parse(") A").left, 1u);   // RNF5358 consumes the token
  EXPECT_EQ(parse("A += 1").left, 2u); // an assignment operator ends an expression
}

TEST(Expressions, PositionsOfNodes) {
  const rpg::Lexed lexed = tokens_of("(A : B) + -1");
  const std::span<const rpg::Token> tokens = lexed.tokens();
  //                                          ^1        ^9^11
  rpg::ExprCursor cursor;
  cursor.tokens = tokens;
  std::vector<rpg::CompileMessage> messages;
  std::optional<rpg::Expr> e = rpg::parse_expr(cursor, 0, messages);
  ASSERT_TRUE(e);
  // A binary node takes the position of its operator and not of its left operand, here the "+" in
  // column 9.
  EXPECT_EQ(e->column, 9);
  EXPECT_EQ(e->lhs()->column, 1);  // the list at its "("
  EXPECT_EQ(e->rhs()->column, 11); // the signed number at its sign
}

// Only colons outside parentheses split. "F(A:B):C" gives a piece of six tokens and one of one. A
// leading or trailing colon leaves an empty piece, but empty input gives no piece at all. After an
// unmatched ")" the rest stays together, so "A):B" is a single piece of four tokens.
TEST(Expressions, SplitAtColons) {
  const std::vector<std::pair<std::string, std::vector<std::size_t>>> cases = {
      {"", {}}, {"A", {1}}, {"A:B", {1, 1}}, {"A:", {1, 0}}, {":", {0, 0}}, {"F(A:B):C", {6, 1}}, {"A):B", {4}}};
  for (const auto& [text, sizes] : cases) {
    const rpg::Lexed lexed = tokens_of(text);
    const std::span<const rpg::Token> tokens = lexed.tokens();
    std::vector<std::size_t> got;
    for (auto piece : rpg::split_at_colons(tokens)) got.push_back(piece.size());
    EXPECT_EQ(got, sizes) << text;
  }
}

// A chain as long as real programs write is read in full, and the tree it makes is copied,
// compared and released without recursion.
TEST(Expressions, LongChainsAreReadAndHandledInFull) {
  std::string text = "1";
  // Addition groups to the left, so the tree is 50000 nodes deep along its left side. A walk that
  // called itself for each level could run out of stack here.
  for (int i = 0; i < 50000; ++i) text += " + 1";
  const rpg::Lexed lexed = tokens_of(text);
  const std::span<const rpg::Token> tokens = lexed.tokens();
  rpg::ExprCursor cursor;
  cursor.tokens = tokens;
  std::vector<rpg::CompileMessage> messages;
  std::optional<rpg::Expr> e = rpg::parse_expr(cursor, 0, messages);
  ASSERT_TRUE(e);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(cursor.pos, tokens.size());
  rpg::Expr copy = *e;
  EXPECT_EQ(copy, *e);
  // The second child of the root is the last "1" of the chain. Changing it in the copy must leave
  // the original alone, and the comparison must notice the difference.
  copy.children[1].text = "2";
  EXPECT_FALSE(copy == *e);
  // Each addition puts "Add(" before what is there and ", Numeric 1)" after it, 16 characters in
  // all. With the 9 of the innermost number that makes 50000 * 16 + 9 = 800009.
  EXPECT_EQ(rpg::describe(*e).size(), 50000 * std::string("Add(, Numeric 1)").size() + std::string("Numeric 1").size());
}

// Every construct that nests counts one level; the one that would open level 65 is refused at
// its first token, and the enclosing ones then yield nothing without further messages.
TEST(Expressions, NestingPastTheLimitIsRefusedOnce) {
  // Builds for example "F(F(A))" for two levels. Prefix forms pass an empty closing text, which
  // gives "- - A" or "2 ** 2 ** A"; the latter nests because powers group to the right.
  auto nest = [](const std::string& open, const std::string& close, int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += "A";
    for (int i = 0; i < levels; ++i) text += close;
    return text;
  };
  struct Nesting {
    std::string open, close;
  };
  const std::vector<Nesting> kinds = {{"(", ")"}, {"F(", ")"}, {"%ABS(", ")"}, {"*IN(", ")"}, {"- ", ""},
                                      {"NOT ", ""}, {"2 ** ", ""}, {"%XML(", ")"}};
  for (const Nesting& k : kinds) {
    // Built-ins are allowed in both parses, since %XML( would otherwise leave messages of its own
    // and hide what the limit does.
    Parsed at_limit = parse(nest(k.open, k.close, 64), true);
    EXPECT_NE(at_limit.tree, "nothing") << k.open;
    EXPECT_EQ(at_limit.messages, std::vector<std::string>{}) << k.open;
    Parsed past = parse(nest(k.open, k.close, 65), true);
    EXPECT_EQ(past.tree, "nothing") << k.open;
    // Exactly one message, and the test stops otherwise, because the next line reads the first
    // entry.
    ASSERT_EQ(past.messages.size(), 1u) << k.open;
    EXPECT_NE(past.messages[0].find("RNF0386"), std::string::npos) << k.open;
  }
  // The 65th "(" is at column 65.
  EXPECT_EQ(parse(nest("(", ")", 100000)).messages, std::vector<std::string>{"1:65 RNF0386"});
}

} // namespace
