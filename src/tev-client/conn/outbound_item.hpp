// What requests hand to a connection's I/O thread: one complete encoded frame, or Close, which
// asks the thread to end the connection. The I/O thread is the channel's only receiver.
#pragma once

#include <variant>

#include "support/channel.hpp"
#include "support/secret_bytes.hpp"

namespace tev {

struct OutboundItem {
  struct Frame {
    support::SecretBytes bytes; // length prefix included; wiped once written or dropped
  };
  struct Close {};
  std::variant<Frame, Close> value;
};

using OutboundSender = support::Sender<OutboundItem>;
using OutboundReceiver = support::Receiver<OutboundItem>;

// Queues the item; false when the I/O thread has ended and dropped its receiver (the item is
// then dropped, and a frame's bytes wiped).
inline bool push_outbound(OutboundSender& outbound, OutboundItem item) { return outbound.send(std::move(item)); }

} // namespace tev
