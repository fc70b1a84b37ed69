// The document notifications: didOpen, didChange, didClose and `orvex/includesChanged`.
#pragma once

#include <string_view>

#include "lsp-common/language_server.hpp"
#include "support/json.hpp"

namespace lsp {

// Any other method, and params that do not read, are ignored (a notification has no answer);
// unreadable `orvex/includesChanged` params count as naming neither connection nor member.
void handle_document_notification(LanguageServer& server, std::string_view method, const json::Value& params);

} // namespace lsp
