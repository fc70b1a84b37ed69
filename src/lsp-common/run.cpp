/*
 * Runs one session from handshake to closed transport. After the handshake, serve takes one
 * message at a time, from the deferred queue or the transport, and then does whatever timed work
 * is due. Failures travel up as texts, prefixed here with the stage for the handshake and the
 * transport.
 */
#include "lsp-common/run.hpp"

#include "lsp-common/analysis.hpp"
#include "lsp-common/capabilities.hpp"
#include "lsp-common/handshake.hpp"
#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "lsp-common/stdio_transport.hpp"
#include "support/io.hpp"

namespace lsp {

namespace {

// An absent deadline never wins over a present one; with neither, the result is empty.
std::optional<Instant> earlier(std::optional<Instant> a, std::optional<Instant> b) {
  if (a && b) return std::min(*a, *b);
  return a ? a : b;
}

// The main loop; an error text only from handle_message.
std::optional<std::string> serve(LanguageServer& server) {
  for (;;) {
    std::optional<IncomingMessage> message;
    // Messages set aside while a hook waited for an answer arrived before anything still in the
    // transport, so they go first.
    if (!server.deferred_messages.empty()) {
      message = std::move(server.deferred_messages.front());
      server.deferred_messages.pop_front();
    } else {
      auto deadline = earlier(server.debounce.next_deadline(), server.includes.next_include_expiry());
      auto received = server.transport.receive(deadline);
      // An error other than Disconnected leaves message empty and falls through to the timed work
      // below.
      if (received)
        message = std::move(*received);
      else if (received.error() == ReceiveError::Disconnected)
        return std::nullopt;
    }
    if (message) {
      auto outcome = handle_message(server, std::move(*message));
      if (!outcome) return outcome.error();
      if (*outcome == Outcome::End) return std::nullopt;
    }
    // After every wake-up, whatever woke the loop.
    Instant now = server.clock.now();
    for (const std::string& uri : server.debounce.take_due(now)) analyze_document(server, uri);
    std::vector<IncludeKey> expired = server.includes.expire_requests(now);
    if (!expired.empty()) reanalyze_dependents(server, expired);
  }
}

} // namespace

std::optional<std::string> run_language_server(const LanguageSupport& language, Transport& transport, const Clock& clock) {
  if (auto handshake = run_handshake(transport, initialize_result(language)); !handshake)
    return "initialize: " + handshake.error();
  transport.write_stderr("[info] " + std::string(language.id()) + " language server started\n");
  {
    // The inner scope destroys the server, which uses the transport, before the transport is
    // closed.
    LanguageServer server(language, transport, clock);
    if (auto failure = serve(server)) return failure;
  }
  if (auto io = transport.close()) return "stdio: " + *io;
  return std::nullopt;
}

std::optional<std::string> run_language_server_on_stdio(const LanguageSupport& language) {
  auto transport = StdioTransport::start(support::kStandardInput, support::kStandardOutput);
  if (!transport) return "stdio: " + transport.error();
  // Clock and transport live in this frame because the session only borrows them by reference.
  SteadyClock clock;
  return run_language_server(language, **transport, clock);
}

} // namespace lsp
