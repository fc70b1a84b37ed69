/*
 * Checks the byte layout of frames and the faults reported for bodies that cannot be read. A frame
 * is a 4-byte length and a body of kind, id, service, opcode, flags, status, an optional server
 * message and a length-prefixed payload, with numbers least significant byte first. Encoding puts
 * the length in front and enforces the 1 MiB limit, while on the way in the length is checked by
 * itself and the body is decoded without it. The last tests compare the variants that reuse a
 * buffer with those that copy, which must agree in bytes and in errors.
 */
#include <gtest/gtest.h>

#include "ipc/wire_testing.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"

using namespace wire_testing;

namespace {

// Encodes without consuming the frame, so the caller can still use or move it. A failure is
// recorded and gives no bytes, which then also fails the caller's comparison.
Bytes framed(const tev::Frame& f) {
  auto r = tev::encode_frame(f);
  EXPECT_TRUE(r) << r.error().text();
  return r ? to_bytes(*r) : Bytes{};
}

// With no message and no payload the body is 1 + 4 + 1 + 2 + 2 + 2 + 1 + 4 = 17 bytes, which is
// the 11 in the length prefix. The prefix does not count itself, so the whole frame has 21 bytes.
TEST(Frame, PingAndCancelBytes) {
  EXPECT_EQ(hex_text(framed(tev::ping_frame(7))),
            hex_text(hex("11 00 00 00  00  07 00 00 00  00  02 00  00 00  00 00  00  00 00 00 00")));
  EXPECT_EQ(hex_text(framed(tev::cancel_frame(42))),
            hex_text(hex("11 00 00 00  03  2A 00 00 00  00  00 00  00 00  00 00  00  00 00 00 00")));
}

// The caller names only the request kind, and the service 4 and opcode 8 come from it. The length
// is 17 + 2 = 19, or 13 in hexadecimal, and the id shows the byte order.
TEST(Frame, RequestTakesServiceAndOpcodeFromItsKind) {
  auto f = tev::request_frame(tev::RequestKind::WatchSpool, 0x01020304, support::SecretBytes(std::string_view("ab")));
  EXPECT_EQ(hex_text(framed(f)),
            hex_text(hex("13 00 00 00  00  04 03 02 01  04  08 00  00 00  00 00  00  02 00 00 00 61 62")));
}

TEST(Frame, ReplyWithServerMessageRoundTrips) {
  tev::Frame reply;
  reply.kind = tev::FrameKind::Reply;
  reply.id = 5;
  reply.service = tev::Service::Jobs;
  reply.opcode = 3;
  reply.flags = tev::kMoreParts;
  reply.status = tev::Status::NotFound;
  reply.message = tev::ServerMessage{"CPF9801", 40, {0xFF, 0x00}, "Object not found.", "Help text"};
  reply.payload = support::SecretBytes(std::string_view("\x01\x02"));
  // The server message sits between the status and the payload, behind a presence byte. Its data
  // is raw bytes with a length, so FF 00 passes through without having to be valid text.
  Layout body = Layout()
                    .u8(1)
                    .u32(5)
                    .u8(10)
                    .u16(3)
                    .u16(1)
                    .u16(7)
                    .u8(1)
                    .text("CPF9801")
                    .u8(40)
                    .u32(2)
                    .raw(hex("FF 00"))
                    .text("Object not found.")
                    .text("Help text")
                    .u32(2)
                    .raw(hex("01 02"));
  expect_wire("reply", reply, body);
  auto decoded = tev::decode_message(body.bytes);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(*decoded == reply);
}

TEST(Frame, UnreadableMessages) {
  // Base: an empty reply to request 1.
  const char* base = "01  01 00 00 00  00  01 00  00 00  00 00  00  00 00 00 00";
  // Apart from the last two rows, which give wrong lengths, each row changes one thing in the
  // valid base. In the row with the long payload the length field promises 5 bytes and 1 follows,
  // reported at byte 17 where the payload begins. In the cut header one byte of the 2-byte opcode
  // is left, reported at byte 6.
  struct Case {
    const char* name;
    Bytes body;
    std::string error;
  } cases[] = {
      {"kind 4", hex("04  01 00 00 00  00  01 00  00 00  00 00  00  00 00 00 00"), "unknown tag 4 for Kind"},
      {"service 12", hex("01  01 00 00 00  0C  01 00  00 00  00 00  00  00 00 00 00"), "unknown tag 12 for Service"},
      {"status 16", hex("01  01 00 00 00  00  01 00  00 00  10 00  00  00 00 00 00"), "unknown tag 16 for Status"},
      {"presence 2", hex("01  01 00 00 00  00  01 00  00 00  00 00  02  00 00 00 00"), "unknown tag 2 for Option"},
      {"3 bytes left over", [&] { auto b = hex(base); b.insert(b.end(), {9, 9, 9}); return b; }(),
       "3 byte(s) after the message"},
      {"payload longer than the body", hex("01  01 00 00 00  00  01 00  00 00  00 00  00  05 00 00 00 61"),
       "message truncated at byte 17"},
      {"header cut", hex("01  01 00 00 00  00  01"), "message truncated at byte 6"},
  };
  // The base itself must decode, otherwise the cases below could fail for a reason other than the
  // change they make.
  ASSERT_TRUE(tev::decode_message(hex(base)));
  for (const auto& c : cases) {
    auto r = tev::decode_message(c.body);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().text(), c.error) << c.name;
  }
}

