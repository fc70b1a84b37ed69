// The host client's operations on the SQL catalogue and opening SQL connections, as the serve
// handlers reach them through HostBackend. The catalogue requests run on the host client's own
// connection and page as the caller asks (offset and limit of each page); an SQL connection
// runs on a connection of its own.
#pragma once

#include <expected>
#include <memory>
#include <string_view>
#include <vector>

#include "tev-client/protocol/host_error.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/sql/sql_catalog_records.hpp"
#include "tev-client/sql/sql_connection.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace tev {

class SqlInterface {
public:
  virtual ~SqlInterface() = default;

  // 1. A new SQL connection attached to the signed-on session, owned by the caller.
  virtual std::expected<std::unique_ptr<SqlConnection>, HostError> open_sql_connection() = 0;
  // 2-6. The catalogue.
  virtual std::expected<ListPage<SchemaItem>, HostError> list_schemas(const SchemaQuery& query) = 0;
  virtual std::expected<ListPage<TableItem>, HostError> list_tables(const TableQuery& query) = 0;
  virtual std::expected<std::vector<SqlColumn>, HostError> list_columns(std::string_view schema,
                                                                        std::string_view table) = 0;
  virtual std::expected<ListPage<RoutineItem>, HostError> list_routines(const RoutineQuery& query) = 0;
  virtual std::expected<std::vector<IndexItem>, HostError> list_indexes(std::string_view schema,
                                                                        std::string_view table) = 0;

protected:
  SqlInterface() = default;
  SqlInterface(const SqlInterface&) = default;
  SqlInterface& operator=(const SqlInterface&) = default;
};

} // namespace tev
