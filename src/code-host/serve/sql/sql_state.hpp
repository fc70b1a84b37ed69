// What every SQL method shares: the SQL session of each host session name (its options and at
// most one open SQL connection), the result cursors, the one id counter of run ids and cursor
// numbers, and the cancel registry of runs and exports.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code-host/serve/cancel_registry.hpp"
#include "code-host/serve/serve_state.hpp"
#include "ipc/sql_value.hpp"
#include "support/poison_mutex.hpp"
#include "tev-client/sql/sql_connection.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace codehost::sql {

// One host session name's SQL side. The epoch rises whenever a connection is opened, dropped or
// reported lost; a cursor made in an older epoch is cut off from its host cursor.
struct SqlSession {
  tev::SqlOptions options;
  std::unique_ptr<tev::SqlConnection> connection;
  std::uint64_t sign_on_count_at_open = 0;
  std::uint64_t epoch = 0;
};
using SqlSessionRef = std::shared_ptr<support::PoisonMutex<SqlSession>>;

// A query's result as sql.fetch pages through it. It is open while it holds its host cursor. The
// held rows are every row sent to the editor so far.
struct SqlCursor {
  std::string session;
  std::vector<tev::SqlColumn> columns;
  std::vector<ipc::SqlRow> held_rows;
  std::uint64_t exported_count = 0;
  std::optional<std::string> export_target;
  std::optional<std::uint32_t> statement;
  std::optional<std::uint32_t> host_cursor;
  std::uint64_t epoch = 0;
  // Set when the host cursor went before the result's end: why the rest of the rows are gone.
  // Every later fetch answers -32031 with it, so a cut-off result never reads as complete.
  std::optional<std::string> incomplete;

  bool is_open() const { return host_cursor.has_value(); }
};
using CursorRef = std::shared_ptr<support::PoisonMutex<SqlCursor>>;

struct SqlState {
  explicit SqlState(std::shared_ptr<ServeState> serve_state);

  std::shared_ptr<ServeState> serve;
  // Session name (byte-compared) to its SQL session; locked only for one look-up or insertion.
  support::PoisonMutex<std::map<std::string, SqlSessionRef, std::less<>>> sessions;
  // Cursor number to cursor; locked only for one look-up, insertion or removal.
  support::PoisonMutex<std::map<std::uint64_t, CursorRef>> cursors;
  // Cursor numbers and generated run ids: the first value handed out is 1.
  std::atomic<std::uint64_t> counter{0};
  // Runs ("q") and exports ("e"), drawing generated ids on the counter above.
  std::shared_ptr<CancelRegistry> cancels;

  std::uint64_t next_id() { return counter.fetch_add(1) + 1; }
};

std::shared_ptr<SqlState> make_sql_state(std::shared_ptr<ServeState> serve);

// The SQL session of a name, made when missing. Never fails; a name needs no host session.
SqlSessionRef sql_session(SqlState& state, std::string_view name);

} // namespace codehost::sql
