// The unsigned numbers of the DDS columns and keyword parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dds {

// One optional leading "+" and decimal digits only, with a value up to 4294967295. A lone sign,
// a "-", any other character (a blank included) or a larger value gives none.
std::optional<std::uint32_t> read_unsigned(std::string_view text);

} // namespace dds
