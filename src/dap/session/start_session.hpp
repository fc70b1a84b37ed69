// The later steps of a launch or attach: start debugging with the session's thread, and finish
// by storing what configurationDone starts, or by ending the half-opened session.
#pragma once

#include <expected>
#include <optional>

#include "dap/adapter_error.hpp"
#include "dap/state/adapter_state.hpp"
#include "ipc/identity.hpp"

namespace dap {

// Starts host debugging of the job (none: the connection's own) and the session's thread. With
// register_first_thread, the job (the connection's own when none is given, as the host names it)
// becomes a thread and the editor is told with `orvex/thread`.
std::expected<void, AdapterError> start_session(AdapterState& state, const std::optional<ipc::JobId>& job,
                                                bool register_first_thread);

// Success stores the target and answers without a body; a failure ends the session (the program
// under debug is left to run) and is the answer.
RequestResult finish_start(AdapterState& state, std::expected<void, AdapterError> outcome, LaunchTarget target);

} // namespace dap
