/*
 * Routes each feature request by method name: read the params, get the stored analysis, then let
 * the matching feature module compute the answer. Three degrees of freshness are used. Hover,
 * definition, symbols and folding first run a pending analysis and accept what is stored; rename
 * also demands that it match the current text; completion takes the stored analysis without
 * running a pending one.
 */
#include "lsp-common/features.hpp"

#include "lsp-common/analysis.hpp"
#include "lsp-common/completion.hpp"
#include "lsp-common/document_symbols.hpp"
#include "lsp-common/navigation.hpp"
#include "lsp-common/params.hpp"
#include "lsp-common/rename.hpp"
#include "lsp-common/server_context.hpp"

namespace lsp {

namespace {

FeatureOutcome bad_params(const ReadError& error) { return FeatureOutcome::failed("bad params: " + error.message); }

// The shared steps: a change still waiting for its debounce delay is analysed first.
const AnalyzedDocument* fresh_analysis(LanguageServer& server, std::string_view uri) {
  analyze_if_pending(server, uri);
  // The lookup must follow the pending analysis, which may have replaced the entry. The pointer
  // leads into server.analyses and must not be kept past a change to that map.
  auto it = server.analyses.find(uri);
  return it == server.analyses.end() ? nullptr : &it->second;
}

// The analysis only when it was made from the document's current text: while a document waits
// for includes the stored one may be older, and edits computed from it would corrupt the text.
const AnalyzedDocument* current_analysis(LanguageServer& server, std::string_view uri) {
  const AnalyzedDocument* analysis = fresh_analysis(server, uri);
  const OpenDocument* open = server.documents.find(uri);
  // Matching generations prove that the analysis and the open text belong together. A document
  // that is not open gives null too, even if an analysis were stored.
  if (!analysis || !open || open->generation != analysis->generation) return nullptr;
  return analysis;
}

// Reads the params, then answers from the fresh analysis, or null when there is none.
template <class Params, class Reader, class UriOf, class Answer>
FeatureOutcome answer_from_analysis(LanguageServer& server, const json::Value& value, Reader read, UriOf uri_of,
                                    Answer answer) {
  // The params are checked before any analysis runs, so a malformed request costs no work and
  // fails with the reader's message.
  Read<Params> params = read(value);
  if (!params) return bad_params(params.error());
  const AnalyzedDocument* analysis = fresh_analysis(server, uri_of(*params));
  if (!analysis) return FeatureOutcome::result(json::Value());
  return FeatureOutcome::result(answer(*analysis, *params));
}

FeatureOutcome completion(LanguageServer& server, const json::Value& value) {
  auto params = read_completion_params(value);
  if (!params) return bad_params(params.error());
  LanguageServerContext context(server);
  // The language gets the first say, and whatever outcome it returns is final; the generic list is
  // built only when it declines.
  if (auto own = server.language.complete(context, *params)) return std::move(*own);
  const std::string& uri = params->at.text_document.uri;
  // A document that is not open is answered with null, whereas an open one without an analysis
  // still gets the fixed words.
  if (!server.documents.find(uri)) return FeatureOutcome::result(json::Value());
  // No pending analysis is run here, so the symbols can lag behind the latest typing.
  auto analysis = server.analyses.find(uri);
  // No procedure is passed, so symbols whose container is a procedure of the document are left out
  // of this generic list.
  return FeatureOutcome::result(
      completion_items(server.language.completion_words(), analysis == server.analyses.end() ? nullptr : &analysis->second));
}

} // namespace

FeatureOutcome handle_feature_request(LanguageServer& server, std::string_view method, const json::Value& params) {
  // Params hold the document's URI either under `at`, beside a position, or directly; these two
  // accessors let answer_from_analysis serve both layouts.
  auto position_uri = [](const auto& p) -> const std::string& { return p.at.text_document.uri; };
  auto document_uri = [](const auto& p) -> const std::string& { return p.text_document.uri; };

  if (method == "textDocument/hover")
    return answer_from_analysis<HoverParams>(server, params, read_hover_params, position_uri,
                                             [&](const AnalyzedDocument& d, const HoverParams& p) {
                                               return hover(d, p.at.position, server.language.id());
                                             });
  if (method == "textDocument/definition")
    return answer_from_analysis<GotoDefinitionParams>(
        server, params, read_definition_params, position_uri,
        [](const AnalyzedDocument& d, const GotoDefinitionParams& p) { return definition(d, p.at.position); });
  if (method == "textDocument/completion") return completion(server, params);
  if (method == "textDocument/documentSymbol")
    return answer_from_analysis<DocumentSymbolParams>(
        server, params, read_document_symbol_params, document_uri,
        [](const AnalyzedDocument& d, const DocumentSymbolParams&) { return document_symbols(d); });
  if (method == "textDocument/foldingRange")
    return answer_from_analysis<FoldingRangeParams>(server, params, read_folding_range_params, document_uri,
                                                    [&](const AnalyzedDocument& d, const FoldingRangeParams&) {
                                                      return write_folding_ranges(server.language.folding_ranges(d));
                                                    });
  if (method == "textDocument/prepareRename") {
    auto p = read_text_document_position_params(params);
    if (!p) return bad_params(p.error());
    // The analysis may be null here, when there is none or it is older than the text, so
    // prepare_rename has to deal with that; the same holds for rename below.
    return prepare_rename(current_analysis(server, p->text_document.uri), p->position, &server.language);
  }
  if (method == "textDocument/rename") {
    auto p = read_rename_params(params);
    if (!p) return bad_params(p.error());
    const std::string& uri = p->at.text_document.uri;
    return rename(current_analysis(server, uri), uri, p->at.position, p->new_name, server.language.rename_name_quoting(),
                  &server.language);
  }
  // An unknown method is no error here; the caller learns that it was not handled and can decide
  // what to answer.
  return FeatureOutcome::not_handled();
}

} // namespace lsp
