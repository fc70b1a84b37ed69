#include "tev-client/protocol/frame.hpp"

#include <utility>

namespace tev {

namespace {

// The encoded size of a message, computed from its fields without encoding it.
std::uint64_t body_size(const Frame& f) {
  std::uint64_t n = 1 + 4 + 1 + 2 + 2 + 2 + 1 + 4 + std::uint64_t(f.payload.size());
  if (f.message)
    n += 4 + f.message->id.size() + 1 + 4 + f.message->data.size() + 4 + f.message->text.size() + 4 +
         f.message->help.size();
  return n;
}

} // namespace

Frame request_frame(RequestKind kind, std::uint32_t id, support::SecretBytes payload) {
  const auto& info = request_kind_info(kind);
  Frame f;
  f.kind = FrameKind::Request;
  f.id = id;
  f.service = info.service;
  f.opcode = info.opcode;
  f.payload = std::move(payload);
  return f;
}

Frame ping_frame(std::uint32_t id) { return request_frame(RequestKind::Ping, id, {}); }

Frame cancel_frame(std::uint32_t id) {
  Frame f;
  f.kind = FrameKind::Cancel;
  f.id = id;
  f.service = Service::Connection;
  f.opcode = 0;
  return f;
}

std::expected<support::SecretBytes, ipc::WireError> encode_frame(const Frame& frame) {
  std::uint64_t size = body_size(frame);
  if (size > kMaxFrameBody) return std::unexpected(ipc::WireError::frame_too_large(size));
  support::SecretBytes out;
  out.reserve(4 + size);
  ipc::Writer w(out);
  w.u32(static_cast<std::uint32_t>(size));
  ipc::encode(w, frame);
  return out;
}

std::expected<support::SecretBytes, ipc::WireError> encode_frame(Frame&& frame) {
  std::uint64_t size = body_size(frame);
  if (size > kMaxFrameBody) return std::unexpected(ipc::WireError::frame_too_large(size));
  const std::size_t head = 4 + static_cast<std::size_t>(size) - frame.payload.size();
  if (frame.payload.front_room() < head) return encode_frame(std::as_const(frame));
  support::SecretBytes header;
  header.reserve(head);
  ipc::Writer w(header);
  w.u32(static_cast<std::uint32_t>(size));
  ipc::Wire<Frame>::encode_head(w, frame);
  w.length(frame.payload.size());
  support::SecretBytes out = std::move(frame.payload);
  out.prepend(header.bytes());
  return out;
}

std::expected<std::uint32_t, ipc::WireError> frame_body_length(std::span<const std::uint8_t, 4> prefix) {
  std::uint32_t n = std::uint32_t(prefix[0]) | std::uint32_t(prefix[1]) << 8 | std::uint32_t(prefix[2]) << 16 |
                    std::uint32_t(prefix[3]) << 24;
  if (n > kMaxFrameBody) return std::unexpected(ipc::WireError::frame_too_large(n));
  return n;
}

std::expected<Frame, ipc::WireError> decode_message(std::span<const std::uint8_t> body) {
  return ipc::decode_record<Frame>(body);
}

std::expected<Frame, ipc::WireError> decode_message(support::SecretBytes&& body) {
  support::SecretBytes owned = std::move(body);
  return ipc::decode_record_in_place<Frame>(owned);
}

} // namespace tev

namespace ipc {

void Wire<tev::Frame>::encode_head(Writer& w, const tev::Frame& v) {
  ipc::encode(w, v.kind);
  w.u32(v.id);
  ipc::encode(w, v.service);
  w.u16(v.opcode);
  w.u16(v.flags);
  ipc::encode(w, v.status);
  ipc::encode(w, v.message);
}

void Wire<tev::Frame>::encode(Writer& w, const tev::Frame& v) {
  encode_head(w, v);
  w.bytes(v.payload.bytes());
}

tev::Frame Wire<tev::Frame>::decode(Reader& r) {
  tev::Frame v;
  v.kind = ipc::decode<tev::FrameKind>(r);
  v.id = r.u32();
  v.service = ipc::decode<tev::Service>(r);
  v.opcode = r.u16();
  v.flags = r.u16();
  v.status = ipc::decode<tev::Status>(r);
  v.message = ipc::decode<std::optional<tev::ServerMessage>>(r);
  v.payload = r.secret_bytes();
  return v;
}

} // namespace ipc
