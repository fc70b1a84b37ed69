/*
 * Holds two independent checks that can stop a rename, each returning the refusal text or nothing.
 * One compares the chosen symbol with the other symbols of the analysis, the other compares each
 * edit with the document's text. A symbol index out of range raises no objection in either.
 */
#include "lsp-rpgle/rename_check.hpp"

#include "lsp-common/display_name.hpp"
#include "support/ascii.hpp"

namespace lsprpgle {

std::optional<std::string> declared_more_than_once(const lsp::AnalyzedDocument& document, std::uint32_t symbol) {
  if (symbol >= document.symbols.size()) return std::nullopt;
  const lsp::Symbol& chosen = document.symbols[symbol];
  for (std::uint32_t i = 0; i < document.symbols.size(); ++i) {
    const lsp::Symbol& other = document.symbols[i];
    // The same name in another container is a different scope and does not block the rename.
    if (i == symbol || other.container != chosen.container) continue;
    if (support::ascii_iequals(other.name, chosen.name))
      return lsp::display_name(document.sources, chosen) + " is declared more than once; rename it by hand.";
  }
  return std::nullopt;
}

std::optional<std::string> not_written_whole(const lsp::AnalyzedDocument& document, std::uint32_t symbol,
                                             const std::vector<lsp::RenameEdit>& edits) {
  if (symbol >= document.symbols.size() || document.sources.empty()) return std::nullopt;
  const lsp::Symbol& chosen = document.symbols[symbol];
  std::string_view text = document.sources.front().text;
  for (const lsp::RenameEdit& edit : edits) {
    const lsp::Span& at = edit.span;
    // The bounds are tested before substr is reached, since it throws when the start lies past the
    // end of the text.
    bool whole = at.start <= at.end && at.end <= text.size() &&
                 support::ascii_iequals(text.substr(at.start, at.end - at.start), chosen.name);
    if (!whole) return lsp::display_name(document.sources, chosen) + " is written over more than one line; rename it by hand.";
  }
  return std::nullopt;
}

} // namespace lsprpgle
