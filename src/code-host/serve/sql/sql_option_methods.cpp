/*
 * Serves the option and transaction requests of SQL sessions, each on its own worker once the
 * params are decoded on the calling thread. Commit and rollback go through one helper and differ
 * only in a flag and the worker's name. The closures share ownership of the SQL state, and none of
 * these requests registers a cancel id.
 */
#include "code-host/serve/sql/sql_option_methods.hpp"

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/sql/sql_options.hpp"
#include "code-host/serve/sql/sql_params.hpp"

namespace codehost::sql {

namespace {

// Ends the transaction with a commit when the flag is true and a rollback when it is false. The
// params reference belongs to the caller's frame, so the closure keeps only the name moved out of
// the decoded copy.
void end_transaction(const char* method, bool commit, std::shared_ptr<SqlState> state, json::Value& params,
                     rpc::Responder responder) {
  auto p = decode_params(params, read_name_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  spawn_worker(method, ReplyGuard(std::move(responder)), [state, commit, name = std::move(p->name)](ReplyGuard& guard) {
    finish_worker(guard, end_sql_transaction(*state, name, commit));
  });
}

} // namespace

void sql_options_get(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  auto p = decode_params(params, read_name_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  spawn_worker("sql.options.get", ReplyGuard(std::move(responder)), [state, name = std::move(p->name)](ReplyGuard& guard) {
    finish_worker(guard, get_sql_options(*state, name));
  });
}

void sql_options_set(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  auto p = decode_params(params, read_options_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  // The decoded params are moved in whole, because set_sql_options takes them as one value.
  spawn_worker("sql.options.set", ReplyGuard(std::move(responder)), [state, p = std::move(*p)](ReplyGuard& guard) {
    finish_worker(guard, set_sql_options(*state, p));
  });
}

void sql_commit(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  // params is passed as an lvalue and decoded before end_transaction returns, so the reference
  // does not outlive this call.
  end_transaction("sql.commit", true, std::move(state), params, std::move(responder));
}

void sql_rollback(std::shared_ptr<SqlState> state, json::Value params, rpc::Responder responder) {
  end_transaction("sql.rollback", false, std::move(state), params, std::move(responder));
}

} // namespace codehost::sql
