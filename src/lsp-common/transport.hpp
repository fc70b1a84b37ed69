// What the server needs of its connection to the editor: whole messages in, whole messages out,
// standard error lines, and the end. The stdio transport is the program's; tests script one.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "lsp-common/clock.hpp"
#include "lsp-common/protocol_message.hpp"
#include "support/json.hpp"

namespace lsp {

enum class ReceiveError { Timeout, Disconnected };

class Transport {
public:
  virtual ~Transport() = default;
  // The next message from the editor. With a deadline the wait ends then; a message that is
  // already there is taken even when the deadline has passed. Disconnected: no message will come.
  virtual std::expected<IncomingMessage, ReceiveError> receive(std::optional<Instant> deadline) = 0;
  // Hands one message to the writer; false when the writer is gone (callers ignore it).
  virtual bool send(const json::Value& message) = 0;
  // One whole line (with its line feed) to standard error.
  virtual void write_stderr(std::string_view line) = 0;
  // Closes the outgoing side, lets the writer drain and waits for the transport's threads;
  // the I/O error of either, if one failed.
  virtual std::optional<std::string> close() = 0;
};

} // namespace lsp
