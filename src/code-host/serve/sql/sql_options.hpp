// The options and the transaction of an SQL session as the editor reads, sets, commits and rolls
// them back, and what becomes of the SQL session when its host session is signed off or replaced.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "code-host/serve/sql/sql_params.hpp"
#include "code-host/serve/sql/sql_state.hpp"
#include "host-rpc/method_table.hpp"

namespace codehost::sql {

// The options object: {commit, naming, defaultSchema (only when set), uncommitted}.
json::Value options_json(const tev::SqlOptions& options, bool uncommitted);

// sql.options.get: the stored options; never opens nor checks a connection.
rpc::HandlerResult get_sql_options(SqlState& state, std::string_view name);
// sql.options.set: merges the given options into the stored ones (a blank default schema clears
// it) and, on an open connection, applies them there first; a refusal changes nothing.
rpc::HandlerResult set_sql_options(SqlState& state, const OptionsParams& params);
// sql.commit (commit true) and sql.rollback; without a connection nothing is sent.
rpc::HandlerResult end_sql_transaction(SqlState& state, std::string_view name, bool commit);

// The session-closed hook: drops the name's SQL session and closes its connection, without
// sql.lost. Its cursors keep their held rows; one whose result had not ended is marked
// incomplete, so that it never reads as complete.
void forget_sql_session(SqlState& state, const std::string& name);

// Appends forget_sql_session to the serve state's session-closed hooks, holding the SQL state
// weakly so that the hook list does not keep it alive.
void add_forget_hook(const std::shared_ptr<SqlState>& state);

} // namespace codehost::sql
