// The readers of the two transfer replies: the ReadFile reply (total, next, the data length and
// the data, exactly) and the single 64-bit size of a WriteFile reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "tev-client/conn/exchange.hpp"
#include "tev-client/ifs/ifs_records.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

tev::Frame reply(tev::Status status, const Bytes& payload) {
  tev::Frame f;
  f.kind = tev::FrameKind::Reply;
  f.status = status;
  f.payload.append(payload);
  return f;
}

// Writes the low n bytes of v, least significant first: le(3, 4) is 03 00 00 00. An n smaller than
// the field's width makes a field that is cut short, as le(1, 7) does for the 8-byte total. n must
// not exceed 8, because a shift by 64 bits is undefined.
Bytes le(std::uint64_t v, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Turns either kind of result into one line of text so that a table can compare success and
// failure alike. A size becomes its decimal digits and a read chunk becomes total/next/data, for
// example 10/3/abc.
template <class T> std::string outcome(const std::expected<T, tev::HostError>& got) {
  if (!got) return "error: " + got.error().text();
  if constexpr (std::is_same_v<T, std::uint64_t>) return std::to_string(*got);
  else return std::to_string(got->total) + "/" + std::to_string(got->next) + "/" + std::string(got->data.view());
}

// The header takes 8 + 8 + 4 = 20 bytes. A truncation error names the byte where the unreadable
// field starts, not where the input ends: a next field with 3 of its 8 bytes is reported at byte
// 8, and data shorter than its stated length at byte 20. The status is looked at before the
// payload, so a complete payload under Cancelled is still an error.
TEST(ReadFileReply, IsTheHeaderAndTheDataExactly) {
  const Bytes abc{'a', 'b', 'c'};
  struct Case {
    const char* what;
    tev::Status status;
    Bytes payload;
    std::string outcome;
  } cases[] = {
      {"data", tev::Status::Ok, cat({le(10, 8), le(3, 8), le(3, 4), abc}), "10/3/abc"},
      {"no data", tev::Status::Ok, cat({le(0, 8), le(0, 8), le(0, 4)}), "0/0/"},
      {"empty", tev::Status::Ok, {}, "error: message truncated at byte 0"},
      {"total cut", tev::Status::Ok, le(1, 7), "error: message truncated at byte 0"},
      {"next cut", tev::Status::Ok, cat({le(1, 8), le(1, 3)}), "error: message truncated at byte 8"},
      {"length cut", tev::Status::Ok, cat({le(1, 8), le(1, 8), le(1, 2)}), "error: message truncated at byte 16"},
      {"data cut", tev::Status::Ok, cat({le(10, 8), le(3, 8), le(4, 4), abc}), "error: message truncated at byte 20"},
      {"bytes left", tev::Status::Ok, cat({le(10, 8), le(2, 8), le(2, 4), abc}), "error: 1 byte(s) after the message"},
      {"refused", tev::Status::NotFound, {}, "error: NotFound"},
      {"cancelled", tev::Status::Cancelled, cat({le(10, 8), le(3, 8), le(3, 4), abc}), "error: Cancelled"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(tev::decode_read_reply(reply(c.status, c.payload))), c.outcome) << c.what;
}

// Both a short and a long payload are refused: 4 bytes are truncated at byte 0, where the single
// field starts, and a ninth byte is left over. A failed status wins even over a well-formed size.
TEST(SizeReply, IsEightBytesLeastSignificantFirst) {
  struct Case {
    tev::Status status;
    Bytes payload;
    std::string outcome;
  } cases[] = {
      {tev::Status::Ok, {1, 0, 0, 0, 0, 0, 0, 0}, "1"},
      {tev::Status::Ok, le(0x0102030405060708, 8), std::to_string(0x0102030405060708ull)},
      {tev::Status::Ok, {1, 0, 0, 0, 0, 0, 0, 0, 0}, "error: 1 byte(s) after the message"},
      {tev::Status::Ok, {1, 0, 0, 0}, "error: message truncated at byte 0"},
      {tev::Status::Ok, {}, "error: message truncated at byte 0"},
      {tev::Status::NotAuthorized, {1, 0, 0, 0, 0, 0, 0, 0}, "error: NotAuthorized"},
      {tev::Status::Cancelled, {}, "error: Cancelled"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(outcome(tev::read_reply<std::uint64_t>(reply(c.status, c.payload))), c.outcome) << c.outcome;
}

// The payload held file content: it is wiped before it goes, however the reading ended.
std::vector<std::string> g_wiped;
// The bytes are copied because the span refers to memory that is about to be zeroed. The observer
// runs before the wipe, otherwise the text looked for below would not be found.
void record_wipe(std::span<const std::uint8_t> contents) {
  g_wiped.emplace_back(contents.begin(), contents.end());
}

TEST(ReadFileReply, WipesThePayloadAndHandsTheDataOnInAWipedBuffer) {
  const Bytes secret{'s', 'e', 'c', 'r', 'e', 't'};
  g_wiped.clear();
  support::testing::set_secret_wipe_observer(record_wipe);
  {
    // The inner block destroys the chunk while the observer is still set, so the wipe of the
    // handed-on data is recorded too. Without the block the chunk would outlive the counting
    // below.
    auto chunk = tev::decode_read_reply(reply(tev::Status::Ok, cat({le(6, 8), le(6, 8), le(6, 4), secret})));
    ASSERT_TRUE(chunk);
  }
  (void)tev::decode_read_reply(reply(tev::Status::Ok, cat({le(6, 8), le(6, 8), le(6, 4), secret, {0}})));
  // The observer is removed before counting, so g_wiped no longer changes and wipes in later tests
  // do not reach it.
  support::testing::set_secret_wipe_observer(nullptr);
  // Buffers are told apart by size: 20 header bytes and 6 of data make 26, the stray byte makes
  // 27, and the data alone is 6. The data is checked with "at least", so one more wiped copy of it
  // does not fail the test.
  auto holding = [&](std::size_t size) {
    return std::count_if(g_wiped.begin(), g_wiped.end(), [&](const std::string& s) {
      return s.size() == size && s.find("secret") != std::string::npos;
    });
  };
  EXPECT_EQ(holding(26), 1);  // the good reply's payload
  EXPECT_GE(holding(6), 1);   // the data handed on
  EXPECT_EQ(holding(27), 1);  // the refused payload
}

} // namespace
