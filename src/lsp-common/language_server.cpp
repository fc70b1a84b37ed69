/*
 * Writes warnings to the transport's stderr, prefixed with the language's id.
 */
#include "lsp-common/language_server.hpp"

namespace lsp {

void LanguageServer::warn(std::string_view text) {
  transport.write_stderr("[warn] " + std::string(language.id()) + ": " + std::string(text) + "\n");
}

} // namespace lsp
