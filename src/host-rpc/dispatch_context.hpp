// What every handler is handed besides its parameters: the shared writer, for notifications,
// and the flag by which host.shutdown asks the input loop to stop.
#pragma once

#include <atomic>
#include <memory>

#include "host-rpc/outbound.hpp"

namespace rpc {

struct DispatchContext {
  std::shared_ptr<Outbound> outbound;
  std::atomic<bool> stop_requested{false};
};

} // namespace rpc
