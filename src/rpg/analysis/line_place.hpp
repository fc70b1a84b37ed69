// Where a logical line lies in the sources of an analysis.
#pragma once

#include <cstdint>

namespace rpg {

// Entry n-1 of a line map is logical line n.
struct LinePlace {
  std::uint32_t source = 0;
  std::uint32_t line = 0; // from 1 in that source
  bool operator==(const LinePlace&) const = default;
};

} // namespace rpg
