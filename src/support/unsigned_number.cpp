/*
 * Reads digits left to right and stops at the first bad one; leading zeros are accepted.
 */
#include "support/unsigned_number.hpp"

namespace support {

std::optional<std::uint32_t> read_unsigned(std::string_view text, std::uint32_t max) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checking after each digit keeps value within 32 bits before the next multiplication, so the
    // 64-bit sum cannot overflow.
    if (value > max) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

} // namespace support
