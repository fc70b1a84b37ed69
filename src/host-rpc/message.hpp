// Builders of the three outgoing JSON-RPC messages.
#pragma once

#include <string_view>

#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace rpc {

json::Value success_response(const json::Value& id, json::Value result);
json::Value error_response(const json::Value& id, const RpcError& error);
// A null params value leaves the member out.
json::Value notification(std::string_view method, json::Value params);

} // namespace rpc
