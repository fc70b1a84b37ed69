// The one writer of the adapter's output. Every message, response or event, from any thread,
// gets the next `seq` and is framed and written whole under the writer's own lock, so frames
// never interleave and `seq` rises on the wire. After a failed write the stream may end in a
// torn frame, so nothing more is written; `seq` still advances, and callers drop the failure.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>

#include "host-rpc/outbound.hpp"
#include "support/io.hpp"
#include "support/json.hpp"
#include "support/poison_mutex.hpp"

namespace dap {

class OutputWriter {
public:
  explicit OutputWriter(std::unique_ptr<support::ByteSink> sink);

  // Sets the message's `seq` (replacing one it has) and writes it as one frame.
  std::expected<void, support::IoError> write_message(json::Value message);

private:
  support::PoisonMutex<std::uint64_t> seq_; // the last `seq` handed out; held until the frame is written
  rpc::Outbound out_;
};

} // namespace dap
