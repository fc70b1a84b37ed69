// Token vectors of the lexer, written one token a word: kind, then its text.
#include "rpg/lex/lexer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rpg::SourceSegment;
using rpg::Token;
using rpg::TokenKind;

std::string show(const Token& token) {
  const Token& t = token;
  const std::string text(token.text);
  switch (t.kind) {
  case TokenKind::Name: return "Name " + text;
  case TokenKind::BuiltIn: return "BuiltIn " + text;
  case TokenKind::Special: return "Special " + text;
  case TokenKind::Number: return "Number " + text;
  case TokenKind::CharLit: return "Char[" + text + "]";
  case TokenKind::TypedLit: return std::string(1, t.prefix) + "[" + text + "]";
  case TokenKind::FigLit: return std::string(t.word()) + "[" + text + "]";
  case TokenKind::Op: return "Op " + text;
  case TokenKind::Semicolon: return ";";
  }
  return "?";
}

struct Lexed {
  std::vector<std::string> tokens;
  std::vector<std::string> messages; // "line:col ID severity &1"
};

Lexed lex_lines(const std::vector<std::string>& lines) {
  std::vector<SourceSegment> segments;
  for (std::size_t i = 0; i < lines.size(); ++i) segments.push_back(SourceSegment{lines[i], std::uint32_t(i + 1), 8});
  std::vector<rpg::CompileMessage> messages;
  Lexed out;
  const rpg::Lexed lexed = rpg::lex(segments, messages);
  for (const Token& t : lexed.tokens()) out.tokens.push_back(show(t));
  for (const auto& m : messages)
    out.messages.push_back(std::to_string(m.line) + ":" + std::to_string(m.column) + " " + m.id + " " +
                           std::to_string(m.severity) + (m.args.empty() ? "" : " " + m.args[0]));
  return out;
}

struct Case {
  std::vector<std::string> lines;
  std::vector<std::string> tokens;
  std::vector<std::string> messages;
};

