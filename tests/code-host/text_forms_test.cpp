// The quoted literal of message texts and the Unicode white space set.
#include <gtest/gtest.h>

#include "support/quoted_literal.hpp"
#include "support/white_space.hpp"

namespace {

TEST(QuotedLiteral, EscapesAndControlCharacters) {
  struct Case {
    std::string text, quoted;
  } cases[] = {
      {"", R"("")"},
      {"QGPL", R"("QGPL")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {std::string("\t\r\n\0", 4), R"("\t\r\n\0")"},
      {"\x01\x1f\x7f", R"("\u{1}\u{1f}\u{7f}")"},
      {"\xc2\x80\xc2\x9f\xc2\xa0", "\"\\u{80}\\u{9f}\xc2\xa0\""}, // C1 controls, then NO-BREAK SPACE as is
      {"\xc3\xa9\xe2\x82\xac", "\"\xc3\xa9\xe2\x82\xac\""},
  };
  for (const auto& c : cases) EXPECT_EQ(support::quoted_literal(c.text), c.quoted) << c.text;
}

TEST(WhiteSpace, TrimsTheUnicodeSetOnly) {
  struct Case {
    std::string text, trimmed;
  } cases[] = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"\xc2\xa0" "a b" "\xe3\x80\x80", "a b"},   // U+00A0 and U+3000
      {"\xe2\x80\x8b" "a", "\xe2\x80\x8b" "a"}, // U+200B is not White_Space
      {"\xe2\x80\xaf" "x" "\xe2\x81\x9f", "x"},   // U+202F, U+205F
      {"a\xc2\x85", "a"},                         // U+0085
      {" \xff ", "\xff"},                         // an ill-formed byte is text
  };
  for (const auto& c : cases) EXPECT_EQ(support::trim_white_space(c.text), c.trimmed) << c.text;
  EXPECT_TRUE(support::is_blank("\xe2\x80\xa8 "));
  EXPECT_FALSE(support::is_blank("."));
}

} // namespace
