/*
 * Gives language hooks access to the server's documents and analyses, and lets them ask the editor
 * something in the middle of handling a message. Messages that arrive during such a wait are
 * queued in order for the main loop.
 */
#include "lsp-common/server_context.hpp"

#include "lsp-common/analysis.hpp"

namespace lsp {

const OpenDocument* LanguageServerContext::open_document(std::string_view uri) const { return server_.documents.find(uri); }

const AnalyzedDocument* LanguageServerContext::analysis(std::string_view uri) const {
  auto it = server_.analyses.find(uri);
  return it == server_.analyses.end() ? nullptr : &it->second;
}

// The qualifier is needed: inside the class the plain name finds this member, not the free
// function.
void LanguageServerContext::analyze_if_pending(std::string_view uri) { lsp::analyze_if_pending(server_, uri); }

std::optional<ClientResponse> LanguageServerContext::request_and_wait(std::string_view method, json::Value params,
                                                                      std::chrono::milliseconds limit) {
  std::uint32_t id = server_.take_request_id();
  server_.send(make_request(id, method, std::move(params)));
  // Fixed once, so unrelated traffic cannot prolong the wait.
  Instant deadline = saturating_add(server_.clock.now(), limit);
  for (;;) {
    auto message = server_.transport.receive(deadline);
    if (!message) return std::nullopt;
    if (auto* response = std::get_if<ClientResponse>(&*message)) {
      if (response->id.is_integer() && response->id.as_u64() == id) return std::move(*response);
    }
    // Must be worked out before the message is moved into the queue.
    bool ending = is_request(*message, "shutdown") || is_notification(*message, "exit");
    server_.deferred_messages.push_back(std::move(*message));
    // The editor is ending the session: no answer is coming, and the end must not wait.
    if (ending) return std::nullopt;
  }
}

} // namespace lsp
