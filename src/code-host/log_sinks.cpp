#include "code-host/log_sinks.hpp"

#include <string>

#include "host-rpc/message.hpp"
#include "support/io.hpp"
#include "support/log.hpp"

namespace codehost {

namespace {
constexpr std::string_view kLevelWords[] = {"info", "warn", "error"};
}

std::expected<void, support::IoError> host_log_notify(rpc::Outbound& outbound, std::string_view message,
                                                      unsigned level_index) {
  std::string_view word = kLevelWords[level_index <= 1 ? level_index : 2];
  return outbound.write_message(rpc::notification("host.log", json::Value::object({{"level", word}, {"message", message}})));
}

void install_serve_log_sink(std::shared_ptr<rpc::Outbound> outbound) {
  support::install_log_sink(support::kLogInfo, [outbound](std::uint8_t level, std::string_view message) {
    unsigned index = level == support::kLogWarn ? 1 : level == support::kLogError ? 2 : 0;
    support::write_stderr("[" + std::string(kLevelWords[index]) + "] " + std::string(message) + "\n");
    (void)host_log_notify(*outbound, message, index);
  });
}

void install_dap_log_sink() {
  support::install_log_sink(support::kLogWarn, [](std::uint8_t, std::string_view message) {
    support::write_stderr("[warn] " + std::string(message) + "\n");
  });
}

} // namespace codehost
