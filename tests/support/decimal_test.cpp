/*
 * Checks how text becomes a decimal number and how its digits are shifted. Digits are stored
 * lowest first without leading zeros, beside a sign and a scale, so zero has no digits at all.
 * Parsing allows up to 63 digits and 63 decimal positions, and the table probes both sides of
 * these limits.
 */
#include <gtest/gtest.h>

#include "support/decimal.hpp"

namespace {

using Digits = std::vector<std::uint8_t>;
using Kind = support::DecimalError::Kind;

std::string nines(std::size_t n) { return std::string(n, '9'); }

TEST(Decimal, ParseTable) {
  struct Ok {
    // For "-0012.340" this is 0, 4, 3, 2, 1 with scale 3, that is 12340 divided by 1000. The final
    // zero stays because it belongs to the scale.
    Digits digits;
    // Zero is not negative, even when written as "-0" or "-0.00".
    bool negative;
    std::uint8_t scale;
  };
  struct Case {
    std::string input;
    std::optional<Ok> ok;
    support::DecimalError error; // when not ok
  };
  auto fail = [](Kind k, std::string text, std::uint8_t limit = 0, std::uint8_t scale = 0) {
    return support::DecimalError{k, std::move(text), limit, scale};
  };
  // The parentheses matter: this is 63 digits of value 9, while braces would make a list of the
  // two numbers 63 and 9.
  Digits many(63, 9);
  // Leading zeros do not count as digits and are dropped from the error text: "000", 60 nines, a
  // point and 4 nines are refused for 64 digits. When both limits are broken, as in "1." with 255
  // nines, the positions are reported. With 256 nines the text is refused as NotDecimal instead.
  Case cases[] = {
      {"  -0012.340 ", Ok{{0, 4, 3, 2, 1}, true, 3}, {}},
      {"-0", Ok{{}, false, 0}, {}},
      {"-0.00", Ok{{}, false, 2}, {}},
      {".5", Ok{{5}, false, 1}, {}},
      {"12.", Ok{{2, 1}, false, 0}, {}},
      {"+7", Ok{{7}, false, 0}, {}},
      {"1.50", Ok{{0, 5, 1}, false, 2}, {}},
      {"0.000120", Ok{{0, 2, 1}, false, 6}, {}},
      {"\t\xC2\xA0" "42\xE3\x80\x80\n", Ok{{2, 4}, false, 0}, {}}, // tab, no-break space, ideographic space
      {nines(63), Ok{many, false, 0}, {}},
      {"0000" + nines(63), Ok{many, false, 0}, {}},
      {"0." + std::string(62, '0') + "1", Ok{{1}, false, 63}, {}},
      {"1.2.3", std::nullopt, fail(Kind::NotDecimal, "1.2.3")},
      {"1e5", std::nullopt, fail(Kind::NotDecimal, "1e5")},
      {"", std::nullopt, fail(Kind::NotDecimal, "")},
      {"   ", std::nullopt, fail(Kind::NotDecimal, "   ")},
      {".", std::nullopt, fail(Kind::NotDecimal, ".")},
      {"-", std::nullopt, fail(Kind::NotDecimal, "-")},
      {"+-1", std::nullopt, fail(Kind::NotDecimal, "+-1")},
      {"1 2", std::nullopt, fail(Kind::NotDecimal, "1 2")},
      {"- 1", std::nullopt, fail(Kind::NotDecimal, "- 1")},
      {"\xD9\xA1", std::nullopt, fail(Kind::NotDecimal, "\xD9\xA1")}, // ARABIC-INDIC DIGIT ONE
      {nines(64), std::nullopt, fail(Kind::TooManyDigits, nines(64), 63, 0)},
      {"-" + nines(64) + ".50", std::nullopt, fail(Kind::TooManyDigits, "-" + nines(64) + ".50", 63, 2)},
      {"000" + nines(60) + "." + nines(4), std::nullopt,
       fail(Kind::TooManyDigits, nines(60) + "." + nines(4), 63, 4)},
      {"0." + std::string(64, '0'), std::nullopt, fail(Kind::TooManyPositions, "more than 63 decimal positions", 63, 64)},
      {"1." + nines(255), std::nullopt, fail(Kind::TooManyPositions, "more than 63 decimal positions", 63, 255)},
      {"1." + nines(256), std::nullopt, fail(Kind::NotDecimal, "1." + nines(256))},
  };
  for (const auto& c : cases) {
    auto r = support::Decimal::parse(c.input);
    // Some inputs run past 250 characters, so messages show only the start.
    std::string label = c.input.substr(0, 30);
    if (c.ok) {
      ASSERT_TRUE(r) << label << ": " << r.error().text;
      EXPECT_EQ(r->digits, c.ok->digits) << label;
      EXPECT_EQ(r->negative, c.ok->negative) << label;
      EXPECT_EQ(r->scale, c.ok->scale) << label;
    } else {
      ASSERT_FALSE(r) << label;
      EXPECT_EQ(r.error(), c.error) << label;
    }
  }
}

// Shifting puts zeros at the low end, which multiplies by a power of ten: 5, 1 stands for 15, and
// a shift by 2 gives 1500. An empty list stays empty, so zero keeps its single form.
TEST(Decimal, Shift) {
  EXPECT_EQ(support::Decimal::shift({5, 1}, 2), (Digits{0, 0, 5, 1}));
  EXPECT_EQ(support::Decimal::shift({5, 1}, 0), (Digits{5, 1}));
  EXPECT_EQ(support::Decimal::shift({}, 3), Digits{});
}

} // namespace
