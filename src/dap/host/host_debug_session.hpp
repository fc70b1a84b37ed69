// The debug session over the host client's own debug connection. Each operation calls the host
// operation of the same slot and turns the host's records into the adapter's: a stack frame's
// view tells whether it has a source view, a variable's three texts are its name, type and
// value, a placed breakpoint is the first number of the host's answer.
#pragma once

#include <memory>

#include "dap/host/debug_session.hpp"
#include "tev-client/debug/debug_host.hpp"

namespace dap {

// Owns the host connection; dropping the session closes it.
std::unique_ptr<DebugSession> host_debug_session(std::unique_ptr<tev::DebugHost> host);

} // namespace dap
