// Why a connection to a host could not be made. The host field is always the host text exactly
// as the caller passed it, without the port.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace net {

struct CertificateSummary; // certificate_summary.hpp

struct ConnectError {
  struct NotFound {
    std::string host;
  };
  struct Refused {
    std::string host;
  };
  struct TimedOut {
    std::string host;
  };
  struct Failed {
    std::string host;
    std::string io_error; // the last I/O error's text
  };
  struct Tls {
    std::string text;
  };
  struct NotTrusted {
    std::string reason;
    std::vector<std::uint8_t> certificate; // DER of the rejected certificate
    std::shared_ptr<const CertificateSummary> summary;
  };
  std::variant<NotFound, Refused, TimedOut, Failed, Tls, NotTrusted> detail;

  // "host {} not found", "connection to {} refused", "connection to {} timed out",
  // "connection to {} failed: {}", the TLS text alone, "certificate is not trusted: {}".
  std::string text() const;
};

} // namespace net
