#include "code-host/serve/ifs/ifs_transfer_methods.hpp"

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/ifs/ifs_methods.hpp"
#include "code-host/serve/ifs/ifs_params.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/replacing_file.hpp"

namespace codehost {

namespace {

TransferFailure failure(rpc::RpcError error) { return TransferFailure{std::move(error), std::nullopt}; }

// The whole copy of the host file into a new local file, which replaces `to` only once complete:
// a failed or cancelled download leaves a file that was already there as it was. A download's
// failures carry no offset (a cancel has its offset in the error's data).
TransferOutcome download_file(ServeState& state, const DownloadParams& p, const std::string& transfer,
                              const std::atomic<bool>& cancel) {
  if (p.path.empty()) return failure(path_is_empty());
  if (p.to.empty()) return failure(rpc::RpcError{rpc::kInvalidParams, "to is empty", {}});
  auto file = ReplacingFile::create(p.to);
  if (!file) return failure(std::move(file.error()));
  ProgressReporter progress(transfer, p.path, state.outbound);
  std::uint64_t offset = 0;
  for (;;) {
    if (cancel.load()) return failure(cancelled_error(transfer, offset));
    bool cancelled = false;
    auto chunk = read_file_chunk(state, p.name, tev::ReadFileRequest{p.path, offset, kReadChunk, std::nullopt}, cancel, cancelled);
    if (cancelled) return failure(cancelled_error(transfer, offset));
    if (!chunk) return failure(std::move(chunk.error()));
    if (auto written = file->write(chunk->data.view()); !written)
      return failure(rpc::RpcError{-32012, "write failed: " + written.error().text, {}});
    if (chunk->next <= offset && chunk->next < chunk->total)
      return failure(host_error_to_rpc(tev::HostError::Message{"ReadFile of " + p.path + " made no progress at offset " +
                                                               std::to_string(offset)}));
    offset = chunk->next;
    progress.report(chunk->next, chunk->total);
    if (chunk->next >= chunk->total) {
      if (auto done = file->commit(); !done) return failure(std::move(done.error()));
      return chunk->total;
    }
  }
}

} // namespace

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
