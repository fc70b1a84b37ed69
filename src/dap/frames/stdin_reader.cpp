/*
 * Turns the input into decoded messages and routes each one: an answer about a debug source goes
 * to the waiter registered under its id in the shared state, anything else into the request
 * channel. The loop runs until the input ends, a frame fails to read or the channel's receiver is
 * gone.
 */
#include "dap/frames/stdin_reader.hpp"

#include <fmt/format.h>

#include "dap/frames/output_events.hpp"
#include "host-rpc/framing.hpp"
#include "support/secret_bytes.hpp"

namespace dap {

namespace {

constexpr std::size_t kInputBuffer = 8192;

bool is_debug_source_answer(const Incoming& message) {
  return message.type == "request" && message.command == "orvex/debugSource";
}

} // namespace

void answer_debug_source(AdapterState& state, const Incoming& request) {
  const json::Value* id = request.arguments.find_last("id");
  std::optional<std::uint64_t> key = id ? id->as_u64() : std::nullopt;
  if (key) {
    // Declared outside the locked block so that the send runs after `pending_sources` is released.
    std::optional<support::Sender<json::Value>> waiter;
    {
      auto pending = state.pending_sources.lock();
      if (auto it = pending->waiting.find(*key); it != pending->waiting.end()) {
        waiter = std::move(it->second);
        // Removing the entry makes an id good for one delivery; a second answer with the same id
        // finds no waiter.
        pending->waiting.erase(it);
      }
    }
    // A waiter that has given up has dropped its end; the answer is dropped with it.
    if (waiter) (void)waiter->send(request.arguments);
  }
  send_response(*state.output, request.seq, "orvex/debugSource", json::Value());
}

void run_stdin_reader(ReaderStart start) {
  support::BufferedReader input(*start.input, kInputBuffer);
  for (;;) {
    auto frame = rpc::read_frame(input);
    if (!frame) {
      start.errors(fmt::format("[error] dap: {}\n", frame.error().text));
      return;
    }
    // A read that succeeds without a frame is the end of the input.
    if (!*frame) return;
    auto message = decode_incoming(**frame);
    // The body may have held a password.
    support::wipe((*frame)->data(), (*frame)->size());
    frame->reset();
    if (!message) {
      start.errors(fmt::format("[error] dap: a message that does not read: {}\n", message.error()));
      continue;
    }
    if (is_debug_source_answer(*message)) {
      answer_debug_source(*start.state, *message);
      continue;
    }
    // The send fails once the request loop has dropped its receiver, as it does after
    // `disconnect`.
    if (!start.requests.send(std::move(*message))) return;
  }
}

} // namespace dap
