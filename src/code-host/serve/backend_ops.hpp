// The host backend's operations as the session layer uses them, with the host's records turned
// into the serve mode's own.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "code-host/serve/host_session.hpp"
#include "code-host/serve/watch_event.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace codehost {

template <class T> using HostResult = std::expected<T, tev::HostError>;

bool backend_alive(Backend& backend);
HostResult<std::string> backend_sign_on(Backend& backend, const std::string& user, const support::SecretBytes& password);
HostResult<std::string> backend_change_password(Backend& backend, const std::string& user,
                                                const support::SecretBytes& old_password,
                                                const support::SecretBytes& new_password);
HostResult<HostInfo> read_host_info(Backend& backend);
// Nothing when the host does not offer the request.
HostResult<std::optional<ServerJob>> read_server_job(Backend& backend);
HostResult<void> backend_sign_off(Backend& backend);
// Opens a new connection when the old one is gone; true when the host resumed the sign-on on it.
HostResult<bool> backend_reconnect(Backend& backend);


} // namespace codehost
