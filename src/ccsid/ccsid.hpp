// Single-byte host text: CCSID 37 (EBCDIC, United States and Canada) to and from UTF-8.
// The host keeps source records, object names and message replacement data in this code page.
// Both directions are pure and safe on any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ccsid {

// Encoding stopped at this character: it has no byte in CCSID 37 (anything above U+00FF, and
// U+FFFD standing in for a byte of text that is not well-formed UTF-8).
struct Unencodable {
  char32_t character;
  bool operator==(const Unencodable&) const = default;
};

// One character per byte, in order. Never fails; every byte has a character.
std::string ccsid_decode(std::span<const std::uint8_t> bytes);

// One byte per character, or the first character that has none (no partial bytes then).
std::expected<std::vector<std::uint8_t>, Unencodable> ccsid_encode(std::string_view text);

// The byte of one character, or none: for callers that substitute their own byte for a
// character the code page lacks.
std::optional<std::uint8_t> ccsid_byte_for(char32_t character);

} // namespace ccsid
