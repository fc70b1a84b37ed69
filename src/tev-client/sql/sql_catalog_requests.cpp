/*
 * Sends the five catalogue requests, all through one template that encodes the query as the
 * request body and has the reply decoded as the type its caller names. Nothing is kept between
 * calls, so paging is up to the caller, who moves the offset in the next query.
 */
#include "tev-client/sql/sql_catalog_requests.hpp"

#include "tev-client/conn/exchange.hpp"

namespace tev {

namespace {
// Reply comes first because it cannot be deduced from the arguments. The compiler does not check
// that it fits the request kind, so each caller must pair the two correctly.
template <class Reply, class Query>
std::expected<Reply, HostError> catalog_request(ConnectionRecord& connection, RequestKind kind, const Query& query) {
  return request_as<Reply>(connection, kind, [&](ipc::Writer& w) { ipc::encode(w, query); });
}
} // namespace

std::expected<ListPage<SchemaItem>, HostError> list_schemas(ConnectionRecord& connection, const SchemaQuery& query) {
  return catalog_request<ListPage<SchemaItem>>(connection, RequestKind::ListSchemas, query);
}

std::expected<ListPage<TableItem>, HostError> list_tables(ConnectionRecord& connection, const TableQuery& query) {
  return catalog_request<ListPage<TableItem>>(connection, RequestKind::ListTables, query);
}

// The reply is a plain list, not a ListPage, as TableName carries no offset or limit.
std::expected<std::vector<SqlColumn>, HostError> list_columns(ConnectionRecord& connection, const TableName& table) {
  return catalog_request<std::vector<SqlColumn>>(connection, RequestKind::ListColumns, table);
}

std::expected<ListPage<RoutineItem>, HostError> list_routines(ConnectionRecord& connection, const RoutineQuery& query) {
  return catalog_request<ListPage<RoutineItem>>(connection, RequestKind::ListRoutines, query);
}

std::expected<std::vector<IndexItem>, HostError> list_indexes(ConnectionRecord& connection, const TableName& table) {
  return catalog_request<std::vector<IndexItem>>(connection, RequestKind::ListIndexes, table);
}

} // namespace tev
