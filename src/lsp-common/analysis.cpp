/*
 * Runs the front end over an open document and either stores the finished analysis or requests the
 * includes it lacked. In the second case the document is noted as waiting, and
 * reanalyze_dependents runs it again once a fetch has ended. The waiting and consulted tables,
 * keyed by document URI, link an include to the documents that need it. Here diagnostics are
 * published only after a finished analysis has been stored.
 */
#include "lsp-common/analysis.hpp"

#include <algorithm>

#include "lsp-common/publishing.hpp"
#include "lsp-common/text_util.hpp"

namespace lsp {

namespace {

json::Value fetch_params(const IncludeKey& key) {
  json::Value params = json::Value::object(
      {{"uri", key.origin}, {"library", key.library}, {"file", key.file}, {"member", key.member}});
  // Left out entirely, not sent as null, when the key has no path.
  if (key.path) params.set("path", *key.path);
  return params;
}

void request_includes(LanguageServer& server, const std::vector<IncludeKey>& missing) {
  for (const IncludeKey& key : missing) {
    if (server.includes.in_flight.contains(key)) continue; // its request is already on its way
    std::uint32_t id = server.take_request_id();
    // Recorded before sending, so the id already leads to its include when the answer comes.
    server.pending_requests.insert_or_assign(id, key);
    server.includes.mark_requested(key, server.clock.now());
    server.send(make_request(id, "orvex/fetchInclude", fetch_params(key)));
  }
}

} // namespace

void analyze_document(LanguageServer& server, std::string_view uri) {
  const OpenDocument* document = server.documents.find(uri);
  if (!document) return;
  std::string key = document->uri;

  // A byte order mark is no part of the source: the front end reads the text after it, and the
  // document's line index counts it in every position of the first line.
  const std::string_view text = without_byte_order_mark(document->text);
  const std::uint32_t lead = text.size() == document->text.size() ? 0 : 1;
  CacheIncludeResolver resolver(server.includes, document->identity.origin);
  FrontEndResult result = server.language.analyze(AnalysisInput{text, document->identity}, resolver);
  // Stored even when this run is dropped below, so a fetched include still finds the document.
  server.consulted.insert_or_assign(key, resolver.consulted());

  const std::vector<IncludeKey>& missing = resolver.missing_includes();
  if (!missing.empty()) {
    request_includes(server, missing);
    // Holds every missing key, also those whose request was already on its way.
    server.waiting.insert_or_assign(key, std::set<IncludeKey>(missing.begin(), missing.end()));
    return;
  }
  server.waiting.erase(key);

  AnalyzedDocument analyzed;
  analyzed.language_data = std::move(result.data);
  analyzed.sources = std::move(result.sources);
  analyzed.symbols = std::move(result.symbols);
  analyzed.references = std::move(result.references);
  analyzed.includes = std::move(result.includes);
  analyzed.messages = std::move(result.messages);
  analyzed.generation = document->generation;
  for (std::size_t k = 0; k < analyzed.sources.size(); ++k) {
    const Source& source = analyzed.sources[k];
    // Source 0's mark was cut off above; for includes the resolver knows the marked URIs, and a
    // source without a URI counts as unmarked.
    const bool marked = k == 0 ? lead != 0 : source.uri && resolver.marked().contains(*source.uri);
    analyzed.line_indexes.push_back(build_line_index(source.text, marked ? 1 : 0));
  }
  // Keeps front() valid when the front end returned no sources.
  if (analyzed.line_indexes.empty()) analyzed.line_indexes.push_back(build_line_index(std::string()));
  analyzed.source_uris.resize(std::max<std::size_t>(1, analyzed.sources.size()));
  analyzed.source_uris[0] = key;
  for (std::size_t k = 1; k < analyzed.sources.size(); ++k) analyzed.source_uris[k] = analyzed.sources[k].uri;

  server.analyses.insert_or_assign(key, std::move(analyzed));
  publish_diagnostics(server);
}

void reanalyze_dependents(LanguageServer& server, std::span<const IncludeKey> keys) {
  auto names_a_key = [&](const auto& map, const std::string& uri) {
    auto it = map.find(uri);
    if (it == map.end()) return false;
    return std::any_of(keys.begin(), keys.end(), [&](const IncludeKey& k) { return it->second.contains(k); });
  };
  // Collected first: each analysis replaces its document's entries.
  std::vector<std::string> dependents;
  // Both tests share one condition, so a document that waits for a key and also consulted one is
  // listed once.
  for (const std::string& uri : server.documents.uris())
    if (names_a_key(server.waiting, uri) || names_a_key(server.consulted, uri)) dependents.push_back(uri);
  for (const std::string& uri : dependents) analyze_document(server, uri);
}

void analyze_if_pending(LanguageServer& server, std::string_view uri) {
  if (!server.debounce.contains(uri)) return;
  // Cancelled first, so the delayed run does not repeat this one.
  server.debounce.cancel(uri);
  analyze_document(server, uri);
}

} // namespace lsp
