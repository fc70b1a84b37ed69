// The work management and command areas of the host client against the TEV test host over TLS
// on loopback: paging, the second attempt of read-only requests, version refusals, messages
// and their keys, spooled-file actions, commands and their time-outs, and the watches.
#include <gtest/gtest.h>

#include "ipc/wire_testing.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/work/command_check.hpp"
#include "tev-client/protocol/command_outcome.hpp"
#include "tev-client/protocol/failed_reply.hpp"
#include "tev-client/session/host_client.hpp"
#include "tev-client/work/work_operations.hpp"
#include "tev-client/tev_fixture.hpp"

namespace {

using namespace tevtest;
using tev::HostError;
using tev::RequestKind;
using testhost::ReceivedFrame;
using ipc::MessageQueue;

const MessageQueue kOwn{MessageQueue::Own{}};
const MessageQueue kOperator{MessageQueue::SystemOperator{}};
const ipc::SpoolTarget kMine{ipc::SpoolTarget::User{"*CURRENT"}};

// Compares service and opcode as well as the frame kind, so a Cancel frame is not counted as the
// request it belongs to.
bool of_kind(const ReceivedFrame& r, RequestKind kind) {
  const auto& info = tev::request_kind_info(kind);
  return r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode;
}

// A signed-on host client on a test host that serves the work model.
struct WorkHost {
  // The version goes into the model before sign-on, so the client meets the chosen version from
  // its first exchange. The check is an EXPECT because the ASSERT macros of gtest return from the
  // function and do not compile in a constructor.
  explicit WorkHost(std::optional<std::uint16_t> version = std::nullopt) {
    host.change([&](testhost::TevModel& m) { m.version = version; });
    host.add_area(area);
    auto user = client.sign_on("DEVELOPER", "secret");
    EXPECT_TRUE(user) << user.error().text();
  }
  // Keeps the order of the host's own record; tests that index the result, such as pages[0] and
  // pages[1], rely on that.
  std::vector<ReceivedFrame> sent(RequestKind kind) const {
    std::vector<ReceivedFrame> out;
    for (auto& r : host.requests())
      if (of_kind(r, kind)) out.push_back(std::move(r));
    return out;
  }
  // Adds the comparison itself, 1 for a Cancel frame and 0 for others. The count runs over the
  // host's whole life, so a test with several rounds has to take a count before each one.
  std::size_t cancels() const {
    std::size_t n = 0;
    for (const auto& r : host.requests()) n += r.frame.kind == tev::FrameKind::Cancel;
    return n;
  }
  // Decodes what went over the wire back into request records. A test can then compare with a full
  // expected list, which checks the number and order of the requests along with their fields.
  template <class T> std::vector<T> payloads(RequestKind kind) const {
    std::vector<T> out;
    for (const auto& r : sent(kind)) out.push_back(*ipc::decode_record<T>(r.frame.payload.bytes()));
    return out;
  }

