// Keyword lists as written in declarations and keyword areas, one keyword a line:
// "NAME(arg | arg)" with each argument's tokens as text and its expression, or "-" without one.
#include "rpg/parse/keywords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rpg/lex/lexer.hpp"

namespace {

std::string show(const rpg::Keyword& k) {
  std::string out = k.name + "@" + std::to_string(k.col);
  if (!k.has_parens) return out;
  out += "(";
  for (std::size_t i = 0; i < k.args.size(); ++i) {
    const rpg::KeywordArg& a = k.args[i];
    std::string tokens;
    for (const rpg::Token& t : a.tokens) tokens += (tokens.empty() ? "" : " ") + rpg::token_text(t);
    out += (i ? " | " : "") + tokens + " = " + (a.expr ? rpg::describe(*a.expr) : "-");
  }
  return out + ")";
}

struct Case {
  std::string text; // lexed from column 1 of line 1
  std::vector<std::string> keywords;
  std::vector<std::string> messages = {};
};

TEST(Keywords, Lists) {
  const std::vector<Case> cases = {
      {"", {}},
      {"DIM(10)", {"DIM@1(10 = Numeric 10)"}},
      {"OPTIONS(*NOPASS:*OMIT)", {"OPTIONS@1(*NOPASS = Special *NOPASS | *OMIT = Special *OMIT)"}},
      {"LIKE(x) INZ(*BLANKS)", {"LIKE@1(X = Name X)", "INZ@9(*BLANKS = Blanks)"}},
      {"DIM(10", {"DIM@1(10 = Numeric 10)"}, {"1:1 RNF0202 30"}},
      {"DIM(", {"DIM@1()"}, {"1:1 RNF0202 30"}},
      {"TEMPLATE()", {"TEMPLATE@1()"}},
      {"OPTIONS(a:)", {"OPTIONS@1(A = Name A |  = -)"}},
      {"INZ(a +)", {"INZ@1(A + = -)"}},
      {"EXTPROC(%trim(x))", {"EXTPROC@1(%TRIM ( X ) = BuiltIn %TRIM(Name X))"}},
      {"'abc' QUALIFIED", {"'ABC'@1", "QUALIFIED@7"}},
      {"EXTPGM('PGM') 5 :", {"EXTPGM@1('PGM' = Character PGM)", "5@15", ":@17"}},
      {"DIM(f(a:b):c)", {"DIM@1(F ( A : B ) = Name F[Name A, Name B] | C = Name C)"}},
  };
  for (const Case& c : cases) {
    std::vector<rpg::CompileMessage> lexed;
    std::vector<rpg::Keyword> keywords;
    std::vector<rpg::CompileMessage> messages;
    {
      // The keywords keep what they need of the tokens, which are gone before they are shown.
      const rpg::Lexed tokens = rpg::lex({rpg::SourceSegment{c.text, 1, 1}}, lexed);
      keywords = rpg::parse_keywords(tokens.tokens(), 1, 80, messages);
    }
    std::vector<std::string> shown, reported;
    for (const rpg::Keyword& k : keywords) shown.push_back(show(k));
    for (const rpg::CompileMessage& m : messages)
      reported.push_back(std::to_string(m.line) + ":" + std::to_string(m.column) + " " + m.id + " " +
                         std::to_string(m.severity));
    EXPECT_EQ(shown, c.keywords) << c.text;
    EXPECT_EQ(reported, c.messages) << c.text;
  }
}

} // namespace
