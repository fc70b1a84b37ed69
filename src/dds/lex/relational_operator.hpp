// The two-letter relational operators of COMP and CMP.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dds {

enum class RelationalOperator : std::uint8_t { EQ, NE, LT, NL, GT, NG, LE, GE };

// Exactly two upper-case letters naming one of the eight operators; anything else gives none.
std::optional<RelationalOperator> parse_relational_operator(std::string_view text);

std::string_view relational_operator_text(RelationalOperator op);

} // namespace dds
