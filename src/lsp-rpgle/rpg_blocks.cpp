#include "lsp-rpgle/rpg_blocks.hpp"

#include <algorithm>
#include <array>

#include "support/ascii.hpp"

namespace lsprpgle {

namespace {

// Line indexes go through the analysis's line map, never by counting the sources' lines again:
// lines after an /EOF of a copied member were never read and have no index.
class Collector {
public:
  explicit Collector(const std::vector<LinePlace>& map) : map_(map) {}

  void add(std::uint32_t start, std::uint32_t end, std::optional<std::string> name = std::nullopt) {
    const LinePlace* from = place(start);
    const LinePlace* to = place(end);
    if (!from || !to || from->source != 0 || to->source != 0 || to->line <= from->line) return;
    blocks_.push_back(Block{std::move(name), from->line, to->line});
  }

  // Each node with members folds down to its last direct member; nested nodes likewise, on a
  // work list in the same order a walk from the first node would take.
  void declarations(const std::vector<DeclNode>& nodes) {
    std::vector<const DeclNode*> work;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) work.push_back(&*it);
    walk(work);
  }
  void declaration(const DeclNode& node) {
    std::vector<const DeclNode*> work{&node};
    walk(work);
  }

  // The work list holds the nodes still to look at, the next one last.
  void walk(std::vector<const DeclNode*>& work) {
    while (!work.empty()) {
      const DeclNode* node = work.back();
      work.pop_back();
      if (node->members.empty()) continue;
      std::uint32_t last = 0;
      for (const DeclNode& m : node->members) last = std::max(last, m.line);
      add(node->line, last);
      for (auto it = node->members.rbegin(); it != node->members.rend(); ++it) work.push_back(&*it);
    }
  }

  // One stack per list: an IF of the main calculations never pairs with an ENDIF of a procedure.
  void calculations(const std::vector<CalcLine>& statements) {
    std::vector<std::uint32_t> open;
    for (const CalcLine& s : statements) {
      if (opens_block(s.opcode)) {
        open.push_back(s.line);
      } else if (closes_block(s.opcode) && !open.empty()) {
        std::uint32_t start = open.back();
        open.pop_back();
        add(start, s.line);
      }
    }
  }

  std::vector<Block> take() { return std::move(blocks_); }

private:
  const LinePlace* place(std::uint32_t index) const {
    if (index == 0 || index > map_.size()) return nullptr;
    return &map_[index - 1];
  }

  const std::vector<LinePlace>& map_;
  std::vector<Block> blocks_;
};

bool starts(std::string_view code, std::string_view prefix) { return code.starts_with(prefix); }

} // namespace

bool opens_block(std::string_view code) {
  switch (code.size()) {
    case 2: return code == "IF" || code == "DO";
    case 3: return code == "DOW" || code == "DOU" || code == "FOR";
    case 4: return (starts(code, "IF") && !starts(code, "IFS")) || starts(code, "DOW") || starts(code, "DOU");
    case 5: return code == "BEGSR" || starts(code, "DOW") || starts(code, "DOU");
    case 6: return code == "SELECT";
    case 7: return code == "MONITOR";
    case 8: return code == "FOR-EACH";
    default: return false;
  }
}

// ENDCS is left out: no CASxx code opens a block, so an ENDCS that closed one would close what an
// IF or DO around the CASxx group opened.
bool closes_block(std::string_view code) {
  static constexpr std::array<std::string_view, 7> kClosing{"END", "ENDIF", "ENDDO", "ENDSL", "ENDSR", "ENDFOR", "ENDMON"};
  return std::find(kClosing.begin(), kClosing.end(), code) != kClosing.end();
}

std::vector<Block> rpg_blocks(const RpgView& view) {
  Collector collect(view.line_map);
  collect.declarations(view.declarations);
  collect.calculations(view.calculations);
  for (const ProcView& p : view.procedures) {
    collect.add(p.start_line, p.end_line, support::ascii_upper(p.name));
    if (p.interface) collect.declaration(*p.interface);
    collect.declarations(p.declarations);
    collect.calculations(p.calculations);
  }
  std::vector<Block> blocks = collect.take();
  std::stable_sort(blocks.begin(), blocks.end(),
                   [](const Block& a, const Block& b) { return a.start != b.start ? a.start < b.start : a.end < b.end; });
  auto same_lines = [](const Block& a, const Block& b) { return a.start == b.start && a.end == b.end; };
  blocks.erase(std::unique(blocks.begin(), blocks.end(), same_lines), blocks.end());
  return blocks;
}

std::optional<std::string> block_name_at_line(const std::vector<Block>& blocks, std::uint32_t line) {
  std::uint64_t at = std::uint64_t{line} + 1;
  for (const Block& b : blocks)
    if (b.name && b.start <= at && b.end >= at) return b.name;
  return std::nullopt;
}

std::optional<std::string> block_name_at_line(const RpgView& view, std::uint32_t line) {
  return block_name_at_line(rpg_blocks(view), line);
}

std::vector<lsp::FoldingRange> rpg_folding_ranges(const RpgView& view) {
  std::vector<lsp::FoldingRange> out;
  for (const Block& b : rpg_blocks(view)) out.push_back(lsp::FoldingRange{b.start - 1, b.end - 1});
  return out;
}

} // namespace lsprpgle
