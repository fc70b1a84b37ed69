// A token's indicator variable: present or absent, it copies deeply, compares by value and
// reads back as std::optional<std::string>.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sql/lex/tokenize.hpp"

namespace {

TEST(OptionalText, CopiesComparesAndConverts) {
  auto parser = sql::tokenize(":A:B :A", sql::Naming::system);
  ASSERT_TRUE(parser.has_value());
  const sql::Token& with = parser->tokens[0];
  const sql::Token& without = parser->tokens[1];
  ASSERT_TRUE(with.indicator.has_value());
  EXPECT_FALSE(without.indicator.has_value());

  sql::Token copy = with;
  EXPECT_EQ(copy, with);
  EXPECT_NE(copy.indicator.operator->(), with.indicator.operator->()); // its own text
  copy = without;
  EXPECT_EQ(copy, without);
  EXPECT_NE(copy, with);
  sql::Token moved = std::move(copy);
  EXPECT_EQ(moved, without);

  EXPECT_EQ(std::optional<std::string>(with.indicator), std::optional<std::string>("B"));
  EXPECT_EQ(std::optional<std::string>(without.indicator), std::nullopt);
  EXPECT_EQ(with.indicator.value(), "B");
  EXPECT_THROW((void)without.indicator.value(), std::bad_optional_access);
}

} // namespace
