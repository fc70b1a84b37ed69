// The arguments of `setBreakpoints` as the adapter reads them. Nothing in them is refused: a
// member of the wrong kind reads as its empty value, so that every breakpoint still gets its
// answer. A member given twice counts by its last occurrence, as the editor's own reader sees it.
#pragma once

#include <string>
#include <vector>

#include "dap/host/debug_session.hpp"
#include "support/json.hpp"

namespace dap {

struct SetBreakpointsArgs {
  json::Value source; // echoed in every answered breakpoint; null when absent
  std::string path;   // /source/path; empty when absent or not text
  // One per element: `line` when it is an integer from 0 to 2^32 - 1, else 0; `condition` when
  // it is text that is not blank, trimmed.
  std::vector<RequestedBreakpoint> breakpoints;
};

SetBreakpointsArgs read_set_breakpoints_args(const json::Value& arguments);

} // namespace dap
