// A session as the editor sees it: the object of session.changed, session.list and session.status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/json.hpp"
#include "tev-client/session/system_info.hpp"

namespace codehost {

enum class SessionState : std::uint8_t { Disconnected = 0, Connecting = 1, Connected = 2, Stale = 3 };

// "disconnected", "connecting", "connected", "stale".
std::string_view state_word(SessionState state);

// What the host said about itself at the last sign-on: the host client's own description.
using HostInfo = tev::HostInfo;

// The host job that serves the session.
struct ServerJob {
  std::string number;
  std::string user;
  std::string name;
  friend bool operator==(const ServerJob&, const ServerJob&) = default;
};

struct SessionStatus {
  std::string name;
  SessionState state = SessionState::Disconnected;
  // Only for a connected or stale session, and only when known.
  std::optional<std::string> user;
  std::optional<HostInfo> system;
  std::optional<ServerJob> job;
  friend bool operator==(const SessionStatus&, const SessionStatus&) = default;
};

// {"name", "state", "user", "system": {"name", "product", "version", "serial", "model", "tev"},
// "job": {"number", "user", "name"}}, members that are not known left out.
json::Value to_json(const SessionStatus& status);
json::Value to_json(const ServerJob& job);

// The status of a session that is not in the table: its name and "disconnected".
inline SessionStatus unknown_session_status(std::string_view name) { return SessionStatus{std::string(name)}; }

} // namespace codehost
