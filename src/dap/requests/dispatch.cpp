/*
 * Takes one request, finds its route by the command and sees that it is answered. A route holds
 * one of two kinds of function: a BodyRequest returns a body or an error and leaves the writing to
 * run, while an OwnAnswer writes its own response and tells whether the session is over. A
 * standard exception from either kind becomes an error response in handle_request, so the caller's
 * loop can go on.
 */
#include "dap/requests/dispatch.hpp"

#include <exception>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "dap/frames/output_events.hpp"
#include "dap/requests/requests.hpp"

namespace dap {

namespace {

using BodyRequest = RequestResult (*)(Adapter&, const Incoming&);
using OwnAnswer = bool (*)(Adapter&, const Incoming&); // writes its response; true: the session is over

// The handler's return type picks the alternative: one that returns bool is stored as an
// OwnAnswer, one that returns RequestResult as a BodyRequest. The table therefore needs no mark
// for the kind.
struct Route {
  std::string_view command;
  std::variant<BodyRequest, OwnAnswer> run;
};

// The requests this adapter serves; every other command is refused as unknown.
constexpr Route kRoutes[] = {
    {"initialize", initialize_request}, {"threads", threads_request},       {"pause", pause_request},
    {"terminate", terminate_request},   {"disconnect", disconnect_request},
    {"setBreakpoints", set_breakpoints_request},
    {"launch", launch_request},         {"attach", attach_request},
    {"configurationDone", configuration_done_request},
    {"continue", continue_request},     {"next", next_request},
    {"stepIn", step_in_request},        {"stepOut", step_out_request},
    {"stackTrace", stack_trace_request},
    {"scopes", scopes_request},         {"variables", variables_request},
    {"setVariable", set_variable_request},
    {"evaluate", evaluate_request},
};

// The pointer leads into the constant table and stays valid; null means that the command is
// unknown.
const Route* find_route(std::string_view command) {
  for (const Route& route : kRoutes)
    if (route.command == command) return &route;
  return nullptr;
}

AdapterError unknown_command(std::string_view command) {
  return AdapterError{fmt::format("{} is not something the Orvex debugger does", command), std::nullopt, true};
}

bool run(const Route& route, Adapter& adapter, const Incoming& request) {
  OutputWriter& out = *adapter.state->output;
  // Returns at once, because writing a response here as well would answer the request twice.
  if (auto* own = std::get_if<OwnAnswer>(&route.run)) return (*own)(adapter, request);
  RequestResult result = std::get<BodyRequest>(route.run)(adapter, request);
  if (result) {
    // The response goes out before the initialized event, and a launch or attach that failed sends
    // no such event.
    send_response(out, request.seq, request.command, *result);
    // The editor sends its breakpoints and configurationDone once the session is open.
    if (request.command == "launch" || request.command == "attach") send_event(out, "initialized", json::Value());
  } else send_error(out, request.seq, request.command, result.error());
  // A BodyRequest cannot end the session; only an OwnAnswer can return true.
  return false;
}

} // namespace

bool handle_request(Adapter& adapter, const Incoming& request) {
  const Route* route = find_route(request.command);
  if (!route) {
    send_error(*adapter.state->output, request.seq, request.command, unknown_command(request.command));
    return false;
  }
  try {
    return run(*route, adapter, request);
  } catch (const std::exception& e) {
    // A broken invariant inside one request: the editor gets an answer and the loop goes on.
    send_error(*adapter.state->output, request.seq, request.command,
               AdapterError{fmt::format("internal error: {}", e.what()), std::nullopt, true});
    return false;
  }
}

} // namespace dap
