/*
 * Keeps the server's state in step with the editor's documents. Opening analyses and publishes at
 * once, a change only stores the text and arms the debounce deadline, and closing removes what is
 * kept under the URI. Each open and change takes a new generation number, which marks any analysis
 * made from earlier text as out of date.
 */
#include "lsp-common/document_sync.hpp"

#include "lsp-common/analysis.hpp"
#include "lsp-common/params.hpp"
#include "lsp-common/publishing.hpp"
#include "lsp-common/uri.hpp"

namespace lsp {

namespace {

void did_open(LanguageServer& server, const json::Value& params) {
  auto read = read_did_open_params(params);
  if (!read) return;
  TextDocumentItem& item = read->text_document;
  OpenDocument document;
  document.identity = parse_document_uri(item.uri);
  document.uri = item.uri;
  // Only the text is moved out; item.uri is still needed for the calls below.
  document.text = std::move(item.text);
  document.version = item.version;
  document.generation = server.next_generation++;
  server.documents.put(std::move(document));
  // The analysis follows right away, so a deadline left from an earlier change would only repeat
  // it.
  server.debounce.cancel(item.uri);
  analyze_document(server, item.uri);
  publish_diagnostics(server);
}

void did_change(LanguageServer& server, const json::Value& params) {
  auto read = read_did_change_params(params);
  if (!read || read->content_changes.empty()) return;
  OpenDocument* document = server.documents.find(read->text_document.uri);
  if (!document) return;
  // Each change is taken as the complete new text, so the last one replaces the document and the
  // earlier ones do not matter.
  document->text = std::move(read->content_changes.back().text);
  document->version = read->text_document.version;
  document->generation = server.next_generation++;
  server.debounce.schedule(document->uri, server.clock.now());
}

void did_close(LanguageServer& server, const json::Value& params) {
  auto read = read_did_close_params(params);
  if (!read) return;
  const std::string& uri = read->text_document.uri;
  // `uri` refers to the params that were read, not to the stored document, so it stays valid after
  // this erase.
  server.documents.erase(uri);
  if (auto it = server.analyses.find(uri); it != server.analyses.end()) server.analyses.erase(it);
  if (auto it = server.waiting.find(uri); it != server.waiting.end()) server.waiting.erase(it);
  if (auto it = server.consulted.find(uri); it != server.consulted.end()) server.consulted.erase(it);
  server.debounce.cancel(uri);
  // Publishing comes last, when the closed document and its analysis are already gone from the
  // server.
  publish_diagnostics(server);
}

void includes_changed(LanguageServer& server, const json::Value& params) {
  IncludesChangedParams read = read_includes_changed_params(params).value_or(IncludesChangedParams{});
  // When no cached include was removed, there is nothing new to fetch and the analyses stand as
  // they are.
  if (!server.includes.invalidate_includes(read.connection, read.member)) return;
  // uris() returns a copy of the keys. All open documents are analysed again, not just those that
  // used a removed include.
  for (const std::string& uri : server.documents.uris()) analyze_document(server, uri);
}

} // namespace

void handle_document_notification(LanguageServer& server, std::string_view method, const json::Value& params) {
  if (method == "textDocument/didOpen")
    did_open(server, params);
  else if (method == "textDocument/didChange")
    did_change(server, params);
  else if (method == "textDocument/didClose")
    did_close(server, params);
  else if (method == "orvex/includesChanged")
    includes_changed(server, params);
}

} // namespace lsp
