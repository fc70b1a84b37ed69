/*
 * Checks how a host's reply becomes an error, a plain success or the outcome of a command, and
 * that its payload is wiped in every case. Tables of frames made by one helper are moved through a
 * second helper, which calls the reader under test and then inspects the payload's memory. The
 * three readers differ in strictness: one turns any failed reply into an error, one accepts only
 * an Ok status with an empty payload, and one treats several failed statuses as ordinary outcomes
 * with a job and messages. A payload that is read but does not decode exactly gives a decoding
 * error in all three.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ipc/wire_testing.hpp"
#include "tev-client/protocol/command_outcome.hpp"
#include "tev-client/protocol/failed_reply.hpp"

using namespace wire_testing;

namespace {

using tev::HostError;
using tev::Status;

// Builds a reply as it looks after decoding. The payload is copied into a wiping buffer of its
// own, so the cases can share byte vectors without affecting each other.
tev::Frame reply(Status status, std::optional<tev::ServerMessage> message, const Bytes& payload) {
  tev::Frame f;
  f.kind = tev::FrameKind::Reply;
  f.id = 9;
  f.status = status;
  f.message = std::move(message);
  f.payload = support::SecretBytes(std::span<const std::uint8_t>(payload));
  return f;
}

// Where a reply has a server message, the error text is its identifier, a colon and its text.
// Without one the text is the name of the status.
const tev::ServerMessage kSqlMessage{"SQL0204", 30, {}, "T1 in DEVLIB type *FILE not found.", ""};
const tev::ServerMessage kCpfMessage{"CPF9801", 40, {1, 2}, "Object not found.", ""};

// Runs `read` on the reply and checks that the payload's bytes are zero afterwards. The reader
// takes the reply as an rvalue but keeps the buffer in place, wiped, so it can be inspected here.
template <class Read> auto read_wiped(tev::Frame f, Read read) {
  // The address and size are taken before the frame is handed over. f stays alive until this
  // function returns, so the pointer remains valid only while the reader leaves the buffer inside
  // f. A reader that moved the payload out would make the check below read freed memory.
  const std::uint8_t* bytes = f.payload.data();
  std::size_t size = f.payload.size();
  auto result = read(std::move(f));
  EXPECT_TRUE(std::all_of(bytes, bytes + size, [](std::uint8_t b) { return b == 0; })) << "payload not wiped";
  return result;
}

// SqlError is the one status here whose payload is decoded. An empty payload gives empty details,
// and a malformed one replaces the server's message with the decoding error, of kind Message. For
// NotFound the two payload bytes are not interpreted, and the text comes from the server message
// alone.
TEST(FailedReply, ErrorOfEachKindOfFailedReply) {
  // The details are the SQL state as text, the code as a signed 32-bit number and an optional row
  // number. -204 travels as 0xFFFFFF34, so reading it unsigned would give a large positive code.
  // The state takes 4 + 5 bytes and the code 4, which is why a payload that stops there is
  // truncated at byte 13, at the option tag.
  Bytes sql = Layout().text("42704").u32(static_cast<std::uint32_t>(-204)).u8(1).u32(3).bytes;
  struct Case {
    const char* name;
    tev::Frame reply;
    HostError::Kind kind;
    std::string text;
    std::optional<tev::SqlFailure> sql;
  } cases[] = {
      {"SqlError, empty payload", reply(Status::SqlError, kSqlMessage, {}), HostError::Kind::SqlError,
       "SQL0204: T1 in DEVLIB type *FILE not found.", tev::SqlFailure{"", 0, std::nullopt}},
      {"SqlError with details, code read signed", reply(Status::SqlError, std::nullopt, sql),
       HostError::Kind::SqlError, "SqlError", tev::SqlFailure{"42704", -204, 3}},
      {"SqlError without row", reply(Status::SqlError, kSqlMessage, Layout().text("42704").u32(0xFFFFFF34).u8(0).bytes),
       HostError::Kind::SqlError, "SQL0204: T1 in DEVLIB type *FILE not found.", tev::SqlFailure{"42704", -204, {}}},
      {"SqlError ending after the code", reply(Status::SqlError, kSqlMessage, Layout().text("42704").u32(1).bytes),
       HostError::Kind::Message, "message truncated at byte 13", std::nullopt},
      {"SqlError with option tag 2", reply(Status::SqlError, kSqlMessage, Layout().text("").u32(1).u8(2).bytes),
       HostError::Kind::Message, "unknown tag 2 for Option", std::nullopt},
      {"SqlError with a byte left over", reply(Status::SqlError, kSqlMessage, Layout().text("").u32(1).u8(0).u8(0).bytes),
       HostError::Kind::Message, "1 byte(s) after the message", std::nullopt},
      {"SqlError with a state that is not UTF-8", reply(Status::SqlError, kSqlMessage, Layout().u32(1).u8(0xFF).u32(1).u8(0).bytes),
       HostError::Kind::Message, "string is not UTF-8", std::nullopt},
      {"NotFound with a message", reply(Status::NotFound, kCpfMessage, hex("01 02")), HostError::Kind::StatusFailure,
       "CPF9801: Object not found.", std::nullopt},
      {"Busy without a message", reply(Status::Busy, std::nullopt, {}), HostError::Kind::StatusFailure, "Busy",
       std::nullopt},
  };
  // The loop variable is not const because each frame is moved out of its table row, so a row can
  // be used only once.
  for (auto& c : cases) {
    HostError e = read_wiped(std::move(c.reply), [](tev::Frame&& f) { return tev::failed_reply_error(std::move(f)); });
    EXPECT_EQ(e.kind(), c.kind) << c.name;
    EXPECT_EQ(e.text(), c.text) << c.name;
    if (c.sql) {
      // get returns null when the error holds another kind, so this has to be a fatal check ahead
      // of the dereference.
      ASSERT_NE(e.get<HostError::SqlError>(), nullptr) << c.name;
      EXPECT_EQ(e.get<HostError::SqlError>()->failure, *c.sql) << c.name;
    }
  }
}

// Stray payload bytes matter only under Ok, where they are an error. Under a failed status the
// status or server message is reported instead, as with the AA byte of NotAuthorized. SqlError
// takes the same path as other failures and keeps its message.
TEST(FailedReply, StatusOnlyReply) {
  struct Case {
    const char* name;
    tev::Frame reply;
    std::optional<std::string> error; // nullopt: success
  } cases[] = {
      {"Ok and empty", reply(Status::Ok, std::nullopt, {}), std::nullopt},
      {"Ok with 3 stray bytes", reply(Status::Ok, std::nullopt, hex("01 02 03")), "3 byte(s) after the message"},
      {"NotFound", reply(Status::NotFound, std::nullopt, {}), "NotFound"},
      {"NotAuthorized with a message and payload", reply(Status::NotAuthorized, kCpfMessage, hex("AA")),
       "CPF9801: Object not found."},
      {"SqlError keeps its details", reply(Status::SqlError, kSqlMessage, {}),
       "SQL0204: T1 in DEVLIB type *FILE not found."},
  };
  for (auto& c : cases) {
    auto r = read_wiped(std::move(c.reply), [](tev::Frame&& f) { return tev::status_only_reply(std::move(f)); });
    if (!c.error) {
      EXPECT_TRUE(r) << c.name;
      continue;
    }
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().text(), *c.error) << c.name;
  }
}

// A command that the host ran and refused is still an outcome, so NotFound, NotAuthorized, Error
// and Cancelled are read in the same way as Ok. Busy and SqlError become errors.
TEST(FailedReply, CommandOutcomes) {
  ipc::JobId job{"QZRCSRVS", "QUSER", "654321"};
  tev::ServerMessage m1{"CPC2191", 0, {}, "Object deleted.", ""};
  tev::ServerMessage m2{"CPF2105", 40, {0x41}, "Object not found.", "Help"};
  // The payload is the job followed by the list of its messages. An empty payload stands for
  // neither, but a job without a list is refused. The three job texts take 12 + 8 + 5 + 6 = 31
  // bytes, so the missing list is reported at byte 31.
  Bytes job_and_two = to_bytes(ipc::encode_record(job));
  {
    auto list = to_bytes(ipc::encode_record(std::vector<tev::ServerMessage>{m1, m2}));
    job_and_two.insert(job_and_two.end(), list.begin(), list.end());
  }
  struct Case {
    const char* name;
    tev::Frame reply;
    // An empty optional marks a case that must fail, and the error text is compared only then. The
    // message inside an expected outcome is the reply's own server message, kept apart from the
    // list in the payload.
    std::optional<tev::CommandOutcome> outcome;
    std::string error; // when no outcome
  } cases[] = {
      {"NotFound with job and two messages", reply(Status::NotFound, kCpfMessage, job_and_two),
       tev::CommandOutcome{Status::NotFound, job, {m1, m2}, kCpfMessage}, ""},
      {"Ok with empty payload", reply(Status::Ok, std::nullopt, {}),
       tev::CommandOutcome{Status::Ok, std::nullopt, {}, std::nullopt}, ""},
      {"Cancelled", reply(Status::Cancelled, std::nullopt, {}),
       tev::CommandOutcome{Status::Cancelled, std::nullopt, {}, std::nullopt}, ""},
      {"Error with a byte left over",
       reply(Status::Error, std::nullopt, [&] { auto b = job_and_two; b.push_back(0); return b; }()), std::nullopt,
       "1 byte(s) after the message"},
      {"NotAuthorized with a job but no list", reply(Status::NotAuthorized, std::nullopt, to_bytes(ipc::encode_record(job))),
       std::nullopt, "message truncated at byte 31"},
      {"Busy is an error", reply(Status::Busy, std::nullopt, {}), std::nullopt, "Busy"},
      {"SqlError is an error", reply(Status::SqlError, kSqlMessage, {}), std::nullopt,
       "SQL0204: T1 in DEVLIB type *FILE not found."},
  };
  for (auto& c : cases) {
    auto r = read_wiped(std::move(c.reply), [](tev::Frame&& f) { return tev::command_outcome(std::move(f)); });
    if (c.outcome) {
      ASSERT_TRUE(r) << c.name << ": " << r.error().text();
      EXPECT_EQ(*r, *c.outcome) << c.name;
    } else {
      ASSERT_FALSE(r) << c.name;
      EXPECT_EQ(r.error().text(), c.error) << c.name;
    }
  }
}

} // namespace
