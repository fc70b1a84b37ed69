// The folding blocks of arbitrary RPG source with copy members. The input is cut at NUL bytes: the
// first piece is the document, every further piece a member whose first line is its name. Every
// block must lie in the document's lines, end after it starts, and the list must be sorted without
// repeats; the procedure found at a line must be a procedure block holding it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "lsp-rpgle/rpg_adapter.hpp"
#include "lsp-rpgle/rpg_blocks.hpp"
#include "msgcat/text_lines.hpp"
#include "rpg/analysis/analyze.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t cut = input.find('\0');
  std::string_view main = input.substr(0, cut);
  std::map<std::string, std::string, std::less<>> members;
  while (cut != std::string_view::npos) {
    input.remove_prefix(cut + 1);
    cut = input.find('\0');
    std::string_view piece = input.substr(0, cut);
    std::size_t lf = piece.find('\n');
    members[std::string(piece.substr(0, lf))] =
        std::string(lf == std::string_view::npos ? std::string_view() : piece.substr(lf + 1));
  }
  rpg::AnalyzeOptions options;
  options.fetch = [&](const rpg::IncludeRequest& r) -> std::optional<rpg::Document> {
    auto found = members.find(r.path ? *r.path : r.member);
    if (found == members.end()) return std::nullopt;
    return rpg::Document{found->second, rpg::At(), std::nullopt};
  };
  lsp::FrontEndResult result =
      lsprpgle::adapt(rpg::analyze(rpg::Document{std::string(main), rpg::At(), std::nullopt}, options));
  const auto* view = dynamic_cast<const lsprpgle::RpgView*>(result.data.get());
  require(view != nullptr);

  const std::size_t lines = msgcat::split_lines(main).size();
  std::vector<lsprpgle::Block> blocks = lsprpgle::rpg_blocks(*view);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const lsprpgle::Block& b = blocks[i];
    require(b.start >= 1 && b.start < b.end && b.end <= lines);
    if (i > 0) {
      const lsprpgle::Block& a = blocks[i - 1];
      require(a.start < b.start || (a.start == b.start && a.end < b.end));
    }
  }
  // A name found at a line is that of a procedure block holding it.
  for (std::uint32_t line = 0; line <= lines && line < 4096; ++line)
    if (auto name = lsprpgle::block_name_at_line(blocks, line)) {
      bool held = false;
      for (const lsprpgle::Block& b : blocks) held = held || (b.name == name && b.start <= line + 1 && line + 1 <= b.end);
      require(held);
    }
  require(lsprpgle::rpg_folding_ranges(*view).size() == blocks.size());
  return 0;
}
