#include "tev-client/work/watch_operations.hpp"

#include "tev-client/conn/exchange.hpp"
#include "tev-client/work/watch_requests.hpp"

namespace tev {

namespace {
bool is_status(const HostError& error, Status status) {
  auto* host = error.get<HostError::StatusFailure>();
  return host && host->status == status;
}
} // namespace

std::expected<void, HostError> watch_target(HostSession& session, WatchRegistry& watches, const WatchTarget& target) {
  auto connection = session.ensure_connected();
  if (!connection) return std::unexpected(std::move(connection.error()));
  std::expected<void, HostError> watched = check_kind(**connection, watch_kind(target));
  if (watched && !watches.is_watched(target)) {
    bool fresh = watches.add(target);
    ConnectionWatchRequests requests(**connection);
    watched = watches.watch(requests, target);
    if (!watched && (fresh || is_status(watched.error(), Status::NotAuthorized))) watches.remove(target);
  }
  session.take_session_events();
  return watched;
}

std::expected<void, HostError> unwatch_target(HostSession& session, WatchRegistry& watches, const WatchTarget& target) {
  bool was_watched = watches.is_watched(target);
  watches.remove(target);
  ConnectionRecord* connection = session.connection();
  if (!was_watched || !connection || connection->closed()) return {};
  auto sent = request_status(*connection, unwatch_kind(target), [&](ipc::Writer& w) {
    std::visit([&](const auto& t) { ipc::encode(w, t); }, target.value);
  });
  session.take_session_events();
  if (!sent && is_status(sent.error(), Status::NotFound)) return {};
  return sent;
}

std::vector<WatchEvent> take_pending_events(HostSession& session, WatchRegistry& watches) {
  session.take_session_events();
  return watches.take_events();
}

} // namespace tev
