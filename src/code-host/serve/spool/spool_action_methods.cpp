/*
 * Holds, releases, deletes or moves one spooled file on the host. Each handler names its params
 * reader and a small function that builds the action; a shared template decodes the params, checks
 * the file's identity and runs the result. The action is submitted under the session's lock and
 * its reply awaited after the lock is gone. Success is answered with null.
 */
#include "code-host/serve/spool/spool_action_methods.hpp"

#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/spool/spool_params.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "tev-client/protocol/failed_reply.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

constexpr std::uint16_t kSpoolVersion = 3;

rpc::HandlerResult done(std::expected<void, rpc::RpcError> outcome) {
  if (!outcome) return std::unexpected(std::move(outcome.error()));
  return json::Value();
}

// Params is named by the caller, while Read and Make are deduced. make runs only with a valid
// identity and may itself refuse, in which case nothing is sent to the host.
template <class Params, class Read, class Make>
rpc::HandlerResult on_one_file(ServeState& state, json::Value& params, Read read, Make make) {
  auto p = decode_params(params, read);
  if (!p) return std::unexpected(std::move(p.error()));
  auto id = spooled_file_id_from_dto(p->id);
  if (!id) return std::unexpected(std::move(id.error()));
  auto action = make(*p, std::move(*id));
  if (!action) return std::unexpected(std::move(action.error()));
  return done(run_spool_action(state, p->name, *action));
}

using Made = std::expected<tev::SpoolAction, rpc::RpcError>;

} // namespace

std::expected<void, rpc::RpcError> run_spool_action(ServeState& state, std::string_view name, const tev::SpoolAction& action) {
  tev::Duration timeout{};
  // The timeout is copied out while the session is locked, because the backend is reachable only
  // inside the operation and the wait below runs without it.
  auto pending = with_session(state, name, kSpoolVersion, [&](Backend& backend) {
    timeout = backend.work().reply_timeout();
    return backend.work().spooled_file_action(action);
  });
  if (!pending) return std::unexpected(std::move(pending.error()));
  auto reply = std::move(*pending).await_reply(timeout);
  if (!reply) return std::unexpected(host_error_to_rpc(reply.error()));
  // A reply that arrived can still carry a failure from the host, so its status is checked
  // separately from the wait.
  if (auto ok = tev::status_only_reply(std::move(*reply)); !ok) return std::unexpected(host_error_to_rpc(ok.error()));
  return {};
}

rpc::HandlerResult spool_hold(ServeState& state, json::Value params) {
  return on_one_file<HoldParams>(state, params, read_hold_params, [](const HoldParams& p, ipc::SpooledFileId id) -> Made {
    return tev::SpoolAction{std::move(id), tev::SpoolAction::Hold{p.immediately}};
  });
}

rpc::HandlerResult spool_release(ServeState& state, json::Value params) {
  return on_one_file<IdParams>(state, params, read_id_params, [](const IdParams&, ipc::SpooledFileId id) -> Made {
    return tev::SpoolAction{std::move(id), tev::SpoolAction::Release{}};
  });
}

rpc::HandlerResult spool_delete(ServeState& state, json::Value params) {
  return on_one_file<IdParams>(state, params, read_id_params, [](const IdParams&, ipc::SpooledFileId id) -> Made {
    return tev::SpoolAction{std::move(id), tev::SpoolAction::Delete{}};
  });
}

rpc::HandlerResult spool_move(ServeState& state, json::Value params) {
  // The identity is checked first, then the target queue.
  return on_one_file<MoveParams>(state, params, read_move_params, [](const MoveParams& p, ipc::SpooledFileId id) -> Made {
    // The queue name is checked inside make, so a bad one is refused before the session is
    // touched.
    auto outq = object_name_from_dto(p.outq);
    if (!outq) return std::unexpected(std::move(outq.error()));
    return tev::SpoolAction{std::move(id), tev::SpoolAction::Move{std::move(*outq), p.first}};
  });
}

} // namespace codehost
