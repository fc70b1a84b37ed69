// Hover and definition: what the name under the cursor is and where it is declared, and the same
// for the include statement on the cursor's line.
#pragma once

#include <string_view>

#include "lsp-common/analyzed_document.hpp"
#include "lsp-common/position.hpp"
#include "support/json.hpp"

namespace lsp {

// A Hover ({"contents": markdown, "range"?}) or null.
json::Value hover(const AnalyzedDocument& document, Position position, std::string_view language_id);

// A Location or null.
json::Value definition(const AnalyzedDocument& document, Position position);

} // namespace lsp
