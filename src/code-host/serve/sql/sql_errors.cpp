/*
 * Builds the errors of the SQL methods, either by adding SQL details to the general host error or
 * with a fixed code and text.
 */
#include "code-host/serve/sql/sql_errors.hpp"

#include <string>

#include "code-host/serve/host_error_rpc.hpp"

namespace codehost::sql {

rpc::RpcError sql_error_to_json(const tev::HostError& error) {
  rpc::RpcError out = host_error_to_rpc(error);
  const auto* sql = error.get<tev::HostError::SqlError>();
  // Without an SQL failure, or without a data object to extend, the general error goes out
  // unchanged.
  if (!sql || !out.data || !out.data->is_object()) return out;
  // The SQLSTATE decides for both fields: when it is empty, sqlcode is left out too, whatever its
  // value.
  if (!sql->failure.sqlstate.empty()) {
    out.data->set("sqlstate", sql->failure.sqlstate);
    out.data->set("sqlcode", static_cast<long long>(sql->failure.sqlcode));
  }
  if (sql->failure.row) out.data->set("row", static_cast<unsigned long long>(*sql->failure.row));
  return out;
}

rpc::RpcError cursor_gone_error() {
  return rpc::RpcError{kNoResult, "the cursor went with its connection; run the statement again", {}};
}

rpc::RpcError no_result_error(std::uint64_t cursor) {
  return rpc::RpcError{kNoResult, "no result " + std::to_string(cursor), {}};
}

rpc::RpcError sql_is_empty_error() { return rpc::RpcError{rpc::kInvalidParams, "sql is empty", {}}; }

} // namespace codehost::sql
