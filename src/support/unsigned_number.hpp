// Unsigned decimal numbers written in source text (column values, keyword parameters).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace support {

// One optional leading "+" and one or more decimal digits, nothing else, with a value up to max;
// none otherwise (the empty text, a lone sign, "-", any other character, a blank included, or a
// larger value).
std::optional<std::uint32_t> read_unsigned(std::string_view text, std::uint32_t max = UINT32_MAX);

} // namespace support
