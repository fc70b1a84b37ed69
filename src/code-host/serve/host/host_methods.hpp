// The methods about this program itself: host.version, host.ping and host.shutdown. They touch no
// session and capture nothing.
#pragma once

#include <string>

#include "host-rpc/dispatch_context.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"
#include "support/json_decode.hpp"

namespace codehost {

// Params of host.ping: [nonce] or {"nonce": …}.
struct Ping {
  std::string nonce;
};
json::Decoded<Ping> read_ping(json::Value& params);

rpc::HandlerResult host_version(json::Value params, rpc::DispatchContext& context);
rpc::HandlerResult host_ping(json::Value params, rpc::DispatchContext& context);
rpc::HandlerResult host_shutdown(json::Value params, rpc::DispatchContext& context);

} // namespace codehost
