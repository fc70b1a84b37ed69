// How a host failure reaches the editor: the host client's text (a fixed one for a host without
// the debugger's protocol version), the host message's identifier when there is one, always
// shown.
#pragma once

#include "dap/adapter_error.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace dap {

AdapterError adapter_error_from_host(const tev::HostError& failure);

} // namespace dap
