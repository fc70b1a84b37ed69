#include "tev-client/session/host_client.hpp"

namespace tev {

std::expected<std::string, HostError> HostClient::sign_on(std::string_view user, std::string_view password) {
  auto record = session_.sign_on(user, password);
  if (!record) return std::unexpected(std::move(record.error()));
  return (*record)->user;
}

std::expected<std::string, HostError> HostClient::change_password(std::string_view user, std::string_view old_password,
                                                                  std::string_view new_password) {
  auto record = session_.change_password(user, old_password, new_password);
  if (!record) return std::unexpected(std::move(record.error()));
  return (*record)->user;
}

std::expected<HostInfo, HostError> HostClient::system_info() {
  auto info = session_.system_info();
  if (!info) return std::unexpected(std::move(info.error()));
  auto* connection = session_.connection();
  return host_info(*info, connection ? connection->version() : 0);
}

std::expected<std::optional<JobInfo>, HostError> HostClient::job_info() {
  auto info = session_.job_info();
  if (info) return std::optional<JobInfo>(std::move(*info));
  if (info.error().kind() == HostError::Kind::VersionUnsupported) return std::optional<JobInfo>();
  return std::unexpected(std::move(info.error()));
}

std::expected<void, HostError> HostClient::sign_off() { return session_.sign_off(); }

std::expected<bool, HostError> HostClient::reconnect() { return session_.reconnect(); }

std::unique_ptr<HostBackend> make_host_backend(HostSettings settings) {
  return std::make_unique<HostClient>(std::move(settings));
}

} // namespace tev
