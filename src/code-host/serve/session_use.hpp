// The session-use protocol: how a handler reaches the host through a named session. Look it up,
// lock it, make sure it is connected (signing a stale one on again), check the host's TEV
// version, run one operation, check liveness, publish the status, take the pending events,
// unlock, and hand the events on.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "code-host/serve/backend_ops.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/session_events.hpp"
#include "host-rpc/rpc_error.hpp"

namespace codehost {

// The session of that exact name, or nothing; holds the table lock only to look.
SessionRef find_session(ServeState& state, std::string_view name);

// On a locked session: passes a live connected one; signs a stale one on again (resumed, or with
// the stored password); refuses a disconnected or connecting one with -32002.
std::expected<void, rpc::RpcError> ensure_connected(ServeState& state, HostSession& session);

// On a locked session after a successful sign-on: reads host info and server job, then stores
// them with the signed-on user, clears the password-expired mark and counts the sign-on. A
// failure of either read changes nothing.
HostResult<void> complete_sign_on(HostSession& session, std::string signed_on_user);

// Signs a locked session off: takes the backend out, sends the sign-off when it is alive (a
// failure is logged at warn as "<name><what>: <text>"), drops the backend, clears the session's
// sign-on data and wipes its password. The state becomes disconnected; nothing is published.
void sign_off_session(HostSession& session, std::string_view what);

// Runs operation(Backend&) -> HostResult<T> on the named session under the protocol above, and
// gives its value or the error answer. needed is the TEV version the operation needs (0: none).
// A VersionUnsupported failure of the operation becomes -32001 for needed and the host's version.
template <class Operation>
auto with_session(ServeState& state, std::string_view name, std::uint16_t needed, Operation operation)
    -> std::expected<typename std::invoke_result_t<Operation, Backend&>::value_type, rpc::RpcError> {
  using Value = typename std::invoke_result_t<Operation, Backend&>::value_type;
  using Outcome = std::expected<Value, rpc::RpcError>;
  SessionRef ref = find_session(state, name);
  if (!ref) return std::unexpected(not_connected(name));
  std::optional<Outcome> outcome;
  EventBatch events;
  std::string session_name;
  {
    auto session = ref->lock_anyway();
    if (auto ready = ensure_connected(state, *session); !ready) return std::unexpected(std::move(ready.error()));
    if (session->tev_version() < needed) return std::unexpected(version_unavailable(needed, session->tev_version()));
    if (!session->backend) throw std::logic_error("a connected session without a backend");
    auto result = operation(*session->backend);
    if (result) {
      if constexpr (std::is_void_v<Value>) outcome.emplace();
      else outcome.emplace(std::move(*result));
    } else if (auto* version = result.error().template get<tev::HostError::VersionUnsupported>()) {
      outcome.emplace(std::unexpected(version_unavailable(needed ? needed : version->needed, version->actual)));
    } else {
      outcome.emplace(std::unexpected(host_error_to_rpc(result.error())));
    }
    mark_stale_if_dead(*session);
    publish_session_status(state, *session);
    events = take_session_events(*session);
    session_name = session->name;
  }
  dispatch_session_events(state, session_name, std::move(events));
  return std::move(*outcome);
}

} // namespace codehost
