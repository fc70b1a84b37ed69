// The session layer's calls into the host backend, while the host client's backend interface
// is not built: no backend factory exists, so no session ever holds a backend and none of these
// is reached. Each says so if it ever were.
#include <stdexcept>

#include "code-host/backend_ops.hpp"

namespace codehost {

namespace {
[[noreturn]] void unreachable() { throw std::logic_error("the host backend is not built yet"); }
} // namespace

bool backend_alive(Backend&) { unreachable(); }
HostResult<std::string> backend_sign_on(Backend&, const std::string&, const support::SecretBytes&) { unreachable(); }
HostResult<std::string> backend_change_password(Backend&, const std::string&, const support::SecretBytes&,
                                                const support::SecretBytes&) {
  unreachable();
}
HostResult<HostInfo> read_host_info(Backend&) { unreachable(); }
HostResult<std::optional<ServerJob>> read_server_job(Backend&) { unreachable(); }
HostResult<void> backend_sign_off(Backend&) { unreachable(); }
HostResult<bool> backend_reconnect(Backend&) { unreachable(); }

} // namespace codehost
