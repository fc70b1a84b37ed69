#include "code-host/serve/ifs/ifs_transfer_methods.hpp"

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/ifs/ifs_methods.hpp"
#include "code-host/serve/ifs/ifs_params.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/local_file_error.hpp"
#include "code-host/serve/replacing_file.hpp"
#include "code-host/serve/reply_wait.hpp"
#include "code-host/serve/session_use.hpp"
#include "support/local_file.hpp"
#include "tev-client/conn/exchange.hpp"
#include "tev-client/ifs/ifs_paths.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

TransferFailure failure(rpc::RpcError error) { return TransferFailure{std::move(error), std::nullopt}; }

// The whole copy of the host file into a new local file, which replaces `to` only once complete:
// a failed or cancelled download leaves a file that was already there as it was. A download's
// failures carry no offset (a cancel has its offset in the error's data). One chunk is asked for
// at a time, in order; the next one is asked for as soon as a reply is in, and the reply's data
// is written to the local file while the next chunk travels.
TransferOutcome download_file(ServeState& state, const DownloadParams& p, const std::string& transfer,
                              const std::atomic<bool>& cancel) {
  if (p.path.empty()) return failure(path_is_empty());
  if (p.to.empty()) return failure(rpc::RpcError{rpc::kInvalidParams, "to is empty", {}});
  auto file = ReplacingFile::create(p.to);
  if (!file) return failure(std::move(file.error()));
  ProgressReporter progress(transfer, p.path, state.outbound);
  auto request = [&](std::uint64_t at) { return tev::ReadFileRequest{p.path, at, kReadChunk, std::nullopt}; };
  std::uint64_t offset = 0;
  if (cancel.load()) return failure(cancelled_error(transfer, offset));
  auto read = ChunkRead::start(state, p.name, request(offset), &cancel);
  if (!read) return failure(std::move(read.error()));
  for (;;) {
    bool cancelled = false;
    auto chunk = read->finish(cancelled);
    if (cancelled) return failure(cancelled_error(transfer, offset));
    if (!chunk) return failure(std::move(chunk.error()));
    if (chunk->next <= offset && chunk->next < chunk->total)
      return failure(host_error_to_rpc(tev::HostError::Message{"ReadFile of " + p.path + " made no progress at offset " +
                                                               std::to_string(offset)}));
    const bool last = chunk->next >= chunk->total;
    // The next request goes out before this chunk is written; a cancel stops it from going.
    const bool stop = !last && cancel.load();
    std::optional<std::expected<ChunkRead, rpc::RpcError>> next;
    if (!last && !stop) next = ChunkRead::start(state, p.name, request(chunk->next), &cancel);
    if (auto written = file->write(chunk->data.view()); !written)
      return failure(rpc::RpcError{-32012, "write failed: " + written.error().text, {}});
    chunk->data.clear();
    offset = chunk->next;
    progress.report(chunk->next, chunk->total);
    if (last) {
      if (auto done = file->commit(); !done) return failure(std::move(done.error()));
      return chunk->total;
    }
    if (stop) return failure(cancelled_error(transfer, offset));
    if (!*next) return failure(std::move(next->error()));
    read = std::move(*next);
  }
}

struct UploadRequest {
  std::string name;
  std::string from;
  std::string path;
  std::optional<std::uint16_t> ccsid;
  WriteMode mode = WriteMode::Create;
};

TransferFailure at(rpc::RpcError error, std::uint64_t offset) { return TransferFailure{std::move(error), offset}; }

