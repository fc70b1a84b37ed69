// The typed request exchange every host operation runs: check that the host offers the kind,
// take an id, frame the payload, register the reply waiter, hand the frame to the I/O thread,
// wait with the deadline, read the reply, and try again while the host answers Busy.
#pragma once

#include <chrono>
#include <concepts>
#include <expected>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "ipc/wire.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/conn/connection.hpp"
#include "tev-client/protocol/failed_reply.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/pending_reply.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace tev {

// The first Busy pause, and the longest.
inline constexpr Duration kFirstBusyPause = std::chrono::milliseconds(20);
inline constexpr Duration kLongestBusyPause = std::chrono::seconds(1);

// Succeeds when the connection's version is at least the kind's and the host offered the kind's
// service; otherwise VersionUnsupported {kind, needed, the connection's version}.
std::expected<void, HostError> check_kind(const ConnectionRecord& connection, RequestKind kind);

// Sends one request on a connection's channels: the closed check, the id, the frame (the payload
// is wiped once framed), the waiter in pending and the push. No version check.
std::expected<PendingReply, HostError> submit_request(OutboundSender& outbound,
                                                      const std::shared_ptr<ConnectionShared>& shared,
                                                      RequestKind kind, support::SecretBytes payload);

// check_kind, then submit_request.
std::expected<PendingReply, HostError> send_request(ConnectionRecord& connection, RequestKind kind,
                                                    support::SecretBytes payload);
inline std::expected<PendingReply, HostError> send_empty_request(ConnectionRecord& connection, RequestKind kind) {
  return send_request(connection, kind, {});
}

// Builds a request's payload afresh for every attempt.
using PayloadWriter = std::function<void(ipc::Writer&)>;
inline void no_payload(ipc::Writer&) {}

// The payload of a reply: a status other than Ok gives failed_reply_error; otherwise the payload
// read as T, which must use it up exactly. The payload is wiped in every case, or, when T ends
// with a wiped byte string (file data), becomes that string without being copied.
template <class T> std::expected<T, HostError> read_reply(Frame&& reply) {
  if (reply.status != Status::Ok) return std::unexpected(failed_reply_error(std::move(reply)));
  auto value = ipc::decode_record_in_place<T>(reply.payload);
  reply.payload.clear();
  if (!value) return std::unexpected(HostError::Message{value.error().text()});
  return std::move(*value);
}

namespace detail {
bool is_busy(const HostError& error);
// The next pause: twice the last, at most kLongestBusyPause.
Duration next_busy_pause(Duration pause);
} // namespace detail

// The whole exchange with the Busy retry: `read` turns the reply frame into the result. Each
// retry is a new request with a new id; the pauses are 20, 40 ... 640 ms, then 1 s, and a pause
// that would not end before the deadline (now + reply_timeout at the start) is not taken.
template <class Read>
auto request(ConnectionRecord& connection, RequestKind kind, const PayloadWriter& payload, Read&& read)
    -> std::invoke_result_t<Read, Frame&&> {
  const ExchangeClock& clock = connection.clock();
  const Instant deadline = clock.now() + connection.reply_timeout();
  Duration pause = kFirstBusyPause;
  for (;;) {
    Instant now = clock.now();
    Duration remaining = deadline > now ? deadline - now : Duration::zero();
    support::SecretBytes body = support::SecretBytes::with_front_room(kRequestHead, 0);
    ipc::Writer w(body);
    payload(w);
    auto sent = send_request(connection, kind, std::move(body));
    if (!sent) return std::unexpected(std::move(sent.error()));
    auto reply = std::move(*sent).await_reply(remaining);
    if (!reply) return std::unexpected(std::move(reply.error()));
    auto result = read(std::move(*reply));
    if (result || !detail::is_busy(result.error()) || clock.now() + pause >= deadline) return result;
    clock.sleep_for(pause);
    pause = detail::next_busy_pause(pause);
  }
}

// The exchange for a reply read as T (read_reply<T>).
template <class T>
std::expected<T, HostError> request_as(ConnectionRecord& connection, RequestKind kind, const PayloadWriter& payload) {
  return request(connection, kind, payload, [](Frame&& reply) { return read_reply<T>(std::move(reply)); });
}

// The exchange for a reply without payload (status_only_reply).
std::expected<void, HostError> request_status(ConnectionRecord& connection, RequestKind kind,
                                              const PayloadWriter& payload);

} // namespace tev