  // The order of these members matters. The client's initializer reads the host's settings, so
  // host must be built first, and since members are destroyed in reverse, the client goes away
  // while its host still exists.
  testhost::TevHost host;
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>();
  tev::HostClient client{host_settings(host)};
};

// Builds an Ok reply whose payload is the encoded value, for tests that need a page the work model
// would not produce itself. One test borrows just the payload and sends it under another status.
testhost::ScriptedReply reply_of(const auto& value) {
  auto bytes = ipc::encode_record(value);
  return testhost::ScriptedReply{tev::Status::Ok, std::nullopt, testhost::Bytes(bytes.bytes().begin(), bytes.bytes().end()), 1};
}

// With 1234 jobs the pages start at 0, 500 and 1000 and bring 500, 500 and 234 entries. The sum
// then equals the total, so no fourth request goes out.
TEST(WorkJobs, ListsAreReadInPagesOfFiveHundredUpToTheTotal) {
  WorkHost w;
  w.area->change([](testhost::WorkModel& m) {
    m.add_jobs("DEVELOPER", 1234);
    // These three belong to another user and must not show up under *CURRENT, which stands for the
    // signed-on DEVELOPER; 1237 jobs would mean the filter was lost.
    m.add_jobs("OTHER", 3);
  });
  auto jobs = w.client.work().list_jobs("*CURRENT", std::nullopt);
  ASSERT_TRUE(jobs) << jobs.error().text();
  ASSERT_EQ(jobs->size(), 1234u);
  EXPECT_EQ(jobs->front().job.number, "100000");
  EXPECT_EQ(jobs->back().job.number, "101233");
  std::vector<tev::JobListRequest> expect;
  // The start position is the number of entries already read, not a page number, and the page size
  // stays 500 even for the last, shorter page.
  for (std::uint32_t at : {0u, 500u, 1000u}) expect.push_back({"*CURRENT", std::nullopt, at, 500});
  EXPECT_EQ(w.payloads<tev::JobListRequest>(RequestKind::ListJobs), expect);
}

// Each case scripts the pages the host gives and states how many requests the client may make. The
// list ends at an empty page or once the entries read are at least the total.
TEST(WorkJobs, AnEmptyPageOrTheTotalEndsTheList) {
  tev::JobEntry job{ipc::JobId{"J", "U", "000001"}, tev::JobState::Active, "", "", "", "", 0};
  struct Case {
    const char* name;
    // A page is the host's total followed by its entries. In the second case 2 of 10 jobs have
    // come, so the client asks again, and the empty answer must stop it or it would ask forever.
    // In the last case 2 entries exceed a total of 1, so a test for equality would not end the
    // list.
    std::vector<tev::ListPage<tev::JobEntry>> pages;
    std::size_t requests, jobs;
  } cases[] = {
      {"empty first page", {{10, {}}}, 1, 0},
      {"empty second page below the total", {{10, {job, job}}, {10, {}}}, 2, 2},
      {"total reached", {{2, {job, job}}}, 1, 2},
      {"host total below what it sent", {{1, {job, job}}}, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkHost w;
    // Scripted replies are used up in order, one for each request. A request beyond the script
    // would still be seen in the count below.
    for (const auto& page : c.pages) w.host.script(RequestKind::ListJobs, reply_of(page));
    auto jobs = w.client.work().list_jobs("DEVELOPER", tev::JobState::Active);
    ASSERT_TRUE(jobs) << jobs.error().text();
    EXPECT_EQ(jobs->size(), c.jobs);
    EXPECT_EQ(w.sent(RequestKind::ListJobs).size(), c.requests);
  }
}

// Three losses are played in turn: a read whose second attempt succeeds, a read that is lost
// twice, and a change. The frames the host recorded tell how often each was sent.
TEST(WorkJobs, AReadOnlyPageLostWithItsConnectionIsSentOnceMoreButAChangeNever) {
  WorkHost w;
  w.area->change([](testhost::WorkModel& m) { m.add_jobs("DEVELOPER", 3); });
  LogCapture log;
  // One drop is scripted, so it hits the first ListJobs, and the second attempt falls through to
  // the work area, which lists the three jobs.
  w.host.script(RequestKind::ListJobs, testhost::DropConnection{});
  auto jobs = w.client.work().list_jobs("DEVELOPER", std::nullopt);
  ASSERT_TRUE(jobs) << jobs.error().text();
  EXPECT_EQ(jobs->size(), 3u);
  auto pages = w.sent(RequestKind::ListJobs);
  ASSERT_EQ(pages.size(), 2u);
  // The second attempt must travel on a new connection, since the first one is gone.
  EXPECT_NE(pages[0].connection, pages[1].connection);
  EXPECT_EQ(log.count("tev: 127.0.0.1: ListJobs lost with its connection (connection closed (by the system)); "
                      "sending it once more"),
            1u);

  // The second loss is the answer.
  w.host.script(RequestKind::JobLog, testhost::DropConnection{});
  // This drop meets the second attempt. The caller then gets the plain connection error, and the
  // count of two frames shows that there is no third attempt.
  w.host.script(RequestKind::JobLog, testhost::DropConnection{});
  auto log_page = w.client.command().job_log(tev::JobLogRequest{jobs->front().job, 0, 500});
  ASSERT_FALSE(log_page);
  EXPECT_EQ(log_page.error().text(), "connection closed (by the system)");
  EXPECT_EQ(w.sent(RequestKind::JobLog).size(), 2u);

  // A change is not sent again.
  w.host.script(RequestKind::HoldJob, testhost::DropConnection{});
  // After a lost connection the client cannot know whether the host had already acted, so
  // repeating a change might apply it twice. The error goes to the caller after a single frame.
  auto held = w.client.work().hold_job(jobs->front().job);
  ASSERT_FALSE(held);
  EXPECT_EQ(held.error().text(), "connection closed (by the system)");
  EXPECT_EQ(w.sent(RequestKind::HoldJob).size(), 1u);
}

// Follows one job through hold, release and end. Busy answers are retried here, unlike a lost
// connection, because the host has replied and said that it did not do the work.
TEST(WorkJobs, HoldReleaseAndEndChangeTheJobAndRetryWhileBusy) {
  WorkHost w;
  // The clock must be in the settings before the client is built, so this test makes its own
  // client on the fixture's host and leaves the fixture's client unused.
  auto clock = std::make_shared<RecordingClock>();
  tev::HostSettings settings = host_settings(w.host);
  settings.connect.clock = clock;
  tev::HostClient client(settings);
  ASSERT_TRUE(client.sign_on("DEVELOPER", "secret"));
  w.area->change([](testhost::WorkModel& m) { m.add_jobs("DEVELOPER", 2); });
  // Has to match the first job that add_jobs creates; its numbers start at 100000.
  ipc::JobId first{"QPADEV0", "DEVELOPER", "100000"};
  w.host.busy(RequestKind::HoldJob, 3);
  ASSERT_TRUE(client.work().hold_job(first));
  // Three Busy answers lead to three pauses, each double the one before, and the fourth attempt
  // succeeds.
  EXPECT_EQ(clock->pauses(), (std::vector<tev::Duration>{20ms, 40ms, 80ms}));
  EXPECT_EQ(w.area->read([](const auto& m) { return m.jobs[0].entry.status; }), "HLD");
  ASSERT_TRUE(client.work().release_job(first));
  ASSERT_TRUE(client.work().end_job(tev::EndJobRequest{first, true, 10u}));
  EXPECT_EQ(w.payloads<tev::EndJobRequest>(RequestKind::EndJob), (std::vector{tev::EndJobRequest{first, true, 10u}}));
  // The first end has removed the job from the model, so the same request now gets the host's own
  // message, shown as its id, a colon and its text.
  auto gone = client.work().end_job(tev::EndJobRequest{first, false, std::nullopt});
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().text(), "CPF3C4D: Job 100000 not found.");
}

// The client compares the version a request needs with the one the host reported and refuses on
// its own side. The empty lists at the end prove that no frame left for any of the three refused
// kinds.
TEST(WorkJobs, AnOlderHostRefusesTheJobRequestsWithoutSendingThem) {
  WorkHost w(7);
  ipc::JobId job{"QPADEV0", "DEVELOPER", "100000"};
  auto ended = w.client.work().end_job(tev::EndJobRequest{job, true, std::nullopt});
  ASSERT_FALSE(ended);
  EXPECT_EQ(ended.error().text(), "EndJob needs TEV version 8; the system has version 7");
  auto held = w.client.work().hold_job(job);
  ASSERT_FALSE(held);
  EXPECT_EQ(held.error().text(), "HoldJob needs TEV version 8; the system has version 7");
  auto compiled = w.client.command().compile("CRTBNDRPG PGM(X)");
  ASSERT_FALSE(compiled);
  EXPECT_EQ(compiled.error().text(), "Compile needs TEV version 8; the system has version 7");
  // Shows that the refusal is per request kind: version 7 is too old for Compile but enough for
  // this one.
  EXPECT_TRUE(w.client.command().run_command("DSPLIBL")) << "RunCommand needs version 2";
  EXPECT_TRUE(w.sent(RequestKind::EndJob).empty());
  EXPECT_TRUE(w.sent(RequestKind::HoldJob).empty());
  EXPECT_TRUE(w.sent(RequestKind::Compile).empty());
}

// The three files differ so that each filter gives another count: number 3 belongs to OTHER and
// number 2 is held, leaving numbers 1 and 2 for the signed-on user and number 2 alone for the held
// filter.
TEST(WorkSpool, FilesAndQueuesAreListedWithTheirFilters) {
  WorkHost w;
  w.area->change([](testhost::WorkModel& m) {
    for (std::uint32_t n = 1; n <= 3; ++n) {
      ipc::SpooledFile f;
      f.id = ipc::SpooledFileId{{"JOBA", n == 3 ? "OTHER" : "DEVELOPER", "100001"}, "QSYSPRT", n};
      f.user = f.id.job.user;
      f.outq = {"QGPL", "QPRINT"};
      f.status = n == 2 ? ipc::SpoolStatus::Held : ipc::SpoolStatus::Ready;
      m.spooled_files.push_back({f, "page " + std::to_string(n)});
    }
    m.output_queues.push_back({{"QGPL", "QPRINT"}, "Default", 3, "PRT01", false});
    m.output_queues.push_back({{"QUSRSYS", "DEVQ"}, "", 0, "", true});
  });
  // A filter left at its defaults asks for *CURRENT, so file 3 is left out.
  auto mine = w.client.work().list_spooled_files(tev::SpoolFilter{});
  ASSERT_TRUE(mine) << mine.error().text();
  EXPECT_EQ(mine->size(), 2u);
  tev::SpoolFilter held;
  held.status = ipc::SpoolStatus::Held;
  auto only_held = w.client.work().list_spooled_files(held);
  ASSERT_TRUE(only_held);
  ASSERT_EQ(only_held->size(), 1u);
  EXPECT_EQ(only_held->front().id.number, 2u);
  auto queues = w.client.work().list_output_queues("QGPL");
  ASSERT_TRUE(queues);
  ASSERT_EQ(queues->size(), 1u);
  EXPECT_EQ(queues->front().writer, "PRT01");
  EXPECT_EQ(w.payloads<tev::OutputQueueListRequest>(RequestKind::ListOutputQueues),
            (std::vector{tev::OutputQueueListRequest{"QGPL", 0, 500}}));

  // Reading takes three steps: start the request, wait for its reply, then decode it. The front
  // entry is file 1, hence the text "page 1" below. The closing 0 means that no last page is set.
  auto read = w.client.work().read_spooled_file(tev::SpoolReadRequest{mine->front().id, tev::ReadFormat::Text, 1, 0});
  ASSERT_TRUE(read);
  auto reply = std::move(*read).await_no_deadline();
  ASSERT_TRUE(reply);
  auto contents = tev::read_spool_reply(std::move(*reply));
  ASSERT_TRUE(contents);
  EXPECT_EQ(contents->data.view(), "page 1");
}

// Here spooled_file_action just starts a request and hands back a pending reply, so Busy reaches
// the caller as an error. This differs from hold_job, which pauses and tries again by itself.
TEST(WorkSpool, ActionsOnlyStartTheirRequestAndABusyHoldIsOneFrameAndTheBusyError) {
  WorkHost w;
  ipc::SpooledFileId id{{"JOBA", "DEVELOPER", "100001"}, "QSYSPRT", 1};
  w.area->change([&](testhost::WorkModel& m) {
    ipc::SpooledFile f;
    f.id = id;
    m.spooled_files.push_back({f, ""});
  });
  // Puts the caller's three steps together: start, wait, and turn the reply's status into success
  // or an error. The first step that fails gives the result, so a refused start and a Busy reply
  // look alike to the checks.
  auto run = [&](tev::SpoolAction action) -> std::expected<void, HostError> {
    auto pending = w.client.work().spooled_file_action(action);
    if (!pending) return std::unexpected(pending.error());
    auto reply = std::move(*pending).await_reply(w.client.work().reply_timeout());
    if (!reply) return std::unexpected(reply.error());
    return tev::status_only_reply(std::move(*reply));
  };
  // A single Busy is enough: with a hidden retry the second frame would succeed, and both the
  // error and the count of one would fail.
  w.host.busy(RequestKind::HoldSpooledFile, 1);
  auto busy = run({id, tev::SpoolAction::Hold{true}});
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().text(), "Busy");
  EXPECT_EQ(w.sent(RequestKind::HoldSpooledFile).size(), 1u);

