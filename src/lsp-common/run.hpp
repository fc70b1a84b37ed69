// The whole life of one language-server session: the handshake, the main loop and the end.
#pragma once

#include <optional>
#include <string>

#include "lsp-common/clock.hpp"
#include "lsp-common/language_support.hpp"
#include "lsp-common/transport.hpp"

namespace lsp {

// Nothing on success, or the error text; the program entry prints "[error] language server ..."
// with it and ends with status 1.
std::optional<std::string> run_language_server(const LanguageSupport& language, Transport& transport, const Clock& clock);

// The same on the process's standard input and output with the steady clock.
std::optional<std::string> run_language_server_on_stdio(const LanguageSupport& language);

} // namespace lsp
