// setBreakpoints: the complete list of one source file's breakpoints; never an error response.
#include "dap/breakpoints/breakpoint_args.hpp"
#include "dap/breakpoints/set_breakpoints.hpp"
#include "dap/requests/requests.hpp"

namespace dap {

RequestResult set_breakpoints_request(Adapter& adapter, const Incoming& request) {
  return set_source_breakpoints(*adapter.state, read_set_breakpoints_args(request.arguments));
}

} // namespace dap
