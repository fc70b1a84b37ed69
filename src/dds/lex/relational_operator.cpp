/*
 * Converts between operator words and enumerators through one array. Its order must match the
 * enum, because the array index is the enumerator's value: "NL" at index 3 is
 * RelationalOperator::NL.
 */
#include "dds/lex/relational_operator.hpp"

#include <array>

namespace dds {

namespace {

constexpr std::array<std::string_view, 8> kOperators = {"EQ", "NE", "LT", "NL", "GT", "NG", "LE", "GE"};

} // namespace

std::optional<RelationalOperator> parse_relational_operator(std::string_view text) {
  for (std::size_t i = 0; i < kOperators.size(); ++i)
    if (text == kOperators[i]) return static_cast<RelationalOperator>(i);
  return std::nullopt;
}

std::string_view relational_operator_text(RelationalOperator op) { return kOperators[static_cast<std::size_t>(op)]; }

} // namespace dds
