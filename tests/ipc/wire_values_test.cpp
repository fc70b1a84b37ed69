/*
 * Checks how values turn into message bytes and how bytes turn back into values or errors. The
 * WireValues tests set literal bytes beside single values, then give decode_record cut, badly
 * tagged and overlong input and compare the error. The WireInPlace tests use two records, Chunk
 * and Tagged, whose ipc::Wire specialisations stand at global scope because a template cannot be
 * specialised inside an unrelated namespace. Chunk ends with its byte string and Tagged does not,
 * which decides whether decode_record_in_place takes over the buffer or copies.
 */
#include <gtest/gtest.h>

#include "ipc/host_enums.hpp"
#include "ipc/wire.hpp"
#include "ipc/wire_testing.hpp"

using namespace wire_testing;

#include "ipc/alloc_probe.hpp"

namespace {

TEST(WireValues, EachKindOfValue) {
  // Spec-style literals first; then each kind at its edges.
  expect_wire("u8", std::uint8_t{0xAB}, Layout().raw(hex("AB")));
  // 258 is 0x0102 and the low byte goes first, hence 02 01.
  expect_wire("u16 258", std::uint16_t{258}, Layout().raw(hex("02 01")));
  expect_wire("u32 1", std::uint32_t{1}, Layout().raw(hex("01 00 00 00")));
  expect_wire("u32 max", std::uint32_t{0xFFFFFFFF}, Layout().raw(hex("FF FF FF FF")));
  expect_wire("u64", std::uint64_t{0x0102030405060708}, Layout().raw(hex("08 07 06 05 04 03 02 01")));
  expect_wire("i32 -2", std::int32_t{-2}, Layout().raw(hex("FE FF FF FF")));
  expect_wire("i64 -1", std::int64_t{-1}, Layout().raw(hex("FF FF FF FF FF FF FF FF")));
  expect_wire("false", false, Layout().raw(hex("00")));
  expect_wire("true", true, Layout().raw(hex("01")));
  expect_wire("empty text", std::string(), Layout().raw(hex("00 00 00 00")));
  // Three characters but five bytes, since each C3 A9 pair is one character in UTF-8; the length
  // counts the bytes.
  expect_wire("text counts bytes", std::string("\xC3\xA9t\xC3\xA9"), Layout().u32(5).raw(hex("C3 A9 74 C3 A9")));
  expect_wire("byte string unchecked", Bytes{0xFF, 0x00, 0xC3}, Layout().u32(3).raw(hex("FF 00 C3")));
  // The size is part of the type, so no count is written; 44 is 0x2C.
  expect_wire("fixed array has no length", std::array<std::uint8_t, 4>{0, 0, 1, 44}, Layout().raw(hex("00 00 01 2C")));
  expect_wire("absent", std::optional<std::uint32_t>{}, Layout().raw(hex("00")));
  expect_wire("present", std::optional<std::uint32_t>{5}, Layout().u8(1).u32(5));
  // Five bytes, 01 and a zero length, which keeps a present empty text apart from an absent one, a
  // single 00.
  expect_wire("present empty text", std::optional<std::string>{""}, Layout().u8(1).u32(0));
  expect_wire("empty list", std::vector<std::string>{}, Layout().raw(hex("00 00 00 00")));
  expect_wire("list of texts", std::vector<std::string>{"a", "", "bc"},
              Layout().u32(3).text("a").text("").text("bc"));
  // The outer count 2 comes first, then each inner list with its own count: 4 + 4 + 2 + 4 = 14
  // bytes.
  expect_wire("list of lists", std::vector<std::vector<std::uint16_t>>{{7}, {}},
              Layout().u32(2).u32(1).u16(7).u32(0));
  expect_wire("enumeration", ipc::SpoolStatus::Saved, Layout().raw(hex("08")));
  expect_wire("list of enumerations", std::vector<ipc::SignOnMethod>{ipc::SignOnMethod::Password},
              Layout().u32(1).u8(0));
}

TEST(WireValues, TruncatedStringNamesTheOffsetAfterItsLength) {
  // The length says 10, only 6 bytes follow.
  auto r = ipc::decode_record<std::string>(hex("0A 00 00 00 61 62 63 64 65 66"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), "message truncated at byte 4");
  // A length near the top of the range does not wrap the end position.
  auto huge = ipc::decode_record<Bytes>(hex("FF FF FF FF 61"));
  ASSERT_FALSE(huge);
  // In 32-bit arithmetic 4 + 0xFFFFFFFF is 3, which would pass for a position inside the message.
  EXPECT_EQ(huge.error(), ipc::WireError::truncated(4));
}

TEST(WireValues, InvalidTextAndTags) {
  struct Case {
    const char* name;
    std::expected<void, ipc::WireError> (*decode)(std::span<const std::uint8_t>);
    Bytes bytes;
    std::string error;
  };
  // Makes a decoder for T that drops the value and keeps the error, so decoders of different types
  // share one table. The type_identity argument carries T, and the unary plus turns the
  // captureless lambda into a plain function pointer.
  auto as = []<class T>(std::type_identity<T>) {
    return +[](std::span<const std::uint8_t> b) -> std::expected<void, ipc::WireError> {
      auto r = ipc::decode_record<T>(b);
      if (!r) return std::unexpected(r.error());
      return {};
    };
  };
  // C0 AF is a two-byte spelling of the slash, 2F, and ED A0 80 would be U+D800. In the last case
  // the count is 2 but one byte follows: its bad tag is met before the missing second element.
  Case cases[] = {
      {"bool 2", as(std::type_identity<bool>{}), hex("02"), "unknown tag 2 for bool"},
      {"option 7", as(std::type_identity<std::optional<std::uint8_t>>{}), hex("07"), "unknown tag 7 for Option"},
      {"text with a stray continuation byte", as(std::type_identity<std::string>{}), hex("02 00 00 00 61 80"),
       "string is not UTF-8"},
      {"text with an overlong form", as(std::type_identity<std::string>{}), hex("02 00 00 00 C0 AF"),
       "string is not UTF-8"},
      {"text with a surrogate", as(std::type_identity<std::string>{}), hex("03 00 00 00 ED A0 80"),
       "string is not UTF-8"},
      {"MessageType 8", as(std::type_identity<ipc::MessageType>{}), hex("08"), "unknown tag 8 for MessageType"},
      {"SpoolStatus 9", as(std::type_identity<ipc::SpoolStatus>{}), hex("09"), "unknown tag 9 for SpoolStatus"},
      {"DeviceType 4", as(std::type_identity<ipc::DeviceType>{}), hex("04"), "unknown tag 4 for DeviceType"},
      {"View 3", as(std::type_identity<ipc::View>{}), hex("03"), "unknown tag 3 for View"},
      {"EntryKind 4", as(std::type_identity<ipc::EntryKind>{}), hex("04"), "unknown tag 4 for EntryKind"},
      {"SignOnMethod 1 in a greeting's list", as(std::type_identity<std::vector<ipc::SignOnMethod>>{}),
       hex("02 00 00 00 00 01"), "unknown tag 1 for SignOnMethod"},
      {"first failure wins", as(std::type_identity<std::vector<bool>>{}), hex("02 00 00 00 05"),
       "unknown tag 5 for bool"},
  };
  for (const auto& c : cases) {
    auto r = c.decode(c.bytes);
    // Stops here on a success, because error() may not be called on an expected that holds a
    // value.
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().text(), c.error) << c.name;
  }
}

