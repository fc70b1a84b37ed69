// What opens a debug session on the host: the connection settings a launch or attach gives,
// and the connector that turns them into a DebugSession.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dap/adapter_error.hpp"
#include "dap/host/debug_session.hpp"
#include "support/secret_bytes.hpp"

namespace dap {

struct LibraryList {
  std::vector<std::string> user;      // the user part, in order
  std::optional<std::string> current; // the current library
};

struct Credentials {
  std::string host;
  std::optional<std::uint16_t> port; // absent: 2320
  std::string user;
  support::SecretBytes password;
  std::optional<std::string> ca_file; // further trust anchors for the host's certificate
  std::optional<LibraryList> library_list;
};

class Connector {
public:
  virtual ~Connector() = default;
  // Connects, signs on and checks the host's protocol version; called with no lock held.
  virtual std::expected<std::unique_ptr<DebugSession>, AdapterError> connect(const Credentials& credentials) = 0;
};

} // namespace dap
