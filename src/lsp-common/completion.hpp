// The generic completion: the language's fixed words, then the names of the latest analysis.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "lsp-common/analyzed_document.hpp"
#include "lsp-common/language_support.hpp"
#include "support/json.hpp"

namespace lsp {

// The items for an open document; `document` is its stored analysis, or null when there is none.
// Symbols whose container is a procedure are offered only inside that procedure (`procedure`, the
// one around the cursor, ASCII case aside; none leaves them all out), and the first symbol of
// each name (ASCII case aside) wins.
json::Value completion_items(std::span<const CompletionWord> words, const AnalyzedDocument* document,
                             std::optional<std::string_view> procedure = std::nullopt);

} // namespace lsp
