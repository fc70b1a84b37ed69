#include "dap/adapter.hpp"

#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "dap/requests/dispatch.hpp"
#include "dap/session/session_end.hpp"
#include "support/json_decode.hpp"

namespace dap {

int run_adapter(std::shared_ptr<AdapterState> state, AdapterIo io, Connector* connector) {
  auto [sender, receiver] = support::channel<Incoming>();
  try {
    ReaderStart start{std::move(io.input), std::move(sender), state, io.errors};
    std::thread reader([start = std::move(start), ended = std::move(io.reader_ended)]() mutable {
      run_stdin_reader(std::move(start));
      if (ended) ended();
    });
    reader.detach();
  } catch (const std::system_error& e) {
    io.errors(fmt::format("[error] failed to spawn thread: {}\n", e.what()));
    return 1;
  }

  Adapter adapter{state, connector};
  while (auto message = receiver.recv()) {
    const bool over = handle_request(adapter, *message);
    // A launch's arguments held a password: no text of a request outlives it.
    json::wipe_strings(message->arguments);
    if (over) break;
  }
  // Messages still queued after `disconnect` are dropped unanswered, and the reader ends at its
  // next message.
  { auto dropped = std::move(receiver); }
  end_session(*state, true);
  return 0;
}

} // namespace dap
