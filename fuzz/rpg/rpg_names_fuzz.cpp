// Analyses arbitrary free-form RPG text (after a **FREE line), declarations and names included.
// Besides crashes and hangs it checks that the names of the result are sorted, that every span
// lies inside its source, that every reference target points into the symbols and that every
// outline parent and extent is sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>

#include "rpg/analysis/analyze.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

template <typename T> void check_names(const std::vector<T>& list, const rpg::AnalyzedProgram& p) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const T& item = list[i];
    require(item.source < p.sources.size());
    require(item.span.start <= item.span.end && item.span.end <= p.sources[item.source].text.size());
    require(!item.name.empty() && item.name.front() != '*');
    if (i) require(std::tie(list[i - 1].source, list[i - 1].span.start) <= std::tie(item.source, item.span.start));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = "**FREE\n";
  text.append(reinterpret_cast<const char*>(data), size);
  rpg::AnalyzeOptions options;
  rpg::AnalyzedProgram p = rpg::analyze(rpg::Document{text, rpg::At(), std::nullopt}, options);
  check_names(p.symbols, p);
  check_names(p.refs, p);
  // A member's parent is another symbol of its source; an extent lies in its source and holds
  // the name.
  for (std::size_t i = 0; i < p.symbols.size(); ++i) {
    const rpg::Symbol& s = p.symbols[i];
    if (s.parent) require(*s.parent < p.symbols.size() && *s.parent != i && p.symbols[*s.parent].source == s.source);
    if (s.extent)
      require(s.extent->start <= s.span.start && s.span.end <= s.extent->end &&
              s.extent->end <= p.sources[s.source].text.size());
  }
  for (const rpg::SymbolRef& r : p.refs) {
    require(r.name.front() != '%');
    require(!r.target || *r.target < p.symbols.size());
    if (r.target) require(p.symbols[*r.target].name == r.name);
  }
  return 0;
}
