#include "tev-client/conn/exchange.hpp"

#include <algorithm>
#include <string>

#include "support/log.hpp"

namespace tev {

std::expected<void, HostError> check_kind(const ConnectionRecord& connection, RequestKind kind) {
  const auto& info = request_kind_info(kind);
  const auto& services = connection.hello().services;
  if (connection.version() >= info.min_version && std::ranges::find(services, info.service) != services.end())
    return {};
  return std::unexpected(HostError::VersionUnsupported{kind, info.min_version, connection.version()});
}

std::expected<PendingReply, HostError> submit_request(OutboundSender& outbound,
                                                      const std::shared_ptr<ConnectionShared>& shared,
                                                      RequestKind kind, support::SecretBytes payload) {
  std::uint32_t id = 0;
  support::SecretBytes frame;
  ReplyReceiver reply;
  {
    auto state = shared->lock();
    if (state->close_reason) return std::unexpected(HostError::Closed{*state->close_reason});
    id = take_request_id(*state);
    auto encoded = encode_frame(request_frame(kind, id, std::move(payload)));
    if (!encoded) return std::unexpected(HostError::from_encoding(encoded.error()));
    frame = std::move(*encoded);
    auto [tx, rx] = support::channel<Frame>(1);
    state->pending.insert_or_assign(id, std::optional<ReplySender>(std::move(tx)));
    reply = std::move(rx);
  }
  if (!push_outbound(outbound, OutboundItem{OutboundItem::Frame{std::move(frame)}})) {
    shared->lock()->pending.erase(id);
    return std::unexpected(HostError::Closed{CloseReason{CloseReason::ByProgram{}}});
  }
  if (support::log_enabled(support::kLogDetail))
    support::log(support::kLogDetail, "tev: " + std::string(kind_name(kind)) + " " + std::to_string(id) + ": sent");
  return PendingReply(std::move(reply), outbound, shared, id, kind);
}

std::expected<PendingReply, HostError> send_request(ConnectionRecord& connection, RequestKind kind,
                                                    support::SecretBytes payload) {
  if (auto ok = check_kind(connection, kind); !ok) return std::unexpected(std::move(ok.error()));
  return submit_request(connection.outbound(), connection.shared(), kind, std::move(payload));
}

std::expected<void, HostError> request_status(ConnectionRecord& connection, RequestKind kind,
                                              const PayloadWriter& payload) {
  return request(connection, kind, payload, [](Frame&& reply) { return status_only_reply(std::move(reply)); });
}

namespace detail {

bool is_busy(const HostError& error) {
  auto* failure = error.get<HostError::StatusFailure>();
  return failure && failure->status == Status::Busy;
}

Duration next_busy_pause(Duration pause) { return std::min(pause * 2, kLongestBusyPause); }

} // namespace detail

} // namespace tev
