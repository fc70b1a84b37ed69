// Every serve method, bound to its handler.
#pragma once

#include <memory>

#include "code-host/serve_state.hpp"
#include "host-rpc/method_table.hpp"

namespace codehost {

rpc::MethodTable register_serve_methods(std::shared_ptr<ServeState> state);

// Body of the "session-watch" thread.
void watch_sessions(support::Receiver<WakeUp> wake_ups, std::weak_ptr<ServeState> state);

} // namespace codehost
