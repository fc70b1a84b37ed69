// Every serve method, bound to its handler, in one fixed order.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/method_table.hpp"

namespace codehost {

// The 78 serve method names in registration order; each one has a handler.
std::span<const std::string_view> serve_method_order();

rpc::MethodTable register_serve_methods(std::shared_ptr<ServeState> state);

class WatchService;
// The same, handing out the watch service the handlers share (for tests that look at its records).
rpc::MethodTable register_serve_methods(std::shared_ptr<ServeState> state, std::shared_ptr<WatchService>& watches);

} // namespace codehost
