// UTF-8 names and the UTF-16 form the Windows API takes.
#include <gtest/gtest.h>

#include "support/utf8.hpp"

namespace {

TEST(Utf16, RoundTripsEveryPlaneAndReplacesWhatIsIllFormed) {
  struct Row {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  } rows[] = {
      {"ASCII", "C:\\work\\a b.txt", u"C:\\work\\a b.txt"},
      {"two- and three-byte forms", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", u"\u00E9t\u00E9 \u20AC"},
      {"beyond the first plane: a surrogate pair", "\xF0\x9F\x93\x84.txt", u"\U0001F4C4.txt"},
      {"empty", "", u""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(support::utf16_from_utf8(row.utf8), row.utf16) << row.what;
    EXPECT_EQ(support::utf8_from_utf16(row.utf16), row.utf8) << row.what;
  }
  // Ill-formed input becomes U+FFFD, one per maximal invalid part.
  EXPECT_EQ(support::utf16_from_utf8("a\xC3" "b\xFF"), u"a\uFFFDb\uFFFD");
  EXPECT_EQ(support::utf8_from_utf16(std::u16string(u"x") + char16_t(0xD800) + u"y"), "x\xEF\xBF\xBDy");
  EXPECT_EQ(support::utf8_from_utf16(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

} // namespace
