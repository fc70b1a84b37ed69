/*
 * Tracks what each session looks like from outside and tells the editor when that changes. The
 * watch thread sweeps the table on a timer or a wake-up: for each session that is free it checks
 * liveness, publishes the status and takes the queued events. Direct status requests use the same
 * check and publishing step. Callers hold the session lock for the helpers that take a
 * HostSession, and hooks and listeners run from copied lists.
 */
#include "code-host/serve/session_events.hpp"

#include <chrono>

#include "code-host/serve/backend_ops.hpp"
#include "code-host/serve/session_log.hpp"
#include "host-rpc/message.hpp"

namespace codehost {

SessionStatus status_of(const HostSession& session) {
  SessionStatus status{session.name, session.state};
  if (session.state == SessionState::Connected || session.state == SessionState::Stale) {
    status.user = session.signed_on_user;
    status.system = session.host_info;
    status.job = session.server_job;
  }
  return status;
}

void publish_session_status(ServeState& state, HostSession& session) {
  SessionStatus status = status_of(session);
  // Comparing with the last status sent lets callers publish freely: a sweep over an unchanged
  // session logs and sends nothing.
  if (session.last_status && *session.last_status == status) return;
  std::string text = session.name + ": ";
  if (status.state == SessionState::Connected && status.job)
    text += "connected, job " + status.job->number + "/" + status.job->user + "/" + status.job->name;
  else
    text += state_word(status.state);
  log_line(false, text);
  if (state.outbound) (void)state.outbound->write_message(rpc::notification("session.changed", to_json(status)));
  session.last_status = std::move(status);
}

void mark_stale_if_dead(HostSession& session) {
  if (session.state == SessionState::Connected && (!session.backend || !backend_alive(*session.backend)))
    session.state = SessionState::Stale;
}

void run_session_closed_hooks(ServeState& state, const std::string& name) {
  // The list's lock ends with this statement, so a hook can use the hook list without blocking on
  // it.
  std::vector<std::shared_ptr<SessionClosedHook>> hooks = *state.session_closed_hooks.lock_anyway();
  for (const auto& hook : hooks) (*hook)(name);
}

SessionStatus session_status(ServeState& state, std::string_view name) {
  SessionRef ref;
  {
    auto table = state.sessions.lock_anyway();
    auto it = table->find(name);
    if (it == table->end()) return unknown_session_status(name);
    ref = it->second;
  }
  // The table is already unlocked here, so waiting for a session in the middle of a connect does
  // not hold up the others.
  auto session = ref->lock_anyway();
  mark_stale_if_dead(*session);
  publish_session_status(state, *session);
  return status_of(*session);
}

void sweep_sessions(ServeState& state) {
  std::vector<SessionRef> sessions;
  {
    auto table = state.sessions.lock_anyway();
    sessions.reserve(table->size());
    for (const auto& [name, ref] : *table) sessions.push_back(ref);
  }
  for (const SessionRef& ref : sessions) {
    auto held = ref->try_lock_anyway();
    if (!held) continue; // in use: whoever holds it publishes and drains it
    HostSession& session = **held;
    mark_stale_if_dead(session);
    publish_session_status(state, session);
    EventBatch events = take_session_events(session);
    // The name is copied because the session may not be touched once the lock is released for the
    // listeners.
    std::string name = session.name;
    held.reset();
    dispatch_session_events(state, name, std::move(events));
  }
}

void watch_sessions(support::Receiver<WakeUp> wake_ups, std::weak_ptr<ServeState> weak) {
  constexpr auto kSweepEvery = std::chrono::seconds(5);
  for (;;) {
    auto woken = wake_ups.recv_for(kSweepEvery);
    // A timeout falls through to a sweep just as a wake-up does; only a closed channel ends the
    // thread here.
    if (!woken && woken.error() == support::RecvError::Disconnected) return;
    // The strong reference lasts for one pass, so the waiting thread does not keep the state
    // alive. If a backend still holds a sender after the state has gone, the next wake-up or
    // timeout ends the loop here.
    std::shared_ptr<ServeState> state = weak.lock();
    if (!state) return;
    try {
      sweep_sessions(*state);
    } catch (...) {
      // A broken invariant in one sweep must not end the thread; the next sweep starts afresh.
    }
  }
}

} // namespace codehost
