/*
 * Answers the editor's two rename requests from a stored analysis. Both find the symbol at the
 * position, refuse one declared in an included source, collect the spans of its declaration and
 * references, and let the language object. prepare_rename then drops the edits and returns just
 * the range under the cursor, while rename turns them into a set of changes for the one document.
 * The analysis itself stays untouched.
 */
#include "lsp-common/rename.hpp"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "lsp-common/display_name.hpp"
#include "lsp-common/include_cache.hpp"
#include "lsp-common/protocol_json.hpp"
#include "lsp-common/target.hpp"
#include "lsp-common/text_util.hpp"
#include "lsp-common/uri.hpp"

namespace lsp {

namespace {

struct TextEdit {
  Range range;
  std::string new_text;
  bool operator==(const TextEdit&) const = default;
};

json::Value write_edits(const std::vector<TextEdit>& edits) {
  json::Value list = json::Value::array();
  for (const TextEdit& e : edits) list.push(json::Value::object({{"range", write_range(e.range)}, {"newText", e.new_text}}));
  return list;
}

// The declaration's edit, then one per reference to it in the document, each once.
std::vector<RenameEdit> collect_edits(const AnalyzedDocument& document, std::uint32_t symbol, std::string_view name) {
  // The symbol index is not checked here, and the declaration's span is taken as one of source 0.
  // Both callers run rename_refusal first, which lets only such symbols through.
  std::vector<RenameEdit> edits{RenameEdit{document.symbols[symbol].span, std::string(name)}};
  // Every edit has the same text, so the byte offsets tell them apart; a set keeps this n log n.
  std::set<std::pair<std::uint64_t, std::uint64_t>> made{{edits.front().span.start, edits.front().span.end}};
  for (const Reference& r : document.references) {
    // An unresolved reference has no target and so never equals the symbol. Uses in included
    // sources are skipped because their offsets count in another text.
    if (r.source != 0 || r.target != symbol) continue;
    // The declaration's span is already in the set, so a reference recorded at the declaration
    // adds no second edit.
    if (made.emplace(r.span.start, r.span.end).second) edits.push_back(RenameEdit{r.span, std::string(name)});
  }
  return edits;
}

} // namespace

std::optional<std::string> rename_refusal(const AnalyzedDocument& document, const Symbol& symbol) {
  if (symbol.source == 0) return std::nullopt;
  // A source index past the list gives an empty place instead of an out-of-range read.
  At at = symbol.source < document.sources.size() ? document.sources[symbol.source].at : At();
  return display_name(document.sources, symbol) + " is declared in " + at_text(at) + "; rename it there.";
}

std::string not_a_name(std::string_view trimmed, NameQuoting quoting) {
  std::string shown = quoting == NameQuoting::Quoted ? quote_text(trimmed) : std::string(trimmed);
  return shown + " is not a name";
}

// A missing analysis and a position without a name both give a null result; only a refusal gives
// an error.
FeatureOutcome prepare_rename(const AnalyzedDocument* document, Position position, const LanguageSupport* language) {
  if (!document) return FeatureOutcome::result(json::Value());
  auto target = target_at(*document, position);
  if (!target) return FeatureOutcome::result(json::Value());
  if (auto refusal = rename_refusal(*document, document->symbols[target->symbol]))
    return FeatureOutcome::failed(std::move(*refusal));
  if (language) {
    // No new name is known yet, so the edits carry an empty text and the language gets nullopt.
    // Whatever it does to this list is discarded; only its refusal counts.
    std::vector<RenameEdit> edits = collect_edits(*document, target->symbol, "");
    if (auto refusal = language->check_rename(*document, target->symbol, std::nullopt, edits))
      return FeatureOutcome::failed(std::move(*refusal));
  }
  return FeatureOutcome::result(write_range(target->range));
}

FeatureOutcome rename(const AnalyzedDocument* document, std::string_view uri, Position position,
                      std::string_view new_name, NameQuoting quoting, const LanguageSupport* language) {
  if (!document) return FeatureOutcome::failed("the document is not analyzed yet");
  // The name is checked before the position, so a bad one is reported even where nothing can be
  // renamed. " total " is trimmed and accepted as "total", while "a b" is refused.
  std::string_view name = trim_white_space(new_name);
  if (name.empty() || contains_white_space(name)) return FeatureOutcome::failed(not_a_name(name, quoting));
  auto target = target_at(*document, position);
  if (!target) return FeatureOutcome::failed("No name to rename here.");
  const Symbol& symbol = document->symbols[target->symbol];
  if (auto refusal = rename_refusal(*document, symbol)) return FeatureOutcome::failed(std::move(*refusal));

  std::vector<RenameEdit> collected = collect_edits(*document, target->symbol, name);
  if (language)
    if (auto refusal = language->check_rename(*document, target->symbol, name, collected))
      return FeatureOutcome::failed(std::move(*refusal));
  // Every span is converted with the document's own line index, so edits the language adds or
  // changes must lie in source 0.
  const LineIndex& lines = document->line_indexes.front();
  std::vector<TextEdit> edits;
  // Edits already made, so that a name with many uses is renamed in n log n, not n squared.
  std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::string>> made;
  // The language may have changed the list since collect_edits removed repeats, so it is filtered
  // again, now by range and text together: two edits of one range with different texts both stay.
  for (const RenameEdit& e : collected) {
    TextEdit edit{span_range(lines, e.span), e.new_text};
    if (made.emplace(edit.range.start.line, edit.range.start.character, edit.range.end.line, edit.range.end.character,
                     edit.new_text)
            .second)
      edits.push_back(std::move(edit));
  }
  // Only validates the URI; the key in the changes is the caller's text as given.
  if (auto checked = parse_uri(uri); !checked) return FeatureOutcome::failed(checked.error().message);
  json::Value changes = json::Value::object();
  changes.set(uri, write_edits(edits));
  return FeatureOutcome::result(json::Value::object({{"changes", std::move(changes)}}));
}

} // namespace lsp
