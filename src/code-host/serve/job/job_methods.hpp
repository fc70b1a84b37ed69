// The job list and the job controls: jobs.list lists a user's jobs; jobs.hold, jobs.release and jobs.end act on one job of the host through a
// signed-on session and answer null on the dispatcher's thread. The job is checked before the
// session is looked up.
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

// The jobs of one user (trimmed; "user is empty" before the session), optionally in one state,
// in the host's order: {entered, function, job, state, status, subsystem, type}.
rpc::HandlerResult jobs_list(ServeState& state, json::Value params);

rpc::HandlerResult jobs_hold(ServeState& state, json::Value params);
rpc::HandlerResult jobs_release(ServeState& state, json::Value params);
// A delay is for a controlled end only, and from 1 to 999999 seconds.
rpc::HandlerResult jobs_end(ServeState& state, json::Value params);

} // namespace codehost
