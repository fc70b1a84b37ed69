/*
 * Runs a statement, pages through its result and closes it. run_sql prepares and executes under
 * the session lock, fetches the first page and enters a SqlCursor in the shared table; fetch_sql
 * and close_sql later find it by number. Execute and fetch replies are awaited without the session
 * lock, so the epoch noted beforehand is compared after locking again to learn whether the
 * connection is still the same one. Where a cursor and its session are both locked, the cursor
 * comes first.
 */
#include "code-host/serve/sql/statement_run.hpp"

#include <string>
#include <utility>

#include "code-host/serve/message_records.hpp"
#include "code-host/serve/reply_wait.hpp"
#include "code-host/serve/sql/run_result.hpp"
#include "code-host/serve/sql/sql_connection_use.hpp"
#include "code-host/serve/sql/sql_errors.hpp"
#include "code-host/serve/sql/sql_params.hpp"
#include "code-host/serve/sql/statement_kind.hpp"
#include "code-host/serve/sql/value_forms.hpp"

namespace codehost::sql {

namespace {

using SessionGuard = std::optional<support::PoisonMutex<SqlSession>::Guard>;

bool uncommitted_now(const SqlSessionRef& ref) {
  auto session = ref->lock_anyway();
  return session->connection && session->connection->has_uncommitted_work();
}

void add_message(std::vector<MessageRecord>& messages, std::optional<tev::ServerMessage> message) {
  if (message) messages.push_back(message_record(std::move(*message)));
}

} // namespace

// The caller must hold the session's lock. Host numbers mean something only on the connection that
// gave them, so they are sent back only when the epoch matches; otherwise they are just cleared.
// Failures of the host calls are ignored, and a second call finds nothing left to release.
void release_cursor(SqlSession& session, SqlCursor& cursor) {
  if (session.epoch == cursor.epoch && session.connection) {
    if (cursor.host_cursor) (void)session.connection->close_cursor(*cursor.host_cursor);
    if (cursor.statement) (void)session.connection->release(*cursor.statement);
  }
  cursor.host_cursor.reset();
  cursor.statement.reset();
}

// Sends the fetch under the session lock, waits unlocked, then locks again to read the reply. It
// takes the lock itself, so callers must come without it. A null cancel means the wait cannot be
// cancelled.
std::expected<tev::FetchPage, rpc::RpcError> fetch_page(SqlState& state, std::string_view name,
                                                        const SqlSessionRef& session_ref, std::uint64_t epoch,
                                                        std::uint32_t host_cursor, std::uint32_t page_size,
                                                        const std::atomic<bool>* cancel) {
  SessionGuard session = session_ref->lock_anyway();
  if ((*session)->epoch != epoch || !(*session)->connection) return std::unexpected(cursor_gone_error());
  auto pending = (*session)->connection->start_fetch(host_cursor, page_size);
  if (!pending) return std::unexpected(sql_host_failure(state, name, **session, pending.error()));
  session.reset();

  std::expected<tev::Frame, tev::HostError> reply =
      cancel ? await_host_reply(*pending, kSqlSlice, *cancel).reply : await_host_reply(*pending, kSqlSlice);

  session.emplace(session_ref->lock_anyway());
  // The connection may have been closed or replaced during the wait, and the reply then belongs to
  // nothing that is still open.
  if ((*session)->epoch != epoch || !(*session)->connection) return std::unexpected(cursor_gone_error());
  auto page = (*session)->connection->finish_fetch(std::move(reply), host_cursor);
  if (!page) return std::unexpected(sql_host_failure(state, name, **session, page.error()));
  return std::move(*page);
}

rpc::HandlerResult run_sql(SqlState& state, std::string_view name, std::string_view sql,
                           std::optional<std::uint32_t> max_rows, const std::atomic<bool>& cancel) {
  const std::string text(statement_text(sql));
  if (text.empty()) return std::unexpected(sql_is_empty_error());
  const std::uint32_t page = page_size(max_rows);

  const SqlSessionRef session_ref = sql_session(state, name);
  SessionGuard session = session_ref->lock_anyway();
  auto connection = current_sql_connection(state, name, **session);
  if (!connection) return std::unexpected(std::move(connection.error()));

  // A refusal leaves the connection as it was; a link that closed under held work is announced
  // now rather than at the next statement.
  auto prepared = (*connection)->prepare(text);
  if (!prepared) return std::unexpected(sql_host_failure(state, name, **session, prepared.error()));
  const std::uint32_t statement = prepared->statement;

  auto pending = (*connection)->start_execute(statement, {});
  if (!pending) {
    (void)(*connection)->release(statement);
    return std::unexpected(sql_host_failure(state, name, **session, pending.error()));
  }
  // Noted before unlocking, as the only way to tell afterwards that the connection was replaced.
  const std::uint64_t epoch = (*session)->epoch;
  session.reset();

  auto awaited = await_host_reply(*pending, kSqlSlice, cancel);

  session.emplace(session_ref->lock_anyway());
  // A connection replaced meanwhile knows nothing of the statement: nothing to release.
  if ((*session)->epoch != epoch || !(*session)->connection) return std::unexpected(cursor_gone_error());
  tev::SqlConnection& current = *(*session)->connection;
  auto executed = current.finish_execute(std::move(awaited.reply), statement);
  if (!executed) {
    (void)current.release(statement);
    return std::unexpected(sql_host_failure(state, name, **session, executed.error()));
  }

  RunResult result;
  result.kind = statement_kind(text, !prepared->columns.empty());
  add_message(result.messages, std::move(executed->message));
  result.cancelled = executed->cancelled;

  // Without a cursor the statement is finished and is released at once, and no cursor number is
  // given out. A query then answers with its columns, no rows and end true; only an update reports
  // a row count.
  if (result.kind != StatementKind::Query || !executed->cursor) {
    if (result.kind == StatementKind::Update) result.updated = executed->rows_affected;
    if (result.kind == StatementKind::Query) {
      result.columns = columns_json(prepared->columns);
      result.rows = json::Value(json::Array{});
      result.end = true;
    }
    (void)current.release(statement);
    result.uncommitted = current.has_uncommitted_work();
    return run_result_to_json(result);
  }

  // Must come before prepared->columns is moved into the cursor below. The lock is then dropped
  // because fetch_page takes it.
  result.columns = columns_json(prepared->columns);
  session.reset();
  SqlCursor cursor;
  cursor.session = std::string(name);
  cursor.columns = std::move(prepared->columns);
  cursor.statement = statement;
  cursor.host_cursor = executed->cursor;
  cursor.epoch = epoch;
  auto first = fetch_page(state, name, session_ref, epoch, *executed->cursor, page, &cancel);
  if (!first) {
    // The cursor is not in the table yet, so nobody else could release it. If the connection is
    // gone, this only clears the numbers.
    release_cursor(*session_ref->lock_anyway(), cursor);
    return std::unexpected(std::move(first.error()));
  }
  // Converted before the rows are moved into held_rows.
  result.rows = rows_to_json(cursor.columns, first->rows);
  cursor.held_rows = std::move(first->rows);
  add_message(result.messages, std::move(first->message));
  result.cancelled = result.cancelled || first->cancelled;
  // A cancelled fetch counts as the end, so the host cursor is released and a later fetch_sql
  // answers no rows with end true.
  result.end = first->end || first->cancelled;
  if (*result.end) release_cursor(*session_ref->lock_anyway(), cursor);
  result.uncommitted = uncommitted_now(session_ref);

  // Entered even at its end, so that its held rows can still be exported.
  const std::uint64_t number = state.next_id();
  state.cursors.lock_anyway()->emplace(number, std::make_shared<support::PoisonMutex<SqlCursor>>(std::move(cursor)));
  result.cursor = number;
  return run_result_to_json(result);
}

// Returns a shared reference, so the table is unlocked before the cursor is locked, and a cursor
// closed meanwhile stays alive for its holder.
std::expected<CursorRef, rpc::RpcError> find_cursor(SqlState& state, std::uint64_t number) {
  auto cursors = state.cursors.lock_anyway();
  auto it = cursors->find(number);
  if (it == cursors->end()) return std::unexpected(no_result_error(number));
  return it->second;
}

// Holds the cursor's lock through the host wait, so two fetches of one cursor run in turn and
// held_rows keeps the order of the pages.
rpc::HandlerResult fetch_sql(SqlState& state, std::uint64_t number, std::optional<std::uint32_t> max_rows) {
  auto found = find_cursor(state, number);
  if (!found) return std::unexpected(std::move(found.error()));
  auto cursor = (*found)->lock_anyway();
  // Checked before is_open, because a cut-off cursor has no host cursor either and would otherwise
  // answer as a complete result.
  if (cursor->incomplete) return std::unexpected(rpc::RpcError{kNoResult, *cursor->incomplete, {}});
  if (!cursor->is_open())
    return json::Value::object({{"rows", json::Value(json::Array{})}, {"end", json::Value(true)}});

  const SqlSessionRef session_ref = sql_session(state, cursor->session);
  auto page = fetch_page(state, cursor->session, session_ref, cursor->epoch, *cursor->host_cursor,
                         page_size(max_rows), nullptr);
  if (!page) {
    // Other errors leave the cursor open, so the fetch can be tried again.
    if (page.error().code == kNoResult) {
      // The host cursor went with its connection before the result's end: the rows past the held
      // ones are gone, and this cursor says so from now on.
      cursor->host_cursor.reset();
      cursor->statement.reset();
      // Copied, since the error itself is moved into the answer below.
      cursor->incomplete = page.error().message;
    }
    return std::unexpected(std::move(page.error()));
  }
  json::Value rows = rows_to_json(cursor->columns, page->rows);
  cursor->held_rows.insert(cursor->held_rows.end(), std::make_move_iterator(page->rows.begin()),
                           std::make_move_iterator(page->rows.end()));
  const bool end = page->end || page->cancelled;
  if (end) release_cursor(*session_ref->lock_anyway(), *cursor);
  return json::Value::object({{"rows", std::move(rows)}, {"end", json::Value(end)}});
}

// Erasing first hides the cursor from new fetches; locking it then waits for a fetch already
// running. An unknown number also answers null, so closing twice is no error.
rpc::HandlerResult close_sql(SqlState& state, std::uint64_t number) {
  CursorRef removed;
  {
    auto cursors = state.cursors.lock_anyway();
    auto it = cursors->find(number);
    if (it == cursors->end()) return json::Value();
    removed = std::move(it->second);
    cursors->erase(it);
  }
  auto cursor = removed->lock_anyway();
  // The test also avoids a needless sql_session call, which would make a new session for a name
  // that was already forgotten.
  if (cursor->host_cursor || cursor->statement) release_cursor(*sql_session(state, cursor->session)->lock_anyway(), *cursor);
  return json::Value();
}

} // namespace codehost::sql
