// The request loop's step: one message in, its one response out. The command picks the request,
// matched byte for byte; the message's `type` is not looked at.
#pragma once

#include <memory>

#include "dap/frames/incoming.hpp"
#include "dap/host/connector.hpp"
#include "dap/state/adapter_state.hpp"

namespace dap {

// What each request runs with.
struct Adapter {
  std::shared_ptr<AdapterState> state;
  Connector* connector = nullptr; // opens sessions for launch and attach
};

// Runs the request and writes its response; true only after `disconnect`. Never fails: every
// failure is an error response.
bool handle_request(Adapter& adapter, const Incoming& request);

} // namespace dap