  // The refused hold changed nothing, so this one is what sets the status to Held.
  ASSERT_TRUE(run({id, tev::SpoolAction::Hold{false}}));
  EXPECT_EQ(w.area->read([](const auto& m) { return m.spooled_files[0].file.status; }), ipc::SpoolStatus::Held);
  ASSERT_TRUE(run({id, tev::SpoolAction::Move{{"QGPL", "QPRINT2"}, true}}));
  EXPECT_EQ(w.area->read([](const auto& m) { return m.spooled_files[0].file.outq.name; }), "QPRINT2");
  ASSERT_TRUE(run({id, tev::SpoolAction::Release{}}));
  ASSERT_TRUE(run({id, tev::SpoolAction::Delete{}}));
  // The file left the model with the first delete, so repeating it is an error from the host and
  // not a silent success.
  auto again = run({id, tev::SpoolAction::Delete{}});
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text(), "CPF3C4D: Spooled file QSYSPRT not found.");
}

// A key is four bytes in a fixed order, not a number. Encoded like the wire's integers, 0x000001A2
// would come out as a2 01 00 00, and the host would look for another message.
TEST(WorkMessages, KeysTravelAsTheirFourRawBytes) {
  WorkHost w;
  const ipc::MessageKey key{0x00, 0x00, 0x01, 0xA2};
  w.area->change([&](testhost::WorkModel& m) {
    // Set before the post, so that the inquiry gets exactly the key the test expects.
    m.next_key = 0x000001A2;
    m.post(kOperator, "Reply Y or N", ipc::MessageType::Inquiry, true);
  });
  auto page = w.client.work().list_messages(tev::MessagePageRequest{kOperator, false, 0, 500});
  ASSERT_TRUE(page) << page.error().text();
  ASSERT_EQ(page->items.size(), 1u);
  EXPECT_EQ(page->total, 1u);
  EXPECT_EQ(page->items[0].key, key);

  ASSERT_TRUE(w.client.work().reply_message(tev::ReplyMessageRequest{kOperator, key, "Y"}));
  auto sent = w.sent(RequestKind::ReplyMessage);
  ASSERT_EQ(sent.size(), 1u);
  using wire_testing::hex;
  // The bytes are the queue's tag 01, the raw key 00 00 01 a2, the text length 1 as 01 00 00 00
  // with its low byte first, and 59 for the letter Y.
  EXPECT_EQ(wire_testing::Bytes(sent[0].frame.payload.bytes().begin(), sent[0].frame.payload.bytes().end()),
            hex("01 00 00 01 a2 01 00 00 00 59"));

  ASSERT_TRUE(w.client.work().remove_messages(tev::RemoveMessagesRequest{kOperator, {key, {0, 0, 1, 0xA3}}}));
  auto removed = w.sent(RequestKind::RemoveMessages);
  // The count 2 is written low byte first, while the two keys after it keep their byte order, with
  // nothing between them.
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(wire_testing::Bytes(removed[0].frame.payload.bytes().begin(), removed[0].frame.payload.bytes().end()),
            hex("01 02 00 00 00 00 00 01 a2 00 00 01 a3"));
  EXPECT_EQ(w.area->read([](const auto& m) { return m.message_queues[0].messages.size(); }), 0u);

  auto key_of_sent = w.client.work().send_message(tev::SendMessageRequest{{kOperator}, "Done", false});
  ASSERT_TRUE(key_of_sent);
  // The inquiry had A2 and this message gets A4, so one key, A3, was taken in between. That is why
  // the removal above names A3 too and leaves the queue empty.
  EXPECT_EQ(*key_of_sent, (ipc::MessageKey{0, 0, 1, 0xA4}));
}

