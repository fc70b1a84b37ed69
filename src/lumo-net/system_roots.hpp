// The system's trusted root certificates: OpenSSL's default verify paths (the bundle file and
// the hashed certificate folder, SSL_CERT_FILE and SSL_CERT_DIR honoured), read once per process.
#pragma once

#include <string>
#include <vector>

#include "lumo-net/openssl_ptr.hpp"

namespace net {

struct RootsRead {
  std::vector<X509Ptr> certificates; // each certificate once, in the order read
  std::vector<std::string> errors;   // a file or folder that could not be opened, an unreadable entry
};

// Reads every PEM certificate of the bundle file, then of the hashed entries (hash.N) of each
// folder in the colon-separated list. An empty path is skipped.
RootsRead read_root_certificates(const std::string& bundle_file, const std::string& folders);

// The process-wide cache, filled on first use (concurrent first callers wait for the one load)
// and never refreshed; the load logs its errors and count at level 1.
const std::vector<X509Ptr>& system_roots();

} // namespace net
