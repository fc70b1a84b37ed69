// The wire forms of the job, spool and message request records, byte for byte, with the
// refusals of replies that do not decode.
#include <gtest/gtest.h>

#include "ipc/wire_testing.hpp"
#include "tev-client/work/job_records.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/work/message_requests.hpp"
#include "tev-client/work/spool_requests.hpp"

using namespace wire_testing;

namespace {

const ipc::JobId kJob{"QPADEV0001", "DEVELOPER", "123456"};
const ipc::SpooledFileId kFile{kJob, "QSYSPRT", 3};
const ipc::MessageQueue kNamed{ipc::MessageQueue::Named{ipc::ObjectName{"QUSRSYS", "DEVQ"}}};

// These layouts spell out the expected bytes field by field, without using the encoders under
// test, so a changed field order cannot hide by changing both sides.
Layout job_layout() { return Layout().text("QPADEV0001").text("DEVELOPER").text("123456"); }
Layout file_layout() { return Layout().then(job_layout()).text("QSYSPRT").u32(3); }
// The leading 2 is the tag for a named queue; the own queue is 0 and the system operator's is 1,
// and neither of those has fields after its tag.
Layout named_layout() { return Layout().u8(2).text("QUSRSYS").text("DEVQ"); }

// An optional field is one byte, 0 when absent and 1 when present, with the value after it. A
// missing state is thus a single 0, while OnOutputQueue is 1 and then its tag 2.
TEST(WorkRecords, JobRequests) {
  expect_wire("job list without a state", tev::JobListRequest{"DEVELOPER", std::nullopt, 0, 500},
              Layout().text("DEVELOPER").u8(0).u32(0).u32(500));
  expect_wire("job list of jobs on an output queue", tev::JobListRequest{"*ALL", tev::JobState::OnOutputQueue, 1000, 500},
              Layout().text("*ALL").u8(1).u8(2).u32(1000).u32(500));
  // The first 1 is the flag for ending at once, the second says that a delay follows, and the 30
  // is that delay. Without a delay the record ends after its 0 byte.
  expect_wire("end a job at once after 30 s", tev::EndJobRequest{kJob, true, 30u},
              Layout().then(job_layout()).u8(1).u8(1).u32(30));
  expect_wire("end a job controlled, no delay", tev::EndJobRequest{kJob, false, std::nullopt},
              Layout().then(job_layout()).u8(0).u8(0));
  expect_wire("job log page", tev::JobLogRequest{kJob, 500, 500}, Layout().then(job_layout()).u32(500).u32(500));
}

TEST(WorkRecords, JobReplies) {
  // The last field is negative on purpose: it travels as a 64-bit two's complement value, so -5 is
  // sent as 0xFFFFFFFFFFFFFFFB.
  tev::JobEntry entry{kJob, tev::JobState::OnJobQueue, "JOBQ", "BCH", "QBATCH", "", -5};
  Layout entry_layout = Layout().then(job_layout()).u8(1).text("JOBQ").text("BCH").text("QBATCH").text("").u64(std::uint64_t(-5));
  // A page starts with two numbers that mean different things: 1234 entries in the whole list and
  // 1 entry in this page.
  expect_wire("job list page", tev::ListPage<tev::JobEntry>{1234, {entry}}, Layout().u32(1234).u32(1).then(entry_layout));

  tev::JobLogEntry log{tev::ServerMessage{"CPF9898", 40, {1}, "Text", "Help"}, ipc::MessageType::Escape, 77, "PGMA", "PGMB"};
  // The u32(1).u8(1) pair is the message's byte data, a length of 1 and then its one byte; Escape
  // travels as 5.
  Layout log_layout = Layout().text("CPF9898").u8(40).u32(1).u8(1).text("Text").text("Help").u8(5).u64(77).text("PGMA").text("PGMB");
  expect_wire("job log page", tev::ListPage<tev::JobLogEntry>{1200, {log}}, Layout().u32(1200).u32(1).then(log_layout));

  // Each input is broken in one place. For the short log, total and count take 8 bytes and two
  // full entries follow, so reading stops where the third should begin, at 8 plus twice the entry
  // size.
  struct Case {
    const char* name;
    Bytes bytes;
    std::string error;
  } cases[] = {
      {"job state 3", Layout().u32(1).u32(1).then(job_layout()).u8(3).text("").text("").text("").text("").u64(0).bytes,
       "unknown tag 3 for JobState"},
      {"log announcing 3 entries, holding 2", Layout().u32(3).u32(3).then(log_layout).then(log_layout).bytes,
       "message truncated at byte " + std::to_string(8 + 2 * log_layout.bytes.size())},
      {"message type 8", Layout().u32(1).u32(1).text("").u8(0).u32(0).text("").text("").u8(8).u64(0).text("").text("").bytes,
       "unknown tag 8 for MessageType"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto jobs = ipc::decode_record<tev::ListPage<tev::JobEntry>>(c.bytes);
    auto logs = ipc::decode_record<tev::ListPage<tev::JobLogEntry>>(c.bytes);
    // Both decoders run on each input, and the start of the name picks the error to compare. A new
    // job case must have a name that begins with "job", and its bytes must fail to decode, because
    // error() may not be called on a success.
    std::string got = std::string(c.name).starts_with("job") ? jobs.error().text() : logs.error().text();
    EXPECT_EQ(got, c.error);
  }
}

// Covers the records for queues, files and their contents, with a flag and an enum value just past
// the known range at the end.
TEST(WorkRecords, SpoolRequests) {
  expect_wire("output queues of a library", tev::OutputQueueListRequest{"QUSRSYS", 0, 500},
              Layout().text("QUSRSYS").u32(0).u32(500));
  // The default filter still names a user, *CURRENT. The four zeros after it are the absent queue,
  // status and two texts.
  expect_wire("spooled files, no filters", tev::SpooledFileListRequest{tev::SpoolFilter{}, 0, 500},
              Layout().text("*CURRENT").u8(0).u8(0).u8(0).u8(0).u32(0).u32(500));
  tev::SpoolFilter all{"DEVELOPER", ipc::ObjectName{"QGPL", "QPRINT"}, ipc::SpoolStatus::Held, std::string("UD"),
                       std::string("*STD")};
  // The three ones in a row after QPRINT are the presence byte of the status, the tag of Held, and
  // the presence byte of the next text.
  expect_wire("spooled files, every filter", tev::SpooledFileListRequest{all, 500, 500},
              Layout().text("DEVELOPER").u8(1).text("QGPL").text("QPRINT").u8(1).u8(1).u8(1).text("UD").u8(1).text("*STD").u32(500).u32(500));
  // A missing last page is the number 0 and not an absent optional, so the field takes four bytes
  // either way.
  expect_wire("read without a last page", tev::SpoolReadRequest{kFile, tev::ReadFormat::Text, 1, 0},
              Layout().then(file_layout()).u8(1).u32(1).u32(0));
  // The contents are sent as a length and raw bytes: 2, then 25 50 for "%P".
  expect_wire("read reply", tev::SpoolReadReply{tev::ReadFormat::Pdf, 2, support::SecretBytes(std::string_view("%P"))},
              Layout().u8(2).u32(2).u32(2).raw(hex("25 50")));
  expect_wire("output queue page",
              tev::ListPage<tev::OutputQueueItem>{7, {tev::OutputQueueItem{{"QGPL", "QPRINT"}, "Printer", 4, "PRT01", true}}},
              Layout().u32(7).u32(1).text("QGPL").text("QPRINT").text("Printer").u32(4).text("PRT01").u8(1));

  // A bool is read strictly: the last byte is 2, and it is refused instead of being taken as true.
  auto held2 = ipc::decode_record<tev::ListPage<tev::OutputQueueItem>>(
      Layout().u32(1).u32(1).text("L").text("Q").text("").u32(0).text("").u8(2).bytes);
  ASSERT_FALSE(held2);
  EXPECT_EQ(held2.error().text(), "unknown tag 2 for bool");
  // Text is 1 and Pdf is 2, so 3 is the first value with no meaning.
  auto format3 = ipc::decode_record<tev::SpoolReadReply>(Layout().u8(3).u32(1).u32(0).bytes);
  ASSERT_FALSE(format3);
  EXPECT_EQ(format3.error(), ipc::WireError::unknown_tag(3, "ReadFormat"));
}

// The body does not say which action it is. Release and delete have identical bytes, so the
// request kind alone tells them apart, and the decoder needs it as an argument.
TEST(WorkRecords, SpoolActionsCarryTheIdThenTheirOwnFields) {
  struct Case {
    const char* name;
    tev::SpoolAction action;
    tev::RequestKind kind;
    Layout layout;
  } cases[] = {
      {"hold at once", {kFile, tev::SpoolAction::Hold{true}}, tev::RequestKind::HoldSpooledFile, Layout().then(file_layout()).u8(1)},
      {"release", {kFile, tev::SpoolAction::Release{}}, tev::RequestKind::ReleaseSpooledFile, file_layout()},
      {"delete", {kFile, tev::SpoolAction::Delete{}}, tev::RequestKind::DeleteSpooledFile, file_layout()},
      {"move first", {kFile, tev::SpoolAction::Move{{"QGPL", "QPRINT2"}, true}}, tev::RequestKind::MoveSpooledFile,
       Layout().then(file_layout()).text("QGPL").text("QPRINT2").u8(1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tev::spool_action_kind(c.action), c.kind);
    support::SecretBytes body;
    ipc::Writer w(body);
    tev::encode_spool_action(w, c.action);
    // Compared as hex text, so that a failure prints readable bytes.
    EXPECT_EQ(hex_text(to_bytes(body)), hex_text(c.layout.bytes));
    ipc::Reader r(c.layout.bytes);
    auto back = tev::decode_spool_action(c.kind, r);
    // Must stop the test on failure, since the next line reads the decoded action.
    ASSERT_TRUE(back && ipc::finish(r));
    EXPECT_EQ(*back, c.action);
  }
}

TEST(WorkRecords, MessageRequestsSendKeysAsTheirRawBytes) {
  const ipc::MessageKey key{0x00, 0x00, 0x01, 0xA2};
  // All four bytes differ, so any reordering of a key would show.
  const ipc::MessageKey other{0xDE, 0xAD, 0xBE, 0xEF};
  expect_wire("newest first page of the own queue", tev::MessagePageRequest{{ipc::MessageQueue::Own{}}, true, 0, 500},
              Layout().u8(0).u8(1).u32(0).u32(500));
  expect_wire("oldest first page of a named queue", tev::MessagePageRequest{kNamed, false, 500, 100},
              Layout().then(named_layout()).u8(0).u32(500).u32(100));
  expect_wire("reply", tev::ReplyMessageRequest{kNamed, key, "G"},
              Layout().then(named_layout()).raw(hex("00 00 01 a2")).text("G"));
  // The count comes before the keys, but a key has no length of its own, being four bytes each
  // time.
  expect_wire("remove two", tev::RemoveMessagesRequest{{ipc::MessageQueue::SystemOperator{}}, {key, other}},
              Layout().u8(1).u32(2).raw(hex("00 00 01 a2")).raw(hex("de ad be ef")));
  // The recipient's tag is 1 for a user and 0 for a queue. The inquiry flag is a four-byte number
  // here, unlike the one-byte flags of the other records.
  expect_wire("send an inquiry to a user", tev::SendMessageRequest{{tev::Recipient::User{"QSECOFR"}}, "Hi?", true},
              Layout().u8(1).text("QSECOFR").text("Hi?").u32(1));
  // Two tags follow each other: 0 says that the recipient is a queue, and the 2 that opens the
  // queue's layout says that it is a named one.
  expect_wire("send to a queue", tev::SendMessageRequest{{kNamed}, "Done", false},
              Layout().u8(0).then(named_layout()).text("Done").u32(0));
  expect_wire("send reply with a key", std::optional<ipc::MessageKey>(other), Layout().u8(1).raw(hex("de ad be ef")));

  // Tag 2 is valid for a message queue but not for a recipient, so the error must name Recipient.
  auto tag = ipc::decode_record<tev::SendMessageRequest>(Layout().u8(2).text("x").u32(0).bytes);
  ASSERT_FALSE(tag);
  EXPECT_EQ(tag.error(), ipc::WireError::unknown_tag(2, "Recipient"));
}

} // namespace
