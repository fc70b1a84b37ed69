// The serve mode's maker of host backends: settings in, a new backend out, without any network
// traffic (the backend connects when it first signs on).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tev {
class HostBackend;
}

namespace codehost {

struct BackendRequest {
  std::string host;                  // trimmed
  std::optional<std::uint16_t> port; // none: the default port 2320
  std::vector<std::vector<std::uint8_t>> roots; // the tls.caFile certificates, in file order
  std::function<void()> wake_up;     // wakes the session-watch thread; callable from any thread
};

class BackendFactory {
public:
  virtual ~BackendFactory() = default;
  virtual std::shared_ptr<tev::HostBackend> make_backend(BackendRequest request) = 0;
};

// The serve mode's factory: a TEV host client per request, with the serve mode's time-outs and
// protocol versions 1 to 9, trusting the system's roots and the request's certificates.
std::shared_ptr<BackendFactory> host_client_factory();

} // namespace codehost
