// The frame in which every TEV message travels, both ways: a 32-bit little-endian body length,
// then the body, which is the message's eight fields in order. A body holds at most 1 MiB.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include "ipc/wire.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/protocol/request_kind.hpp"
#include "tev-client/protocol/server_message.hpp"
#include "tev-client/protocol/service.hpp"
#include "tev-client/protocol/status.hpp"

namespace tev {

// Largest frame body, in either direction; a body of exactly this size is allowed.
inline constexpr std::size_t kMaxFrameBody = 1048576;
// Bit 0 of `flags` in a reply part: more parts of this reply follow.
inline constexpr std::uint16_t kMoreParts = 1;

enum class FrameKind : std::uint8_t { Request, Reply, Event, Cancel };

// One message. The payload may hold a password, a token or reply data, so it lives in a wiped
// buffer.
struct Frame {
  FrameKind kind = FrameKind::Request;
  std::uint32_t id = 0;       // the request this message belongs to
  Service service = Service::Connection;
  std::uint16_t opcode = 0;   // the operation within the service (events: 100 and up)
  std::uint16_t flags = 0;    // 0 in every message this program sends
  Status status = Status::Ok; // Ok in every message this program sends
  std::optional<ServerMessage> message;
  support::SecretBytes payload;

  friend bool operator==(const Frame&, const Frame&) = default;
};

// A request of the given kind; takes over the payload.
Frame request_frame(RequestKind kind, std::uint32_t id, support::SecretBytes payload);
// The keep-alive request: kind Ping, empty payload.
Frame ping_frame(std::uint32_t id);
// Tells the host that this program gave up waiting for request `id`.
Frame cancel_frame(std::uint32_t id);

// The whole frame, length prefix included, built in one wiped buffer. The body is measured
// before anything is written; one over kMaxFrameBody fails with FrameTooLarge carrying its size.
std::expected<support::SecretBytes, ipc::WireError> encode_frame(const Frame& frame);
// The same around the message's own payload: when the payload's buffer has room in front for
// everything the frame holds before it, the frame is built there and the payload is not copied.
std::expected<support::SecretBytes, ipc::WireError> encode_frame(Frame&& frame);

// What a request frame holds before its payload (the length; kind, id, service, opcode, flags
// and status; no server message; the payload's length): a payload built with this much room in
// front is framed where it lies.
inline constexpr std::size_t kRequestHead = 4 + 1 + 4 + 1 + 2 + 2 + 2 + 1 + 4;

// The body length announced by a frame's first 4 bytes; above kMaxFrameBody it is refused
// ("frame of {} bytes exceeds the 1 MiB limit") before any of the body is read.
std::expected<std::uint32_t, ipc::WireError> frame_body_length(std::span<const std::uint8_t, 4> prefix);

// Reads the message of one frame body. A kind above 3 fails naming "Kind", a service above 11
// "Service", a status above 15 "Status"; bytes after the payload fail with TrailingBytes.
std::expected<Frame, ipc::WireError> decode_message(std::span<const std::uint8_t> body);
// The same on a body the message takes over: the payload stays where it is in the body's buffer
// (the bytes before it are dropped, not moved), and the body is left empty.
std::expected<Frame, ipc::WireError> decode_message(support::SecretBytes&& body);

} // namespace tev

template <> struct ipc::EnumInfo<tev::FrameKind> {
  static constexpr std::string_view type_name = "Kind";
  static constexpr std::array<std::string_view, 4> names{"Request", "Reply", "Event", "Cancel"};
};

template <> struct ipc::Wire<tev::Frame> {
  static void encode(Writer& w, const tev::Frame& v);
  static tev::Frame decode(Reader& r);
  // Every field before the payload.
  static void encode_head(Writer& w, const tev::Frame& v);
};
