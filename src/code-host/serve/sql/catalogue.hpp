// The database catalogue as the editor browses it: the schemas, the tables of a schema, a table's
// columns and indexes, and the routines of a schema. These are requests of the host session
// itself; no SQL session, option or cursor is involved. The paged lists ask for pages of 500
// rows, the session being free between two pages, and gather every page before answering.
#pragma once

#include <cstdint>

#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/sql/sql_params.hpp"
#include "host-rpc/method_table.hpp"

namespace codehost::sql {

inline constexpr std::uint32_t kCataloguePage = 500;

// The texts are checked before the session is looked up: "schema is empty", "table is empty";
// a blank, null or absent pattern is "%".
rpc::HandlerResult list_schemas(ServeState& state, const SchemasParams& params);
rpc::HandlerResult list_tables(ServeState& state, const TablesParams& params);
rpc::HandlerResult list_routines(ServeState& state, const RoutinesParams& params);
rpc::HandlerResult list_columns(ServeState& state, const TableParams& params);
rpc::HandlerResult list_indexes(ServeState& state, const TableParams& params);

} // namespace codehost::sql
