// The requests of the watches on one connection: the four target requests and a page of a
// queue's messages, each with the Busy retry and never sent a second time (a watch that lost
// its connection is renewed on the next one instead).
#pragma once

#include "tev-client/conn/connection.hpp"
#include "tev-client/work/watch_registry.hpp"

namespace tev {

class ConnectionWatchRequests final : public WatchRequests {
public:
  explicit ConnectionWatchRequests(ConnectionRecord& connection) : connection_(connection) {}

  std::expected<void, HostError> target_request(RequestKind kind, const WatchTarget& target) override;
  std::expected<ListPage<ipc::QueuedMessage>, HostError> list_messages(const MessagePageRequest& request) override;

private:
  ConnectionRecord& connection_;
};

// One page of a queue's messages on the connection, with the Busy retry.
std::expected<ListPage<ipc::QueuedMessage>, HostError> list_messages_page(ConnectionRecord& connection,
                                                                          const MessagePageRequest& request);

} // namespace tev
