// The generic completion: the language's fixed words, then the names of the latest analysis.
#pragma once

#include <span>

#include "lsp-common/analyzed_document.hpp"
#include "lsp-common/language_support.hpp"
#include "support/json.hpp"

namespace lsp {

// The items for an open document; `document` is its stored analysis, or null when there is none.
// Symbols whose container is a procedure are left out, and the first symbol of each name (ASCII
// case aside) wins.
json::Value completion_items(std::span<const CompletionWord> words, const AnalyzedDocument* document);

} // namespace lsp
