/*
 * Hands out the connection of an SQL session, opening or replacing it when needed, and reports
 * losses to the log and the editor. A connection is kept only while the host session's sign-on
 * count equals the one stored at opening. The epoch rises with each loss and each opening, so that
 * an epoch remembered from earlier no longer matches. The session is changed here without being
 * locked, so the caller must hold its lock.
 */
#include "code-host/serve/sql/sql_connection_use.hpp"

#include <optional>
#include <string>

#include "code-host/serve/session_log.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/sql/sql_errors.hpp"
#include "host-rpc/message.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost::sql {

namespace {

constexpr std::uint16_t kSqlVersion = 4;

// The sign-on count of a host session that is connected or stale; nothing otherwise.
std::optional<std::uint64_t> usable_sign_on_count(ServeState& state, std::string_view name) {
  SessionRef ref = find_session(state, name);
  if (!ref) return std::nullopt;
  auto host = ref->lock_anyway();
  if (host->state != SessionState::Connected && host->state != SessionState::Stale) return std::nullopt;
  return host->sign_on_count;
}

// Unlike usable_sign_on_count this ignores the session's state, and it gives 0 when no session has
// that name.
std::uint64_t sign_on_count_now(ServeState& state, std::string_view name) {
  SessionRef ref = find_session(state, name);
  return ref ? ref->lock_anyway()->sign_on_count : 0;
}

} // namespace

void send_sql_lost(SqlState& state, std::string_view name, std::string_view message) {
  log_line(true, std::string(name) + ": the SQL connection was lost (" + std::string(message) +
                     "); uncommitted changes and open cursors are gone");
  if (state.serve->outbound)
    (void)state.serve->outbound->write_message(rpc::notification(
        "sql.lost", json::Value::object({{"name", json::Value(name)}, {"message", json::Value(message)}})));
}

std::expected<tev::SqlConnection*, rpc::RpcError> current_sql_connection(SqlState& state, std::string_view name,
                                                                         SqlSession& session) {
  if (session.connection) {
    std::optional<std::string_view> reason;
    // Opened at sign-on count 3, a connection is kept while the count is 3 and replaced at 4. A
    // host session that is missing, or neither connected nor stale, has no usable count and also
    // leads to replacement.
    if (session.connection->has_ended()) {
      reason = "the session ended";
    } else if (auto count = usable_sign_on_count(*state.serve, name); count && *count == session.sign_on_count_at_open) {
      if (session.connection->forget_lost_statements()) {
        ++session.epoch;
        send_sql_lost(state, name, "the connection closed");
      }
      return session.connection.get();
    } else {
      reason = "the session signed on again";
    }
    // Moved out first, so the session no longer holds the old connection if the opening below
    // fails; the next call then simply tries to open again.
    auto dropped = std::move(session.connection);
    dropped->close();
    ++session.epoch;
    send_sql_lost(state, name, *reason);
  }

  auto opened = with_session(*state.serve, name, kSqlVersion,
                             [](Backend& backend) { return backend.sql().open_sql_connection(); });
  if (!opened) return std::unexpected(std::move(opened.error()));
  std::unique_ptr<tev::SqlConnection> connection = std::move(*opened);
  // Read after the opening: if the host session signed on meanwhile, an earlier count would not
  // match on the next call and the new connection would be dropped.
  const std::uint64_t count = sign_on_count_now(*state.serve, name);
  // Options are set before the connection is stored, so when they are refused the new connection
  // is discarded and the session stays without one.
  if (!session.options.is_default())
    if (auto set = connection->set_options(session.options); !set) return std::unexpected(sql_error_to_json(set.error()));
  session.connection = std::move(connection);
  session.sign_on_count_at_open = count;
  ++session.epoch;
  return session.connection.get();
}

rpc::RpcError sql_host_failure(SqlState& state, std::string_view name, SqlSession& session,
                               const tev::HostError& error) {
  // An ordinary statement error leaves the epoch alone, so other cursors of the connection are not
  // cut off by it.
  if (session.connection && session.connection->forget_lost_statements()) {
    ++session.epoch;
    send_sql_lost(state, name, error.text());
  }
  return sql_error_to_json(error);
}

} // namespace codehost::sql