TEST(WireValues, EveryTagOfEachEnumerationDecodes) {
  auto all = []<class E>(std::type_identity<E>) {
    for (std::size_t t = 0; t < ipc::EnumInfo<E>::names.size(); ++t) {
      auto r = ipc::decode_record<E>(Bytes{static_cast<std::uint8_t>(t)});
      // Tags run from 0 without gaps, one per name. A failed ASSERT leaves the lambda alone, so
      // the remaining enumerations are still checked.
      ASSERT_TRUE(r) << ipc::EnumInfo<E>::type_name << " " << t;
      EXPECT_EQ(static_cast<std::size_t>(*r), t);
    }
  };
  all(std::type_identity<ipc::MessageType>{});
  all(std::type_identity<ipc::SpoolStatus>{});
  all(std::type_identity<ipc::DeviceType>{});
  all(std::type_identity<ipc::View>{});
  all(std::type_identity<ipc::EntryKind>{});
  all(std::type_identity<ipc::SignOnMethod>{});
  EXPECT_EQ(ipc::enum_name(ipc::MessageType::SenderCopy), "SenderCopy");
  EXPECT_EQ(ipc::enum_name(ipc::SpoolStatus::Held), "Held");
}

TEST(WireValues, AbsurdListCountFailsWithoutAllocatingForIt) {
  // 4,000,000,000 texts announced, two present.
  Layout l = Layout().u32(4000000000u).text("ab").text("cd");
  // The probe surrounds the decode alone, so building the layout and the assertions stay out of
  // the figure.
  alloc_probe::start();
  auto r = ipc::decode_record<std::vector<std::string>>(l.bytes);
  std::size_t largest = alloc_probe::stop();
  ASSERT_FALSE(r);
  // The layout is 4 + 6 + 6 = 16 bytes, so the third text fails at offset 16, where its length
  // should start.
  EXPECT_EQ(r.error(), ipc::WireError::truncated(l.bytes.size()));
  EXPECT_LE(largest, ipc::kMaxListReserve * sizeof(std::string));
}

