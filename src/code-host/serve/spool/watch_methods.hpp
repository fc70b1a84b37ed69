// The spool watches: spool.watch and spool.unwatch through the watch service, and spool.awaitFile,
// which waits on the thread "spool wait" for the finished spooled file of a job while it keeps
// the session's "*CURRENT" spool watch in place.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/watch/watch_service.hpp"
#include "host-rpc/responder.hpp"
#include "support/json.hpp"

namespace codehost {

rpc::HandlerResult spool_watch(WatchService& watches, json::Value params);
rpc::HandlerResult spool_unwatch(WatchService& watches, json::Value params);
void spool_await_file(std::shared_ptr<ServeState> state, std::shared_ptr<WatchService> watches, json::Value params,
                      rpc::Responder responder);

// now + timeout, or none when that lies past the clock's range.
std::optional<std::chrono::steady_clock::time_point> wait_deadline(std::chrono::steady_clock::time_point now,
                                                                   std::uint64_t timeout_ms);

} // namespace codehost
