// Sorting the names of an analysis by position, and binding each use to a definition through an
// index of the definitions by name (and by name and procedure), so that resolution takes time in
// proportion to the names, never uses times definitions.
#include <algorithm>
#include <queue>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "rpg/analysis/symbols.hpp"
#include "support/ascii.hpp"

namespace rpg {

namespace {

struct Extent {
  std::string name; // upper-cased
  std::uint32_t source = 0;
  std::uint32_t first = 0, last = 0;
};

std::vector<Extent> procedure_extents(const Program& program, const SymbolPlaces& places) {
  std::vector<Extent> out;
  auto placed = [&](std::uint32_t line) { return line >= 1 && line <= places.lines.size(); };
  for (const Procedure& p : program.procedures) {
    if (!placed(p.begin_line) || !placed(p.end_line)) continue;
    const LinePlace& begin = places.lines[p.begin_line - 1];
    const LinePlace& end = places.lines[p.end_line - 1];
    // The end is counted in the begin's source, whatever source it lies in.
    out.push_back(Extent{support::ascii_upper(p.name), begin.source, begin.line, std::max(end.line, begin.line)});
  }
  return out;
}

// A name in a procedure. The views point into the symbols, which outlive the index.
struct ScopedName {
  std::string_view name, scope;
  bool operator==(const ScopedName&) const = default;
};

// FNV-1a: names are short, and the library's general hash costs twice as much on them. The
// indexes are only looked up, never walked, so the hash decides no order.
struct NameHash {
  std::size_t operator()(std::string_view text) const {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};

struct ScopedNameHash {
  std::size_t operator()(const ScopedName& key) const {
    NameHash hash;
    return hash(key.name) * 31 + hash(key.scope);
  }
};

// Sorts by (source, span start), keeping the order of discovery among equals. The walk finds most
// names in text order already, as a few runs that are each in order (the definitions, then the
// calculations, then each procedure's); a list that is in order stays as it is. Otherwise the
// places are merged run by run with their indexes, and each item is moved once into its place.
// With `order`, it receives for each place of the sorted list the item's index before, and stays
// empty when nothing moved.
template <typename T>
void sort_by_place(std::vector<T>& items, std::vector<std::size_t>* order = nullptr) {
  auto by_place = [](const T& a, const T& b) { return std::tie(a.source, a.span.start) < std::tie(b.source, b.span.start); };
  if (std::is_sorted(items.begin(), items.end(), by_place)) return;
  struct Key {
    std::uint32_t source;
    std::uint64_t start;
    std::size_t index;
  };
  std::vector<Key> keys, merged;
  keys.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keys.push_back(Key{items[i].source, items[i].span.start, i});
  // A stable merge of runs in discovery order gives the order of (source, start, index).
  auto before = [](const Key& a, const Key& b) { return std::tie(a.source, a.start) < std::tie(b.source, b.start); };
  std::vector<std::size_t> runs{0}, next;
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (before(keys[i], keys[i - 1])) runs.push_back(i);
  runs.push_back(keys.size());
  merged.resize(keys.size());
  while (runs.size() > 2) {
    next.clear();
    std::size_t r = 0;
    for (; r + 2 < runs.size(); r += 2) {
      next.push_back(runs[r]);
      std::merge(keys.begin() + runs[r], keys.begin() + runs[r + 1], keys.begin() + runs[r + 1],
                 keys.begin() + runs[r + 2], merged.begin() + runs[r], before);
    }
    if (r + 1 < runs.size()) {
      next.push_back(runs[r]);
      std::copy(keys.begin() + runs[r], keys.begin() + runs[r + 1], merged.begin() + runs[r]);
    }
    next.push_back(keys.size());
    keys.swap(merged);
    runs.swap(next);
  }
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (const Key& key : keys) sorted.push_back(std::move(items[key.index]));
  items = std::move(sorted);
  if (order) {
    order->reserve(keys.size());
    for (const Key& key : keys) order->push_back(key.index);
  }
}

} // namespace

void sort_symbols(CollectedSymbols& collected) {
  std::vector<std::size_t> order;
  sort_by_place(collected.symbols, &order);
  if (!order.empty()) {
    // A member names its parent by index: the index moves with the parent.
    std::vector<std::uint32_t> moved_to(order.size());
    for (std::size_t now = 0; now < order.size(); ++now) moved_to[order[now]] = static_cast<std::uint32_t>(now);
    for (Symbol& s : collected.symbols)
      if (s.parent) s.parent = moved_to[*s.parent];
  }
  sort_by_place(collected.refs);
}

void resolve_references(CollectedSymbols& collected, const Program& program, const SymbolPlaces& places) {
  // The first definition of each name in a procedure, of each unscoped name, of each name at all.
  struct Firsts {
    std::uint32_t any = 0;
    std::optional<std::uint32_t> unscoped;
  };
  std::unordered_map<ScopedName, std::uint32_t, ScopedNameHash> in_scope;
  std::unordered_map<std::string_view, Firsts, NameHash> by_name;
  in_scope.reserve(collected.symbols.size());
  by_name.reserve(collected.symbols.size());
  for (std::uint32_t i = 0; i < collected.symbols.size(); ++i) {
    const Symbol& s = collected.symbols[i];
    Firsts& firsts = by_name.try_emplace(s.name, Firsts{i, std::nullopt}).first->second;
    if (s.scope) in_scope.emplace(ScopedName{s.name, *s.scope}, i);
    else if (!firsts.unscoped) firsts.unscoped = i;
  }

  // The enclosing procedure of each use is the first extent, in procedure order, that holds its
  // line. Uses come by source and position, so the extents of one source are swept in line order:
  // those begun are active until they end, and the lowest active index is the enclosing one.
  std::vector<Extent> extents = procedure_extents(program, places);
  std::vector<std::size_t> by_first(extents.size());
  for (std::size_t i = 0; i < by_first.size(); ++i) by_first[i] = i;
  std::stable_sort(by_first.begin(), by_first.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(extents[a].source, extents[a].first) < std::tie(extents[b].source, extents[b].first);
  });
  std::size_t next_extent = 0;
  std::set<std::size_t> active;
  using Ending = std::pair<std::uint32_t, std::size_t>; // (last line, extent)
  std::priority_queue<Ending, std::vector<Ending>, std::greater<>> endings;
  std::optional<std::uint32_t> sweep_source;

  for (SymbolRef& ref : collected.refs) {
    if (ref.source != sweep_source) {
      sweep_source = ref.source;
      active.clear();
      endings = {};
      while (next_extent < by_first.size() && extents[by_first[next_extent]].source < ref.source) ++next_extent;
    }
    std::uint32_t line = ref.span.line;
    while (next_extent < by_first.size() && extents[by_first[next_extent]].source == ref.source &&
           extents[by_first[next_extent]].first <= line) {
      std::size_t e = by_first[next_extent++];
      active.insert(e);
      endings.emplace(extents[e].last, e);
    }
    while (!endings.empty() && endings.top().first < line) {
      active.erase(endings.top().second);
      endings.pop();
    }

    ref.target.reset();
    if (!active.empty()) {
      auto found = in_scope.find(ScopedName{ref.name, extents[*active.begin()].name});
      if (found != in_scope.end()) {
        ref.target = found->second;
        continue;
      }
    }
    if (auto found = by_name.find(ref.name); found != by_name.end())
      ref.target = found->second.unscoped.value_or(found->second.any);
  }
}

} // namespace rpg
