// The server capabilities announced in the initialize answer; only the completion provider
// differs from language to language.
#pragma once

#include "lsp-common/language_support.hpp"
#include "support/json.hpp"

namespace lsp {

json::Value server_capabilities(const LanguageSupport& language);
// {"capabilities": ...}
json::Value initialize_result(const LanguageSupport& language);

} // namespace lsp
