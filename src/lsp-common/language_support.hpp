// The seam between the generic language server and one language: what an instance supplies
// (LanguageSupport), what its analysis receives and returns, and the server facade its optional
// hooks may use.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "lsp-common/records.hpp"
#include "support/json.hpp"

namespace lsp {

struct AnalyzedDocument; // lsp-common/analyzed_document.hpp
struct OpenDocument;     // lsp-common/document_store.hpp
struct CompletionParams; // lsp-common/params.hpp

// What the server derives from a document's URI when it is opened.
struct DocumentIdentity {
  std::string extension; // lower-case extension of the last path segment, or empty
  std::string origin;    // "orvexmbr://conn", "orvexifs://conn" or empty
  At at;
  bool operator==(const DocumentIdentity&) const = default;
};

// The input of one analysis: the document's text and its whole identity.
struct AnalysisInput {
  std::string_view text;
  const DocumentIdentity& identity;
};

// An include the resolver found in the server's cache.
struct ResolvedInclude {
  std::string text;
  At at;           // where the editor found it
  std::string uri; // the URI under which the editor supplied it; copy it into the Source
};

// The server's include lookup for one analysis; valid only during analyze(). A miss is recorded,
// fetched from the editor after the analysis, and the document is analysed again once it arrives.
class IncludeResolver {
public:
  virtual std::optional<ResolvedInclude> resolve(const IncludeRequest& request) = 0;

protected:
  ~IncludeResolver() = default;
};

// The instance's own part of an analysis, read only by its own hooks.
struct LanguageData {
  virtual ~LanguageData() = default;
};

// Everything an analysis gives the server.
struct FrontEndResult {
  std::shared_ptr<const LanguageData> data;
  std::vector<Source> sources; // source 0 is the document
  std::vector<Symbol> symbols;
  std::vector<Reference> references;
  std::vector<IncludeStatement> includes;
  std::vector<AnalysisMessage> messages;
};

// The result of a front end whose analysis record carries the five plain lists under these
// names: they are moved over, beside the language's own data.
template <class Analysis>
FrontEndResult front_end_result(Analysis&& analysis, std::shared_ptr<const LanguageData> data) {
  FrontEndResult result;
  result.data = std::move(data);
  result.sources = std::move(analysis.sources);
  result.symbols = std::move(analysis.symbols);
  result.references = std::move(analysis.references);
  result.includes = std::move(analysis.includes);
  result.messages = std::move(analysis.messages);
  return result;
}

struct CompletionWord {
  std::string_view label;
  WordKind kind;
};

// How a refused new name is shown in the rename refusal.
enum class NameQuoting : std::uint8_t { Plain, Quoted };

// One folding range, 0-based lines; always of kind "region".
struct FoldingRange {
  std::uint32_t start_line = 0;
  std::uint32_t end_line = 0;
  bool operator==(const FoldingRange&) const = default;
};

// The answer to one request: not this handler's method, a failure text (error -32803), or a result.
struct FeatureOutcome {
  struct NotHandled {
    bool operator==(const NotHandled&) const = default;
  };
  struct Failed {
    std::string message;
    bool operator==(const Failed&) const = default;
  };
  std::variant<NotHandled, Failed, json::Value> value;

  static FeatureOutcome not_handled() { return {NotHandled{}}; }
  static FeatureOutcome failed(std::string message) { return {Failed{std::move(message)}}; }
  static FeatureOutcome result(json::Value result) { return {std::move(result)}; }
  bool operator==(const FeatureOutcome&) const = default;
};

// An error object of a response from the editor.
struct ResponseError {
  std::int64_t code = 0;
  std::string message;
  std::optional<json::Value> data;
  bool operator==(const ResponseError&) const = default;
};

// A response from the editor to a request of the server. Neither result nor error is possible
// on the wire; readers treat it like a null result.
struct ClientResponse {
  json::Value id;
  std::optional<json::Value> result;
  std::optional<ResponseError> error;
  bool operator==(const ClientResponse&) const = default;
};

// The server as the optional hooks see it; valid during the hook's call only.
class ServerContext {
public:
  virtual const OpenDocument* open_document(std::string_view uri) const = 0;
  // The latest analysis (the front end's lists, its data, line indexes and source URIs).
  virtual const AnalyzedDocument* analysis(std::string_view uri) const = 0;
  // Analyses the document at once when a change of it is still waiting for its debounce delay.
  virtual void analyze_if_pending(std::string_view uri) = 0;
  // Sends a request to the editor (ids shared with every request of the server) and waits at most
  // `limit` for its answer. Other messages that arrive meanwhile are handled after the hook.
  // nullopt: no answer in time, the input ended, or the editor is ending the session.
  virtual std::optional<ClientResponse> request_and_wait(std::string_view method, json::Value params,
                                                         std::chrono::milliseconds limit) = 0;

protected:
  ~ServerContext() = default;
};

// One edit of a rename, as the framework collected it: the declaration first, then each reference.
struct RenameEdit {
  Span span;
  std::string new_text;
  bool operator==(const RenameEdit&) const = default;
};

// One language: a const object that lives as long as the server.
class LanguageSupport {
public:
  virtual ~LanguageSupport() = default;
  virtual std::string_view id() const noexcept = 0; // "orvex-cl"
  // Completion trigger characters; empty gives a completion provider without any.
  virtual std::span<const std::string_view> trigger_characters() const noexcept = 0;
  virtual NameQuoting rename_name_quoting() const noexcept = 0;
  virtual std::span<const CompletionWord> completion_words() const noexcept = 0;
  // Never fails: faults in the source are messages.
  virtual FrontEndResult analyze(const AnalysisInput& input, IncludeResolver& resolver) const = 0;
  virtual std::vector<FoldingRange> folding_ranges(const AnalyzedDocument& document) const = 0;
  // The protocol severity a message is published with where the language departs from the
  // severity table for it; none by default. Only publishing asks: `orvex/diagnostics` gives the
  // stored score.
  virtual std::optional<std::int32_t> published_severity(const AnalysisMessage& /*message*/) const { return std::nullopt; }
  // Replaces the generic completion when it gives a value.
  virtual std::optional<FeatureOutcome> complete(ServerContext&, const CompletionParams&) const { return std::nullopt; }
  // Asked by prepareRename (no new name; each edit's new_text empty) and by rename (the trimmed new
  // name), after the framework's own refusals, with the symbol being renamed and the edits a rename
  // would make. May refuse with its own text, or, for rename, adjust the edits; by default it
  // allows them unchanged.
  virtual std::optional<std::string> check_rename(const AnalyzedDocument&, std::uint32_t /*symbol*/,
                                                  std::optional<std::string_view> /*new_name*/,
                                                  std::vector<RenameEdit>& /*edits*/) const {
    return std::nullopt;
  }
  // Requests of the language's own, tried after the generic ones; nullopt: not this language's.
  virtual std::optional<FeatureOutcome> custom_request(ServerContext&, std::string_view /*method*/,
                                                       const json::Value& /*params*/) const {
    return std::nullopt;
  }
};

} // namespace lsp