// Copies the local file to the host in chunks of the frame's capacity: the first chunk of a copy
// from the start with the requested mode, every other one at the offset the host confirmed. A
// resume continues where the host file stops (a longer or missing host file starts again as
// replace). Failures after the copy began carry that offset, where a later resume goes on.
TransferOutcome upload_file(ServeState& state, std::shared_ptr<rpc::Outbound> outbound, const UploadRequest& p,
                            const std::string& transfer, const std::atomic<bool>& cancel) {
  if (p.from.empty()) return failure(rpc::RpcError{rpc::kInvalidParams, "from is empty", {}});
  if (p.path.empty()) return failure(path_is_empty());
  auto file = support::LocalFile::open_for_reading(p.from);
  if (!file) return failure(local_file_error(p.from, std::move(file.error())));
  auto file_size = file->size();
  if (!file_size) return failure(local_file_error(p.from, std::move(file_size.error())));
  const std::uint64_t local_size = *file_size;

  WriteMode mode = p.mode;
  std::uint64_t offset = 0;
  bool first = true, resumed = false;
  if (mode == WriteMode::Resume) {
    auto from = with_session(state, p.name, kIfsVersion,
                             [&](Backend& backend) { return backend.ifs().resume_point(p.path, local_size); });
    if (!from) return failure(std::move(from.error()));
    if (*from == 0) {
      mode = WriteMode::Replace;
    } else {
      if (auto moved = file->seek(*from); !moved) return failure(local_file_error(p.from, std::move(moved.error())));
      offset = *from;
      first = false;
      resumed = true;
    }
  }
  ProgressReporter progress(transfer, p.path, std::move(outbound));
  progress.report(offset, local_size);

  // The local file is read one chunk ahead: the next chunk is read while the one before travels.
  const std::size_t capacity = tev::write_chunk_capacity(p.path.size());
  std::vector<std::uint8_t> chunk, ahead;
  chunk.reserve(capacity);
  ahead.reserve(capacity);
  std::uint64_t sent = 0, size = 0;
  bool end_seen = false;
  std::optional<tev::HostError> read_failure; // of the chunk read ahead
  auto fill = [&](std::vector<std::uint8_t>& into) {
    auto got = tev::read_chunk(*file, into, capacity - into.size());
    if (!got) read_failure = std::move(got.error());
    else end_seen = into.size() < capacity;
  };
  fill(chunk);
  for (;;) {
    if (cancel.load()) return at(cancelled_error(transfer, offset), offset);
    if (read_failure) return at(rpc::RpcError{-32012, read_failure->text(), {}}, offset);
    if (chunk.empty() && !first) break;
    tev::WriteFileRequest request{p.path, static_cast<std::uint8_t>(first ? mode : WriteMode::Resume), first ? 0 : offset,
                                  p.ccsid.value_or(0), std::move(chunk), std::nullopt};
    auto pending = with_session(state, p.name, kIfsVersion, [&](Backend& backend) { return backend.ifs().send_write_file(request); });
    chunk = std::move(request.data);
    if (!pending) return at(std::move(pending.error()), offset);
    const bool more = !end_seen;
    if (more) fill(ahead);
    auto awaited = await_host_reply(*pending, kTransferSlice, cancel);
    if (awaited.cancel_sent || (awaited.reply && awaited.reply->status == tev::Status::Cancelled))
      return at(cancelled_error(transfer, offset), offset);
    if (!awaited.reply) return at(host_error_to_rpc(awaited.reply.error()), offset);
    auto reported = tev::read_reply<std::uint64_t>(std::move(*awaited.reply));
    if (!reported) return at(host_error_to_rpc(reported.error()), offset);
    size = *reported;
    offset += chunk.size();
    sent += chunk.size();
    chunk.clear();
    progress.report(offset, local_size);
    first = false;
    if (!more) break;
    std::swap(chunk, ahead);
  }
  if (sent == 0 && resumed) return offset;
  return size;
}

} // namespace

void ifs_upload(std::shared_ptr<ServeState> state, std::shared_ptr<TransferRegistry> transfers, json::Value params,
                rpc::Responder responder) {
  auto p = decode_params(params, read_upload_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  auto registration = register_transfer(*transfers, p->transfer);
  if (!registration) return responder.respond(std::unexpected(std::move(registration.error())));
  const std::string name = registration->id();
  auto owned = std::make_shared<TransferRegistration>(std::move(*registration));
  UploadRequest request{p->name, p->from, p->path, p->ccsid, p->mode};
  spawn_worker("ifs transfer " + name, ReplyGuard(std::move(responder)), [state, owned, request](ReplyGuard& guard) {
    auto outcome = upload_file(*state, state->outbound, request, owned->id(), *owned->flag());
    end_transfer(std::move(*owned), *state->outbound, outcome, guard);
  });
}

TransferOutcome upload_for_deploy(ServeState& state, const DeployUpload& upload) {
  static const std::atomic<bool> never{false};
  return upload_file(state, upload.progress, UploadRequest{upload.name, upload.from, upload.path, upload.ccsid, WriteMode::Replace},
                     upload.transfer, upload.cancel ? *upload.cancel : never);
}

void ifs_download(std::shared_ptr<ServeState> state, std::shared_ptr<TransferRegistry> transfers, json::Value params,
                  rpc::Responder responder) {
  auto p = decode_params(params, read_download_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  auto registration = register_transfer(*transfers, p->transfer);
  if (!registration) return responder.respond(std::unexpected(std::move(registration.error())));
  const std::string name = registration->id();
  // The work owns the registration: it goes (freeing the name) before an unstarted thread's
  // guard answers.
  auto owned = std::make_shared<TransferRegistration>(std::move(*registration));
  spawn_worker("ifs transfer " + name, ReplyGuard(std::move(responder)),
               [state, owned, params = std::move(*p)](ReplyGuard& guard) {
                 auto outcome = download_file(*state, params, owned->id(), *owned->flag());
                 end_transfer(std::move(*owned), *state->outbound, outcome, guard);
               });
}

rpc::HandlerResult ifs_cancel(TransferRegistry& transfers, json::Value params) {
  auto p = decode_params(params, read_cancel_params);
  if (!p) return std::unexpected(std::move(p.error()));
  transfers.cancel(p->transfer);
  return json::Value();
}

} // namespace codehost
