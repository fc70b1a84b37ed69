// The serve mode: start-up, the framed input loop with its message checks and routing, and the end.
#pragma once

#include <string>

#include "host-rpc/dispatch_context.hpp"
#include "host-rpc/method_table.hpp"
#include "support/io.hpp"

namespace codehost {

struct LoopOutcome {
  enum class End { EndOfInput, Stopped, TransportFailed } end;
  std::string failure; // the FrameError or write failure text, for TransportFailed
};

// Reads, checks and routes messages until end of input, a transport failure or the stop flag.
LoopOutcome run_input_loop(support::BufferedReader& reader, const rpc::MethodTable& table, rpc::DispatchContext& context);

// Checks one framed body and routes it; false when writing its answer failed (failure set).
bool handle_body(std::string_view body, const rpc::MethodTable& table, rpc::DispatchContext& context,
                 std::string& failure);

// The whole serve mode on standard input and output; gives the exit status.
int serve_main();

} // namespace codehost