// The client finds out by asking for a page of one message. A refusal for lack of authority is an
// answer, false, while any other failure stays an error.
TEST(WorkMessages, CanReadIsFalseOnNotAuthorized) {
  WorkHost w;
  w.area->change([](testhost::WorkModel& m) { m.queue(kOperator).readable = false; });
  auto own = w.client.work().can_read_queue(kOwn);
  ASSERT_TRUE(own);
  EXPECT_TRUE(*own);
  auto op = w.client.work().can_read_queue(kOperator);
  ASSERT_TRUE(op) << op.error().text();
  EXPECT_FALSE(*op);
  EXPECT_EQ(w.payloads<tev::MessagePageRequest>(RequestKind::ListMessages),
            (std::vector{tev::MessagePageRequest{kOwn, true, 0, 1}, tev::MessagePageRequest{kOperator, true, 0, 1}}));
  // A plain Error status says nothing about authority, so it must not be turned into false.
  w.host.script(RequestKind::ListMessages, testhost::ScriptedReply{tev::Status::Error, std::nullopt, {}, 1});
  auto failed = w.client.work().can_read_queue(kOwn);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().text(), "Error");
}

// A command that is running may be meant to take long, so giving up on its reply sends no Cancel;
// a check that ran out of time does send one.
TEST(WorkCommands, RunCommandIsNotCancelledAtItsTimeOutButCheckCommandIs) {
  WorkHost w;
  struct Case {
    RequestKind kind;
    std::size_t cancels;
  } cases[] = {{RequestKind::RunCommand, 0}, {RequestKind::CheckCommand, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(tev::kind_name(c.kind));
    // Both cases share one host, whose record keeps growing, so each case measures from its own
    // starting count.
    std::size_t before = w.cancels();
    w.host.script(c.kind, testhost::Silence{});
    auto pending = c.kind == RequestKind::RunCommand ? w.client.command().run_command("DLYJOB DLY(60)")
                                                     : w.client.command().check_command("DLYJOB DLY(60)");
    ASSERT_TRUE(pending);
    // The host stays silent, so this wait has to run out, and the time-out is what may set off the
    // Cancel.
    auto reply = std::move(*pending).await_reply(50ms);
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().text(), "no reply in time");
    auto cancels_in = [](const std::vector<ReceivedFrame>& frames) {
      return std::ranges::count_if(frames, [](const ReceivedFrame& r) { return r.frame.kind == tev::FrameKind::Cancel; });
    };
    // The Cancel arrives on the host's side a little later, so the test waits for it, up to 2 s.
    // Where none is expected there is nothing to wait for, and a short sleep gives a wrong one
    // time to arrive.
    if (c.cancels)
      EXPECT_TRUE(w.host.wait_for([&](const auto& frames) { return std::size_t(cancels_in(frames)) == before + 1; }, 2s));
    else std::this_thread::sleep_for(50ms);
    EXPECT_EQ(w.cancels(), before + c.cancels);
  }
  EXPECT_EQ(w.payloads<std::string>(RequestKind::RunCommand), std::vector<std::string>{"DLYJOB DLY(60)"});
}

