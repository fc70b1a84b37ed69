#include "tev-client/protocol/failed_reply.hpp"

namespace tev {

namespace {
HostError read_failure(Frame& reply) {
  auto message = std::move(reply.message);
  if (reply.status != Status::SqlError) return HostError::StatusFailure{reply.status, std::move(message)};
  if (reply.payload.empty()) return HostError::SqlError{SqlFailure{}, std::move(message)};
  auto failure = ipc::decode_record<SqlFailure>(reply.payload.bytes());
  if (!failure) return HostError::Message{failure.error().text()};
  return HostError::SqlError{std::move(*failure), std::move(message)};
}
} // namespace

HostError failed_reply_error(Frame&& reply) {
  HostError error = read_failure(reply);
  reply.payload.clear();
  return error;
}

std::expected<void, HostError> status_only_reply(Frame&& reply) {
  if (reply.status != Status::Ok) return std::unexpected(failed_reply_error(std::move(reply)));
  std::size_t left = reply.payload.size();
  reply.payload.clear();
  if (left != 0) return std::unexpected(HostError::Message{ipc::WireError::trailing_bytes(left).text()});
  return {};
}

} // namespace tev
