// One area of the test host's model that answers a group of request kinds itself (the IFS tree,
// the libraries with their members, the debuggable program). An area keeps its own state behind
// its own lock; the host asks each area in turn and sends the frames of the first that answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace testhost {

// Sends frames to one connection after the area's answer, once `delay` has passed: a stop the
// host reports on its own, the reply of a command that ends later. Frames for a connection that
// has ended are dropped.
using LaterFrames = std::function<void(std::size_t connection, std::vector<tev::Frame> frames, std::chrono::milliseconds delay)>;

class HostArea {
public:
  virtual ~HostArea() = default;
  // Given once, when the area is added to a host.
  virtual void send_later(LaterFrames /*send*/) {}
  // A cancel frame for request `id` of `connection`: the frames to write back, or nothing when
  // the area holds no such request.
  virtual std::optional<std::vector<tev::Frame>> cancel(std::size_t /*connection*/, std::uint32_t /*id*/) {
    return std::nullopt;
  }
  // The frames to write back for one request of `connection` (its reply, then any events it
  // causes), or nothing when the kind is not this area's.
  virtual std::optional<std::vector<tev::Frame>> answer(std::size_t connection, tev::RequestKind kind,
                                                        const tev::Frame& request) = 0;
  // The connection has ended; what belonged to its host job goes.
  virtual void ended(std::size_t /*connection*/) {}
};

// Room for the message around a reply part's payload.
inline constexpr std::size_t kPartPayload = tev::kMaxFrameBody - 64;
// What a reply frame without a server message holds before its payload: a payload built with
// this much room in front is framed where it lies, without a copy.
inline constexpr std::size_t kReplyHead = tev::kRequestHead;

inline tev::Frame reply_part(const tev::Frame& request, tev::Status status) {
  tev::Frame f;
  f.kind = tev::FrameKind::Reply;
  f.id = request.id;
  f.service = request.service;
  f.opcode = request.opcode;
  f.status = status;
  return f;
}

inline std::vector<tev::Frame> reply_to(const tev::Frame& request, tev::Status status, std::span<const std::uint8_t> payload = {}) {
  std::vector<tev::Frame> out;
  std::size_t from = 0;
  do {
    std::size_t n = std::min(kPartPayload, payload.size() - from);
    tev::Frame f = reply_part(request, status);
    f.payload = support::SecretBytes::with_front_room(kReplyHead, n);
    f.payload.append(payload.subspan(from, n));
    from += n;
    f.flags = from < payload.size() ? tev::kMoreParts : 0;
    out.push_back(std::move(f));
  } while (from < payload.size());
  return out;
}

// The same with the payload's own buffer as the first part's (the later parts are copied).
inline std::vector<tev::Frame> reply_to(const tev::Frame& request, tev::Status status, support::SecretBytes&& payload) {
  std::vector<tev::Frame> out;
  std::vector<tev::Frame> rest;
  if (payload.size() > kPartPayload) {
    rest = reply_to(request, status, payload.bytes().subspan(kPartPayload));
    payload.truncate(kPartPayload);
  }
  out.push_back(reply_part(request, status));
  out.back().payload = std::move(payload);
  out.back().flags = rest.empty() ? 0 : tev::kMoreParts;
  for (auto& f : rest) out.push_back(std::move(f));
  return out;
}

inline std::vector<tev::Frame> refusal(const tev::Frame& request, tev::Status status, std::string id, std::string text) {
  auto out = reply_to(request, status);
  out.back().message = tev::ServerMessage{std::move(id), 40, {}, std::move(text), {}};
  return out;
}

inline tev::Frame event_frame(tev::Service service, std::uint16_t opcode, std::span<const std::uint8_t> payload = {}) {
  tev::Frame f;
  f.kind = tev::FrameKind::Event;
  f.service = service;
  f.opcode = opcode;
  f.payload.append(payload);
  return f;
}

} // namespace testhost