TEST(Frame, OutgoingBodyLimit) {
  // The smallest body is 17 bytes, so this payload makes a body of exactly 1 MiB.
  auto at_limit = tev::request_frame(tev::RequestKind::WriteFile, 1,
                                     support::SecretBytes(std::string(tev::kMaxFrameBody - 17, 'x')));
  auto ok = tev::encode_frame(at_limit);
  ASSERT_TRUE(ok);
  // The limit applies to the body alone, so the largest frame is 4 bytes longer than 1 MiB. Its
  // prefix 00 00 10 00 is 0x100000 in this byte order.
  EXPECT_EQ(ok->size(), tev::kMaxFrameBody + 4);
  EXPECT_EQ(hex_text(Bytes(ok->data(), ok->data() + 4)), "00 00 10 00");

  auto over = tev::request_frame(tev::RequestKind::WriteFile, 1,
                                 support::SecretBytes(std::string(tev::kMaxFrameBody - 16, 'x')));
  auto refused = tev::encode_frame(over);
  ASSERT_FALSE(refused);
  // One more payload byte gives 1048576 + 1. The error carries the size that was refused, and
  // from_encoding words it as a request that was too large.
  EXPECT_EQ(refused.error(), ipc::WireError::frame_too_large(1048577));
  EXPECT_EQ(tev::HostError::from_encoding(refused.error()).text(),
            "request of 1048577 bytes exceeds the 1 MiB frame limit");

  // A server message counts toward the size: 4 + 1 + 4 + 4 + 4 bytes for an empty one.
  tev::Frame with_message = tev::request_frame(tev::RequestKind::WriteFile, 1,
                                               support::SecretBytes(std::string(tev::kMaxFrameBody - 17 - 17, 'x')));
  // An empty message adds 17 bytes, and the payload was made 17 bytes shorter to match, so this
  // body is exactly at the limit. One character of help text then takes it over.
  with_message.message = tev::ServerMessage{};
  EXPECT_TRUE(tev::encode_frame(with_message));
  with_message.message->help = "h";
  ASSERT_FALSE(tev::encode_frame(with_message));
  EXPECT_EQ(tev::encode_frame(with_message).error().number, 1048577u);
}

// The length is judged from the four prefix bytes alone, before there is a body to look at. The
// limit itself is still allowed and one byte more is refused, the same bound as for outgoing
// frames.
TEST(Frame, IncomingLengthLimit) {
  auto at_limit = hex("00 00 10 00");
  auto over = hex("01 00 10 00");
  auto small = hex("11 00 00 00");
  EXPECT_EQ(tev::frame_body_length(std::span<const std::uint8_t, 4>(at_limit.data(), 4)), 1048576u);
  EXPECT_EQ(tev::frame_body_length(std::span<const std::uint8_t, 4>(small.data(), 4)), 17u);
  auto refused = tev::frame_body_length(std::span<const std::uint8_t, 4>(over.data(), 4));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text(), "frame of 1048577 bytes exceeds the 1 MiB limit");
}

