// The session layer's calls into the host client, with its records turned into the serve mode's.
#include "code-host/serve/backend_ops.hpp"

#include "tev-client/session/host_backend.hpp"

namespace codehost {

bool backend_alive(Backend& backend) { return backend.is_alive(); }

HostResult<std::string> backend_sign_on(Backend& backend, const std::string& user, const support::SecretBytes& password) {
  return backend.sign_on(user, password.view());
}

HostResult<std::string> backend_change_password(Backend& backend, const std::string& user,
                                                const support::SecretBytes& old_password,
                                                const support::SecretBytes& new_password) {
  return backend.change_password(user, old_password.view(), new_password.view());
}

HostResult<HostInfo> read_host_info(Backend& backend) { return backend.system_info(); }

HostResult<std::optional<ServerJob>> read_server_job(Backend& backend) {
  auto info = backend.job_info();
  if (!info) return std::unexpected(std::move(info.error()));
  if (!*info) return std::optional<ServerJob>();
  const ipc::JobId& job = (*info)->job;
  return std::optional<ServerJob>(ServerJob{job.number, job.user, job.name});
}

HostResult<void> backend_sign_off(Backend& backend) { return backend.sign_off(); }

HostResult<bool> backend_reconnect(Backend& backend) { return backend.reconnect(); }

} // namespace codehost
