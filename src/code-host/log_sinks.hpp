// Where log reports go in each mode, and the host.log notification.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>

#include "host-rpc/outbound.hpp"

namespace codehost {

// Sends host.log with level "info" (index 0), "warn" (1) or "error" (any other).
std::expected<void, support::IoError> host_log_notify(rpc::Outbound& outbound, std::string_view message,
                                                      unsigned level_index);

// Serve mode: minimum level 2; each report becomes a standard-error line and a host.log notification.
void install_serve_log_sink(std::shared_ptr<rpc::Outbound> outbound);
// Debug-adapter mode: minimum level 3; each report becomes a "[warn] " line on standard error.
void install_dap_log_sink();

} // namespace codehost
