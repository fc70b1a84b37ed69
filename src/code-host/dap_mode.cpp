#include "code-host/dap_mode.hpp"

#include <system_error>
#include <thread>
#include <unistd.h>

#include "code-host/log_sinks.hpp"
#include "host-rpc/framing.hpp"
#include "support/channel.hpp"
#include "support/io.hpp"
#include "support/json.hpp"

namespace codehost {

// The debug adapter proper is not part of this build: the mode reads the client's messages until
// its input ends, and answers none of them.
int dap_main() {
  install_dap_log_sink();
  auto [sender, receiver] = support::channel<json::Value>();
  try {
    std::thread reader([tx = std::move(sender)]() mutable {
      support::FdSource source(STDIN_FILENO);
      support::BufferedReader buffered(source, 8192);
      for (;;) {
        auto frame = rpc::read_frame(buffered);
        if (!frame || !*frame) return;
        auto message = json::parse(**frame);
        if (message && !tx.send(std::move(*message))) return;
      }
    });
    reader.detach();
  } catch (const std::system_error& e) {
    support::write_stderr(std::string("[error] debug adapter reader thread: ") + e.what() + "\n");
    return 1;
  }
  while (receiver.recv()) {
  }
  return 0;
}

} // namespace codehost
