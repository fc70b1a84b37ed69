#include "tev-client/work/watch_requests.hpp"

#include "tev-client/conn/exchange.hpp"

namespace tev {

std::expected<void, HostError> ConnectionWatchRequests::target_request(RequestKind kind, const WatchTarget& target) {
  return request_status(connection_, kind, [&](ipc::Writer& w) {
    std::visit([&](const auto& t) { ipc::encode(w, t); }, target.value);
  });
}

std::expected<ListPage<ipc::QueuedMessage>, HostError> ConnectionWatchRequests::list_messages(
    const MessagePageRequest& request) {
  return list_messages_page(connection_, request);
}

std::expected<ListPage<ipc::QueuedMessage>, HostError> list_messages_page(ConnectionRecord& connection,
                                                                          const MessagePageRequest& request) {
  return request_as<ListPage<ipc::QueuedMessage>>(connection, RequestKind::ListMessages,
                                                  [&](ipc::Writer& w) { ipc::encode(w, request); });
}

} // namespace tev
