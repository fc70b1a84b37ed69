// The hand-over of host events from a session's backend to the session-event listeners.
#include "code-host/serve/session_events.hpp"

#include "tev-client/session/host_backend.hpp"
#include "tev-client/work/watch_event.hpp"

namespace codehost {

EventBatch take_session_events(HostSession& session) {
  if (!session.backend) return nullptr;
  std::vector<WatchEvent> events = session.backend->work().take_pending_events();
  if (events.empty()) return nullptr;
  return std::make_shared<std::vector<WatchEvent>>(std::move(events));
}

void dispatch_session_events(ServeState& state, const std::string& name, EventBatch events) {
  if (!events || events->empty()) return;
  std::vector<std::shared_ptr<SessionEventListener>> listeners = *state.session_event_listeners.lock_anyway();
  // Each listener owns its copy of the events.
  for (const auto& listener : listeners) (*listener)(name, *events);
}

} // namespace codehost
