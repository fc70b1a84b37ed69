/*
 * Writes and reads a queue choice as a tag byte, followed by an object name for a named queue.
 */
#include "ipc/message_queue.hpp"

namespace ipc {

void Wire<MessageQueue>::encode(Writer& w, const MessageQueue& v) {
  // The tag is the variant index, so reordering the alternatives changes the wire form and breaks
  // the switch in decode.
  w.u8(static_cast<std::uint8_t>(v.value.index()));
  if (auto* named = std::get_if<MessageQueue::Named>(&v.value)) ipc::encode(w, named->queue);
}

MessageQueue Wire<MessageQueue>::decode(Reader& r) {
  std::uint8_t tag = r.u8();
  // A failed read also yields 0, so callers must ask the reader whether the result counts.
  if (r.failed()) return {};
  switch (tag) {
  case 0: return {MessageQueue::Own{}};
  case 1: return {MessageQueue::SystemOperator{}};
  case 2: return {MessageQueue::Named{ipc::decode<ObjectName>(r)}};
  }
  r.fail_unknown_tag(tag, "MessageQueue");
  return {};
}

} // namespace ipc
