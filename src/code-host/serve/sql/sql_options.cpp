/*
 * Answers option and transaction requests by locking one SqlSession for the whole call and
 * building the reply from it under that lock. New options reach an existing connection before they
 * are stored, and commit or rollback is sent only when there is a connection. When a host session
 * closes, a hook takes its SqlSession out of the shared map, closes the connection and then
 * settles the cursors, one lock at a time.
 */
#include "code-host/serve/sql/sql_options.hpp"

#include <utility>
#include <vector>

#include "code-host/serve/sql/sql_connection_use.hpp"
#include "code-host/serve/sql/sql_errors.hpp"
#include "support/white_space.hpp"

namespace codehost::sql {

json::Value options_json(const tev::SqlOptions& options, bool uncommitted) {
  json::Value out = json::Value::object({
      {"commit", json::Value(tev::commit_level_text(options.commit))},
      {"naming", json::Value(tev::naming_text(options.naming))},
      {"uncommitted", json::Value(uncommitted)},
  });
  if (options.default_schema) out.set("defaultSchema", json::Value(*options.default_schema));
  return out;
}

namespace {

// Reads the connection, so the caller must hold the session's lock. Without a connection,
// uncommitted is false.
json::Value options_of(const SqlSession& session) {
  return options_json(session.options, session.connection && session.connection->has_uncommitted_work());
}

} // namespace

rpc::HandlerResult get_sql_options(SqlState& state, std::string_view name) {
  const SqlSessionRef ref = sql_session(state, name);
  return options_of(*ref->lock_anyway());
}

rpc::HandlerResult set_sql_options(SqlState& state, const OptionsParams& params) {
  const SqlSessionRef ref = sql_session(state, params.name);
  auto session = ref->lock_anyway();
  tev::SqlOptions merged = session->options;
  if (params.commit) merged.commit = *params.commit;
  if (params.naming) merged.naming = *params.naming;
  if (params.default_schema) {
    // A schema given as "  LIB " is stored as "LIB" and "   " clears it, while an absent one skips
    // this block and keeps the old value.
    std::string_view schema = support::trim_white_space(*params.default_schema);
    if (schema.empty()) merged.default_schema.reset();
    else merged.default_schema = std::string(schema);
  }
  if (session->connection) {
    auto connection = current_sql_connection(state, params.name, *session);
    if (!connection) return std::unexpected(std::move(connection.error()));
    if (auto set = (*connection)->set_options(merged); !set) return std::unexpected(sql_error_to_json(set.error()));
  }
  session->options = std::move(merged);
  return options_of(*session);
}

rpc::HandlerResult end_sql_transaction(SqlState& state, std::string_view name, bool commit) {
  const SqlSessionRef ref = sql_session(state, name);
  auto session = ref->lock_anyway();
  if (session->connection) {
    auto connection = current_sql_connection(state, name, *session);
    if (!connection) return std::unexpected(std::move(connection.error()));
    auto ended = commit ? (*connection)->commit() : (*connection)->rollback();
    if (!ended) return std::unexpected(sql_host_failure(state, name, *session, ended.error()));
  }
  return options_of(*session);
}

void forget_sql_session(SqlState& state, const std::string& name) {
  SqlSessionRef removed;
  {
    auto sessions = state.sessions.lock_anyway();
    auto it = sessions->find(name);
    if (it == sessions->end()) return;
    removed = std::move(it->second);
    sessions->erase(it);
  }
  {
    // The map is unlocked by now, so a slow close holds up only users of this session. This lock
    // must end before the cursor loop: fetch_sql locks a cursor first and the session second, and
    // the reverse order could deadlock.
    auto session = removed->lock_anyway();
    // Moving the connection out leaves null behind, which a fetch_page still waiting for its reply
    // finds when it locks the session again.
    if (auto connection = std::move(session->connection)) connection->close();
  }
  std::vector<CursorRef> cursors;
  {
    auto table = state.cursors.lock_anyway();
    cursors.reserve(table->size());
    // The references are copied so that the table is free while a cursor's lock is waited for; a
    // running fetch_sql holds that lock through its host wait.
    for (const auto& [number, cursor] : *table) cursors.push_back(cursor);
  }
  for (const CursorRef& ref : cursors) {
    auto cursor = ref->lock_anyway();
    if (cursor->session != name) continue;
    // The host cursor went with the connection before the result's end: the rest of its rows
    // are gone, and every later fetch or export says so.
    if (cursor->host_cursor && !cursor->incomplete) cursor->incomplete = cursor_gone_error().message;
    cursor->host_cursor.reset();
    cursor->statement.reset();
  }
}

void add_forget_hook(const std::shared_ptr<SqlState>& state) {
  std::weak_ptr<SqlState> weak = state;
  state->serve->session_closed_hooks.lock_anyway()->push_back(
      std::make_shared<SessionClosedHook>([weak](const std::string& name) {
        // Null once the SQL state is gone, and the hook then does nothing.
        if (auto held = weak.lock()) forget_sql_session(*held, name);
      }));
}

} // namespace codehost::sql
