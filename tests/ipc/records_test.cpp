/*
 * Compares the encoded bytes of IPC records with layouts written out by hand, field by field. One
 * call of expect_wire() covers encoding, decoding back, a cut at every length and three surplus
 * bytes. Values that occur inside other records have a helper for the value and one for its
 * layout, so larger records are put together from the same parts. Further cases feed the decoder
 * unknown tags and invalid UTF-8 and compare the error text.
 */
#include <gtest/gtest.h>

#include "ipc/identity.hpp"
#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spool_target.hpp"
#include "ipc/spooled_file.hpp"
#include "ipc/sql_value.hpp"
#include "ipc/wire_testing.hpp"

using namespace wire_testing;

namespace {

// This value and job_layout() must hold the same three texts in the same order, because both go
// into larger records. Each text is a four-byte length and its bytes: 14 + 11 + 10 = 35 bytes.
ipc::JobId job() { return {"QPADEV0001", "DEVUSER", "123456"}; }
Layout job_layout() { return Layout().text("QPADEV0001").text("DEVUSER").text("123456"); }

ipc::SpooledFileId spooled_id() { return {job(), "QPRINT", 3}; }
// then() shifts the inner read offsets by the bytes already written, so the offsets expected for
// cuts inside the nested job stay right.
Layout spooled_id_layout() { return Layout().then(job_layout()).text("QPRINT").u32(3); }

TEST(WireRecords, IdentityRecords) {
  expect_wire("JobId", job(), job_layout());
  expect_wire("ObjectName", ipc::ObjectName{"QGPL", "QSYSOPR"}, Layout().text("QGPL").text("QSYSOPR"));
  expect_wire("SpooledFileId", spooled_id(), spooled_id_layout());
}

TEST(WireRecords, MessageQueue) {
  expect_wire("Own is one byte", ipc::MessageQueue{ipc::MessageQueue::Own{}}, Layout().raw(hex("00")));
  expect_wire("SystemOperator", ipc::MessageQueue{ipc::MessageQueue::SystemOperator{}}, Layout().raw(hex("01")));
  Layout named;
  // Lengths and letters are spelled out here instead of using text(), which pins the form of a
  // text itself: a little-endian 32-bit byte count, then the bytes without a terminator.
  named.u8(2).u32(4).raw(hex("51 47 50 4C")).u32(7).raw(hex("51 53 59 53 4F 50 52")); // QGPL, QSYSOPR
  expect_wire("Named", ipc::MessageQueue{ipc::MessageQueue::Named{{"QGPL", "QSYSOPR"}}}, named);
}

TEST(WireRecords, SpoolTarget) {
  expect_wire("Queue", ipc::SpoolTarget{ipc::SpoolTarget::Queue{{"QUSRSYS", "PRT01"}}},
              Layout().u8(0).text("QUSRSYS").text("PRT01"));
  expect_wire("User", ipc::SpoolTarget{ipc::SpoolTarget::User{"DEVUSER"}}, Layout().u8(1).text("DEVUSER"));
}

TEST(WireRecords, SpooledFile) {
  // Held and Afp are both written as tag 1. The last field is signed, and -5 goes out as its two's
  // complement in 64 bits.
  ipc::SpooledFile f{spooled_id(), ipc::SpoolStatus::Held, {"QUSRSYS", "PRT01"}, "DEVUSER", "INVOICES", "*STD",
                     ipc::DeviceType::Afp, 12, 2, 40960, -5};
  Layout l = Layout()
                 .then(spooled_id_layout())
                 .u8(1)
                 .text("QUSRSYS")
                 .text("PRT01")
                 .text("DEVUSER")
                 .text("INVOICES")
                 .text("*STD")
                 .u8(1)
                 .u32(12)
                 .u16(2)
                 .u64(40960)
                 .u64(static_cast<std::uint64_t>(-5));
  expect_wire("SpooledFile", f, l);
  // Cut inside `created`: the offset is where `created` begins.
  auto r = ipc::decode_record<ipc::SpooledFile>(std::span(l.bytes.data(), l.bytes.size() - 3));
  ASSERT_FALSE(r);
  // The layout has 124 bytes, the last 8 of them for this field. With 121 bytes left, 5 of the 8
  // are there, yet the error names byte 116, where the read began, and not the cut.
  EXPECT_EQ(r.error().text(), "message truncated at byte " + std::to_string(l.bytes.size() - 8));
}

TEST(WireRecords, QueuedMessage) {
  // The key is four raw bytes without a length, so 44 appears as 2C. An empty text still takes its
  // four length bytes, and each of the two absent optionals at the end takes one zero byte.
  ipc::QueuedMessage bare{{0, 0, 1, 44}, "", ipc::MessageType::Informational, 0, "Job started.", "", 1700000000000,
                          "QSYS", job(), false, std::nullopt, std::nullopt};
  Layout bare_layout = Layout()
                           .raw(hex("00 00 01 2C"))
                           .text("")
                           .u8(0)
                           .u8(0)
                           .text("Job started.")
                           .text("")
                           .u64(1700000000000)
                           .text("QSYS")
                           .then(job_layout())
                           .u8(0)
                           .u8(0)
                           .u8(0);
  expect_wire("without reply", bare, bare_layout);

  // Here both optionals are present: each is a byte 1 followed by its value. The time of -1 fills
  // all 64 bits with ones.
  ipc::QueuedMessage full{{1, 2, 3, 4}, "CPA2401", ipc::MessageType::Inquiry, 99, "Reply?", "Second level", -1,
                          "OPERATOR", job(), true, std::string("G"), ipc::MessageKey{0, 0, 1, 44}};
  Layout full_layout = Layout()
                           .raw(hex("01 02 03 04"))
                           .text("CPA2401")
                           .u8(1)
                           .u8(99)
                           .text("Reply?")
                           .text("Second level")
                           .u64(~0ull)
                           .text("OPERATOR")
                           .then(job_layout())
                           .u8(1)
                           .u8(1)
                           .text("G")
                           .u8(1)
                           .raw(hex("00 00 01 2C"));
  expect_wire("with reply and answered key", full, full_layout);
}

TEST(WireRecords, SqlValues) {
  using V = ipc::SqlValue;
  expect_wire("null", V{V::Null{}}, Layout().raw(hex("00")));
  expect_wire("integer", V{V::Integer{-2}}, Layout().u8(1).u64(static_cast<std::uint64_t>(-2)));
  // The three text tags share one type that stores the tag, so the tag must survive the round trip
  // along with the text.
  for (std::uint8_t tag : {2, 3, 4})
    expect_wire("text " + std::to_string(tag), V{V::Text{tag, "abc"}}, Layout().u8(tag).text("abc"));
  expect_wire("binary", V{V::Binary{{0xFF, 0xFE}}}, Layout().u8(5).u32(2).raw(hex("FF FE")));
  expect_wire("date", V{V::Date{86400000}}, Layout().u8(6).u64(86400000));
  expect_wire("time", V{V::Time{3600000}}, Layout().u8(7).u64(3600000));
  expect_wire("timestamp", V{V::Timestamp{1, 999999999}}, Layout().u8(8).u64(1).u32(999999999));
  expect_wire("boolean", V{V::Boolean{true}}, Layout().u8(9).u8(1));

  // After the 7 come the number of rows, 2, and then each row with its own count: two values, the
  // integer 1 and a null, and then none. An empty row is thus kept as a bare count of zero.
  expect_wire("parameter rows",
              ipc::SqlParameterRows{7, {{V{V::Integer{1}}, V{V::Null{}}}, {}}},
              Layout().u32(7).u32(2).u32(2).u8(1).u64(1).u8(0).u32(0));

  // A boolean accepts only 0 or 1 in its byte; another value is reported like an unknown tag and
  // under the name of the whole type. The text case has a valid length of 1, so only its byte FF
  // can be at fault.
  struct Case {
    const char* name;
    Bytes bytes;
    std::string error;
  } cases[] = {
      {"tag 10", hex("0A"), "unknown tag 10 for SqlValue"},
      {"boolean byte 2", hex("09 02"), "unknown tag 2 for SqlValue"},
      {"text tag with invalid UTF-8", hex("03 01 00 00 00 FF"), "string is not UTF-8"},
  };
  for (const auto& c : cases) {
    auto r = ipc::decode_record<V>(c.bytes);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().text(), c.error) << c.name;
  }
  // Binary is not checked.
  EXPECT_TRUE(ipc::decode_record<V>(hex("05 01 00 00 00 FF")));
}

TEST(WireRecords, UnknownVariantTags) {
  // The tags in use are 0 to 2 here and 0 to 1 for SpoolTarget, so each test takes the first
  // number past the end.
  auto mq = ipc::decode_record<ipc::MessageQueue>(hex("03"));
  ASSERT_FALSE(mq);
  EXPECT_EQ(mq.error().text(), "unknown tag 3 for MessageQueue");
  auto st = ipc::decode_record<ipc::SpoolTarget>(hex("02"));
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().text(), "unknown tag 2 for SpoolTarget");
  // The tag is checked before the fields: a spooled file with a bad status names SpoolStatus.
  Layout l = Layout().then(spooled_id_layout()).u8(9);
  // The bytes end right after the status, so an error about the tag and not about truncation shows
  // that it is judged before anything further is read.
  auto sf = ipc::decode_record<ipc::SpooledFile>(l.bytes);
  ASSERT_FALSE(sf);
  EXPECT_EQ(sf.error().text(), "unknown tag 9 for SpoolStatus");
}

} // namespace
