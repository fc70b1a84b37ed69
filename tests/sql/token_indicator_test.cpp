// A token's indicator variable: present or absent, upper-cased like any word, compared by value
// and read back as text, also from a copy of the token and after the variable's neighbours were
// read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "sql/lex/tokenize.hpp"

namespace {

TEST(TokenIndicator, ReadsComparesAndConverts) {
  auto parser = sql::tokenize(":A:B :A :a:bc,'x' :A:C", sql::Naming::system);
  ASSERT_TRUE(parser.has_value());
  const sql::Token& with = parser->tokens[0];
  const sql::Token& without = parser->tokens[1];
  const sql::Token& lower = parser->tokens[2];
  ASSERT_EQ(parser->tokens[4].kind, sql::TokenKind::StringLiteral);
  const sql::Token& other = parser->tokens[5];
  EXPECT_EQ(with.indicator(), std::optional<std::string_view>("B"));
  EXPECT_EQ(without.indicator(), std::nullopt);
  EXPECT_EQ(lower.text, "A");
  EXPECT_EQ(lower.indicator(), std::optional<std::string_view>("BC"));
  EXPECT_EQ(other.indicator(), std::optional<std::string_view>("C"));

  sql::Token copy = with;
  EXPECT_EQ(copy, with);
  EXPECT_EQ(copy.indicator(), std::optional<std::string_view>("B"));
  copy = without;
  EXPECT_EQ(copy, without);
  EXPECT_NE(copy, with);
  // Same place, name and kind; only the indicator differs.
  sql::Token moved_other = other;
  moved_other.line = with.line;
  moved_other.column = with.column;
  moved_other.offset = with.offset;
  EXPECT_EQ(moved_other.text, with.text);
  EXPECT_NE(moved_other, with);

  EXPECT_EQ(with.indicator_text(), std::optional<std::string>("B"));
  EXPECT_EQ(without.indicator_text(), std::nullopt);
  EXPECT_EQ(sql::describe_token(lower), ":A:BC");
  EXPECT_EQ(sql::describe_token(without), ":A");
}

// A copy of the parser reads the same texts, so its tokens' indicators stay readable when the
// parser they came from is gone.
TEST(TokenIndicator, SurvivesTheParserItWasCopiedFrom) {
  std::optional<sql::Parser> copy;
  {
    auto parser = sql::tokenize("VALUES :x:ind", sql::Naming::system);
    ASSERT_TRUE(parser.has_value());
    copy.emplace(*parser);
  }
  EXPECT_EQ(copy->tokens[1].indicator(), std::optional<std::string_view>("IND"));
}

} // namespace
