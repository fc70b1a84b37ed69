#include "tev-client/session/start_request.hpp"

namespace tev {

std::expected<PendingReply, HostError> start_request(HostSession& session, RequestKind kind,
                                                     const PayloadWriter& payload) {
  auto connection = session.ensure_connected();
  if (!connection) return std::unexpected(std::move(connection.error()));
  support::SecretBytes body;
  ipc::Writer w(body);
  payload(w);
  auto pending = send_request(**connection, kind, std::move(body));
  session.take_session_events();
  return pending;
}

} // namespace tev