// An empty command is still sent and answered, and a check whose status is Error still gives a
// result with its messages.
TEST(WorkCommands, OutcomesAndChecksAreReadFromTheirReplies) {
  WorkHost w;
  auto run = w.client.command().run_command("");
  ASSERT_TRUE(run);
  auto ran = std::move(*run).await_reply(5s);
  ASSERT_TRUE(ran);
  auto outcome = tev::command_outcome(std::move(*ran));
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->job, (ipc::JobId{"QZRCSRVS", "QUSER", "123457"}));
  auto empty = w.sent(RequestKind::RunCommand);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].frame.payload.size(), 4u) << "an empty text is its four length bytes";

  tev::ServerMessage m1{"CPD0030", 30, {}, "Command X not found.", ""};
  tev::ServerMessage m2{"CPF0006", 30, {}, "Errors occurred in command.", ""};
  // The payload is the encoded message list, but the status is Error. For a check this means the
  // command is wrong, not that the request failed, so read_check_reply must return status and
  // messages together.
  w.host.script(RequestKind::CheckCommand, testhost::ScriptedReply{tev::Status::Error, std::nullopt,
                                                                   reply_of(std::vector{m1, m2}).payload, 1});
  auto check = w.client.command().check_command("X");
  ASSERT_TRUE(check);
  auto checked = std::move(*check).await_reply(w.client.command().reply_timeout());
  ASSERT_TRUE(checked);
  auto result = tev::read_check_reply(std::move(*checked));
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (tev::CommandCheck{tev::Status::Error, {m1, m2}}));
  EXPECT_EQ(w.client.command().reply_timeout(), tev::Duration(5s));
}

