// The outline of a document: its own symbols as a tree, each placed under the symbol its
// container name names; and the JSON of the language's folding ranges.
#pragma once

#include <span>

#include "lsp-common/analyzed_document.hpp"
#include "lsp-common/language_support.hpp"
#include "support/json.hpp"

namespace lsp {

// Nodes below this depth are left out (their ancestor at this depth gets no children).
inline constexpr std::size_t kMaxOutlineDepth = 16;

// An array of DocumentSymbol: the roots in symbol order, each with its children. The parent of a
// symbol is the one its front end names (`Symbol::parent`), else the symbol of a parent kind
// named by its container (ASCII case aside): the lowest rank wins, then the nearest in the
// symbol list, then the earliest. Symbols whose chain of parents runs into a cycle are roots. A
// symbol's range covers its name, its extent and its children.
json::Value document_symbols(const AnalyzedDocument& document);

// An array of {"startLine", "endLine", "kind": "region"}.
json::Value write_folding_ranges(std::span<const FoldingRange> ranges);

} // namespace lsp
