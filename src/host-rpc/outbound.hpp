// The serve mode's one writer to standard output. Every outgoing message passes through
// write_message, which frames it and writes header, body and flush under one hold of the lock.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>

#include "support/io.hpp"
#include "support/json.hpp"
#include "support/poison_mutex.hpp"

namespace rpc {

class Outbound {
public:
  explicit Outbound(std::unique_ptr<support::ByteSink> sink);

  // Writes one framed message. After a failed write the stream may hold a torn frame, so the
  // writer is broken for good: every later call fails without writing.
  std::expected<void, support::IoError> write_message(const json::Value& message);
  // The same for a body that is already serialised.
  std::expected<void, support::IoError> write_body(std::string_view body);

private:
  struct State {
    std::unique_ptr<support::ByteSink> sink;
    std::optional<support::IoError> broken; // the failure that broke the stream, given to every later caller
  };
  support::PoisonMutex<State> state_;
};

} // namespace rpc
