// The POSIX system store's reader: PEM bundle files and hashed certificate folders.
#pragma once

#include <string>

#include "lumo-net/system_roots.hpp"

namespace net {

// Reads every PEM certificate of the bundle file, then of the hashed entries (hash.N) of each
// folder in the colon-separated list. An empty path is skipped.
RootsRead read_root_certificates(const std::string& bundle_file, const std::string& folders);

} // namespace net
