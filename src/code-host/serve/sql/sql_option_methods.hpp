// sql.options.get, sql.options.set, sql.commit and sql.rollback: each decodes its params and
// answers from a worker thread named after the method.
#pragma once

#include <memory>

#include "code-host/serve/sql/sql_state.hpp"
#include "host-rpc/responder.hpp"
#include "support/json.hpp"

namespace codehost::sql {

void sql_options_get(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_options_set(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_commit(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);
void sql_rollback(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder);

} // namespace codehost::sql
