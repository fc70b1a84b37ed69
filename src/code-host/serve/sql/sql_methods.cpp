/*
 * Runs statements, page fetches and closes on worker threads, and sets the cancel flag of running
 * ids. Params are decoded on the calling thread, so bad ones are answered without starting a
 * worker. sql_run and sql_cancel meet in the shared cancel registry: the first registers an id
 * there and the second sets the flag behind it. Fetches and closes register no id here.
 */
#include "code-host/serve/sql/sql_methods.hpp"

#include <string>

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/sql/sql_params.hpp"
#include "code-host/serve/sql/statement_run.hpp"

namespace codehost::sql {

void sql_run(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  auto p = decode_params(params, read_run_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  auto registration = state->cancels->register_id("q", std::move(p->run));
  if (!registration) return responder.respond(std::unexpected(std::move(registration.error())));
  // Copied before the registration is moved from, since the worker's name still needs it.
  const std::string id = registration->id();
  // The work owns the registration: a worker that cannot start frees the id before its guard
  // answers.
  auto owned = std::make_shared<CancelRegistry::Registration>(std::move(*registration));
  spawn_worker("sql run " + id, ReplyGuard(std::move(responder)), [state, owned, p = std::move(*p)](ReplyGuard& guard) {
    rpc::HandlerResult outcome = run_sql(*state, p.name, p.sql, p.max_rows, *owned->flag());
    // Must come before finish_worker: once the answer is out, the client may start another run
    // under the same id.
    owned->release();
    finish_worker(guard, std::move(outcome));
  });
}

void sql_fetch(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  auto p = decode_params(params, read_fetch_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  // The closure shares ownership of the state, which therefore lives until the worker is done,
  // even after this function has returned.
  spawn_worker("sql.fetch", ReplyGuard(std::move(responder)), [state, p = std::move(*p)](ReplyGuard& guard) {
    finish_worker(guard, fetch_sql(*state, p.cursor, p.max_rows));
  });
}

void sql_close(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  auto p = decode_params(params, read_close_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  spawn_worker("sql.close", ReplyGuard(std::move(responder)), [state, p = std::move(*p)](ReplyGuard& guard) {
    finish_worker(guard, close_sql(*state, p.cursor));
  });
}

rpc::HandlerResult sql_cancel(SqlState& state, json::Value params) {
  auto p = decode_params(params, read_cancel_params);
  if (!p) return std::unexpected(std::move(p.error()));
  // Only asks for the stop and does not wait. The null answer does not say that the run has ended;
  // the run still gives its own answer.
  state.cancels->cancel(p->id);
  return json::Value();
}

} // namespace codehost::sql
