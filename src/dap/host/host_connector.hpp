// The connector of the `dap` mode: reads the launch's caFile, connects to the host over TLS with
// certificate verification always on, signs on and accepts only a host with the debugger's
// protocol version; the session it gives owns that connection.
#pragma once

#include <functional>

#include "dap/host/connector.hpp"
#include "tev-client/session/host_session.hpp"

namespace dap {

class HostConnector final : public Connector {
public:
  // Adjusts the host settings built from the credentials before each connect (tests shorten the
  // time-outs); none by default.
  using SettingsHook = std::function<void(tev::HostSettings&)>;
  explicit HostConnector(SettingsHook adjust = nullptr) : adjust_(std::move(adjust)) {}

  std::expected<std::unique_ptr<DebugSession>, AdapterError> connect(const Credentials& credentials) override;

private:
  SettingsHook adjust_;
};

} // namespace dap
