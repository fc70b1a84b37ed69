// sql.run, sql.fetch and sql.close, which answer from a worker thread each, and sql.cancel, which
// answers at once.
#pragma once

#include <memory>

#include "code-host/serve/sql/sql_state.hpp"
#include "host-rpc/responder.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost::sql {

// The run id (given, or "q" and the counter's next value) is registered before the worker "sql run
// <id>" starts and released before the answer on every path.
void sql_run(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_fetch(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_close(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
// Sets the cancel flag of a running id; null also for an id that does not run.
rpc::HandlerResult sql_cancel(SqlState& state, json::Value params);

} // namespace codehost::sql
