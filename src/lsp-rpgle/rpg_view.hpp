// The RPG instance's own part of an analysis, read only by its own hooks: where each logical line
// of the analysis lies (entry n-1 is logical line n).
#pragma once

#include <cstdint>
#include <vector>

#include "lsp-common/language_support.hpp"

namespace lsprpgle {

struct LinePlace {
  std::uint32_t source = 0;
  std::uint32_t line = 0; // from 1 in that source
  bool operator==(const LinePlace&) const = default;
};

struct RpgView final : lsp::LanguageData {
  std::vector<LinePlace> line_map;
};

} // namespace lsprpgle
