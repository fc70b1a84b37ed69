// The host session's watch and unwatch operations and the hand-over of the watch events. The
// registry holds at most one entry per target: watching a target that is watched on the current
// connection sends nothing, and unwatching one that is not watched sends nothing either.
#pragma once

#include <expected>
#include <vector>

#include "tev-client/session/host_session.hpp"
#include "tev-client/work/watch_registry.hpp"

namespace tev {

// Opens the connection when needed and checks that the host offers the target's watch request;
// then registers the target and watches it. A failed first watch leaves nothing registered; a
// target that was registered before is dropped only when the host answers NotAuthorized.
std::expected<void, HostError> watch_target(HostSession& session, WatchRegistry& watches, const WatchTarget& target);

// Forgets the target; when it was watched on a connection that is still open, tells the host
// (a NotFound answer counts as success).
std::expected<void, HostError> unwatch_target(HostSession& session, WatchRegistry& watches, const WatchTarget& target);

// Takes in what the host sent meanwhile, then gives every queued watch event, oldest first.
std::vector<WatchEvent> take_pending_events(HostSession& session, WatchRegistry& watches);

} // namespace tev
