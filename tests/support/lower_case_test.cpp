// Full Unicode lower-casing: one character may become two, the final sigma depends on its
// neighbours, and ill-formed bytes are replaced.
#include <gtest/gtest.h>

#include "support/lower_case.hpp"

namespace {

struct Case {
  const char* in;
  const char* out;
};

TEST(LowerCase, MapsEveryCharacterToItsFullLowerCase) {
  const Case cases[] = {
      {"", ""},
      {"C:/Src/QRPGLESRC/HELLO.RPGLE", "c:/src/qrpglesrc/hello.rpgle"},
      {"\xC3\x84RGER \xC3\x9C" "BER", "\xC3\xA4rger \xC3\xBC" "ber"},      // ÄRGER ÜBER
      {"\xC3\x9F", "\xC3\x9F"},                                             // ß has no other lower case
      {"\xC4\xB0stanbul", "i\xCC\x87stanbul"},                              // İ gives i and a combining dot
      {"\xE1\xBA\x9E", "\xC3\x9F"},                                         // capital sharp s
      {"\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}, // ПРИВЕТ
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                             // Deseret capital long I
      {"\xE2\x84\xAA", "k"},                                                // Kelvin sign
      {"a\xFFZ", "a\xEF\xBF\xBDz"},                                         // ill-formed byte
  };
  for (const Case& c : cases) EXPECT_EQ(support::to_lower_unicode(c.in), c.out) << c.in;
}

TEST(LowerCase, CapitalSigmaIsFinalOnlyAtTheEndOfAWord) {
  const Case cases[] = {
      {"\xCE\x9F\xCE\xA3", "\xCE\xBF\xCF\x82"},                   // ΟΣ: final
      {"\xCE\x9F\xCE\xA3 X", "\xCE\xBF\xCF\x82 x"},               // before a space: final
      {"\xCE\xA3\xCE\x9F", "\xCF\x83\xCE\xBF"},                   // ΣΟ: at the start, not final
      {"\xCE\xA3", "\xCF\x83"},                                   // alone: not final
      {"\xCE\x9F\xCE\xA3'\xCE\x9F", "\xCE\xBF\xCF\x83'\xCE\xBF"}, // an apostrophe is skipped: not final
      {"\xCE\x9F'\xCE\xA3", "\xCE\xBF'\xCF\x82"},                 // cased letter behind the apostrophe: final
  };
  for (const Case& c : cases) EXPECT_EQ(support::to_lower_unicode(c.in), c.out) << c.in;
}

} // namespace
