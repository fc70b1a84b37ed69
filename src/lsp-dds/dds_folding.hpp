// The folding ranges of a DDS source: one per record format, from its R line to the last
// non-blank line before the next record format (or the end of the source).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lsp-common/language_support.hpp"
#include "lsp-common/line_index.hpp"

namespace lspdds {

// format_lines: the 0-based lines of the record formats, in source order. A record format whose
// range would hold only its own line gets none.
std::vector<lsp::FoldingRange> folding_ranges(std::span<const std::uint64_t> format_lines, const lsp::LineIndex& lines);

} // namespace lspdds
