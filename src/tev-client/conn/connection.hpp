// A started TEV connection: the transport has been handed to the connection's I/O thread and
// the greeting has been answered. Requests reach the thread through the outbound sender and
// meet it in the shared state. Dropping or closing the record pushes Close, so the thread ends
// even while pending replies still hold senders of their own.
#pragma once

#include <expected>
#include <memory>
#include <string>

#include "lumo-net/transport.hpp"
#include "tev-client/conn/connect_settings.hpp"
#include "tev-client/conn/connection_shared.hpp"
#include "tev-client/conn/hello_reply.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/outbound_item.hpp"

namespace tev {

class ConnectionRecord {
public:
  ConnectionRecord(OutboundSender outbound, std::shared_ptr<ConnectionShared> shared, HelloReply hello,
                   net::Negotiated tls, const ConnectSettings& settings);
  ConnectionRecord(ConnectionRecord&&) noexcept = default;
  ConnectionRecord& operator=(ConnectionRecord&& other) noexcept;
  ConnectionRecord(const ConnectionRecord&) = delete;
  ConnectionRecord& operator=(const ConnectionRecord&) = delete;
  ~ConnectionRecord() { close(); }

  // Asks the I/O thread to end the connection (once; later calls do nothing).
  void close();

  OutboundSender& outbound() { return outbound_; }
  const std::shared_ptr<ConnectionShared>& shared() const { return shared_; }
  const HelloReply& hello() const { return hello_; }
  std::uint16_t version() const { return hello_.version; }
  const net::Negotiated& tls() const { return tls_; }
  const std::string& host() const { return host_; }
  Duration connect_timeout() const { return connect_timeout_; }
  Duration reply_timeout() const { return reply_timeout_; }
  std::uint16_t min_version() const { return min_version_; }
  std::uint16_t max_version() const { return max_version_; }
  const ExchangeClock& clock() const { return *clock_; }

  // The close reason, or nothing while the connection is open.
  std::optional<CloseReason> closed() const { return shared_->closed(); }

private:
  OutboundSender outbound_;
  std::shared_ptr<ConnectionShared> shared_;
  HelloReply hello_;
  net::Negotiated tls_;
  std::string host_;
  Duration connect_timeout_;
  Duration reply_timeout_;
  std::uint16_t min_version_;
  std::uint16_t max_version_;
  std::shared_ptr<const ExchangeClock> clock_;
};

// Turns a connected transport into a working connection: poll mode, the shared state, the I/O
// thread "tev {host}", then the Hello exchange within connect_timeout. The transport is consumed
// on every path. With no_ping the thread never pings until the flag is cleared in the shared
// state.
std::expected<ConnectionRecord, HostError> start_connection(std::unique_ptr<net::Transport> transport,
                                                            const ConnectSettings& settings, bool no_ping);

} // namespace tev
