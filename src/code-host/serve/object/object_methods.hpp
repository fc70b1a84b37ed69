// The object methods: object.libraries and object.list (every page of 500 under one hold of the
// session) and object.properties (one description). TEV version 8; each answers at once.
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

rpc::HandlerResult object_libraries(ServeState& state, json::Value params);
rpc::HandlerResult object_list(ServeState& state, json::Value params);
rpc::HandlerResult object_properties(ServeState& state, json::Value params);

} // namespace codehost
