// Starts a request without waiting for it: the live connection, the check that the host offers
// the kind, the frame sent with its reply waiter registered, then the session's host events
// taken in. The caller waits on the pending reply with a deadline of its choice; nothing is
// retried on Busy and nothing is sent again after a lost connection.
#pragma once

#include <expected>

#include "tev-client/conn/exchange.hpp"
#include "tev-client/session/host_session.hpp"

namespace tev {

// The payload is written straight into the frame's buffer; one of about `payload_size` bytes
// or more (a file chunk) goes into one of the connection's frame buffers.
std::expected<PendingReply, HostError> start_request(HostSession& session, RequestKind kind,
                                                     const PayloadWriter& payload, std::size_t payload_size = 0);

} // namespace tev
