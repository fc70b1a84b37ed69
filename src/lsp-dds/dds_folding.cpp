#include "lsp-dds/dds_folding.hpp"

#include "support/white_space.hpp"

namespace lspdds {

namespace {

std::uint32_t clamp32(std::uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(v); }

} // namespace

std::vector<lsp::FoldingRange> folding_ranges(std::span<const std::uint64_t> format_lines, const lsp::LineIndex& lines) {
  std::vector<lsp::FoldingRange> out;
  const std::uint64_t count = lines.line_count();
  for (std::size_t i = 0; i < format_lines.size(); ++i) {
    const std::uint64_t start = format_lines[i];
    std::uint64_t end;
    // The zero tests keep the unsigned subtractions from wrapping.
    if (i + 1 < format_lines.size()) end = format_lines[i + 1] == 0 ? 0 : format_lines[i + 1] - 1;
    else end = count == 0 ? 0 : count - 1;
    while (end > start) {
      if (end < count && !support::trim_white_space(lines.line_text(end)).empty()) break;
      --end;
    }
    if (end > start) out.push_back(lsp::FoldingRange{clamp32(start), clamp32(end)});
  }
  return out;
}

} // namespace lspdds
