/*
 * Builds the outline in three passes over the symbols of source 0: choose_parents picks at most
 * one parent for each, document_symbols splits them into roots and child lists, and
 * build_document_symbol turns each root into nested JSON. Symbols are handled as indexes into the
 * document's symbol list throughout. Ranges grow from the leaves upwards, so a parent encloses the
 * children built under it.
 */
#include "lsp-common/document_symbols.hpp"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lsp-common/display_name.hpp"
#include "lsp-common/kind_tables.hpp"
#include "lsp-common/protocol_json.hpp"
#include "lsp-common/target.hpp"
#include "lsp-common/text_util.hpp"

namespace lsp {

namespace {

using Children = std::unordered_map<std::size_t, std::vector<std::size_t>>;

bool before(const Position& a, const Position& b) {
  return a.line != b.line ? a.line < b.line : a.character < b.character;
}

// The indexes are unsigned, so the smaller is subtracted from the larger to avoid wrapping.
std::size_t distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// Symbol index -> parent symbol index, for the members that have one.
std::unordered_map<std::size_t, std::size_t> choose_parents(const AnalyzedDocument& document,
                                                            const std::vector<std::size_t>& members) {
  // The members that can be parents, by upper-cased name, in outline order.
  std::unordered_map<std::string, std::vector<std::size_t>> parents_by_name;
  for (std::size_t m : members)
    if (parent_rank(document.symbols[m].kind)) parents_by_name[ascii_upper(document.symbols[m].name)].push_back(m);

  std::unordered_map<std::size_t, std::size_t> parent;
  for (std::size_t s : members) {
    const Symbol& symbol = document.symbols[s];
    // A parent the front end names wins, when it is another symbol of the document.
    if (symbol.parent && *symbol.parent != s && *symbol.parent < document.symbols.size() &&
        document.symbols[*symbol.parent].source == 0) {
      // The parent must also belong to source 0, since other symbols get no node and a child hung
      // under one would vanish from the outline. When the test fails, the container name is tried
      // instead.
      parent.emplace(s, *symbol.parent);
      continue;
    }
    if (!symbol.container) continue;
    auto candidates = parents_by_name.find(ascii_upper(*symbol.container));
    if (candidates == parents_by_name.end()) continue;
    std::optional<std::size_t> chosen;
    for (std::size_t c : candidates->second) {
      // A symbol whose container has its own name must not become its own parent.
      if (c == s) continue;
      if (!chosen) {
        chosen = c;
        continue;
      }
      std::uint8_t rank = *parent_rank(document.symbols[c].kind), best = *parent_rank(document.symbols[*chosen].kind);
      // The strict comparisons keep the earlier candidate on a full tie. For symbol 8 with
      // candidates 2 and 9 of equal rank, the distances are 6 and 1, so 9 wins; with 6 and 10 both
      // are 2 away and 6 stays.
      if (rank < best || (rank == best && distance(c, s) < distance(*chosen, s))) chosen = c;
    }
    if (chosen) parent.emplace(s, *chosen);
  }
  return parent;
}

// A finished node together with its range, which the caller needs to widen the parent without
// reading it back from the JSON.
struct Built {
  json::Value value;
  Range range;
};

Built build_document_symbol(const AnalyzedDocument& document, std::size_t s, const Children& children,
                            std::size_t depth) {
  const Symbol& symbol = document.symbols[s];
  Range selection = span_range(document.line_indexes.front(), symbol.span);
  // The range starts as the name's own and is only ever widened, which keeps selectionRange inside
  // range as the protocol demands.
  Range range = selection;
  if (symbol.extent) {
    Range extent = span_range(document.line_indexes.front(), *symbol.extent);
    if (before(extent.start, range.start)) range.start = extent.start;
    if (before(range.end, extent.end)) range.end = extent.end;
  }
  json::Value built = json::Value::array();
  // Roots have depth 0, so a node at depth 16 is still built but its children are not, and they do
  // not widen its range either.
  if (depth < kMaxOutlineDepth)
    if (auto list = children.find(s); list != children.end())
      for (std::size_t child : list->second) {
        Built node = build_document_symbol(document, child, children, depth + 1);
        // The child's range already covers its own descendants, so widening by direct children is
        // enough.
        if (before(node.range.start, range.start)) range.start = node.range.start;
        if (before(range.end, node.range.end)) range.end = node.range.end;
        built.push(std::move(node.value));
      }
  json::Value out = json::Value::object({{"name", display_name(document.sources, symbol)},
                                         {"kind", symbol_kind(symbol.kind)},
                                         {"range", write_range(range)},
                                         {"selectionRange", write_range(selection)}});
  if (!symbol.detail.empty()) out.set("detail", symbol.detail);
  if (!built.if_array()->empty()) out.set("children", std::move(built));
  return Built{std::move(out), range};
}

} // namespace

json::Value document_symbols(const AnalyzedDocument& document) {
  std::vector<std::size_t> members;
  for (std::size_t i = 0; i < document.symbols.size(); ++i)
    if (document.symbols[i].source == 0) members.push_back(i);
  auto parent = choose_parents(document, members);

  Children children;
  std::vector<std::size_t> roots;
  for (std::size_t s : members) {
    // Follows the parents upwards from s until one has no parent or an index comes up twice. The
    // second case also catches a symbol that only leads into a cycle: with A under B, B under A
    // and C under A, all three become roots. This keeps the recursion over `children` finite and
    // leaves no symbol unreachable.
    std::unordered_set<std::size_t> met{s};
    bool cycle = false;
    for (auto p = parent.find(s); p != parent.end(); p = parent.find(p->second))
      if (!met.insert(p->second).second) {
        cycle = true;
        break;
      }
    auto own = parent.find(s);
    if (cycle || own == parent.end())
      roots.push_back(s);
    else
      children[own->second].push_back(s);
  }

  json::Value out = json::Value::array();
  for (std::size_t root : roots) out.push(build_document_symbol(document, root, children, 0).value);
  return out;
}

json::Value write_folding_ranges(std::span<const FoldingRange> ranges) {
  json::Value out = json::Value::array();
  for (const FoldingRange& r : ranges)
    out.push(json::Value::object({{"startLine", r.start_line}, {"endLine", r.end_line}, {"kind", "region"}}));
  return out;
}

} // namespace lsp
