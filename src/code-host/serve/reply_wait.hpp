// Waiting for the reply to a request that was only sent: the sender has already let the session
// go, so other threads may use the session while the reply is on its way.
#pragma once

#include <atomic>
#include <chrono>
#include <expected>

#include "tev-client/conn/exchange_clock.hpp"
#include "tev-client/conn/pending_reply.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace codehost {

// The slice of the file transfers' waits.
inline constexpr tev::Duration kTransferSlice = std::chrono::milliseconds(25);

// Waits on the pending reply in slices of `slice`, as long as nothing has come and the connection
// is open: the reply, or the error that says why the connection ended (ReplyTooLarge when it
// ended over this request's own reply). There is no deadline: a transfer's chunk takes as long as
// the host needs. Call it without holding any session lock.
std::expected<tev::Frame, tev::HostError> await_host_reply(tev::PendingReply& pending, tev::Duration slice);

// The wait of work that can be stopped: before each slice, once the flag is set, the host is told
// to cancel the request (once); the request stays open, so the host's answer (often Cancelled)
// still comes. Says whether the cancel was sent.
struct AwaitedReply {
  std::expected<tev::Frame, tev::HostError> reply;
  bool cancel_sent = false;
};
AwaitedReply await_host_reply(tev::PendingReply& pending, tev::Duration slice, const std::atomic<bool>& cancel);

} // namespace codehost
