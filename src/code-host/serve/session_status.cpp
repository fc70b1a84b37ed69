/*
 * Converts session states, jobs and whole statuses into the JSON the editor receives, adding
 * optional members only when they hold a value, so an absent member means unknown and is not sent
 * as null.
 */
#include "code-host/serve/session_status.hpp"

namespace codehost {

std::string_view state_word(SessionState state) {
  switch (state) {
  case SessionState::Disconnected: return "disconnected";
  case SessionState::Connecting: return "connecting";
  case SessionState::Connected: return "connected";
  case SessionState::Stale: return "stale";
  }
  // Reached only by a value outside the enum, since the four cases above return.
  return "disconnected";
}

json::Value to_json(const ServerJob& job) {
  return json::Value::object({{"number", job.number}, {"user", job.user}, {"name", job.name}});
}

json::Value to_json(const SessionStatus& status) {
  json::Value out = json::Value::object({{"name", status.name}, {"state", state_word(status.state)}});
  if (status.user) out.set("user", *status.user);
  if (const auto& s = status.system) {
    json::Value system = json::Value::object({{"name", s->name}, {"product", s->product}, {"version", s->version}});
    if (s->serial) system.set("serial", *s->serial);
    if (s->model) system.set("model", *s->model);
    system.set("tev", static_cast<unsigned>(s->tev));
    out.set("system", std::move(system));
  }
  if (status.job) out.set("job", to_json(*status.job));
  return out;
}

} // namespace codehost
