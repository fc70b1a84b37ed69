// What requests hand to a connection's I/O thread: one complete encoded frame, or Close, which
// asks the thread to end the connection. The I/O thread is the channel's only receiver.
#pragma once

#include <memory>
#include <utility>
#include <variant>

#include "lumo-net/wake_signal.hpp"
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

using OutboundReceiver = support::Receiver<OutboundItem>;

// The sending side of the outbound channel. Each item it queues also raises the transport's wake
// signal (when it has one), so an I/O thread that waits for input turns to the item at once
// instead of at the end of its poll wait.
class OutboundSender {
public:
  OutboundSender() = default;
  OutboundSender(support::Sender<OutboundItem> sender, std::shared_ptr<net::WakeSignal> wake = nullptr)
      : sender_(std::move(sender)), wake_(std::move(wake)) {}

  // False (and the item dropped) when the receiver is gone.
  bool send(OutboundItem item) {
    if (!sender_.send(std::move(item))) return false;
    if (wake_) wake_->raise();
    return true;
  }
  bool valid() const { return sender_.valid(); }
  void reset() {
    sender_.reset();
    wake_.reset();
  }

private:
  support::Sender<OutboundItem> sender_;
  std::shared_ptr<net::WakeSignal> wake_;
};

// Queues the item; false when the I/O thread has ended and dropped its receiver (the item is
// then dropped, and a frame's bytes wiped).
inline bool push_outbound(OutboundSender& outbound, OutboundItem item) { return outbound.send(std::move(item)); }

} // namespace tev
