// The generic feature requests: hover, definition, completion, document symbols, folding ranges,
// prepare-rename and rename, chosen by exact method name.
#pragma once

#include <string_view>

#include "lsp-common/language_server.hpp"
#include "support/json.hpp"

namespace lsp {

FeatureOutcome handle_feature_request(LanguageServer& server, std::string_view method, const json::Value& params);

} // namespace lsp
