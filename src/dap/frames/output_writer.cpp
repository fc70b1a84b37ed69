/*
 * Stamps each message with its number just before it is framed and written.
 */
#include "dap/frames/output_writer.hpp"

#include "dap/state/state_lock.hpp"

namespace dap {

OutputWriter::OutputWriter(std::unique_ptr<support::ByteSink> sink) : seq_(std::uint64_t{0}), out_(std::move(sink)) {}

std::expected<void, support::IoError> OutputWriter::write_message(json::Value message) {
  lock_check::writing_output();
  auto seq = seq_.lock_anyway();
  // Incremented before use, so the first message carries 1.
  ++*seq;
  message.set("seq", json::Value(*seq));
  return out_.write_message(message);
}

} // namespace dap
