// Keeps the editor's diagnostics in step with the analyses: one pass over the whole server state
// that sends `textDocument/publishDiagnostics` for every list that changed.
#pragma once

#include "lsp-common/language_server.hpp"

namespace lsp {

void publish_diagnostics(LanguageServer& server);

} // namespace lsp
