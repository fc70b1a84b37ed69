/*
 * Runs the opening exchange on the transport in two stages. The first loops until "initialize"
 * arrives, tolerating stray requests and notifications; the second reads exactly one message,
 * which must be "initialized". A closed channel at either stage ends in an error.
 */
#include "lsp-common/handshake.hpp"

#include "host-rpc/message.hpp"

namespace lsp {

namespace {

constexpr std::int64_t kServerNotInitialized = -32002;

} // namespace

std::expected<void, std::string> run_handshake(Transport& transport, const json::Value& initialize_result) {
  for (;;) {
    auto message = transport.receive(std::nullopt);
    if (!message) return std::unexpected(std::string("disconnected channel"));
    if (auto* request = std::get_if<IncomingRequest>(&*message)) {
      if (request->method == "initialize") {
        (void)transport.send(rpc::success_response(request->id, initialize_result));
        break;
      }
      // A request before initialize is refused and the wait goes on.
      (void)transport.send(rpc::error_response(
          request->id, rpc::RpcError{kServerNotInitialized, "expected initialize request, got " + debug_text(*message), {}}));
      continue;
    }
    // A response cannot belong here because nothing has been asked yet, and "exit" ends the
    // session, so both stop the handshake instead of being skipped.
    if (std::holds_alternative<ClientResponse>(*message) || is_notification(*message, "exit"))
      return std::unexpected("expected initialize request, got " + debug_text(*message));
    // Any other notification is dropped.
  }
  auto message = transport.receive(std::nullopt);
  if (!message) return std::unexpected(std::string("disconnected channel"));
  // Unlike the first stage, nothing is skipped here: a "textDocument/didOpen" is dropped before
  // "initialize" but is an error at this point.
  if (!is_notification(*message, "initialized"))
    return std::unexpected("expected initialized notification, got: " + debug_text(*message));
  return {};
}

} // namespace lsp
