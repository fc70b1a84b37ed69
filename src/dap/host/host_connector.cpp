/*
 * Opens a session in one pass: read the CA file, build the host settings, connect, and wrap the
 * connection. The first failure ends the attempt with an error for the editor.
 */
#include "dap/host/host_connector.hpp"

#include "dap/host/host_debug_session.hpp"
#include "lumo-net/ca_file.hpp"
#include "tev-client/debug/debug_connection.hpp"

namespace dap {

std::expected<std::unique_ptr<DebugSession>, AdapterError> HostConnector::connect(const Credentials& credentials) {
  auto roots = net::read_ca_file(credentials.ca_file);
  if (!roots) return std::unexpected(AdapterError{std::move(roots.error()), std::nullopt, true});
  // The password is not copied: the host client reads it from the launch's wiped buffer.
  tev::DebugCredentials target;
  target.host = credentials.host;
  target.port = credentials.port;
  target.roots = std::move(*roots);
  tev::HostSettings settings = tev::debug_settings(target);
  // Runs after the settings are complete and before they are moved into the connect, so the hook's
  // changes win.
  if (adjust_) adjust_(settings);
  auto host = tev::debug_connect(std::move(settings), credentials.user, credentials.password.view());
  if (!host) {
    AdapterError error{std::move(host.error().text), std::nullopt, true};
    // An empty identifier counts as none, so the editor gets no empty `messageId`.
    if (host.error().message_id && !host.error().message_id->empty()) error.message_id = std::move(host.error().message_id);
    return std::unexpected(std::move(error));
  }
  return host_debug_session(std::move(*host));
}

} // namespace dap
