// The SQL operations of a host session: opening an SQL connection attached to the signed-on
// session, and the catalogue requests, run on the session's own connection and sent once more
// on a new connection when their connection was lost under them.
#pragma once

#include <expected>
#include <memory>
#include <vector>

#include "tev-client/protocol/host_error.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/sql/sql_catalog_records.hpp"
#include "tev-client/sql/sql_connection.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace tev {

// Opens the session's connection when needed, checks that the host offers SQL (version 4 and
// the Sql service: VersionUnsupported for Prepare) and attaching (the SignOn service:
// VersionUnsupported for Attach) and that the session is signed on (NotSignedOn), then attaches
// a connection of its own with a copy of the session token. Nothing goes to the host on a
// failed check. The session's connection is not used by the SQL connection afterwards.
std::expected<std::unique_ptr<SqlConnection>, HostError> open_sql_connection(HostSession& session);

std::expected<ListPage<SchemaItem>, HostError> session_list_schemas(HostSession& session, const SchemaQuery& query);
std::expected<ListPage<TableItem>, HostError> session_list_tables(HostSession& session, const TableQuery& query);
std::expected<std::vector<SqlColumn>, HostError> session_list_columns(HostSession& session, const TableName& table);
std::expected<ListPage<RoutineItem>, HostError> session_list_routines(HostSession& session, const RoutineQuery& query);
std::expected<std::vector<IndexItem>, HostError> session_list_indexes(HostSession& session, const TableName& table);

} // namespace tev
