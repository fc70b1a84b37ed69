// One named host session of the serve mode: its state, what the last sign-on learnt about the
// host, the stored password and the backend through which it reaches the host.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "code-host/serve/session_status.hpp"
#include "code-host/serve/session/tls_settings_check.hpp"
#include "support/secret_bytes.hpp"

namespace tev {
class HostBackend;
}

namespace codehost {

using Backend = tev::HostBackend;

// What session.connect compares to tell whether a new sign-on is needed.
struct ConnectionSettings {
  std::string host; // trimmed
  std::optional<std::uint16_t> port;
  TlsParams tls;    // verify and caFile as given
  std::string user; // trimmed, ASCII letters upper-cased
  friend bool operator==(const ConnectionSettings&, const ConnectionSettings&) = default;
};

struct HostSession {
  explicit HostSession(std::string session_name) : name(std::move(session_name)) {}

  std::string name;
  std::string user;
  std::optional<ConnectionSettings> settings;
  std::optional<support::SecretBytes> password; // wiped whenever it is dropped or replaced
  std::optional<std::string> signed_on_user;
  std::optional<HostInfo> host_info;
  std::optional<ServerJob> server_job;
  std::optional<SessionStatus> last_status;
  std::shared_ptr<Backend> backend;
  std::uint64_t sign_on_count = 0;
  bool password_expired = false;
  SessionState state = SessionState::Disconnected;

  // The host's TEV version, 0 without host information.
  std::uint16_t tev_version() const { return host_info ? host_info->tev : 0; }
};

} // namespace codehost
