// Exact decimal numbers of at most 63 significant digits and 63 digits after the point, read from
// decimal text; shared by the host wire codec and the front ends, which compare them exactly.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace support {

inline constexpr std::uint8_t kMaxDecimalDigits = 63;

struct DecimalError {
  enum class Kind : std::uint8_t {
    NotDecimal,       // text: the whole input
    TooManyDigits,    // text: the number in canonical form; limit, scale
    TooManyPositions, // text: "more than 63 decimal positions"; limit, scale
  };
  Kind kind = Kind::NotDecimal;
  std::string text;
  std::uint8_t limit = 0;
  std::uint8_t scale = 0;
  friend bool operator==(const DecimalError&, const DecimalError&) = default;
};

// The value is the digits read as an integer, divided by ten to the power of scale, with the
// sign. Zero digits after the point stay as written: 1.50 has the digits 0, 5, 1 and scale 2.
struct Decimal {
  std::vector<std::uint8_t> digits; // 0 to 9, least significant first, none zero at the top; empty for zero
  bool negative = false;            // never for zero
  std::uint8_t scale = 0;           // digits after the point, 0 to 63

  // Reads an optionally signed decimal text ("-0012.340", ".5", "12."), white space around it
  // allowed; no exponent.
  static std::expected<Decimal, DecimalError> parse(std::string_view text);
  // The digits of the value times ten to the power of places: that many zeros at the least
  // significant end; an empty list stays empty.
  static std::vector<std::uint8_t> shift(const std::vector<std::uint8_t>& digits, std::size_t places);

  friend bool operator==(const Decimal&, const Decimal&) = default;
};

} // namespace support
