// The work behind sql.run, sql.fetch and sql.close: a statement prepared, executed and its first
// page read on the SQL connection of a session; its cursor kept for further pages; the host's
// cursor and statement released. The SQL session is let go while the host is waited for, and
// its epoch tells afterwards whether the connection was replaced meanwhile.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "code-host/serve/sql/sql_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "tev-client/conn/exchange_clock.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace codehost::sql {

// A cancel is looked at, and a fetch's reply awaited, in slices of this length.
inline constexpr tev::Duration kSqlSlice = std::chrono::milliseconds(50);

// Runs one statement and gives the RunResult object or the error. The cancel flag is looked at
// while the execution and the first page are awaited; once set, the host is told to cancel the
// awaited request, once.
rpc::HandlerResult run_sql(SqlState& state, std::string_view name, std::string_view sql,
                           std::optional<std::uint32_t> max_rows, const std::atomic<bool>& cancel);

// The next page of a host cursor made in `epoch`: -32031 cursor_gone_error when the SQL session's
// connection was replaced or lost since (before the request or during the wait), or the mapped
// host failure. Without a cancel flag the wait goes on until the reply comes or the link ends.
std::expected<tev::FetchPage, rpc::RpcError> fetch_page(SqlState& state, std::string_view name,
                                                        const SqlSessionRef& session, std::uint64_t epoch,
                                                        std::uint32_t host_cursor, std::uint32_t page_size,
                                                        const std::atomic<bool>* cancel);

// Closes the cursor's host cursor and releases its statement when the connection is still the
// one it was made on (failures ignored); clears both handles in every case.
void release_cursor(SqlSession& session, SqlCursor& cursor);

// The cursor of a number, or -32031 "no result <n>".
std::expected<CursorRef, rpc::RpcError> find_cursor(SqlState& state, std::uint64_t number);

// sql.fetch: {rows, end}; rows [] and end true once the cursor reached its end; -32031 with the
// reason, every time, for a cursor cut off before its end.
rpc::HandlerResult fetch_sql(SqlState& state, std::uint64_t number, std::optional<std::uint32_t> max_rows);

// sql.close: removes the cursor and releases what it holds on the host; null in every case.
rpc::HandlerResult close_sql(SqlState& state, std::uint64_t number);

} // namespace codehost::sql