// Pins the contents of the demo model by their counts, so a change to the demo data has to be
// matched here.
TEST(WorkDemo, TheProgramsModelAnswersEveryArea) {
  WorkHost w;
  // The whole model is replaced after sign-on, which works because the area reads its model anew
  // for each request.
  w.area->change([](testhost::WorkModel& m) { m = testhost::WorkModel::demo(); });
  auto& work = w.client.work();
  auto jobs = work.list_jobs("*CURRENT", std::nullopt);
  ASSERT_TRUE(jobs);
  EXPECT_EQ(jobs->size(), 3u);
  auto log = w.client.command().job_log(tev::JobLogRequest{jobs->front().job, 0, 500});
  ASSERT_TRUE(log);
  EXPECT_EQ(log->total, 2u);
  auto files = work.list_spooled_files(tev::SpoolFilter{});
  ASSERT_TRUE(files);
  EXPECT_EQ(files->size(), 3u);
  auto queues = work.list_output_queues("*ALL");
  ASSERT_TRUE(queues);
  EXPECT_EQ(queues->size(), 2u);
  auto inquiries = work.list_messages(tev::MessagePageRequest{kOperator, true, 0, 500});
  ASSERT_TRUE(inquiries);
  // Stops the test before items[0] is read if the list does not hold exactly one message.
  ASSERT_EQ(inquiries->items.size(), 1u);
  EXPECT_TRUE(inquiries->items[0].needs_reply);
}

} // namespace
