/*
 * Copies a local file to a host stream file on a worker thread. Params and the transfer name are
 * settled on the calling thread, so a bad request or a refused registration is answered with no
 * thread started. The worker then checks the local file, the host target and its folder in that
 * order, uploads, and looks the target up again for its new change token. A check that fails ends
 * the run before the upload.
 */
#include "code-host/serve/deploy/deploy_methods.hpp"
#include "code-host/serve/deploy/deploy_params.hpp"
#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/ifs/ifs_session_ops.hpp"
#include "code-host/serve/ifs/ifs_transfer_methods.hpp"
#include "code-host/serve/local_file_error.hpp"
#include "code-host/serve/params.hpp"
#include "support/local_file.hpp"
#include "support/white_space.hpp"
#include "tev-client/ifs/ifs_paths.hpp"

namespace codehost {

namespace {

using Failure = std::unexpected<rpc::RpcError>;

// The local file must open before anything is asked of the host, so that a bad request leaves
// the host as it was. Gives the trimmed path.
std::expected<std::string, rpc::RpcError> readable_local_file(std::string_view given) {
  std::string from(support::trim_white_space(given));
  if (from.empty()) return Failure(rpc::RpcError{rpc::kInvalidParams, "from is empty", {}});
  // Opening is only a test: the file goes out of scope with this statement, and the upload is
  // later given the path.
  if (auto file = support::LocalFile::open_for_reading(from); !file) return Failure(local_file_error(from, std::move(file.error())));
  return from;
}

// The target's change token when the host gives one; null otherwise.
json::Value change_now(ServeState& state, const deploy::PathParams& p) {
  // This runs after the upload, so a failed or empty lookup gives null and does not turn a
  // finished copy into an error.
  auto stat = session_stat_path(state, p.name, p.path);
  if (!stat || !*stat) return json::Value();
  return (*stat)->change;
}

rpc::HandlerResult run_deployment(ServeState& state, const deploy::PathParams& p, const TransferRegistration& transfer) {
  auto from = readable_local_file(p.from);
  if (!from) return Failure(std::move(from.error()));
  if (p.path.empty()) return Failure(path_is_empty());

  // Two layers: the outer one holds a failed lookup, the inner one is empty when nothing exists at
  // the path, which is no error and leads to the created outcome.
  auto target = session_stat_path(state, p.name, p.path);
  if (!target) return Failure(std::move(target.error()));
  const bool existed = target->has_value();
  if (existed) {
    const PathStat& stat = **target;
    if (stat.entry.kind != ipc::EntryKind::File)
      return Failure(rpc::RpcError{rpc::kInvalidParams, p.path + " is not a stream file", {}});
    // Without an expect, an existing file is overwritten unconditionally. With one, "5" against a
    // host token of "6" stops here, and "6" goes back in the error data.
    if (p.expect && *p.expect != stat.change)
      return Failure(rpc::RpcError{kTargetChanged, p.path + " changed on the system",
                                   json::Value::object({{"change", stat.change}})});
  } else if (const std::string_view folder = tev::parent_path(p.path); folder != "/") {
    // Only a new target gets here. A folder that is found is left alone, and directories are made
    // only when the lookup comes back empty.
    auto there = session_stat_path(state, p.name, folder);
    if (!there) return Failure(std::move(there.error()));
    if (!*there)
      if (auto made = make_directories(state, p.name, folder); !made) return Failure(std::move(made.error()));
  }

  auto copied = upload_for_deploy(state, DeployUpload{p.name, transfer.id(), state.outbound, transfer.flag(), *from, p.path, p.ccsid});
  if (auto* failed = std::get_if<TransferFailure>(&copied)) return Failure(std::move(failed->error));
  return json::Value::object({{"change", change_now(state, p)},
                              {"outcome", std::string(deploy_outcome_text(existed ? DeployOutcome::Written : DeployOutcome::Created))},
                              {"size", static_cast<unsigned long long>(std::get<std::uint64_t>(copied))}});
}

} // namespace

void deploy_path(std::shared_ptr<ServeState> state, std::shared_ptr<TransferRegistry> transfers, json::Value params,
                 rpc::Responder responder) {
  auto p = decode_params(params, deploy::read_path_params);
  if (!p) return responder.respond(Failure(std::move(p.error())));
  auto registration = register_transfer(*transfers, p->transfer);
  if (!registration) return responder.respond(Failure(std::move(registration.error())));
  // Copied out now, because the registration is moved from just below.
  const std::string name = registration->id();
  // The work owns the registration: it goes (freeing the name) before an unstarted thread's
  // guard answers, and before the answer of a finished one.
  auto owned = std::make_shared<TransferRegistration>(std::move(*registration));
  // The work holds what it needs by value, since this function returns while the thread may still
  // be running.
  spawn_worker("deploy " + name, ReplyGuard(std::move(responder)),
               [state, owned, params = std::move(*p)](ReplyGuard& guard) {
                 auto outcome = run_deployment(*state, params, *owned);
                 owned->release();
                 finish_worker(guard, std::move(outcome));
               });
}

} // namespace codehost
