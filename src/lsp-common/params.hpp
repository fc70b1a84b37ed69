// The parameter records of the document notifications, the custom requests and the feature
// requests, each with its reader. Every reader follows the rules of param_reader.hpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lsp-common/param_reader.hpp"
#include "lsp-common/position.hpp"
#include "lsp-common/records.hpp"
#include "support/json.hpp"

namespace lsp {

struct TextDocumentIdentifier {
  std::string uri;
};

struct VersionedTextDocumentIdentifier {
  std::string uri;
  std::int32_t version = 0;
};

struct TextDocumentItem {
  std::string uri;
  std::string language_id;
  std::int32_t version = 0;
  std::string text;
};

struct TextDocumentContentChangeEvent {
  std::optional<Range> range;
  std::optional<std::uint32_t> range_length;
  std::string text;
};

struct DidOpenTextDocumentParams {
  TextDocumentItem text_document;
};

struct DidChangeTextDocumentParams {
  VersionedTextDocumentIdentifier text_document;
  std::vector<TextDocumentContentChangeEvent> content_changes;
};

struct DidCloseTextDocumentParams {
  TextDocumentIdentifier text_document;
};

struct IncludesChangedParams {
  std::optional<std::string> connection;
  std::optional<At> member;
};

// The uri is plain text here: it is compared with the store's keys, never parsed.
struct DiagnosticsParams {
  std::string uri;
};

struct TextDocumentPositionParams {
  TextDocumentIdentifier text_document;
  Position position;
};

struct HoverParams {
  TextDocumentPositionParams at;
  std::optional<NumberOrString> work_done_token;
};

struct GotoDefinitionParams {
  TextDocumentPositionParams at;
  std::optional<NumberOrString> work_done_token;
  std::optional<NumberOrString> partial_result_token;
};

struct CompletionContext {
  std::int32_t trigger_kind = 0;
  std::optional<std::string> trigger_character;
};

struct CompletionParams {
  TextDocumentPositionParams at;
  std::optional<CompletionContext> context;
  std::optional<NumberOrString> work_done_token;
  std::optional<NumberOrString> partial_result_token;
};

struct DocumentSymbolParams {
  TextDocumentIdentifier text_document;
  std::optional<NumberOrString> work_done_token;
  std::optional<NumberOrString> partial_result_token;
};

struct FoldingRangeParams {
  TextDocumentIdentifier text_document;
  std::optional<NumberOrString> work_done_token;
  std::optional<NumberOrString> partial_result_token;
};

struct RenameParams {
  TextDocumentPositionParams at;
  std::string new_name;
  std::optional<NumberOrString> work_done_token;
};

// Records that may also come as arrays of their field values in declaration order.
Read<Position> read_position(const json::Value& value);
Read<Range> read_range(const json::Value& value);
Read<TextDocumentIdentifier> read_text_document_identifier(const json::Value& value);
Read<VersionedTextDocumentIdentifier> read_versioned_text_document_identifier(const json::Value& value);
Read<TextDocumentItem> read_text_document_item(const json::Value& value);
Read<TextDocumentContentChangeEvent> read_content_change_event(const json::Value& value);
Read<DidOpenTextDocumentParams> read_did_open_params(const json::Value& value);
Read<DidChangeTextDocumentParams> read_did_change_params(const json::Value& value);
Read<DidCloseTextDocumentParams> read_did_close_params(const json::Value& value);
// Also accepts arrays shorter than the record.
Read<IncludesChangedParams> read_includes_changed_params(const json::Value& value);
Read<DiagnosticsParams> read_diagnostics_params(const json::Value& value);
Read<TextDocumentPositionParams> read_text_document_position_params(const json::Value& value);
Read<CompletionContext> read_completion_context(const json::Value& value);

// The feature requests' records combine several parts and come as objects only.
Read<HoverParams> read_hover_params(const json::Value& value);
Read<GotoDefinitionParams> read_definition_params(const json::Value& value);
Read<CompletionParams> read_completion_params(const json::Value& value);
Read<DocumentSymbolParams> read_document_symbol_params(const json::Value& value);
Read<FoldingRangeParams> read_folding_range_params(const json::Value& value);
Read<RenameParams> read_rename_params(const json::Value& value);

} // namespace lsp
