/*
 * Answers hover and definition requests against an already analysed document. Both entry points
 * first ask target_at for the symbol under the cursor and, failing that, look for an include
 * statement on the cursor's line. A null JSON value means there is nothing to show. Source number
 * 0 is the document itself and higher numbers are included sources, so the document must have at
 * least one line index, the first being its own.
 */
#include "lsp-common/navigation.hpp"

#include <string>

#include "lsp-common/display_name.hpp"
#include "lsp-common/include_cache.hpp"
#include "lsp-common/kind_tables.hpp"
#include "lsp-common/protocol_json.hpp"
#include "lsp-common/target.hpp"
#include "lsp-common/text_util.hpp"
#include "lsp-common/uri.hpp"

namespace lsp {

namespace {

constexpr std::string_view kFence = "```";

// The document's include statement that brings the source in, directly or through other includes.
const IncludeStatement* statement_in_document(const AnalyzedDocument& document, std::uint32_t source) {
  // Climbs one include per step: if source 5 is included from source 3, and source 3 from source
  // 0, the second statement is returned. The step limit ends the climb with null when includes
  // form a cycle.
  for (std::size_t step = 0; step <= document.includes.size(); ++step) {
    const IncludeStatement* statement = nullptr;
    for (const IncludeStatement& candidate : document.includes)
      if (candidate.included == source) {
        statement = &candidate;
        break;
      }
    if (!statement) return nullptr;
    if (statement->source == 0) return statement;
    source = statement->source;
  }
  return nullptr;
}

// The document's own include statement on a 0-based line.
const IncludeStatement* include_on_line(const AnalyzedDocument& document, std::uint32_t line) {
  for (const IncludeStatement& statement : document.includes)
    if (statement.source == 0 && std::uint64_t{statement.span.start_line} == std::uint64_t{line} + 1) return &statement;
  return nullptr;
}

std::string_view document_line(const AnalyzedDocument& document, std::uint32_t one_based) {
  // A line number of 0 is held at 0, since subtracting 1 would wrap to the largest unsigned value.
  return document.line_indexes.front().line_text(one_based == 0 ? 0 : one_based - 1);
}

const At& at_of(const AnalyzedDocument& document, std::uint32_t source) {
  // Static, so the reference returned for an unknown source stays valid after the call.
  static const At kNone;
  return source < document.sources.size() ? document.sources[source].at : kNone;
}

json::Value markdown(std::string text) {
  return json::Value::object({{"kind", "markdown"}, {"value", std::move(text)}});
}

std::string fenced(std::string_view language_id, std::string_view code) {
  std::string out(kFence);
  out += language_id;
  out += '\n';
  out += trim_white_space(code);
  out += '\n';
  out += kFence;
  out += "\n\n";
  return out;
}

// The URI of a source, when it has one that parses.
std::optional<std::string> source_uri(const AnalyzedDocument& document, std::uint32_t source) {
  if (source >= document.source_uris.size() || !document.source_uris[source]) return std::nullopt;
  if (!parse_uri(*document.source_uris[source])) return std::nullopt;
  return *document.source_uris[source];
}

} // namespace

json::Value hover(const AnalyzedDocument& document, Position position, std::string_view language_id) {
  if (auto target = target_at(document, position)) {
    const Symbol& s = document.symbols[target->symbol];
    std::string text = fenced(language_id, s.detail);
    text += "**" + display_name(document.sources, s) + "**";
    text += " \u00B7 ";
    text += kind_word(s.kind);
    if (s.container) text += " in " + *s.container;
    // Only symbols from an include get an origin note; it quotes the document's own statement,
    // even when the symbol came through nested includes.
    if (s.source != 0)
      if (const IncludeStatement* statement = statement_in_document(document, s.source)) {
        text += "\n\nFrom `";
        text += trim_white_space(document_line(document, statement->span.start_line));
        text += "` (" + at_text(at_of(document, s.source)) + ")";
      }
    return json::Value::object({{"contents", markdown(std::move(text))}, {"range", write_range(target->range)}});
  }
  const IncludeStatement* statement = include_on_line(document, position.line);
  if (!statement) return json::Value();
  std::string text = fenced(language_id, document.line_indexes.front().line_text(position.line));
  text += statement->included ? at_text(at_of(document, *statement->included)) : std::string("not found");
  return json::Value::object({{"contents", markdown(std::move(text))}});
}

json::Value definition(const AnalyzedDocument& document, Position position) {
  if (auto target = target_at(document, position)) {
    const Symbol& s = document.symbols[target->symbol];
    auto uri = source_uri(document, s.source);
    // A symbol without a usable URI ends the request here; the include line is not tried.
    if (!uri) return json::Value();
    const LineIndex& lines =
        s.source < document.line_indexes.size() ? document.line_indexes[s.source] : document.line_indexes.front();
    return write_location(*uri, span_range(lines, s.span));
  }
  const IncludeStatement* statement = include_on_line(document, position.line);
  if (!statement || !statement->included) return json::Value();
  auto uri = source_uri(document, *statement->included);
  if (!uri) return json::Value();
  // The default range is 0:0 to 0:0, which places the cursor at the top of the included source.
  return write_location(*uri, Range{});
}

} // namespace lsp
