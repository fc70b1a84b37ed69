/*
 * Gives each command-definition statement the lines up to the next statement, or to the end of the
 * text for the last, then trims blank and comment lines from the tail.
 */
#include "lsp-cmd/cmd_folding.hpp"

#include "support/white_space.hpp"

namespace lspcmd {

namespace {

std::uint32_t clamp32(std::uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(v); }

} // namespace

std::vector<lsp::FoldingRange> cmd_folding_ranges(std::span<const cmdlex::CmdStatement> statements,
                                                  const lsp::LineIndex& lines) {
  std::vector<lsp::FoldingRange> out;
  const std::uint64_t count = lines.line_count();
  for (std::size_t i = 0; i < statements.size(); ++i) {
    std::uint64_t first = statements[i].line;
    std::uint64_t start = first == 0 ? 0 : first - 1;
    std::uint64_t end;
    if (i + 1 < statements.size()) {
      std::uint64_t next = statements[i + 1].line;
      end = next < 2 ? 0 : next - 2;
    } else {
      end = count == 0 ? 0 : count - 1;
    }
    // Stops at start at the latest; a statement with nothing below it gives no range.
    while (end > start) {
      std::string_view text = support::trim_white_space(lines.line_text(end));
      if (!text.empty() && !text.starts_with("/*")) break;
      --end;
    }
    if (end > start) out.push_back(lsp::FoldingRange{clamp32(start), clamp32(end)});
  }
  return out;
}

} // namespace lspcmd
