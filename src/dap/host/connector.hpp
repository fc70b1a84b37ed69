// What opens a debug session on the host from the connection settings of a launch or attach.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dap/adapter_error.hpp"
#include "dap/host/debug_session.hpp"
#include "dap/launch/credentials.hpp"

namespace dap {

class Connector {
public:
  virtual ~Connector() = default;
  // Connects, signs on and checks the host's protocol version; called with no lock held.
  virtual std::expected<std::unique_ptr<DebugSession>, AdapterError> connect(const Credentials& credentials) = 0;
};

} // namespace dap
