// The first step of a launch or attach: connect, put the new session in place of the old one and
// set the library list.
#pragma once

#include "dap/adapter_error.hpp"
#include "dap/host/connector.hpp"
#include "dap/state/adapter_state.hpp"

namespace dap {

// Connects with no lock held; a failure is returned and changes nothing. Then the old session, if
// any, stops being current: its end record is marked ending (so its threads write nothing more),
// the view starts afresh (only what the host said about assignments is kept), and the old session
// is ended on the host as `end_session` does with the debuggee ended, without a `terminated`.
// Then the new session is installed and the library list set; a refused library list is only an
// output line ("Library list not set: …").
std::expected<void, AdapterError> open_session(AdapterState& state, Connector& connector,
                                               const Credentials& credentials);

} // namespace dap
