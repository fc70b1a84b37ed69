// The keyword lexer over one line's keyword text.
#include <gtest/gtest.h>

#include "dds/lex/keyword_lexer.hpp"
#include "dds/lex/relational_operator.hpp"
#include "dds_fixture.hpp"
#include "msgcat/text_chars.hpp"

namespace dds {
namespace {

using fixture::H;
using fixture::L;
using fixture::M;
using fixture::Q;
using fixture::W;

// A keyword text of one record (record 0).
KeywordText text_of(std::string_view s) {
  KeywordText text;
  for (char32_t c : msgcat::decode_chars(s)) text.push(c, 0);
  return text;
}

struct LexCase {
  const char* text;
  std::vector<DdsKeyword> keywords;
  Messages messages;
};

DdsKeyword K(std::string name, std::vector<KeywordParam> params = {}) { return DdsKeyword{std::move(name), std::move(params), 0}; }

TEST(KeywordLexer, Keywords) {
  // Unquoted words come back in upper case (eq becomes EQ); quoted text keeps its case, with ''
  // read as one apostrophe. A string standing alone becomes a keyword named '. After a bad
  // separator the keyword is dropped and reading resumes at the next blank, so TEXT('a')X ALWNULL
  // still yields ALWNULL. An unclosed string or list takes the rest of the text with it, so the
  // DFT(1) behind BAD(('x' is not a keyword of its own.
  const LexCase cases[] = {
      {"", {}, {}},
      {"   ", {}, {}},
      {"text('It''s')", {K("TEXT", {Q("It's")})}, {}},
      {"VALUES('A' 'B')", {K("VALUES", {Q("A"), Q("B")})}, {}},
      {"COMP(eq 5)", {K("COMP", {W("EQ"), W("5")})}, {}},
      {"CCSID(X'01B5')", {K("CCSID", {H({0x01, 0xB5})})}, {}},
      {"DFT(x'0f')", {K("DFT", {H({0x0F})})}, {}},
      {"DFT(X 'AB')", {K("DFT", {W("X"), Q("AB")})}, {}},
      {"A(B(C D) E)", {K("A", {W("B"), L({W("C"), W("D")}), W("E")})}, {}},
      {"PFILE(lib/file) UNIQUE", {K("PFILE", {W("LIB/FILE")}), K("UNIQUE")}, {}},
      {"REF(*libl/x) DFT(+3) EDTWRD('  .  ')", {K("REF", {W("*LIBL/X")}), K("DFT", {W("+3")}), K("EDTWRD", {Q("  .  ")})}, {}},
      {"CA03 sfl", {K("CA03"), K("SFL")}, {}},
      {"'Total:'", {K("'", {Q("Total:")})}, {}},
      {"'a''b' TEXT('x')", {K("'", {Q("a'b")}), K("TEXT", {Q("x")})}, {}},
      {"X()", {K("X", {})}, {}},
      {"TEXT('abc", {}, {M(0, "DDS0202", "Keyword TEXT: quoted string is not closed")}},
      {"'abc", {}, {M(0, "DDS0202", "Keyword ': quoted string is not closed")}},
      {"PFILE(A B", {}, {M(0, "DDS0203", "Keyword PFILE: right parenthesis missing")}},
      {"A(B(C) D", {}, {M(0, "DDS0203", "Keyword A: right parenthesis missing")}},
      {"TEXT('a')X ALWNULL", {K("ALWNULL")}, {M(0, "DDS0204", "Unexpected X after keyword TEXT; a blank must follow")}},
      {"ALW-NULL DFT(1)", {K("DFT", {W("1")})}, {M(0, "DDS0204", "Unexpected - after keyword ALW; a blank must follow")}},
      {"*NONE UNIQUE", {K("UNIQUE")}, {M(0, "DDS0201", "Keyword expected; found *")}},
      {"1ABC", {}, {M(0, "DDS0201", "Keyword expected; found 1")}},
      {"\u00e9T", {}, {M(0, "DDS0201", "Keyword expected; found \u00e9")}},
      {"TEXT('a') BAD(('x' DFT(1)", {K("TEXT", {Q("a")})}, {M(0, "DDS0203", "Keyword BAD: right parenthesis missing")}},
  };
  for (const auto& c : cases) {
    Messages messages;
    EXPECT_EQ(lex_keywords(text_of(c.text), messages), c.keywords) << c.text;
    EXPECT_EQ(messages, c.messages) << c.text;
  }
}

// Hexadecimal literals: pairs of the digits 0-9, A-F and a-f only; anything else drops the
// keyword. A sign inside the literal is not a digit.
TEST(KeywordLexer, HexadecimalLiterals) {
  // A null second member means that the keyword is dropped with DDS0211. The empty literal and the
  // odd count in X'ABC' fail as well as bad digits; X'0+1A' has four characters, so a check of the
  // count alone would let it pass.
  const std::pair<const char*, std::optional<std::vector<std::uint8_t>>> cases[] = {
      {"X'01B5'", std::vector<std::uint8_t>{0x01, 0xB5}},
      {"x'aBcD'", std::vector<std::uint8_t>{0xAB, 0xCD}},
      {"X'00FF'", std::vector<std::uint8_t>{0x00, 0xFF}},
      {"X''", std::nullopt},
      {"X'ABC'", std::nullopt},
      {"X'GG'", std::nullopt},
      {"X'+1'", std::nullopt},
      {"X'0+1A'", std::nullopt},
      {"X'-1'", std::nullopt},
      {"X' 1'", std::nullopt},
      {"X'\u00e9'", std::nullopt},
  };
  for (const auto& [literal, bytes] : cases) {
    // UNIQUE behind the literal shows that the text after a bad literal is still read.
    std::string text = std::string("CCSID(") + literal + ") UNIQUE";
    Messages messages;
    auto keywords = lex_keywords(text_of(text), messages);
    if (bytes) {
      EXPECT_EQ(keywords, (std::vector<DdsKeyword>{K("CCSID", {H(*bytes)}), K("UNIQUE")})) << literal;
      EXPECT_TRUE(messages.empty()) << literal;
    } else {
      // Skips X and the opening apostrophe and leaves out the closing one: X'ABC' has 6 bytes, so
      // 3 are copied from the third on. X'' gives an empty string.
      std::string inner(literal + 2, std::string_view(literal).size() - 3);
      EXPECT_EQ(keywords, (std::vector<DdsKeyword>{K("UNIQUE")})) << literal;
      EXPECT_EQ(messages, (Messages{M(0, "DDS0211", "Hexadecimal literal X'" + inner + "' is not valid")})) << literal;
    }
  }
}

TEST(KeywordLexer, KeywordKeepsTheRecordOfItsFirstCharacter) {
  KeywordText text;
  // The u32string matters: a range-for over the bare literal would also push its terminating zero
  // character.
  for (char32_t c : std::u32string(U"TEXT('a')")) text.push(c, 3);
  text.push(U' ', 4);
  for (char32_t c : std::u32string(U"ALWNULL")) text.push(c, 4);
  Messages messages;
  auto keywords = lex_keywords(text, messages);
  ASSERT_EQ(keywords.size(), 2u);
  EXPECT_EQ(keywords[0].record, 3u);
  EXPECT_EQ(keywords[1].record, 4u);
}

TEST(KeywordLexer, DeeplyNestedListsNeedNoDeepStack) {
  // Far deeper than any call stack would take as recursion.
  const std::size_t depth = 200000;
  // The first parenthesis opens the parameters of A, and the other 199999 each open a list inside
  // the one before.
  std::string s = "A" + std::string(depth, '(') + "X" + std::string(depth, ')');
  Messages messages;
  auto keywords = lex_keywords(text_of(s), messages);
  ASSERT_EQ(keywords.size(), 1u);
  EXPECT_TRUE(messages.empty());
  std::vector<DdsKeyword> copy = keywords; // copying and comparing walk without recursion too
  // Both vectors are destroyed at the end of the test, so releasing the nested lists has to cope
  // with the same depth.
  EXPECT_EQ(copy, keywords);
}

TEST(RelationalOperator, ExactTwoUpperCaseLetters) {
  // Lower case is refused here; the lexer has already turned the words of a keyword into upper
  // case, as its COMP(eq 5) case shows.
  const std::pair<const char*, std::optional<RelationalOperator>> cases[] = {
      {"EQ", RelationalOperator::EQ}, {"NE", RelationalOperator::NE}, {"LT", RelationalOperator::LT},
      {"NL", RelationalOperator::NL}, {"GT", RelationalOperator::GT}, {"NG", RelationalOperator::NG},
      {"LE", RelationalOperator::LE}, {"GE", RelationalOperator::GE}, {"eq", std::nullopt},
      {"EQU", std::nullopt},          {"E", std::nullopt},            {"", std::nullopt},
      {"EX", std::nullopt},
  };
  for (auto [text, op] : cases) EXPECT_EQ(parse_relational_operator(text), op) << text;
  // Goes from each of the numbers 0 to 7 to its text and back, so two operators sharing a text, or
  // a text read as another operator, would fail.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<int>(*parse_relational_operator(relational_operator_text(static_cast<RelationalOperator>(i)))), i);
}

} // namespace
} // namespace dds
