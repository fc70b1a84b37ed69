// Data types of columns, casts, variables and parameters; filled by the data-type grammar.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace sql {

struct DataType {
  bool operator==(const DataType&) const = default;
};

// The parenthesised length, or precision and scale, after a type word.
using LengthAndScale = std::optional<std::pair<std::uint64_t, std::optional<std::uint64_t>>>;

} // namespace sql
