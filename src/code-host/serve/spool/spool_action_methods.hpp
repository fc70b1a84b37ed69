// The spooled-file actions: spool.hold, spool.release, spool.delete and spool.move act on one
// spooled file and answer null. The identity (and a move's target queue) is checked before the
// session is looked up; the request is submitted under the session's lock and its reply awaited
// without it, so the session stays free while the host works.
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"
#include "tev-client/work/spool_requests.hpp"

namespace codehost {

// Submits the action, lets the session go, waits at most the reply time-out for an Ok reply
// without payload. No Busy retry: the host's refusal is the answer.
std::expected<void, rpc::RpcError> run_spool_action(ServeState& state, std::string_view name, const tev::SpoolAction& action);

rpc::HandlerResult spool_hold(ServeState& state, json::Value params);
rpc::HandlerResult spool_release(ServeState& state, json::Value params);
rpc::HandlerResult spool_delete(ServeState& state, json::Value params);
rpc::HandlerResult spool_move(ServeState& state, json::Value params);

} // namespace codehost
