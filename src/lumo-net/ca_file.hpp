// The one reader of a caFile, the PEM file whose certificates a connection trusts besides the
// system's; both the serve mode's TLS settings check and the debug adapter's launch use it.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "lumo-net/tls_settings.hpp"

namespace net {

// The DER bytes of its CERTIFICATE sections, in file order (sections of other kinds are passed
// over; reading stops at one that does not decode). No file, or a blank name, trusts nothing
// more. Failures: "tls.caFile <path>: <error>" when it cannot be read, "tls.caFile <path>:
// stream did not contain valid UTF-8", "tls.caFile <path>: no certificate in it".
std::expected<std::vector<Der>, std::string> read_ca_file(const std::optional<std::string>& path);

} // namespace net
