// What a sent request leaves its caller to wait on: the request's own one-reply channel, a
// sender on the connection's outbound channel for the cancel, and the shared state that tells
// why the connection ended.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>

#include "tev-client/conn/connection_shared.hpp"
#include "tev-client/conn/exchange_clock.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/outbound_item.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace tev {

class PendingReply {
public:
  PendingReply(ReplyReceiver reply, OutboundSender outbound, std::shared_ptr<ConnectionShared> shared,
               std::uint32_t id, RequestKind kind);
  PendingReply(PendingReply&&) noexcept = default;
  PendingReply& operator=(PendingReply&&) noexcept = default;

  std::uint32_t id() const { return id_; }
  RequestKind kind() const { return kind_; }

  // Waits at most `limit` and keeps the request open: the reply, nothing yet, or the error that
  // says why the connection ended (ReplyTooLarge when it ended over this request's reply).
  std::expected<std::optional<Frame>, HostError> wait_for(Duration limit);

  // Tells the host that this program gives up on the request; the reply channel stays open, so
  // the host's answer (often Cancelled) still arrives. A connection that has ended is ignored.
  void cancel();

  // Waits at most `timeout`. At the time-out the request is cancelled, except for the kinds that
  // run as long as the host needs, and the result is NoReply.
  std::expected<Frame, HostError> await_reply(Duration timeout) &&;
  // Waits until the reply arrives or the connection ends; never cancels.
  std::expected<Frame, HostError> await_no_deadline() &&;

private:
  std::expected<Frame, HostError> delivered(Frame reply);
  HostError closed_error();

  ReplyReceiver reply_;
  OutboundSender outbound_;
  std::shared_ptr<ConnectionShared> shared_;
  std::uint32_t id_;
  RequestKind kind_;
};

} // namespace tev
