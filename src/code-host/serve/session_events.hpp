// How the editor follows its sessions: the status of a session, session.changed when it changes,
// the hand-over of drained host events to the listeners, and the session-watch thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "code-host/serve/serve_state.hpp"

namespace codehost {

// The status of a locked session: user, system and job only while connected or stale.
SessionStatus status_of(const HostSession& session);

// On a locked session: when its status differs from the last one sent, logs "<name>: <state>"
// (or "<name>: connected, job N/U/J"), sends session.changed and remembers it.
void publish_session_status(ServeState& state, HostSession& session);

// A connected session whose backend is missing or no longer alive becomes stale.
void mark_stale_if_dead(HostSession& session);

// The events taken from one session's backend in one go. The session layer only ferries them
// from the backend to the listeners; nothing (or an empty list) means there were none.
using EventBatch = std::shared_ptr<std::vector<WatchEvent>>;

// The events the backend has queued for the session; none without a backend.
EventBatch take_session_events(HostSession& session);

// Gives every session-event listener its own copy of the events; with no events it takes no
// lock and calls no one. No lock is held while the listeners run.
void dispatch_session_events(ServeState& state, const std::string& name, EventBatch events);

// Runs the session-closed hooks with the name, in order, with no lock held.
void run_session_closed_hooks(ServeState& state, const std::string& name);

// The status of the named session after a liveness check; a name not in the table is
// {"name", "state": "disconnected"}. Never fails.
SessionStatus session_status(ServeState& state, std::string_view name);

// Body of the "session-watch" thread: every 5 seconds, or at once when woken, checks each idle
// session, publishes its status and hands on its events. Ends when the serve state is gone or
// every wake-up sender is.
void watch_sessions(support::Receiver<WakeUp> wake_ups, std::weak_ptr<ServeState> state);

// One sweep of the session-watch thread; skips sessions that another thread holds.
void sweep_sessions(ServeState& state);

} // namespace codehost
