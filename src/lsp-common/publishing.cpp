#include "lsp-common/publishing.hpp"

#include <functional>
#include <map>
#include <unordered_map>
#include <string>
#include <vector>

#include "lsp-common/diagnostic.hpp"
#include "lsp-common/include_cache.hpp"
#include "host-rpc/message.hpp"
#include "lsp-common/severity.hpp"
#include "lsp-common/uri.hpp"

namespace lsp {

namespace {

// One URI's list under construction. Equal diagnostics are found through a hash of their range
// and message, so a document with many messages does not cost a scan of its list per message.
struct DiagnosticList {
  std::vector<Diagnostic> items;
  std::unordered_multimap<std::size_t, std::size_t> by_hash;

  void push_unique(Diagnostic d) {
    std::size_t h = std::hash<std::string>{}(d.message);
    for (std::uint32_t n : {d.range.start.line, d.range.start.character, d.range.end.line, d.range.end.character})
      h = h * 1000003u ^ n;
    auto [first, last] = by_hash.equal_range(h);
    for (auto it = first; it != last; ++it)
      if (items[it->second] == d) return;
    by_hash.emplace(h, items.size());
    items.push_back(std::move(d));
  }
};

using Collection = std::map<std::string, DiagnosticList, std::less<>>;

struct IncludeSummary {
  std::uint64_t count = 0;
  std::uint8_t severity = 0;
};

// (line, source index) -> summary, in that order.
using Summaries = std::map<std::pair<std::uint32_t, std::uint32_t>, IncludeSummary>;

std::string_view without_query(std::string_view uri) { return uri.substr(0, uri.find('?')); }

bool uris_match(std::string_view a, std::string_view b) { return a == b || without_query(a) == without_query(b); }

// The first source whose location equals the message's; 0 for none and for no match.
std::uint32_t source_of(const AnalyzedDocument& document, const At& at) {
  if (at.is_none()) return 0;
  for (std::size_t i = 0; i < document.sources.size(); ++i)
    if (document.sources[i].at == at) return static_cast<std::uint32_t>(i);
  return 0;
}

const LineIndex& line_index_of(const AnalyzedDocument& document, std::uint32_t source) {
  return source < document.line_indexes.size() ? document.line_indexes[source] : document.line_indexes.front();
}

// The line of the document's include statement that brings source `s` in, directly or through
// other includes; 1 when the chain does not reach the document.
std::uint32_t summary_line(const AnalyzedDocument& document, std::uint32_t s) {
  for (std::size_t step = 0; step <= document.includes.size(); ++step) {
    const IncludeStatement* statement = nullptr;
    for (const IncludeStatement& candidate : document.includes)
      if (candidate.included == s) {
        statement = &candidate;
        break;
      }
    if (!statement) return 1;
    if (statement->source == 0) return statement->span.start_line;
    s = statement->source;
  }
  return 1;
}

Diagnostic summary_diagnostic(const AnalyzedDocument& document, std::uint32_t line, std::uint32_t source,
                              const IncludeSummary& summary, std::string_view language_id) {
  if (line == 0) line = 1;
  Diagnostic d;
  d.range = Range{Position{line - 1, 0}, document.line_indexes.front().line_end_position(line)};
  d.severity = lsp_severity(summary.severity);
  d.source = std::string(language_id);
  d.message = std::to_string(summary.count) + (summary.count == 1 ? " message" : " messages") + " in " +
              at_text(source < document.sources.size() ? document.sources[source].at : At());
  return d;
}

void route_messages(const LanguageServer& server, std::string_view uri, const AnalyzedDocument& document,
                    Collection& collection) {
  std::string_view language_id = server.language.id();
  // The table's severity, unless the language publishes the message otherwise.
  auto diagnostic_of = [&](const LineIndex& lines, const AnalysisMessage& message, std::string_view target) {
    Diagnostic d = message_to_diagnostic(lines, message, language_id, target);
    if (auto severity = server.language.published_severity(message)) d.severity = *severity;
    return d;
  };
  Summaries summaries;
  for (const AnalysisMessage& message : document.messages) {
    std::uint32_t i = source_of(document, message.at);
    if (i == 0) {
      collection.find(uri)->second.push_unique(diagnostic_of(document.line_indexes.front(), message, uri));
      continue;
    }
    bool shown = false;
    if (i < document.source_uris.size() && document.source_uris[i]) {
      const std::string& target = *document.source_uris[i];
      for (const auto& [open_uri, open] : server.documents) {
        if (!uris_match(open_uri, target)) continue;
        collection[open_uri].push_unique(diagnostic_of(line_index_of(document, i), message, open_uri));
        shown = true;
      }
    }
    if (shown) continue;
    IncludeSummary& summary = summaries[{summary_line(document, i), i}];
    ++summary.count;
    summary.severity = std::max(summary.severity, message.severity);
  }
  for (const auto& [place, summary] : summaries)
    collection.find(uri)->second.push_unique(summary_diagnostic(document, place.first, place.second, summary, language_id));
}

} // namespace

void publish_diagnostics(LanguageServer& server) {
  Collection collection;
  for (const auto& [uri, document] : server.analyses) collection.try_emplace(uri);
  for (const auto& [uri, document] : server.analyses) route_messages(server, uri, document, collection);

  // A URI that gets nothing any more is cleared, unless its document waits for includes: the
  // editor keeps showing the last list until the analysis is complete.
  for (const auto& [uri, list] : server.published)
    if (!collection.contains(uri) && !server.waiting.contains(uri)) collection.try_emplace(uri);

  for (auto& [uri, built] : collection) {
    std::vector<Diagnostic>& list = built.items;
    auto published = server.published.find(uri);
    if (published != server.published.end() && published->second == list) continue;
    if (!parse_uri(uri)) continue;
    const OpenDocument* open = server.documents.find(uri);
    std::optional<std::int32_t> version;
    if (open) version = open->version;
    server.send(rpc::notification("textDocument/publishDiagnostics", write_publish_diagnostics_params(uri, version, list)));
    if (!list.empty() || open)
      server.published.insert_or_assign(uri, std::move(list));
    else if (published != server.published.end())
      server.published.erase(published);
  }
}

} // namespace lsp
