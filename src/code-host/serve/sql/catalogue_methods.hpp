// sql.schemas, sql.tables, sql.columns, sql.routines and sql.indexes: each decodes its params and
// answers from a worker thread named after the method.
#pragma once

#include <memory>

#include "code-host/serve/sql/sql_state.hpp"
#include "host-rpc/responder.hpp"
#include "support/json.hpp"

namespace codehost::sql {

void sql_schemas(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_tables(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_columns(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_routines(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_indexes(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);

} // namespace codehost::sql
