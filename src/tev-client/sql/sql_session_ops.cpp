/*
 * Opens SQL connections from a host session and runs the catalogue requests on that session.
 * Opening is a chain of checks in which the first failure decides the error returned; once all
 * have passed, a separate connection is attached with a copy of the session token. The catalogue
 * functions share one shape: each wraps its request function in a lambda and hands it to the
 * session, which supplies the connection to run it on.
 */
#include "tev-client/sql/sql_session_ops.hpp"

#include <algorithm>
#include <stdexcept>

#include "tev-client/sql/attach.hpp"
#include "tev-client/sql/attached_sql_connection.hpp"
#include "tev-client/sql/sql_catalog_requests.hpp"

namespace tev {

namespace {
bool offers(const ConnectionRecord& connection, Service service) {
  return std::ranges::find(connection.hello().services, service) != connection.hello().services.end();
}
} // namespace

std::expected<std::unique_ptr<SqlConnection>, HostError> open_sql_connection(HostSession& session) {
  auto opened = session.ensure_connected();
  if (!opened) return std::unexpected(std::move(opened.error()));
  ConnectionRecord* connection = *opened;
  // Success with a null pointer breaks what this function relies on, so it is thrown as a logic
  // error and not returned as a HostError.
  if (!connection) throw std::logic_error("a connection was opened");
  const std::uint16_t version = connection->version();
  // Both conditions give the same error: a host at version 3 is refused with 4 as the version
  // needed and 3 as the one found, even if it lists the Sql service.
  if (version < 4 || !offers(*connection, Service::Sql))
    return std::unexpected(HostError::VersionUnsupported{RequestKind::Prepare, 4, version});
  // The version is at least 4 by now, so this error can carry a version that looks sufficient,
  // such as 4 needed and 5 found; the missing service is the cause.
  if (!offers(*connection, Service::SignOn))
    return std::unexpected(HostError::VersionUnsupported{RequestKind::Attach, 4, version});
  const SessionToken* token = session.token();
  if (!token) return std::unexpected(HostError::StatusFailure{Status::NotSignedOn, std::nullopt});
  // The copy serves the attach first and is then moved into the new connection, so the session
  // keeps its own token. Moving it any earlier would leave the attach without one.
  SessionToken copy = *token;
  auto attached = attach_connection(session.settings(), copy);
  if (!attached) return std::unexpected(std::move(attached.error()));
  return std::make_unique<AttachedSqlConnection>(session.settings(), std::move(copy), std::move(*attached));
}

std::expected<ListPage<SchemaItem>, HostError> session_list_schemas(HostSession& session, const SchemaQuery& query) {
  // The connection comes in as a parameter and is not captured, so a second attempt can run the
  // same lambda on another connection.
  return session.with_second_attempt(RequestKind::ListSchemas,
                                     [&](ConnectionRecord& c) { return list_schemas(c, query); });
}

std::expected<ListPage<TableItem>, HostError> session_list_tables(HostSession& session, const TableQuery& query) {
  return session.with_second_attempt(RequestKind::ListTables, [&](ConnectionRecord& c) { return list_tables(c, query); });
}

std::expected<std::vector<SqlColumn>, HostError> session_list_columns(HostSession& session, const TableName& table) {
  return session.with_second_attempt(RequestKind::ListColumns,
                                     [&](ConnectionRecord& c) { return list_columns(c, table); });
}

std::expected<ListPage<RoutineItem>, HostError> session_list_routines(HostSession& session, const RoutineQuery& query) {
  return session.with_second_attempt(RequestKind::ListRoutines,
                                     [&](ConnectionRecord& c) { return list_routines(c, query); });
}

std::expected<std::vector<IndexItem>, HostError> session_list_indexes(HostSession& session, const TableName& table) {
  return session.with_second_attempt(RequestKind::ListIndexes,
                                     [&](ConnectionRecord& c) { return list_indexes(c, table); });
}

} // namespace tev
