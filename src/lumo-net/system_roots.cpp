#include "lumo-net/system_roots.hpp"

#include "lumo-net/net_log.hpp"

namespace net {

const std::vector<X509Ptr>& system_roots() {
  // Never destroyed, so a connection opened by a thread while the process exits finds it intact.
  static const std::vector<X509Ptr>& cache = *new std::vector<X509Ptr>([] {
    RootsRead read = read_system_store();
    for (const std::string& error : read.errors) net_log(support::kLogDetail, [&] { return "tls: system certificate store: " + error; });
    net_log(support::kLogDetail, [&] { return "tls: " + std::to_string(read.certificates.size()) + " certificates from the system store"; });
    return std::move(read.certificates);
  }());
  return cache;
}

} // namespace net
