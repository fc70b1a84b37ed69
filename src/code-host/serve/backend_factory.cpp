#include "code-host/serve/backend_factory.hpp"

#include <chrono>

#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

class HostClientFactory final : public BackendFactory {
public:
  std::shared_ptr<tev::HostBackend> make_backend(BackendRequest request) override {
    tev::HostSettings settings;
    tev::ConnectSettings& c = settings.connect;
    c.host = std::move(request.host);
    c.port = request.port.value_or(tev::kDefaultPort); // 0 is passed on as given
    c.connect_timeout = std::chrono::seconds(15);      // TCP connect and TLS handshake together
    c.reply_timeout = std::chrono::seconds(60);
    c.ping_interval = std::chrono::seconds(60);
    c.max_reply = 64ull * 1024 * 1024;
    c.min_version = 1;
    c.max_version = 9;
    // The I/O thread calls it after each delivery and when the connection ends, so a lost
    // connection is seen by the next sweep at once.
    c.wake_hook = std::move(request.wake_up);
    settings.roots = std::move(request.roots);
    settings.system_roots = true;
    return tev::make_host_backend(std::move(settings));
  }
};

} // namespace

std::shared_ptr<BackendFactory> host_client_factory() { return std::make_shared<HostClientFactory>(); }

} // namespace codehost
