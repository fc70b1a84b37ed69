// The requests of the request table. Each gives its body or an error, which the dispatch writes;
// `terminate` and `disconnect` write their own response and tell whether the session is over.
#pragma once

#include "dap/adapter_error.hpp"
#include "dap/frames/incoming.hpp"
#include "dap/requests/dispatch.hpp"

namespace dap {

// Answered from constants, at any time.
RequestResult initialize_request(Adapter& adapter, const Incoming& request);
// The threads seen so far, in order.
RequestResult threads_request(Adapter& adapter, const Incoming& request);
// Always refused: the host debugger cannot stop a running job on request.
RequestResult pause_request(Adapter& adapter, const Incoming& request);
// One source file's breakpoints, each answered verified or with the reason it is not.
RequestResult set_breakpoints_request(Adapter& adapter, const Incoming& request);

// Open a debug session: the program to call or wait for, or the running job to attach to.
RequestResult launch_request(Adapter& adapter, const Incoming& request);
RequestResult attach_request(Adapter& adapter, const Incoming& request);
// Starts what launch or attach prepared: calls the program, or waits for a job to call it.
RequestResult configuration_done_request(Adapter& adapter, const Incoming& request);
// Let the stopped job run on: to the next stop, or by one step over, into or out of a call.
RequestResult continue_request(Adapter& adapter, const Incoming& request);
RequestResult next_request(Adapter& adapter, const Incoming& request);
RequestResult step_in_request(Adapter& adapter, const Incoming& request);
RequestResult step_out_request(Adapter& adapter, const Incoming& request);

// Looking into the stopped job: its call stack, the scopes of a frame, the variables of a scope
// or structure, a value changed, an expression evaluated.
RequestResult stack_trace_request(Adapter& adapter, const Incoming& request);
RequestResult scopes_request(Adapter& adapter, const Incoming& request);
RequestResult variables_request(Adapter& adapter, const Incoming& request);
RequestResult set_variable_request(Adapter& adapter, const Incoming& request);
RequestResult evaluate_request(Adapter& adapter, const Incoming& request);

// Ends the session and the program under debug; the loop goes on.
bool terminate_request(Adapter& adapter, const Incoming& request);
// Ends the session (the program under debug too, unless `terminateDebuggee` is false); the
// session is over.
bool disconnect_request(Adapter& adapter, const Incoming& request);

} // namespace dap
