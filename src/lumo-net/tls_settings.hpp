// What a caller of connect decides about TLS for one host: the configured certificates, the
// handshake's receive time-out and which roots and protocol versions to use.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace net {

using Der = std::vector<std::uint8_t>;

struct TlsSettings {
  // Certificates configured for this host (tls.caFile): offered to the root store and also
  // accepted by exact match when path validation fails.
  std::vector<Der> roots;
  // Socket receive time-out during the handshake; the callers pass the connect time-out.
  std::chrono::nanoseconds timeout{std::chrono::seconds(15)};
  // Also trust the system's trusted root certificates.
  bool system_roots = true;
  // Offer TLS 1.3 only; when false TLS 1.3 and TLS 1.2 are offered.
  bool tls13_only = true;
};

} // namespace net
