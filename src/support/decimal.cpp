/*
 * Turns decimal text into a sign, a scale and digits held least significant first, and multiplies
 * such digit lists by powers of ten. Zero is an empty list, so parsing strips leading zeros before
 * it counts digits against the limit.
 */
#include "support/decimal.hpp"

#include "support/white_space.hpp"

namespace support {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::expected<Decimal, DecimalError> Decimal::parse(std::string_view input) {
  auto not_decimal = [&] {
    return std::unexpected(DecimalError{DecimalError::Kind::NotDecimal, std::string(input), 0, 0});
  };
  std::string_view rest = trim_white_space(input);
  bool minus = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    minus = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // A second point lands in the fraction and fails the digit test; "5." and ".5" pass, "." does
  // not.
  std::size_t point = rest.find('.');
  std::string_view whole = rest.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);

  if (whole.empty() && fraction.empty()) return not_decimal();
  Decimal d;
  d.digits.reserve(whole.size() + fraction.size());
  // Both parts are walked backwards, fraction first: "12.50" gives 0, 5, 2, 1 with scale 2.
  for (auto part : {fraction, whole})
    for (auto it = part.rbegin(); it != part.rend(); ++it) {
      if (!is_digit(*it)) return not_decimal();
      d.digits.push_back(static_cast<std::uint8_t>(*it - '0'));
    }
  // Must precede the cast below, which would wrap a longer length.
  if (fraction.size() > 255) return not_decimal();
  while (!d.digits.empty() && d.digits.back() == 0) d.digits.pop_back();

  auto scale = static_cast<std::uint8_t>(fraction.size());
  if (fraction.size() > kMaxDecimalDigits)
    return std::unexpected(DecimalError{DecimalError::Kind::TooManyPositions, "more than 63 decimal positions",
                                        kMaxDecimalDigits, scale});
  if (d.digits.size() > kMaxDecimalDigits) {
    std::string canonical = minus ? "-" : "";
    for (std::size_t i = d.digits.size(); i-- > fraction.size();) canonical.push_back(char('0' + d.digits[i]));
    if (!fraction.empty()) canonical.append(".").append(fraction);
    return std::unexpected(DecimalError{DecimalError::Kind::TooManyDigits, canonical, kMaxDecimalDigits, scale});
  }
  // "-0.00" has no digits left, so it becomes plain zero but keeps scale 2.
  d.negative = minus && !d.digits.empty();
  d.scale = scale;
  return d;
}

// Zeros go in at the low end: 5, 2 (25) shifted by 2 becomes 0, 0, 5, 2 (2500). Zero stays empty.
std::vector<std::uint8_t> Decimal::shift(const std::vector<std::uint8_t>& digits, std::size_t places) {
  if (digits.empty()) return {};
  std::vector<std::uint8_t> out(places, 0);
  out.insert(out.end(), digits.begin(), digits.end());
  return out;
}

} // namespace support
