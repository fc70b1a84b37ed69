// The session layer's IFS operations, for the IFS handlers and for deployment: making a
// directory (with its parents), looking a path up with its change token, and the chunk read that
// ifs.readText and the download share. Each host request is one pass of with_session with TEV
// version 5; a reply that is only sent for is awaited after the pass, without the session lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "tev-client/conn/pending_reply.hpp"
#include "tev-client/ifs/ifs_records.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace codehost {

// The TEV version every IFS operation needs.
inline constexpr std::uint16_t kIfsVersion = 5;

// -32602 "path is empty".
rpc::RpcError path_is_empty();

// The host's NotFound answer.
bool is_not_found(const tev::HostError& error);

struct DirectoryRequest {
  std::string name; // the session
  std::string path; // as given; only the empty text is refused
  bool parents = false;
};

// Creates the directory; an empty path is refused before any session is touched.
std::expected<void, rpc::RpcError> session_make_directory(ServeState& state, const DirectoryRequest& request);
// session_make_directory with parents.
std::expected<void, rpc::RpcError> make_directories(ServeState& state, std::string_view name, std::string_view path);

// A path's entry with the text of its change token.
struct PathStat {
  tev::IfsEntry entry;
  std::string change;
  friend bool operator==(const PathStat&, const PathStat&) = default;
};
// The entry the path names itself (a link as the link); nothing when the host has no such path.
std::expected<std::optional<PathStat>, rpc::RpcError> session_stat_path(ServeState& state, std::string_view name,
                                                                        std::string_view path);

// Sends one ReadFile request in one pass and hands back its pending reply.
std::expected<tev::PendingReply, rpc::RpcError> session_send_read_file(ServeState& state, std::string_view name,
                                                                       const tev::ReadFileRequest& request);

// Whether a request that the wait lost may be sent once more: the connection ended under it
// (closed by the system) or over the too large reply of another request. Decided by the close
// reason, never by a text.
bool lost_with_connection(const tev::HostError& error);

// One chunk of a file: sends the request, waits for its reply in 25 ms slices, sends it once
// more when the connection was lost under it (logging "tev: ReadFile lost with the connection
// (<failure>); sending it once more"), and decodes the reply. A second loss, any other end of
// the connection, a refusal (Cancelled included) and an undecodable reply are the failure.
std::expected<tev::ReadFileReply, rpc::RpcError> read_file_chunk(ServeState& state, std::string_view name,
                                                                 const tev::ReadFileRequest& request);

// read_file_chunk in two steps, so that work can be done while the chunk travels: start sends
// the request, finish waits for its reply as read_file_chunk does (resend included). With a
// cancel flag, finish tells the host to cancel once the flag is set, and sets `cancelled` when
// the chunk ended because of the cancel (the error is then the caller's to choose).
class ChunkRead {
public:
  static std::expected<ChunkRead, rpc::RpcError> start(ServeState& state, std::string_view name,
                                                       tev::ReadFileRequest request, const std::atomic<bool>* cancel);
  std::expected<tev::ReadFileReply, rpc::RpcError> finish(bool& cancelled);

private:
  ChunkRead(ServeState& state, std::string_view name, tev::ReadFileRequest request, const std::atomic<bool>* cancel,
            tev::PendingReply pending)
      : state_(&state), name_(name), request_(std::move(request)), cancel_(cancel), pending_(std::move(pending)) {}
  ServeState* state_;
  std::string name_;
  tev::ReadFileRequest request_;
  const std::atomic<bool>* cancel_;
  tev::PendingReply pending_;
};
// The same for work that can be stopped: once `cancel` is set while the reply is awaited, the
// host is told to cancel the request (once). `cancelled` tells the caller that the chunk ended
// because of the cancel (a cancel was sent, or the host answered Cancelled); the error is then
// the caller's to choose.
std::expected<tev::ReadFileReply, rpc::RpcError> read_file_chunk(ServeState& state, std::string_view name,
                                                                 const tev::ReadFileRequest& request,
                                                                 const std::atomic<bool>& cancel, bool& cancelled);

} // namespace codehost
