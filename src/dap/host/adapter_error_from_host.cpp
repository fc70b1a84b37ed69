#include "dap/host/adapter_error_from_host.hpp"

#include "tev-client/debug/debug_connection.hpp"

namespace dap {

AdapterError adapter_error_from_host(const tev::HostError& failure) {
  tev::DebugFailure shown = tev::debug_failure(failure);
  AdapterError error{std::move(shown.text), std::nullopt, true};
  // An identifier of blanks names no message.
  if (shown.message_id && !shown.message_id->empty()) error.message_id = std::move(*shown.message_id);
  return error;
}

} // namespace dap
