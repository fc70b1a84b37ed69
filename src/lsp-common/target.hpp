// What a position in a document points at: the symbol of the first resolved reference of the
// document whose span holds it, else the first symbol declared in the document whose name span
// holds it. A span's end counts as inside (the cursor just behind a name); an empty span never
// matches.
#pragma once

#include <cstdint>
#include <optional>

#include "lsp-common/analyzed_document.hpp"
#include "lsp-common/position.hpp"

namespace lsp {

struct Target {
  std::uint32_t symbol = 0; // index into the symbols
  Range range;              // of the name under the cursor
};

std::optional<Target> target_at(const AnalyzedDocument& document, Position position);

// A span from its start to the larger of its ends, as positions of `lines`.
Range span_range(const LineIndex& lines, const Span& span);

} // namespace lsp
