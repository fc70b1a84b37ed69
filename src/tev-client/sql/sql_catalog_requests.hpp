// The SQL catalogue requests on an open connection: one page of schemas, tables or routines,
// and the columns or indexes of one table. Each checks that the host offers the request (its
// version and the Sql service), sends one frame, waits with the connection's reply time-out,
// retries while the host answers Busy, and reads the reply, which must end where its record
// ends. Nothing is sent when the check fails.
#pragma once

#include <expected>
#include <vector>

#include "tev-client/sql/sql_catalog_records.hpp"
#include "tev-client/conn/connection.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace tev {

std::expected<ListPage<SchemaItem>, HostError> list_schemas(ConnectionRecord& connection, const SchemaQuery& query);
std::expected<ListPage<TableItem>, HostError> list_tables(ConnectionRecord& connection, const TableQuery& query);
std::expected<std::vector<SqlColumn>, HostError> list_columns(ConnectionRecord& connection, const TableName& table);
std::expected<ListPage<RoutineItem>, HostError> list_routines(ConnectionRecord& connection, const RoutineQuery& query);
std::expected<std::vector<IndexItem>, HostError> list_indexes(ConnectionRecord& connection, const TableName& table);

} // namespace tev
