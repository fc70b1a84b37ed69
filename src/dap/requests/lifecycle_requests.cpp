// initialize, terminate and disconnect: the requests that begin and end the adapter's work.
#include "dap/frames/output_events.hpp"
#include "dap/requests/requests.hpp"
#include "dap/session/session_end.hpp"

namespace dap {

namespace {

// What the adapter offers. `supportsSetVariable` is turned on by a `capabilities` event once
// the host has shown that it accepts assignments.
json::Value capabilities() {
  return json::Value::object({
      {"supportsConfigurationDoneRequest", true},
      {"supportsConditionalBreakpoints", true},
      {"supportsEvaluateForHovers", true},
      {"supportsSetVariable", false},
      {"supportsTerminateRequest", true},
      {"supportsFunctionBreakpoints", false},
      {"supportsStepBack", false},
      {"supportsRestartRequest", false},
  });
}

} // namespace

RequestResult initialize_request(Adapter&, const Incoming&) { return capabilities(); }

bool terminate_request(Adapter& adapter, const Incoming& request) {
  AdapterState& state = *adapter.state;
  end_session(state, true);
  send_response(*state.output, request.seq, request.command, json::Value());
  send_terminated(state);
  return false;
}

bool disconnect_request(Adapter& adapter, const Incoming& request) {
  AdapterState& state = *adapter.state;
  // Only a JSON boolean false spares the program under debug.
  const json::Value* flag = request.arguments.find_last("terminateDebuggee");
  const bool* given = flag ? flag->if_bool() : nullptr;
  end_session(state, given ? *given : true);
  send_response(*state.output, request.seq, request.command, json::Value());
  return true;
}

} // namespace dap
