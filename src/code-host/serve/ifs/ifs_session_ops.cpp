#include "code-host/serve/ifs/ifs_session_ops.hpp"

#include <variant>

#include "code-host/serve/ifs/ifs_json.hpp"
#include "code-host/serve/reply_wait.hpp"
#include "code-host/serve/session_use.hpp"
#include "support/log.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

rpc::RpcError path_is_empty() { return rpc::RpcError{rpc::kInvalidParams, "path is empty", {}}; }

bool is_not_found(const tev::HostError& error) {
  auto* refused = error.get<tev::HostError::StatusFailure>();
  return refused && refused->status == tev::Status::NotFound;
}

std::expected<void, rpc::RpcError> session_make_directory(ServeState& state, const DirectoryRequest& request) {
  if (request.path.empty()) return std::unexpected(path_is_empty());
  return with_session(state, request.name, kIfsVersion,
                      [&](Backend& backend) { return backend.ifs().create_directory(request.path, request.parents); });
}

std::expected<void, rpc::RpcError> make_directories(ServeState& state, std::string_view name, std::string_view path) {
  return session_make_directory(state, DirectoryRequest{std::string(name), std::string(path), true});
}

std::expected<std::optional<PathStat>, rpc::RpcError> session_stat_path(ServeState& state, std::string_view name,
                                                                        std::string_view path) {
  return with_session(state, name, kIfsVersion, [&](Backend& backend) -> HostResult<std::optional<PathStat>> {
    auto info = backend.ifs().get_info_with_change(path);
    if (info) return PathStat{std::move(info->entry), change_token_text(info->change)};
    if (is_not_found(info.error())) return std::nullopt;
    return std::unexpected(std::move(info.error()));
  });
}

std::expected<tev::PendingReply, rpc::RpcError> session_send_read_file(ServeState& state, std::string_view name,
                                                                       const tev::ReadFileRequest& request) {
  return with_session(state, name, kIfsVersion, [&](Backend& backend) { return backend.ifs().send_read_file(request); });
}

bool lost_with_connection(const tev::HostError& error) {
  auto* closed = error.get<tev::HostError::Closed>();
  if (!closed) return false;
  // The wait gives ReplyTooLarge, not Closed, when the oversized reply was this request's own.
  return std::holds_alternative<tev::CloseReason::BySystem>(closed->reason.detail) ||
         std::holds_alternative<tev::CloseReason::OversizedReply>(closed->reason.detail);
}

namespace {

// One chunk with its one resend; with a cancel flag, the cancel side of the wait.
std::expected<tev::ReadFileReply, rpc::RpcError> chunk_with_resend(ServeState& state, std::string_view name,
                                                                   const tev::ReadFileRequest& request,
                                                                   const std::atomic<bool>* cancel, bool* cancelled) {
  bool sent_again = false;
  for (;;) {
    auto pending = session_send_read_file(state, name, request);
    if (!pending) return std::unexpected(std::move(pending.error()));
    std::expected<tev::Frame, tev::HostError> reply = std::unexpected(tev::HostError::Message{""});
    if (cancel) {
      auto awaited = await_host_reply(*pending, kTransferSlice, *cancel);
      const bool refused = awaited.reply && awaited.reply->status == tev::Status::Cancelled;
      if (awaited.cancel_sent || refused) {
        *cancelled = true;
        return std::unexpected(rpc::RpcError{rpc::kInternalError, "cancelled", {}});
      }
      reply = std::move(awaited.reply);
    } else {
      reply = await_host_reply(*pending, kTransferSlice);
    }
    if (reply) {
      auto chunk = tev::decode_read_reply(std::move(*reply));
      if (!chunk) return std::unexpected(host_error_to_rpc(chunk.error()));
      return std::move(*chunk);
    }
    if (sent_again || !lost_with_connection(reply.error())) return std::unexpected(host_error_to_rpc(reply.error()));
    support::log(support::kLogInfo, "tev: ReadFile lost with the connection (" + reply.error().text() + "); sending it once more");
    sent_again = true;
  }
}

} // namespace

std::expected<tev::ReadFileReply, rpc::RpcError> read_file_chunk(ServeState& state, std::string_view name,
                                                                 const tev::ReadFileRequest& request) {
  return chunk_with_resend(state, name, request, nullptr, nullptr);
}

std::expected<tev::ReadFileReply, rpc::RpcError> read_file_chunk(ServeState& state, std::string_view name,
                                                                 const tev::ReadFileRequest& request,
                                                                 const std::atomic<bool>& cancel, bool& cancelled) {
  cancelled = false;
  return chunk_with_resend(state, name, request, &cancel, &cancelled);
}

} // namespace codehost
