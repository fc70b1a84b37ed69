#include "support/unsigned_number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace {

using support::read_unsigned;

TEST(UnsignedNumber, ReadsDigitsWithAnOptionalPlusUpToTheLargest32BitValue) {
  const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
      {"12", 12u},           {"+12", 12u},        {"0", 0u},           {"4294967295", 4294967295u},
      {"4294967296", {}},    {"99999999999", {}}, {"", {}},            {"+", {}},
      {"-", {}},             {"-1", {}},          {"1 2", {}},         {"++1", {}},
      {"1+", {}},            {"00000000000012", 12u},
  };
  for (auto [text, value] : cases) EXPECT_EQ(read_unsigned(text), value) << text;
}

// A keyword value with a smaller range: the largest value is the bound itself, one more is none,
// and leading zeros do not count against it.
TEST(UnsignedNumber, RefusesAValueAboveTheGivenLargest) {
  const struct {
    const char* text;
    std::uint32_t max;
    std::optional<std::uint32_t> value;
  } cases[] = {
      {"99", 99, 99u},       {"100", 99, {}},      {"+099", 99, 99u},   {"0", 0, 0u},
      {"1", 0, {}},          {"65535", 0xFFFF, 65535u}, {"65536", 0xFFFF, {}},
      {"0000000000065535", 0xFFFF, 65535u},        {"+", 0xFFFF, {}},   {"-0", 0xFFFF, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(read_unsigned(c.text, c.max), c.value) << c.text << " up to " << c.max;
}

} // namespace
