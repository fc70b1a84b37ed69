// How an SQL method reaches its SQL connection: checked before every use, dropped when its host
// session ended or signed on again, opened when there is none, and every loss told to the editor
// with sql.lost.
#pragma once

#include <expected>
#include <string_view>

#include "code-host/serve/sql/sql_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace codehost::sql {

// With the SQL session locked: the connection to use, or the answer. A connection whose host
// session ended or signed on again since it was opened is closed and announced lost ("the session
// ended", "the session signed on again"); one whose link closed under held work is announced lost
// ("the connection closed") and kept. Without a connection a new one is opened through the
// session (TEV 4 or more) and given the session's options when they are not the defaults.
std::expected<tev::SqlConnection*, rpc::RpcError> current_sql_connection(SqlState& state, std::string_view name,
                                                                         SqlSession& session);

// With the SQL session locked, after a failed connection operation: when the connection reports
// that its link closed under held work, the epoch rises and the loss is announced with the
// error's text; the answer is sql_error_to_json of the error. The connection stays.
rpc::RpcError sql_host_failure(SqlState& state, std::string_view name, SqlSession& session,
                               const tev::HostError& error);

// Logs "<name>: the SQL connection was lost (<message>); uncommitted changes and open cursors are
// gone" at warn, then sends sql.lost {name, message}.
void send_sql_lost(SqlState& state, std::string_view name, std::string_view message);

} // namespace codehost::sql
