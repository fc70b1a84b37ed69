#include "code-host/dap_mode.hpp"

#include <memory>

#include "code-host/log_sinks.hpp"
#include "dap/adapter.hpp"
#include "dap/host/host_connector.hpp"
#include "support/io.hpp"
#include "support/process.hpp"

namespace codehost {

int dap_main() {
  install_dap_log_sink();
  dap::AdapterIo io;
  // A missing standard input reads as the end of input.
  if (!support::standard_input_present()) io.input = std::make_unique<support::MemorySource>("");
  else io.input = std::make_unique<support::FdSource>(support::kStandardInput);
  io.errors = [](std::string_view line) { support::write_stderr(line); };
  auto output = std::make_shared<dap::OutputWriter>(std::make_unique<support::FdSink>(support::kStandardOutput));
  auto state = dap::new_adapter_state(output);
  dap::HostConnector connector;
  return dap::run_adapter(std::move(state), std::move(io), &connector);
}

} // namespace codehost
