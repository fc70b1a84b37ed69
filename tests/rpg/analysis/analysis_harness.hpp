// Analyses of small sources: a fetch that answers from a table of members, and the diagnostics
// printed one a line as "line:column ID severity text", so that tables of cases read as a listing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rpg/analysis/analyze.hpp"

namespace rpgtest {

using rpg::At;
using rpg::Document;
using rpg::IncludeRequest;

// Members by request: "LIB/FILE,MBR" for a member, "dir|path" for a stream file.
struct Members {
  std::map<std::string, Document> documents;
  std::vector<std::string> asked;

  static std::string key(const IncludeRequest& r) {
    return r.path ? r.file + "|" + *r.path : r.library + "/" + r.file + "," + r.member;
  }
  Members& add(const std::string& key, std::string text, At at = At(), std::optional<std::string> uri = {}) {
    documents[key] = Document{std::move(text), std::move(at), std::move(uri)};
    return *this;
  }
  rpg::FetchCallback fetch() {
    return [this](const IncludeRequest& r) -> std::optional<Document> {
      asked.push_back(key(r));
      auto found = documents.find(key(r));
      if (found == documents.end()) return std::nullopt;
      return found->second;
    };
  }
};

inline rpg::AnalyzedProgram analyze(std::string text, At at = At(), Members* members = nullptr,
                                    std::uint8_t copy_nest = 0) {
  rpg::AnalyzeOptions options;
  options.copy_nest = copy_nest;
  if (members) options.fetch = members->fetch();
  return rpg::analyze(Document{std::move(text), std::move(at), std::nullopt}, options);
}

inline std::vector<std::string> diagnostics(const rpg::AnalyzedProgram& program) {
  std::vector<std::string> out;
  for (const rpg::RpgDiagnostic& d : program.diagnostics)
    out.push_back(std::to_string(d.line) + ":" + std::to_string(d.column) + " " + d.id + " " +
                  std::to_string(d.severity) + " " + d.text);
  return out;
}

} // namespace rpgtest
