/*
 * Starts a command request that carries a single text, and turns the reply to a check into a
 * status with messages, where Error and NotFound count as results and not as failures.
 */
#include "tev-client/work/command_check.hpp"

#include "tev-client/protocol/failed_reply.hpp"
#include "tev-client/session/start_request.hpp"

namespace tev {

std::expected<PendingReply, HostError> start_command(HostSession& session, RequestKind kind, std::string_view text) {
  return start_request(session, kind, [text](ipc::Writer& w) { w.text(text); });
}

std::expected<CommandCheck, HostError> read_check_reply(Frame&& reply) {
  if (reply.status != Status::Ok && reply.status != Status::Error && reply.status != Status::NotFound)
    return std::unexpected(failed_reply_error(std::move(reply)));
  CommandCheck check{reply.status, {}};
  if (!reply.payload.empty()) {
    auto messages = ipc::decode_record<std::vector<ServerMessage>>(reply.payload.bytes());
    // Clearing comes before the decode result is tested, so a malformed payload is cleared as
    // well.
    reply.payload.clear();
    if (!messages) return std::unexpected(HostError::Message{messages.error().text()});
    check.messages = std::move(*messages);
  }
  return check;
}

} // namespace tev
