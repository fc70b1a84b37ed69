/*
 * Builds each request and notification record from JSON by listing its fields and handing the list
 * to read_record. The field readers hold references to a local record, so they are run before that
 * record is returned and must not be kept. Readers nest: a record's reader serves as the field
 * reader of a larger one, and an inner fault passes outward unchanged. List order matters twice,
 * as it fixes the positions in array form and decides which missing field is reported first.
 */
#include "lsp-common/params.hpp"

#include <array>

#include "lsp-common/records_json.hpp"

namespace lsp {

namespace {

// Keeps the changes in the order sent, which matters because each one applies to the text left by
// the one before. An empty array gives an empty list.
Read<std::vector<TextDocumentContentChangeEvent>> read_changes(const json::Value& value) {
  const auto* items = value.if_array();
  if (!items) return std::unexpected(lsp::invalid_type(value, "a sequence"));
  std::vector<TextDocumentContentChangeEvent> changes;
  changes.reserve(items->size());
  for (const auto& item : *items) {
    auto change = read_content_change_event(item);
    // One bad change rejects the whole list, so no partial edit sequence gets out.
    if (!change) return std::unexpected(change.error());
    changes.push_back(std::move(*change));
  }
  return changes;
}

} // namespace

Read<Position> read_position(const json::Value& value) {
  Position p;
  std::array fields{field("line", p.line, read_u32), field("character", p.character, read_u32)};
  if (auto fault = read_record(value, {"Position"}, fields)) return std::unexpected(*fault);
  return p;
}

Read<Range> read_range(const json::Value& value) {
  Range r;
  // Both ends go through read_position, so [[1, 0], [1, 4]] is accepted as well as objects.
  // Whether start comes before end is not checked here.
  std::array fields{field("start", r.start, read_position), field("end", r.end, read_position)};
  if (auto fault = read_record(value, {"Range"}, fields)) return std::unexpected(*fault);
  return r;
}

Read<TextDocumentIdentifier> read_text_document_identifier(const json::Value& value) {
  TextDocumentIdentifier id;
  std::array fields{field("uri", id.uri, read_uri)};
  if (auto fault = read_record(value, {"TextDocumentIdentifier"}, fields)) return std::unexpected(*fault);
  return id;
}

Read<VersionedTextDocumentIdentifier> read_versioned_text_document_identifier(const json::Value& value) {
  VersionedTextDocumentIdentifier id;
  // The version is required and must fit a signed 32-bit integer; null is refused as an invalid
  // type.
  std::array fields{field("uri", id.uri, read_uri), field("version", id.version, read_i32)};
  if (auto fault = read_record(value, {"VersionedTextDocumentIdentifier"}, fields)) return std::unexpected(*fault);
  return id;
}

Read<TextDocumentItem> read_text_document_item(const json::Value& value) {
  TextDocumentItem item;
  // Array form needs all four values in this order. The language id may be any string, including
  // an empty one.
  std::array fields{field("uri", item.uri, read_uri), field("languageId", item.language_id, read_string),
                    field("version", item.version, read_i32), field("text", item.text, read_string)};
  if (auto fault = read_record(value, {"TextDocumentItem"}, fields)) return std::unexpected(*fault);
  return item;
}

Read<TextDocumentContentChangeEvent> read_content_change_event(const json::Value& value) {
  TextDocumentContentChangeEvent e;
  // Array form still needs three elements, with null standing for an absent optional: [null, null,
  // "abc"] carries only text. The range and its length are read independently, so either may come
  // without the other.
  std::array fields{optional_field("range", e.range, read_range), optional_field("rangeLength", e.range_length, read_u32),
                    field("text", e.text, read_string)};
  if (auto fault = read_record(value, {"TextDocumentContentChangeEvent"}, fields)) return std::unexpected(*fault);
  return e;
}

Read<DidOpenTextDocumentParams> read_did_open_params(const json::Value& value) {
  DidOpenTextDocumentParams p;
  std::array fields{field("textDocument", p.text_document, read_text_document_item)};
  if (auto fault = read_record(value, {"DidOpenTextDocumentParams"}, fields)) return std::unexpected(*fault);
  return p;
}

Read<DidChangeTextDocumentParams> read_did_change_params(const json::Value& value) {
  DidChangeTextDocumentParams p;
  // The list of changes must be present but may be empty. The document part uses the versioned
  // identifier, so a change without a version is refused.
  std::array fields{field("textDocument", p.text_document, read_versioned_text_document_identifier),
                    field("contentChanges", p.content_changes, read_changes)};
  if (auto fault = read_record(value, {"DidChangeTextDocumentParams"}, fields)) return std::unexpected(*fault);
  return p;
}

Read<DidCloseTextDocumentParams> read_did_close_params(const json::Value& value) {
  DidCloseTextDocumentParams p;
  // The identifier here has no version; in object form a version member is ignored as unknown,
  // while in array form an extra element is a length fault.
  std::array fields{field("textDocument", p.text_document, read_text_document_identifier)};
  if (auto fault = read_record(value, {"DidCloseTextDocumentParams"}, fields)) return std::unexpected(*fault);
  return p;
}

Read<IncludesChangedParams> read_includes_changed_params(const json::Value& value) {
  IncludesChangedParams p;
  // With both fields optional, {}, [] and [null] all succeed and leave both absent, and a
  // one-element array sets only the connection. A third element is still refused.
  std::array fields{optional_field("connection", p.connection, read_string), optional_field("member", p.member, read_at)};
  if (auto fault = read_record(value, {"IncludesChangedParams", ArrayForm::ShorterAllowed}, fields))
    return std::unexpected(*fault);
  return p;
}

Read<DiagnosticsParams> read_diagnostics_params(const json::Value& value) {
  DiagnosticsParams p;
  // Uses read_string where the document identifiers use read_uri, so text that does not parse as a
  // URI is accepted.
  std::array fields{field("uri", p.uri, read_string)};
  if (auto fault = read_record(value, {"DiagnosticsParams"}, fields)) return std::unexpected(*fault);
  return p;
}

Read<TextDocumentPositionParams> read_text_document_position_params(const json::Value& value) {
  TextDocumentPositionParams p;
  std::array fields{field("textDocument", p.text_document, read_text_document_identifier),
                    field("position", p.position, read_position)};
  if (auto fault = read_record(value, {"TextDocumentPositionParams"}, fields)) return std::unexpected(*fault);
  return p;
}

Read<CompletionContext> read_completion_context(const json::Value& value) {
  CompletionContext c;
  // Any 32-bit trigger kind passes, so code that switches on it must cope with unknown numbers.
  std::array fields{field("triggerKind", c.trigger_kind, read_i32),
                    optional_field("triggerCharacter", c.trigger_character, read_string)};
  if (auto fault = read_record(value, {"CompletionContext"}, fields)) return std::unexpected(*fault);
  return c;
}

Read<HoverParams> read_hover_params(const json::Value& value) {
  HoverParams p;
  // In JSON the document and position sit at the top level beside the token, although the struct
  // groups them under "at"; the fields therefore bind straight into the nested members.
  std::array fields{field("textDocument", p.at.text_document, read_text_document_identifier),
                    field("position", p.at.position, read_position),
                    optional_field("workDoneToken", p.work_done_token, read_number_or_string)};
  if (auto fault = read_record(value, {"HoverParams", ArrayForm::Refused}, fields)) return std::unexpected(*fault);
  return p;
}

Read<GotoDefinitionParams> read_definition_params(const json::Value& value) {
  GotoDefinitionParams p;
  // The two tokens are separate optionals, each an integer or a string, and null counts as absent.
  std::array fields{field("textDocument", p.at.text_document, read_text_document_identifier),
                    field("position", p.at.position, read_position),
                    optional_field("workDoneToken", p.work_done_token, read_number_or_string),
                    optional_field("partialResultToken", p.partial_result_token, read_number_or_string)};
  if (auto fault = read_record(value, {"GotoDefinitionParams", ArrayForm::Refused}, fields)) return std::unexpected(*fault);
  return p;
}

Read<CompletionParams> read_completion_params(const json::Value& value) {
  CompletionParams p;
  // The context is a record of its own and may come as an array, even though the outer record may
  // not.
  std::array fields{field("textDocument", p.at.text_document, read_text_document_identifier),
                    field("position", p.at.position, read_position),
                    optional_field("context", p.context, read_completion_context),
                    optional_field("workDoneToken", p.work_done_token, read_number_or_string),
                    optional_field("partialResultToken", p.partial_result_token, read_number_or_string)};
  if (auto fault = read_record(value, {"CompletionParams", ArrayForm::Refused}, fields)) return std::unexpected(*fault);
  return p;
}

Read<DocumentSymbolParams> read_document_symbol_params(const json::Value& value) {
  DocumentSymbolParams p;
  // No position is read, since the request covers the whole document; a position member, if sent,
  // is ignored.
  std::array fields{field("textDocument", p.text_document, read_text_document_identifier),
                    optional_field("workDoneToken", p.work_done_token, read_number_or_string),
                    optional_field("partialResultToken", p.partial_result_token, read_number_or_string)};
  if (auto fault = read_record(value, {"DocumentSymbolParams", ArrayForm::Refused}, fields)) return std::unexpected(*fault);
  return p;
}

Read<FoldingRangeParams> read_folding_range_params(const json::Value& value) {
  FoldingRangeParams p;
  // Same fields as the document symbol record; only the record name in the fault text differs.
  std::array fields{field("textDocument", p.text_document, read_text_document_identifier),
                    optional_field("workDoneToken", p.work_done_token, read_number_or_string),
                    optional_field("partialResultToken", p.partial_result_token, read_number_or_string)};
  if (auto fault = read_record(value, {"FoldingRangeParams", ArrayForm::Refused}, fields)) return std::unexpected(*fault);
  return p;
}

Read<RenameParams> read_rename_params(const json::Value& value) {
  RenameParams p;
  // The record's own newName is missed before the members of the position it carries.
  std::array fields{field("newName", p.new_name, read_string),
                    field("textDocument", p.at.text_document, read_text_document_identifier),
                    field("position", p.at.position, read_position),
                    optional_field("workDoneToken", p.work_done_token, read_number_or_string)};
  // An empty object is reported as missing `newName`. An empty new name passes, as only its type
  // is checked here.
  if (auto fault = read_record(value, {"RenameParams", ArrayForm::Refused}, fields)) return std::unexpected(*fault);
  return p;
}

} // namespace lsp
