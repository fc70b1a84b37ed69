// The JSON-RPC errors of the SQL methods that are not session errors: a host failure with its SQL
// details, a result cut off from its connection, an unknown result, an empty statement.
#pragma once

#include <cstdint>

#include "host-rpc/rpc_error.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace codehost::sql {

inline constexpr std::int64_t kNoResult = -32031;

// host_error_to_rpc, and for an SQL error the host's SQL details in the host message object:
// sqlstate and sqlcode (signed) when the SQLSTATE is not empty, row when the host named one.
rpc::RpcError sql_error_to_json(const tev::HostError& error);

// -32031 "the cursor went with its connection; run the statement again".
rpc::RpcError cursor_gone_error();
// -32031 "no result <n>".
rpc::RpcError no_result_error(std::uint64_t cursor);
// -32602 "sql is empty".
rpc::RpcError sql_is_empty_error();

} // namespace codehost::sql
