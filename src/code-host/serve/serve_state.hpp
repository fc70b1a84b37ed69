// The state that the serve mode shares between its handlers and the session-watch thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/host_session.hpp"
#include "code-host/serve/watch_event.hpp"
#include "host-rpc/outbound.hpp"
#include "support/channel.hpp"
#include "support/poison_mutex.hpp"

namespace codehost {

// An empty message that wakes the session-watch thread.
using WakeUp = std::monostate;

using SessionClosedHook = std::function<void(const std::string& session)>;
using SessionEventListener = std::function<void(const std::string& session, std::vector<WatchEvent> events)>;

using SessionRef = std::shared_ptr<support::PoisonMutex<HostSession>>;

struct ServeState {
  std::shared_ptr<BackendFactory> backend_factory;
  std::shared_ptr<rpc::Outbound> outbound;
  // Session name (byte-compared) to its record. Entries are added by session.connect and never removed.
  support::PoisonMutex<std::map<std::string, SessionRef, std::less<>>> sessions;
  support::PoisonMutex<support::Sender<WakeUp>> wake_up_sender;
  support::PoisonMutex<std::optional<support::Receiver<WakeUp>>> wake_up_receiver;
  support::PoisonMutex<std::vector<std::shared_ptr<SessionClosedHook>>> session_closed_hooks;
  support::PoisonMutex<std::vector<std::shared_ptr<SessionEventListener>>> session_event_listeners;

  static std::shared_ptr<ServeState> create(std::shared_ptr<BackendFactory> factory, std::shared_ptr<rpc::Outbound> outbound);
};

} // namespace codehost
