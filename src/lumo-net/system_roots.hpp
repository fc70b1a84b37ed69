// The system's trusted root certificates, read once per process from the platform's store:
// OpenSSL's default verify paths on POSIX (system_roots_posix.cpp), the certificate store's
// "ROOT" certificates on Windows (system_roots_windows.cpp).
#pragma once

#include <string>
#include <vector>

#include "lumo-net/openssl_ptr.hpp"

namespace net {

struct RootsRead {
  std::vector<X509Ptr> certificates; // each certificate once, in the order read
  std::vector<std::string> errors;   // a store, file or folder that could not be opened, an unreadable entry
};

// The platform's store, read now.
RootsRead read_system_store();

// The process-wide cache, filled on first use (concurrent first callers wait for the one load)
// and never refreshed; the load logs its errors and count at level 1.
const std::vector<X509Ptr>& system_roots();

} // namespace net
