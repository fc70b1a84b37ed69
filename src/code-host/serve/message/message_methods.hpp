// The messages methods: listing, replying to, removing and sending host messages, the read check
// of a queue, and the editor's watches of queues (through the watch service).
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/watch/watch_service.hpp"
#include "host-rpc/responder.hpp"
#include "support/json.hpp"

namespace codehost {

rpc::HandlerResult messages_list(ServeState& state, json::Value params);
rpc::HandlerResult messages_reply(ServeState& state, json::Value params);
rpc::HandlerResult messages_remove(ServeState& state, json::Value params);
rpc::HandlerResult messages_send(ServeState& state, json::Value params);
rpc::HandlerResult messages_can_read(ServeState& state, json::Value params);
rpc::HandlerResult messages_watch(WatchService& watches, json::Value params);
rpc::HandlerResult messages_unwatch(WatchService& watches, json::Value params);

} // namespace codehost
