// What an SQL session of the serve mode runs its statements on: an SQL connection, opened
// through the SQL interface of the host client. Its fourteen operations in slot order. Execute
// and Fetch are split into a start that sends the request and a finish that reads the reply,
// because the caller waits for those replies itself (in slices, so that it can cancel).
//
// One caller at a time: the owning SQL session serialises calls.
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>
#include <vector>

#include "ipc/sql_value.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/pending_reply.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace tev {

class SqlConnection {
public:
  virtual ~SqlConnection() = default;

  // 1. The options the session wants; sent when they differ from those in force. After a
  // failure the connection keeps the options it had.
  virtual std::expected<void, HostError> set_options(const SqlOptions& options) = 0;
  // 2. Changes not yet committed, on a connection that is current and open.
  virtual bool has_uncommitted_work() = 0;
  // 3. True once after the link under the connection was lost while it held cursors,
  // statements or uncommitted changes, which are gone; the connection stays usable.
  virtual bool forget_lost_statements() = 0;
  // 4. The host session under the connection has ended (the server is ending or the session
  // expired); every request fails from now on.
  virtual bool has_ended() = 0;
  // 5. Prepares a statement; its number, result columns and parameters.
  virtual std::expected<PreparedStatement, HostError> prepare(std::string_view sql) = 0;
  // 6. Sends Execute for a prepared statement with its parameter rows.
  virtual std::expected<PendingReply, HostError> start_execute(std::uint32_t statement,
                                                               std::vector<ipc::SqlRow> parameter_rows) = 0;
  // 7. Reads the Execute reply (or the wait's failure). A reply answered Cancelled is a result
  // with `cancelled` set.
  virtual std::expected<ExecutionResult, HostError> finish_execute(std::expected<Frame, HostError> reply,
                                                                   std::uint32_t statement) = 0;
  // 8. Sends Fetch for at most `max_rows` rows of a cursor.
  virtual std::expected<PendingReply, HostError> start_fetch(std::uint32_t cursor, std::uint32_t max_rows) = 0;
  // 9. Reads the Fetch reply (or the wait's failure). Cancelled gives no rows and the end.
  virtual std::expected<FetchPage, HostError> finish_fetch(std::expected<Frame, HostError> reply,
                                                           std::uint32_t cursor) = 0;
  // 10.
  virtual std::expected<void, HostError> close_cursor(std::uint32_t cursor) = 0;
  // 11. Releases a prepared statement.
  virtual std::expected<void, HostError> release(std::uint32_t statement) = 0;
  // 12, 13.
  virtual std::expected<void, HostError> commit() = 0;
  virtual std::expected<void, HostError> rollback() = 0;
  // 14. Closes the connection to the host.
  virtual void close() = 0;
};

} // namespace tev
