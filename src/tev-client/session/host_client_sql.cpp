// The SQL area of the host client.
#include "tev-client/session/host_client.hpp"
#include "tev-client/sql/sql_session_ops.hpp"

namespace tev {

std::expected<std::unique_ptr<SqlConnection>, HostError> HostClient::open_sql_connection() {
  return tev::open_sql_connection(session_);
}

std::expected<ListPage<SchemaItem>, HostError> HostClient::list_schemas(const SchemaQuery& query) {
  return session_list_schemas(session_, query);
}

std::expected<ListPage<TableItem>, HostError> HostClient::list_tables(const TableQuery& query) {
  return session_list_tables(session_, query);
}

std::expected<std::vector<SqlColumn>, HostError> HostClient::list_columns(std::string_view schema,
                                                                          std::string_view table) {
  return session_list_columns(session_, TableName{std::string(schema), std::string(table)});
}

std::expected<ListPage<RoutineItem>, HostError> HostClient::list_routines(const RoutineQuery& query) {
  return session_list_routines(session_, query);
}

std::expected<std::vector<IndexItem>, HostError> HostClient::list_indexes(std::string_view schema,
                                                                          std::string_view table) {
  return session_list_indexes(session_, TableName{std::string(schema), std::string(table)});
}

} // namespace tev
