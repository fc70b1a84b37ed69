#include "tev-client/protocol/command_outcome.hpp"

#include "tev-client/protocol/failed_reply.hpp"

namespace tev {

bool is_command_outcome(Status s) {
  return s == Status::Ok || s == Status::Error || s == Status::NotAuthorized || s == Status::NotFound ||
         s == Status::Cancelled;
}

std::expected<CommandOutcome, HostError> command_outcome(Frame&& reply) {
  return read_outcome_reply(std::move(reply), [](ipc::Reader&) {});
}

std::expected<CommandOutcome, HostError> read_outcome_reply(Frame&& reply, const std::function<void(ipc::Reader&)>& rest) {
  if (!is_command_outcome(reply.status)) return std::unexpected(failed_reply_error(std::move(reply)));
  CommandOutcome out;
  out.status = reply.status;
  out.message = std::move(reply.message);
  std::optional<HostError> error;
  if (!reply.payload.empty()) {
    ipc::Reader r(reply.payload.bytes());
    out.job = ipc::decode<ipc::JobId>(r);
    out.messages = ipc::decode<std::vector<ServerMessage>>(r);
    rest(r);
    if (auto done = ipc::finish(r); !done) error = HostError::Message{done.error().text()};
  }
  reply.payload.clear();
  if (error) return std::unexpected(std::move(*error));
  return out;
}

} // namespace tev