// A status with no place in the enumeration is written as 0 and does not fail the encoding. The
// field lies at bytes 14 and 15: the prefix takes 4, then kind 1, id 4, service 1, opcode 2 and
// flags 2.
TEST(Frame, StatusOutsideTheEnumerationIsSentAsOk) {
  tev::Frame f = tev::ping_frame(1);
  f.status = static_cast<tev::Status>(99);
  auto bytes = framed(f);
  ASSERT_EQ(bytes.size(), 21u);
  EXPECT_EQ(bytes[14], 0);
  EXPECT_EQ(bytes[15], 0);
}

} // namespace

namespace {

// The frame built around a payload with room in front is the same frame, in the payload's buffer;
// a payload without the room (or with a server message that does not fit it) is copied.
TEST(FrameInPlace, AFrameAroundItsPayloadHasTheBytesOfACopiedOne) {
  // Reserves space ahead of the payload for everything a frame without a server message puts
  // there: the 4-byte prefix and the 17 bytes up to the payload's data, 21 in all.
  auto payload = support::SecretBytes::with_front_room(tev::kRequestHead, 4);
  payload.append(std::string_view("data"));
  const std::uint8_t* data = payload.data();
  auto request = tev::request_frame(tev::RequestKind::WatchSpool, 9, std::move(payload));
  // The copy has to be made first, while the request still owns its payload. The next call moves
  // the request and builds the frame around that payload.
  const Bytes copied = framed(request);
  auto in_place = tev::encode_frame(std::move(request));
  ASSERT_TRUE(in_place);
  EXPECT_EQ(hex_text(to_bytes(*in_place)), hex_text(copied));
  // The payload bytes are still at their old address, and the frame starts kRequestHead bytes
  // before them. This shows that the head was written into the reserved room and nothing was
  // copied.
  EXPECT_EQ(in_place->data() + tev::kRequestHead, data);

  tev::Frame reply;
  reply.kind = tev::FrameKind::Reply;
  reply.message = tev::ServerMessage{"CPF9801", 40, {}, "Object not found.", ""};
  // The room fits a head without a server message, and this message needs 41 bytes more. The frame
  // must then be built by copying, so only its bytes are compared, not its address.
  reply.payload = support::SecretBytes::with_front_room(tev::kRequestHead, 2);
  reply.payload.append(std::string_view("xy"));
  const Bytes whole = framed(reply);
  auto moved = tev::encode_frame(std::move(reply));
  ASSERT_TRUE(moved);
  EXPECT_EQ(hex_text(to_bytes(*moved)), hex_text(whole));
}

TEST(FrameInPlace, ABodyDecodedWhereItLiesGivesTheSameMessageAndFaults) {
  tev::Frame reply;
  reply.kind = tev::FrameKind::Reply;
  reply.id = 3;
  reply.status = tev::Status::Ok;
  reply.payload = support::SecretBytes(std::string_view("payload bytes"));
  Bytes frame = framed(reply);
  support::SecretBytes body(std::span<const std::uint8_t>(frame).subspan(4));
  // The end of the body is noted before the move. The payload is the last field, so a message
  // decoded in place has a payload that ends at this very address.
  const std::uint8_t* end = body.data() + body.size();
  auto message = tev::decode_message(std::move(body));
  ASSERT_TRUE(message);
  EXPECT_EQ(*message, reply);
  EXPECT_EQ(message->payload.data() + message->payload.size(), end);
  // A body cut short, and one with a byte after the payload.
  for (std::size_t cut : {std::size_t(1), std::size_t(20), frame.size() - 5}) {
    // The body has 17 + 13 = 30 bytes. The cuts leave only the kind, stop 3 bytes into the
    // payload, or remove just the last byte.
    support::SecretBytes shorter(std::span<const std::uint8_t>(frame).subspan(4, cut));
    auto bad = tev::decode_message(std::move(shorter));
    // Passing a span selects the decoder that copies. It serves as the reference, so the in-place
    // decoder has to report the same fault for the same bytes.
    auto same = tev::decode_message(std::span<const std::uint8_t>(frame).subspan(4, cut));
    ASSERT_FALSE(bad) << cut;
    EXPECT_EQ(bad.error().text(), same.error().text()) << cut;
  }
  support::SecretBytes longer(std::span<const std::uint8_t>(frame).subspan(4));
  longer.push_back(0);
  auto extra = tev::decode_message(std::move(longer));
  ASSERT_FALSE(extra);
  EXPECT_EQ(extra.error().text(), "1 byte(s) after the message");
}

} // namespace
