// Protocol positions: 0-based lines and characters counted in UTF-16 code units.
#pragma once

#include <cstdint>

namespace lsp {

struct Position {
  std::uint32_t line = 0;
  std::uint32_t character = 0;
  bool operator==(const Position&) const = default;
};

struct Range {
  Position start;
  Position end;
  bool operator==(const Range&) const = default;
};

} // namespace lsp
