/*
 * Builds the shared SQL state, ties it to the closing of host sessions and hands out one
 * SqlSession per name.
 */
#include "code-host/serve/sql/sql_state.hpp"

#include "code-host/serve/sql/sql_options.hpp"

namespace codehost::sql {

// The counter is declared before cancels, so it is initialized by the time it is passed on.
SqlState::SqlState(std::shared_ptr<ServeState> serve_state)
    : serve(std::move(serve_state)), cancels(std::make_shared<CancelRegistry>("id is empty", "", counter)) {}

std::shared_ptr<SqlState> make_sql_state(std::shared_ptr<ServeState> serve) {
  auto state = std::make_shared<SqlState>(std::move(serve));
  // Needs the finished shared_ptr, so it cannot run inside the constructor.
  add_forget_hook(state);
  return state;
}

SqlSessionRef sql_session(SqlState& state, std::string_view name) {
  auto sessions = state.sessions.lock_anyway();
  auto it = sessions->find(name);
  if (it == sessions->end())
    it = sessions->emplace(std::string(name), std::make_shared<support::PoisonMutex<SqlSession>>()).first;
  return it->second;
}

} // namespace codehost::sql
