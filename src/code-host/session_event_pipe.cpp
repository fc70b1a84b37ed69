// The hand-over of host events from a session's backend to the session-event listeners.
//
// The host client does not queue watch events yet (its watch layer comes with the watch
// methods), so no backend has any to give: a session's batch is always empty, and the listeners,
// of which none is registered yet, are never called.
#include "code-host/session_events.hpp"

namespace codehost {

EventBatch take_session_events(HostSession&) { return nullptr; }

void dispatch_session_events(ServeState&, const std::string&, EventBatch events) {
  if (!events) return;
  throw std::logic_error("host events without a listener pipe");
}

} // namespace codehost
