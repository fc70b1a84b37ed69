// The whole debug adapter over a given input and state: the program's `dap` mode runs it on
// standard input and output, and the in-process tests and the fuzz target run exactly the same
// loop.
#pragma once

#include <functional>
#include <memory>

#include "dap/frames/stdin_reader.hpp"
#include "dap/host/connector.hpp"
#include "dap/state/adapter_state.hpp"
#include "support/io.hpp"

namespace dap {

struct AdapterIo {
  std::unique_ptr<support::ByteSource> input; // owned by the reader thread from the start
  LineWriter errors;                          // diagnostics, one line per call
  // Called by the reader thread once it has released everything it held; the program never
  // waits for the reader, tests do.
  std::function<void()> reader_ended;
};

// Starts the reader thread over the input, hands every message to the request loop until
// `disconnect` or the end of the reader, ends the session and gives the exit status: 0, or 1
// when the reader thread cannot be started. The state (built by new_adapter_state, with the
// output writer) is shared with the reader thread.
int run_adapter(std::shared_ptr<AdapterState> state, AdapterIo io, Connector* connector);

} // namespace dap
