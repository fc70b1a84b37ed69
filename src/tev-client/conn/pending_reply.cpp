/*
 * Turns what arrives on a request's one-reply channel into a frame, a time-out or a close error.
 * The three waiting methods share one path: a frame goes through delivered, which logs it, and a
 * disconnected channel goes through closed_error, which reads the reason from the connection's
 * shared state. wait_for leaves the object usable for further waits or a cancel, while the two
 * await methods consume it. The request id ties together the log text, the cancel frame and the
 * test for an oversized reply.
 */
#include "tev-client/conn/pending_reply.hpp"

#include <algorithm>
#include <string>

#include "support/log.hpp"

namespace tev {

namespace {
// A wait that long is a wait without end; capping it keeps the instant from overflowing.
Duration capped(Duration limit) { return std::min<Duration>(limit, std::chrono::hours(24 * 365 * 10)); }
} // namespace

PendingReply::PendingReply(ReplyReceiver reply, OutboundSender outbound, std::shared_ptr<ConnectionShared> shared,
                           std::uint32_t id, RequestKind kind)
    : reply_(std::move(reply)), outbound_(std::move(outbound)), shared_(std::move(shared)), id_(id), kind_(kind) {}

std::expected<Frame, HostError> PendingReply::delivered(Frame reply) {
  if (support::log_enabled(support::kLogDetail))
    support::log(support::kLogDetail, "tev: " + std::string(kind_name(kind_)) + " " + std::to_string(id_) + ": " +
                                          std::string(status_name(reply.status)));
  return reply;
}

HostError PendingReply::closed_error() {
  // Without a recorded reason the waiter was dropped by the closing steps all the same.
  CloseReason reason = shared_->closed().value_or(CloseReason{CloseReason::BySystem{}});
  // The id decides: when request 7 had the oversized reply, waiter 7 gets ReplyTooLarge and waiter
  // 8 gets Closed with that same reason.
  if (auto* big = std::get_if<CloseReason::OversizedReply>(&reason.detail); big && big->id == id_)
    return HostError::ReplyTooLarge{};
  return HostError::Closed{std::move(reason)};
}

std::expected<std::optional<Frame>, HostError> PendingReply::wait_for(Duration limit) {
  auto got = reply_.recv_for(capped(limit));
  if (got) {
    // delivered returns its frame in each case, so the dereference below needs no check.
    auto reply = delivered(std::move(*got));
    return std::optional<Frame>(std::move(*reply));
  }
  // An empty optional is a success meaning "nothing yet"; only a disconnected channel becomes an
  // error.
  if (got.error() == support::RecvError::Timeout) return std::optional<Frame>();
  return std::unexpected(closed_error());
}

// Best effort: a frame that fails to encode is skipped, and a failed push is ignored.
void PendingReply::cancel() {
  auto frame = encode_frame(cancel_frame(id_));
  if (frame) push_outbound(outbound_, OutboundItem{OutboundItem::Frame{std::move(*frame)}});
}

std::expected<Frame, HostError> PendingReply::await_reply(Duration timeout) && {
  PendingReply self = std::move(*this); // consumed: its reply channel goes with it
  auto got = self.reply_.recv_for(capped(timeout));
  if (got) return self.delivered(std::move(*got));
  // Tested before the time-out steps, so an ended connection gives its close reason and queues no
  // cancel.
  if (got.error() == support::RecvError::Disconnected) return std::unexpected(self.closed_error());
  const bool log = support::log_enabled(support::kLogDetail);
  // Built only when detail logging is on; both uses below check the same flag.
  std::string head = log ? "tev: " + std::string(kind_name(self.kind_)) + " " + std::to_string(self.id_) : "";
  if (request_kind_info(self.kind_).cancel_on_timeout) {
    self.cancel();
    if (log) support::log(support::kLogDetail, head + ": no reply in time; cancelled");
  } else if (log) {
    support::log(support::kLogDetail, head + ": no reply in time");
  }
  return std::unexpected(HostError::NoReply{});
}

// Without a time limit the only failure is a disconnected channel, so each error maps to the close
// reason.
std::expected<Frame, HostError> PendingReply::await_no_deadline() && {
  PendingReply self = std::move(*this);
  auto got = self.reply_.recv();
  if (got) return self.delivered(std::move(*got));
  return std::unexpected(self.closed_error());
}

} // namespace tev
