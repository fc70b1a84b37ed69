// The session methods: session.connect, session.changePassword, session.disconnect,
// session.status and session.list. Each answers at once.
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

using SessionMethod = rpc::HandlerResult (*)(ServeState& state, json::Value params);

rpc::HandlerResult session_connect(ServeState& state, json::Value params);
rpc::HandlerResult session_change_password(ServeState& state, json::Value params);
rpc::HandlerResult session_disconnect(ServeState& state, json::Value params);
rpc::HandlerResult session_status_method(ServeState& state, json::Value params);
rpc::HandlerResult session_list(ServeState& state, json::Value params);

} // namespace codehost
