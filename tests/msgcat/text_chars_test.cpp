#include "msgcat/text_chars.hpp"

#include <gtest/gtest.h>

namespace {

// The characters national code pages show where CCSID 37 has "#", "@" and "$", and letters beside
// them that are no name characters of the host.
TEST(NationalNameChars, AreTheTenOfTheCodePagesAndNoOtherLetter) {
  struct Case {
    char32_t c;
    bool national;
  } cases[] = {
      {U'\u00D1', true},  {U'\u00A7', true},  {U'\u00C6', true},  {U'\u00D8', true},  {U'\u00C5', true},
      {U'\u00C4', true},  {U'\u00D6', true},  {U'\u00A3', true},  {U'\u00E0', true},  {U'\u00D0', true},
      {U'\u00F1', false}, // lower-case n with tilde
      {U'\u00E9', false}, // e with acute
      {U'\u00C9', false}, {U'\u00DC', false}, {U'\u00C0', false}, {U'\u00A2', false},
      {U'A', false},      {U'_', false},      {U'9', false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(msgcat::is_national_name_char(c.c), c.national) << static_cast<unsigned>(c.c);
    EXPECT_EQ(msgcat::is_name_special(c.c), c.national) << static_cast<unsigned>(c.c);
    if (c.national) EXPECT_TRUE(msgcat::is_name_char(c.c)) << static_cast<unsigned>(c.c);
  }
  for (char32_t c : {U'#', U'@', U'$'}) {
    EXPECT_FALSE(msgcat::is_national_name_char(c));
    EXPECT_TRUE(msgcat::is_name_special(c));
  }
}

TEST(NationalNameChars, AreFoundInUtf8Bytes) {
  struct Case {
    std::string_view text;
    std::size_t pos, length;
  } cases[] = {
      {"A\u00D1O", 1, 2}, {"\u00A3", 0, 2}, {"\u00E0b", 0, 2},
      {"A\u00D1O", 0, 0},             // an ASCII letter
      {"A\u00D1O", 2, 0},             // the middle of the character
      {"\u00F1", 0, 0},               // not one of them
      {"\u00E9", 0, 0},
      {std::string_view("\xC3", 1), 0, 0}, // cut short at the end
      {"\xC3\x41", 0, 0},             // no continuation byte
      {"\u20AC", 0, 0},               // a three-byte character
      {"", 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(msgcat::national_name_char_length(c.text, c.pos), c.length) << c.text;
}

} // namespace
