// Analyses arbitrary RPG source with copy members. The input is cut at NUL bytes: the first piece
// is the document, every further piece a member whose first line is its name (a member request
// and a stream-file request both look it up by that name). Besides crashes and hangs it checks
// that every index of the result points into its list and every place lies inside its source.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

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
    std::string_view name = piece.substr(0, lf);
    members[std::string(name)] = std::string(lf == std::string_view::npos ? std::string_view() : piece.substr(lf + 1));
  }

  rpg::AnalyzeOptions options;
  options.copy_nest = 0;
  options.fetch = [&](const rpg::IncludeRequest& r) -> std::optional<rpg::Document> {
    auto found = members.find(r.path ? *r.path : r.member);
    if (found == members.end()) return std::nullopt;
    return rpg::Document{found->second, rpg::At(), std::nullopt};
  };
  rpg::AnalyzedProgram p = rpg::analyze(rpg::Document{std::string(main), rpg::At::path("src/prog.rpgle"), std::nullopt},
                                        options);

  require(!p.sources.empty() && p.sources[0].text == main);
  std::vector<std::size_t> lines;
  for (const rpg::Document& source : p.sources) lines.push_back(msgcat::split_lines(source.text).size());
  for (const rpg::LinePlace& place : p.line_map) {
    require(place.source < p.sources.size());
    require(place.line >= 1 && place.line <= lines[place.source]);
  }
  for (const rpg::RpgDiagnostic& d : p.diagnostics) {
    require(!d.text.empty());
    require(d.line == 0 || std::any_of(p.sources.begin(), p.sources.end(), [&](const rpg::Document& s) { return s.at == d.at; }));
  }
  for (const rpg::IncludeLink& link : p.includes) {
    require(link.source < p.sources.size());
    require(!link.included || *link.included < p.sources.size());
    require(link.span.start <= link.span.end && link.span.end <= p.sources[link.source].text.size());
  }
  return 0;
}
