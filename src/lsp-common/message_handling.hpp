// What happens to one message from the editor: the end of the session, `orvex/diagnostics`, the
// feature requests, the language's own requests, the document notifications and the answers to
// the server's own requests.
#pragma once

#include <chrono>
#include <expected>
#include <string>

#include "lsp-common/language_server.hpp"
#include "lsp-common/protocol_message.hpp"

namespace lsp {

inline constexpr std::chrono::nanoseconds kExitWait = std::chrono::seconds(30);

enum class Outcome { Continue, End };

// An error text only from the shutdown sequence; the run then ends with it.
std::expected<Outcome, std::string> handle_message(LanguageServer& server, IncomingMessage message);

} // namespace lsp