TEST(Lexer, TokenVectors) {
  const std::vector<Case> cases = {
      {{"x = y ** 2;"}, {"Name X", "Op =", "Name Y", "Op **", "Number 2", ";"}, {}},
      {{"x**=2"}, {"Name X", "Op **=", "Number 2"}, {}},
      // Every operator, each the longest that stands there.
      {{"a+=b-=c*=d/=e<=f>=g<>h<i>j+k-l/m(n):o,p=q*"},
       {"Name A", "Op +=", "Name B", "Op -=", "Name C", "Op *=", "Name D", "Op /=", "Name E", "Op <=", "Name F",
        "Op >=", "Name G", "Op <>", "Name H", "Op <", "Name I", "Op >", "Name J", "Op +", "Name K", "Op -", "Name L",
        "Op /", "Name M", "Op (", "Name N", "Op )", "Op :", "Name O", "Op ,", "Name P", "Op =", "Name Q", "Op *"},
       {}},
      {{"IF *IN01 = *ON;"}, {"Name IF", "Special *IN01", "Op =", "Special *ON", ";"}, {}},
      // The star after an operand with no blank before it is an operator; after a blank it
      // starts a special word; after ")" it is an operator.
      {{"a*b"}, {"Name A", "Op *", "Name B"}, {}},
      {{"a *b"}, {"Name A", "Special *B"}, {}},
      {{"(a)*b"}, {"Op (", "Name A", "Op )", "Op *", "Name B"}, {}},
      {{"*b"}, {"Special *B"}, {}},
      // A format word takes its separator only right before ")" or the end.
      {{"DATFMT(*ISO-)"}, {"Name DATFMT", "Op (", "Special *ISO-", "Op )"}, {}},
      {{"DATFMT(*ISO)"}, {"Name DATFMT", "Op (", "Special *ISO", "Op )"}, {}},
      {{"*ISO - 1"}, {"Special *ISO", "Op -", "Number 1"}, {}},
      {{"*iso-"}, {"Special *ISO-"}, {}},
      // As TEST's first operand, the separator is the format's also when a field follows after a
      // blank; without the blank, or elsewhere, it is not.
      {{"test(de) *ymd. fld;"}, {"Name TEST", "Op (", "Name DE", "Op )", "Special *YMD.", "Name FLD", ";"}, {}},
      {{"TEST(T) *HMS: A; test(z) *iso- ds.f"},
       {"Name TEST", "Op (", "Name T", "Op )", "Special *HMS:", "Name A", ";", "Name TEST", "Op (", "Name Z", "Op )",
        "Special *ISO-", "Name DS", "Op .", "Name F"},
       {}},
      {{"test(de) *mdy& fld"}, {"Name TEST", "Op (", "Name DE", "Op )", "Special *MDY&", "Name FLD"}, {}},
      {{"test(de) *ymd.;"}, {"Name TEST", "Op (", "Name DE", "Op )", "Special *YMD", "Op .", ";"}, {}},
      {{"test(de) *ymd.fld"}, {"Name TEST", "Op (", "Name DE", "Op )", "Special *YMD", "Op .", "Name FLD"}, {}},
      {{"x = *ymd. fld"}, {"Name X", "Op =", "Special *YMD", "Op .", "Name FLD"}, {}},
      {{"test(de) fld *ymd. x"}, {"Name TEST", "Op (", "Name DE", "Op )", "Name FLD", "Special *YMD", "Op .", "Name X"}, {}},
      {{"'it''s' ''"}, {"Char[it's]", "Char[]"}, {}},
      {{"X'C1C2' AX'C1'"}, {"X[C1C2]", "Name AX", "Char[C1]"}, {}},
      {{"*ALLX'00' *ALL 'a'"}, {"*ALLX[00]", "Special *ALL", "Char[a]"}, {}},
      {{".5 + ds.5"}, {"Number .5", "Op +", "Name DS", "Op .", "Number 5"}, {}},
      {{"5."}, {"Number 5."}, {}},
      {{"5.)"}, {"Number 5.", "Op )"}, {}},
      {{"1.E5"}, {"Number 1", "Op .", "Name E5"}, {}},
      {{"1E+"}, {"Number 1", "Name E", "Op +"}, {}},
      {{"1.5e3 1,5 1,x"}, {"Number 1.5E3", "Number 1,5", "Number 1", "Op ,", "Name X"}, {}},
      // Texts past a short string's room keep their own length, whatever follows them.
      {{"customer_name_16 = x;"}, {"Name CUSTOMER_NAME_16", "Op =", "Name X", ";"}, {}},
      {{"a_name_of_29_characters_long+b"}, {"Name A_NAME_OF_29_CHARACTERS_LONG", "Op +", "Name B"}, {}},
      {{"12345678901234567 %scanrpl_and_more(b)"},
       {"Number 12345678901234567", "BuiltIn %SCANRPL_AND_MORE", "Op (", "Name B", "Op )"}, {}},
      {{"%subst(a)"}, {"BuiltIn %SUBST", "Op (", "Name A", "Op )"}, {}},
      {{"% a"}, {"Name A"}, {"1:8 RNF0201 30 %"}},
      {{"a // b c"}, {"Name A"}, {}},
      {{"a ! b"}, {"Name A", "Name B"}, {"1:10 RNF0201 30 !"}},
      // Names are upper-cased eight characters at a time and then one by one; the characters
      // next to the lower-case letters stay as they are, and so does a literal's content.
      {{"abcdefghijklmnopqrstuvwxyz0123456789_#$@ABCXYZ = 'aBz' + b;"},
       {"Name ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_#$@ABCXYZ", "Op =", "Char[aBz]", "Op +", "Name B", ";"}, {}},
      // The characters that national code pages put where others have #, @ and $ are name
      // characters, also first; other letters outside A-Z are not.
      {{"aÑo = §x£ + Äb@Ö$Åc#Æ_Øà + Ð1;"},
       {"Name AÑO", "Op =", "Name §X£", "Op +", "Name ÄB@Ö$ÅC#Æ_Øà", "Op +", "Name Ð1", ";"}, {}},
      {{"AÑX'41' X'41'"}, {"Name AÑX", "Char[41]", "X[41]"}, {}},
      {{"cafÉ ñ"}, {"Name CAF"}, {"1:11 RNF0201 30 É", "1:13 RNF0201 30 ñ"}},
      {{"a`b{c`d{e@f[g"}, {"Name A", "Name B", "Name C", "Name D", "Name E@F", "Name G"},
       {"1:9 RNF0201 30 `", "1:11 RNF0201 30 {", "1:13 RNF0201 30 `", "1:15 RNF0201 30 {", "1:19 RNF0201 30 ["}},
      // Continued literals: after + the blanks before the text go, after - they stay.
      {{"'abc+", "   def'"}, {"Char[abcdef]"}, {}},
      {{"'abc +", "def'"}, {"Char[abc def]"}, {}},
      {{"'abc -", "   def'"}, {"Char[abc    def]"}, {}},
      {{"'a+", "b-", "c' x"}, {"Char[abc]", "Name X"}, {}},
      {{"'abc"}, {"Char[abc]"}, {"1:8 RNF0267 20"}},
      {{"x'C1"}, {"X[C1]"}, {"1:8 RNF0301 20"}},
      {{"'abc +"}, {"Char[abc ]"}, {"1:8 RNF0267 20"}},
      {{"*ALL'ab +", "c'"}, {"*ALL[ab ]", "Name C", "Char[]"}, {"1:8 RNF0267 20", "2:9 RNF0267 20"}},
      // A * followed by digits after an operand multiplies; followed by a letter it begins a word.
      {{"(a - b) *60"}, {"Op (", "Name A", "Op -", "Name B", "Op )", "Op *", "Number 60"}, {}},
      {{"x = c *10000;"}, {"Name X", "Op =", "Name C", "Op *", "Number 10000", ";"}, {}},
      {{"x = *60 a *in60 a *on"}, {"Name X", "Op =", "Special *60", "Name A", "Special *IN60", "Name A", "Special *ON"}, {}},
      // A line break parts the text as a blank does: a * that begins the next segment after an
      // operand begins a word before a letter, and multiplies before a digit.
      {{"*inkc = '1' or", "*inkl = '1'"},
       {"Special *INKC", "Op =", "Char[1]", "Name OR", "Special *INKL", "Op =", "Char[1]"}, {}},
      {{"(a)", "*on"}, {"Op (", "Name A", "Op )", "Special *ON"}, {}},
      {{"x = a", "*2"}, {"Name X", "Op =", "Name A", "Op *", "Number 2"}, {}},
      // The text of an embedded SQL statement: delimited names, SQL's literals, comments and marks.
      {{"exec sql select a as \"tbl\", \"a\"\"b\" from t;"},
       {"Name EXEC", "Name SQL", "Name SELECT", "Name A", "Name AS", "Name \"tbl\"", "Op ,", "Name \"a\"\"b\"",
        "Name FROM", "Name T", ";"},
       {}},
      {{"exec sql set :x = 'a;''\"' || \"c;d\"; y = \"z\";"},
       {"Name EXEC", "Name SQL", "Name SET", "Op :", "Name X", "Op =", "Char[a;'\"]", "Op ||", "Name \"c;d\"", ";",
        "Name Y", "Op =", "Name Z", ";"},
       {"1:48 RNF0201 30 \"", "1:50 RNF0201 30 \""}},
      {{"exec sql select a -- it's ; done", "  from t where b != ? and c[1] = 2 // it's", "  /* it's; /* nested */",
        "  ; */ ;"},
       {"Name EXEC", "Name SQL", "Name SELECT", "Name A", "Name FROM", "Name T", "Name WHERE", "Name B", "Op !=",
        "Op ?", "Name AND", "Name C", "Op [", "Number 1", "Op ]", "Op =", "Number 2", ";"},
       {}},
      {{"exec sql select \"abc from t;"},
       {"Name EXEC", "Name SQL", "Name SELECT", "Name ABC", "Name FROM", "Name T", ";"}, {"1:24 RNF0201 30 \""}},
      {{"exec sql select a | b from t;"},
       {"Name EXEC", "Name SQL", "Name SELECT", "Name A", "Name B", "Name FROM", "Name T", ";"}, {"1:26 RNF0201 30 |"}},
      {{"x = 'a' || \"b\";"}, {"Name X", "Op =", "Char[a]", "Name B", ";"},
       {"1:16 RNF0201 30 |", "1:17 RNF0201 30 |", "1:19 RNF0201 30 \"", "1:21 RNF0201 30 \""}},
      {{"x = 1; exec sql", "  select \"a\";"},
       {"Name X", "Op =", "Number 1", ";", "Name EXEC", "Name SQL", "Name SELECT", "Name \"a\"", ";"}, {}},
  };
  for (const Case& c : cases) {
    Lexed got = lex_lines(c.lines);
    EXPECT_EQ(got.tokens, c.tokens) << c.lines.front();
    EXPECT_EQ(got.messages, c.messages) << c.lines.front();
  }
}

TEST(Lexer, ColumnsSaturateAtTheLastColumn) {
  std::string text(70000, ' ');
  text[10] = 'a';
  text += "b";
  std::vector<rpg::CompileMessage> messages;
  const rpg::Lexed lexed = rpg::lex({SourceSegment{text, 1, 1}}, messages);
  const std::span<const Token> tokens = lexed.tokens();
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].col, 11);
  EXPECT_EQ(tokens[1].col, 65535);
  const rpg::Lexed last = rpg::lex({SourceSegment{"  a", 1, 65534}}, messages);
  ASSERT_EQ(last.tokens().size(), 1u);
  EXPECT_EQ(last.tokens()[0].col, 65535);
}

TEST(Lexer, ColumnsCountCharactersNotBytes) {
  std::vector<rpg::CompileMessage> messages;
  const rpg::Lexed lexed = rpg::lex({SourceSegment{"'äö' x", 3, 8}}, messages);
  const std::span<const Token> tokens = lexed.tokens();
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[1].col, 13);
  EXPECT_EQ(tokens[1].line, 3u);
}

} // namespace
