// The end of a debug session: `end_session` takes the session out of the state and closes it on
// the host, and `send_terminated` writes the session's one `terminated` event.
#pragma once

#include "dap/state/adapter_state.hpp"

namespace dap {

// What the end of a session takes out of the state before it calls the host.
struct EndingSession {
  std::unique_ptr<DebugSession> session;
  std::shared_ptr<std::atomic<bool>> stop;
  std::optional<support::Receiver<bool>> watch;
  LaunchTarget target;
};

// Takes the running command's stop flag and watch out of the view, and copies the target.
EndingSession take_ending_parts(DebugView& view);
// The host side of a session's end, with no lock held: ends a waited-for service entry, stops a
// running command when the debuggee is to end (waiting at most end_wait for each of the
// watcher's answers), ends debugging and closes the session. Nothing without a session.
void tear_down(EndingSession ending, bool terminate_debuggee, std::chrono::nanoseconds end_wait);

// Marks the current session ending and, when one is open, takes it out and closes it: ends a
// waited-for service entry, stops a running command when the debuggee is to end (and waits for
// the command's end, at most limits.end_wait per answer), ends debugging and closes the session.
// Holds no lock while it calls the host; harmless when no session is open.
void end_session(AdapterState& state, bool terminate_debuggee);

// Writes `terminated` unless the current session has written it already.
void send_terminated(AdapterState& state);
// The same for the session whose end record is given, and only while it is the current one: the
// threads of a replaced session write nothing.
void send_terminated(AdapterState& state, const std::shared_ptr<SessionEnd>& session);

} // namespace dap
