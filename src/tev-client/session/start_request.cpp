/*
 * Sends one request on the session's live connection and returns the pending reply without waiting
 * for it.
 */
#include "tev-client/session/start_request.hpp"

namespace tev {

std::expected<PendingReply, HostError> start_request(HostSession& session, RequestKind kind,
                                                     const PayloadWriter& payload, std::size_t payload_size) {
  auto connection = session.ensure_connected();
  if (!connection) return std::unexpected(std::move(connection.error()));
  support::SecretBytes body = payload_size > kLargeFrame ? (*connection)->shared()->frame_buffers().take(kRequestHead)
                                                         : support::SecretBytes::with_front_room(kRequestHead, payload_size);
  ipc::Writer w(body);
  payload(w);
  auto pending = send_request(**connection, kind, std::move(body));
  // Runs even when the send failed; a queued SessionEnded closes the connection here, so the
  // connection pointer must not be used afterwards.
  session.take_session_events();
  return pending;
}

} // namespace tev