TEST(WireValues, ListLongerThanTheReserveGrows) {
  // More than three times the reserve, so the vector must grow while it is being filled.
  std::vector<std::uint32_t> many(ipc::kMaxListReserve * 3 + 1);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::uint32_t>(i * 7);
  auto bytes = ipc::encode_record(many);
  EXPECT_EQ(bytes.size(), 4 + 4 * many.size());
  auto back = ipc::decode_record<std::vector<std::uint32_t>>(bytes.bytes());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, many);
}

} // namespace

namespace {

struct Chunk {
  std::uint64_t at = 0;
  support::SecretBytes data;
};
struct Tagged {
  support::SecretBytes data;
  std::uint8_t tag = 0;
};

} // namespace

template <> struct ipc::Wire<Chunk> {
  // Fields carry no names on the wire, so encode and decode must visit them in the same order.
  static void encode(Writer& w, const Chunk& v) {
    w.u64(v.at);
    w.bytes(v.data.bytes());
  }
  static Chunk decode(Reader& r) {
    Chunk v;
    v.at = r.u64();
    v.data = r.secret_bytes();
    return v;
  }
};
template <> struct ipc::Wire<Tagged> {
  static void encode(Writer& w, const Tagged& v) {
    w.bytes(v.data.bytes());
    w.u8(v.tag);
  }
  static Tagged decode(Reader& r) {
    Tagged v;
    v.data = r.secret_bytes();
    // Reading the tag after the byte string means the string does not end the message, the case
    // that has to be copied.
    v.tag = r.u8();
    return v;
  }
};

namespace {

TEST(WireInPlace, AByteStringThatEndsTheMessageTakesTheBufferOver) {
  support::SecretBytes bytes = ipc::encode_record(Chunk{7, support::SecretBytes("file data")});
  // 8 bytes of at and 4 of length precede the data. The address is taken now because decoding
  // empties bytes.
  const std::uint8_t* data = bytes.data() + 12;
  auto chunk = ipc::decode_record_in_place<Chunk>(bytes);
  ASSERT_TRUE(chunk);
  EXPECT_EQ(chunk->at, 7u);
  EXPECT_EQ(chunk->data.view(), "file data");
  EXPECT_EQ(chunk->data.data(), data);
  EXPECT_TRUE(bytes.empty());
}

TEST(WireInPlace, AnythingElseIsCopiedAndTheFaultsAreThoseOfACopy) {
  // A field after the byte string: copied, the buffer left as it was.
  support::SecretBytes tagged = ipc::encode_record(Tagged{support::SecretBytes("abc"), 5});
  auto t = ipc::decode_record_in_place<Tagged>(tagged);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->data.view(), "abc");
  EXPECT_EQ(t->tag, 5);
  // 4 bytes of length, 3 of data and 1 of tag, all still there after the decode.
  EXPECT_EQ(tagged.size(), 8u);
  // Cut short and too long: the same errors as decode_record gives.
  for (std::size_t cut : {0, 5, 12, 14}) {
    // The whole record is 8 + 4 + 4 = 16 bytes. The cuts leave nothing, part of at, a length
    // without data, and half of the data.
    support::SecretBytes bytes = ipc::encode_record(Chunk{1, support::SecretBytes("abcd")});
    auto copy = ipc::decode_record<Chunk>(bytes.bytes().first(cut));
    support::SecretBytes shorter(bytes.bytes().first(cut));
    auto in_place = ipc::decode_record_in_place<Chunk>(shorter);
    ASSERT_FALSE(in_place) << cut;
    EXPECT_EQ(in_place.error(), copy.error()) << cut;
  }
  support::SecretBytes longer = ipc::encode_record(Chunk{1, support::SecretBytes("abcd")});
  // The byte string ends at byte 16 of 17, so the leftover byte must be reported and not handed
  // over with the data.
  longer.push_back(0);
  auto extra = ipc::decode_record_in_place<Chunk>(longer);
  ASSERT_FALSE(extra);
  EXPECT_EQ(extra.error().text(), "1 byte(s) after the message");
}

} // namespace
