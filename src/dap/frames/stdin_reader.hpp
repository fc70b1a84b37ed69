// The reader thread of the adapter's input: reads frames, decodes each as an Incoming message,
// answers `orvex/debugSource` requests itself (the thread that waits for them may be the one that
// drains the request channel) and sends every other message, in order, to the request loop.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "dap/frames/incoming.hpp"
#include "dap/state/adapter_state.hpp"
#include "support/channel.hpp"
#include "support/io.hpp"

namespace dap {

// Writes one whole line of diagnostics (standard error in the program).
using LineWriter = std::function<void(std::string_view line)>;

// What the reader thread owns; it releases all of it when it ends, which closes the request
// channel.
struct ReaderStart {
  std::unique_ptr<support::ByteSource> input;
  support::Sender<Incoming> requests;
  std::shared_ptr<AdapterState> state;
  LineWriter errors;
};

// The thread's body. Ends silently at the end of input or when the request loop has stopped
// receiving, and after an "[error] dap: …" line when a frame cannot be read. A body that does
// not decode is reported and skipped.
void run_stdin_reader(ReaderStart start);

// Delivers the editor's answer to the request that waits for it (when the id names one) and
// writes the success response in every case.
void answer_debug_source(AdapterState& state, const Incoming& request);

} // namespace dap
