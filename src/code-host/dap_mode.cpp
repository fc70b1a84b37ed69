#include "code-host/dap_mode.hpp"

#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "code-host/log_sinks.hpp"
#include "dap/adapter.hpp"
#include "dap/host/host_connector.hpp"
#include "support/io.hpp"

namespace codehost {

int dap_main() {
  install_dap_log_sink();
  dap::AdapterIo io;
  // A missing standard input reads as the end of input.
  if (fcntl(STDIN_FILENO, F_GETFD) == -1) io.input = std::make_unique<support::MemorySource>("");
  else io.input = std::make_unique<support::FdSource>(STDIN_FILENO);
  io.errors = [](std::string_view line) { support::write_stderr(line); };
  auto output = std::make_shared<dap::OutputWriter>(std::make_unique<support::FdSink>(STDOUT_FILENO));
  auto state = dap::new_adapter_state(output);
  dap::HostConnector connector;
  return dap::run_adapter(std::move(state), std::move(io), &connector);
}

} // namespace codehost
