// The breakpoints of one source file: the file is matched to the first registered module whose
// source has the same key, and the whole list goes to the host for that module. Every requested
// breakpoint gets an answer, in order, with an id of its own: verified at the line the host
// placed it, or unverified with the reason.
#pragma once

#include <string_view>

#include "dap/breakpoints/breakpoint_args.hpp"
#include "dap/state/adapter_state.hpp"
#include "support/json.hpp"

namespace dap {

// The body of the answer: {"breakpoints": [...]}. Holds `view` only to find the module and
// `session` only for the host call.
json::Value set_source_breakpoints(AdapterState& state, const SetBreakpointsArgs& args);

// Every requested breakpoint unverified with the one message.
json::Value reject_breakpoints(AdapterState& state, const SetBreakpointsArgs& args, std::string_view message);

} // namespace dap
