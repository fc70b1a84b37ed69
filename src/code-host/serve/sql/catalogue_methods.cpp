/*
 * Answers the five catalogue requests through one template, to which each entry point gives its
 * method name, its params reader and its listing function. Params that do not decode are answered
 * on the calling thread and start no worker. Otherwise a worker runs the listing against the serve
 * state and answers through its reply guard.
 */
#include "code-host/serve/sql/catalogue_methods.hpp"

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/sql/catalogue.hpp"
#include "code-host/serve/sql/sql_params.hpp"

namespace codehost::sql {

namespace {

// Decodes with read, then runs list(serve state, params) on the worker "method".
template <class Read, class List>
void start_listing(const char* method, const std::shared_ptr<SqlState>& state, json::Value& params,
                   rpc::Responder responder, Read read, List list) {
  auto p = decode_params(params, read);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  // The closure takes state->serve and the decoded params by value, not the state reference or the
  // caller's JSON, because it runs on another thread after this function has returned.
  spawn_worker(method, ReplyGuard(std::move(responder)), [serve = state->serve, list, p = std::move(*p)](ReplyGuard& guard) {
    finish_worker(guard, list(*serve, p));
  });
}

} // namespace

void sql_schemas(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  start_listing("sql.schemas", state, params, std::move(responder), read_schemas_params, list_schemas);
}
void sql_tables(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  start_listing("sql.tables", state, params, std::move(responder), read_tables_params, list_tables);
}
void sql_columns(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  // Uses the same params reader as sql.indexes, so a change to read_table_params affects both
  // methods.
  start_listing("sql.columns", state, params, std::move(responder), read_table_params, list_columns);
}
void sql_routines(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  start_listing("sql.routines", state, params, std::move(responder), read_routines_params, list_routines);
}
void sql_indexes(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  start_listing("sql.indexes", state, params, std::move(responder), read_table_params, list_indexes);
}

} // namespace codehost::sql
