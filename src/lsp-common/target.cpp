/*
 * Turns the cursor position into an offset through the first line index, then scans references
 * and, failing those, declarations. Both scans are limited to source 0.
 */
#include "lsp-common/target.hpp"

#include <algorithm>

namespace lsp {

namespace {

bool holds(const Span& span, std::uint64_t offset) {
  return span.start < span.end && span.start <= offset && offset <= span.end;
}

} // namespace

Range span_range(const LineIndex& lines, const Span& span) {
  return Range{lines.offset_to_position(span.start), lines.offset_to_position(std::max(span.start, span.end))};
}

std::optional<Target> target_at(const AnalyzedDocument& document, Position position) {
  const LineIndex& lines = document.line_indexes.front();
  std::uint64_t offset = lines.position_to_offset(position);
  // The bound check skips a reference whose index is out of range, so the symbol returned here can
  // index document.symbols directly.
  for (const Reference& r : document.references)
    if (r.source == 0 && r.target && *r.target < document.symbols.size() && holds(r.span, offset))
      return Target{*r.target, span_range(lines, r.span)};
  for (std::size_t i = 0; i < document.symbols.size(); ++i) {
    const Symbol& s = document.symbols[i];
    if (s.source == 0 && holds(s.span, offset)) return Target{static_cast<std::uint32_t>(i), span_range(lines, s.span)};
  }
  return std::nullopt;
}

} // namespace lsp
