/*
 * Carries out IFS requests for other code through with_session, turning host errors into RPC
 * errors on the way. Directory creation and path lookup finish inside one pass, while a chunk read
 * only sends its request there and waits for the reply afterwards. ChunkRead joins those two
 * halves: start sends, finish waits, and a read lost with its connection goes out a second time
 * from the request it kept. Both read_file_chunk forms are start followed directly by finish.
 */
#include "code-host/serve/ifs/ifs_session_ops.hpp"

#include <variant>

#include "code-host/serve/ifs/ifs_json.hpp"
#include "code-host/serve/reply_wait.hpp"
#include "code-host/serve/session_use.hpp"
#include "support/log.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

rpc::RpcError path_is_empty() { return rpc::RpcError{rpc::kInvalidParams, "path is empty", {}}; }

// An error of another kind, such as a closed connection, gives a null pointer and so false; a
// failed lookup is never taken for a missing path.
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
    // A missing path is a success holding an empty optional, so callers must test two levels:
    // first for an error, then for an entry.
    if (is_not_found(info.error())) return std::nullopt;
    return std::unexpected(std::move(info.error()));
  });
}

std::expected<tev::PendingReply, rpc::RpcError> session_send_read_file(ServeState& state, std::string_view name,
                                                                       const tev::ReadFileRequest& request) {
  return with_session(state, name, kIfsVersion, [&](Backend& backend) { return backend.ifs().send_read_file(request); });
}

// Any error other than Closed, such as a refusal by the host, gives false, so a request the host
// has answered is not repeated.
bool lost_with_connection(const tev::HostError& error) {
  auto* closed = error.get<tev::HostError::Closed>();
  if (!closed) return false;
  // The wait gives ReplyTooLarge, not Closed, when the oversized reply was this request's own.
  return std::holds_alternative<tev::CloseReason::BySystem>(closed->reason.detail) ||
         std::holds_alternative<tev::CloseReason::OversizedReply>(closed->reason.detail);
}

// The request is sent first and only then moved into the object, which keeps it for a resend.
// State and the cancel flag are held as pointers and must outlive the ChunkRead; a null flag means
// the read cannot be cancelled.
std::expected<ChunkRead, rpc::RpcError> ChunkRead::start(ServeState& state, std::string_view name,
                                                        tev::ReadFileRequest request, const std::atomic<bool>* cancel) {
  auto pending = session_send_read_file(state, name, request);
  if (!pending) return std::unexpected(std::move(pending.error()));
  return ChunkRead(state, name, std::move(request), cancel, std::move(*pending));
}

std::expected<tev::ReadFileReply, rpc::RpcError> ChunkRead::finish(bool& cancelled) {
  cancelled = false;
  bool sent_again = false;
  for (;;) {
    // This starting error is never read, since both branches below assign reply.
    std::expected<tev::Frame, tev::HostError> reply = std::unexpected(tev::HostError::Message{""});
    if (cancel_) {
      auto awaited = await_host_reply(pending_, kTransferSlice, *cancel_);
      const bool refused = awaited.reply && awaited.reply->status == tev::Status::Cancelled;
      // Once a cancel was sent, the chunk counts as cancelled even if its data still arrived, and
      // that data is dropped. This has to come before the reply is looked at as a result.
      if (awaited.cancel_sent || refused) {
        cancelled = true;
        return std::unexpected(rpc::RpcError{rpc::kInternalError, "cancelled", {}});
      }
      reply = std::move(awaited.reply);
    } else {
      reply = await_host_reply(pending_, kTransferSlice);
    }
    if (reply) {
      auto chunk = tev::decode_read_reply(std::move(*reply));
      if (!chunk) return std::unexpected(host_error_to_rpc(chunk.error()));
      return std::move(*chunk);
    }
    // Allows one resend: the first loss passes with sent_again false, the second returns its
    // error. Repeating a read is possible because the request carries its own offset, so it asks
    // for the same range again.
    if (sent_again || !lost_with_connection(reply.error())) return std::unexpected(host_error_to_rpc(reply.error()));
    support::log(support::kLogInfo, "tev: ReadFile lost with the connection (" + reply.error().text() + "); sending it once more");
    sent_again = true;
    // This is a new pass through with_session. If it fails, its error is returned in place of the
    // loss that led here.
    auto pending = session_send_read_file(*state_, name_, request_);
    if (!pending) return std::unexpected(std::move(pending.error()));
    pending_ = std::move(*pending);
  }
}

// Without a flag, finish takes the branch that cannot cancel, so the local cancelled stays false
// and can be ignored.
std::expected<tev::ReadFileReply, rpc::RpcError> read_file_chunk(ServeState& state, std::string_view name,
                                                                 const tev::ReadFileRequest& request) {
  bool cancelled = false;
  auto read = ChunkRead::start(state, name, request, nullptr);
  if (!read) return std::unexpected(std::move(read.error()));
  return read->finish(cancelled);
}

std::expected<tev::ReadFileReply, rpc::RpcError> read_file_chunk(ServeState& state, std::string_view name,
                                                                 const tev::ReadFileRequest& request,
                                                                 const std::atomic<bool>& cancel, bool& cancelled) {
  // Cleared here as well as in finish, because a failed start returns before finish runs and would
  // leave the caller's old value standing.
  cancelled = false;
  auto read = ChunkRead::start(state, name, request, &cancel);
  if (!read) return std::unexpected(std::move(read.error()));
  return read->finish(cancelled);
}

} // namespace codehost
