// The job list, the job controls and the job logs: jobs.list lists a user's jobs; jobs.hold, jobs.release and jobs.end act on one job of the host through a
// signed-on session and answer null on the dispatcher's thread. The job is checked before the
// session is looked up.
#pragma once

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"
#include "tev-client/work/job_records.hpp"

#include <expected>
#include <string_view>
#include <vector>

namespace codehost {

// The jobs of one user (trimmed; "user is empty" before the session), optionally in one state,
// in the host's order: {entered, function, job, state, status, subsystem, type}.
rpc::HandlerResult jobs_list(ServeState& state, json::Value params);

rpc::HandlerResult jobs_hold(ServeState& state, json::Value params);
rpc::HandlerResult jobs_release(ServeState& state, json::Value params);
// A delay is for a controlled end only, and from 1 to 999999 seconds.
rpc::HandlerResult jobs_end(ServeState& state, json::Value params);

// The whole log of a job, read in pages of 500 with the session let go between pages; a page
// that fails drops what was gathered.
std::expected<std::vector<tev::JobLogEntry>, rpc::RpcError> read_job_log(ServeState& state, std::string_view name,
                                                                        const ipc::JobId& job);
// [{fromProgram, id, kind, secondLevel (when not blank), sent, severity, text, toProgram}].
json::Value job_log_entries_to_json(const std::vector<tev::JobLogEntry>& entries);

// jobs.log: the entries of the named job's log.
rpc::HandlerResult jobs_log(ServeState& state, json::Value params);
// job.log: {entries, job} for the named job or, without one, the session's own job (the session
// is checked first).
rpc::HandlerResult job_log(ServeState& state, json::Value params);

} // namespace codehost
