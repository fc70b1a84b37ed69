// The watch service against the TEV test host over TLS: frames of watches and unwatches, the
// notifications and log lines of the host client's events, the records the editor's side keeps,
// the spool waits, and two threads racing a watch against a wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <thread>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "code-host/serve/spool/watch_methods.hpp"
#include "ipc/wire.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/work/watch_target.hpp"

namespace {

using tev::RequestKind;

const ipc::MessageQueue kOwn{ipc::MessageQueue::Own{}};
const ipc::SpoolTarget kCurrent{ipc::SpoolTarget::User{"*CURRENT"}};
// The user is in lower case while the demo files' job says DEVELOPER, so a wait given this job
// finds its files only if job ids are matched without regard to case.
const std::string kJob = R"({"number":"100000","user":"developer","name":"QPADEV0"})";

// The area is built before the host and shared with it, so a test can change the model behind a
// running host. Members go in reverse order: the serve side ends first, while its host still
// exists. A test that needs another host, such as one of version 5, passes its own model.
struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model()) : host(std::move(model)) { host.host.add_area(area); }
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>(testhost::WorkModel::demo());
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};

  // A failed ASSERT leaves only this helper; the test body goes on and fails at its later checks.
  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  // Counts over the host's whole list of received frames, so the totals add up through a test: a
  // second wait's search is awaited as 2, not as 1. Service and opcode together identify a request
  // kind.
  std::size_t count(RequestKind kind) const {
    const auto& info = tev::request_kind_info(kind);
    std::size_t n = 0;
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode) ++n;
    return n;
  }
  // Polls for about 5 seconds (500 times 10 ms). More than n also passes, so a test that needs an
  // exact number checks count() as well.
  bool wait_for_count(RequestKind kind, std::size_t n) {
    for (int i = 0; i < 500 && count(kind) < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return count(kind) >= n;
  }
  // Looks only at the session "dev" and is empty when that session has no record for the target.
  std::optional<codehost::WatchRecord> record(const tev::WatchTarget& target) { return serve.watches().record("dev", target); }
  bool wait_for_note(std::string_view method, std::size_t n) {
    for (int i = 0; i < 500 && serve.notes(method).size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return serve.notes(method).size() >= n;
  }
  // Drops the host's connections, then uses the session until it has a new connection (the first
  // use may only find the old one broken).
  void reconnect() {
    // The count must be read before the drop: an "ok" answer alone doesn't show that a new
    // connection was made, but a total above this one does.
    const std::size_t before = host.host.connections();
    host.host.drop_connections();
    for (int i = 0; i < 200; ++i) {
      // The call serves only to make the session use its connection. Its answer may be an error
      // while the old connection is being found broken, so the loop tries again, for at least 2
      // seconds in all.
      if (serve.answer("messages.canRead", R"(["dev","own"])") == R"({"ok":true})" && host.host.connections() > before) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // This marks the test as failed but does not stop it.
    ADD_FAILURE() << "no new connection";
  }
  // Returns a copy, so a test can change its job or status for an event while the area's model
  // keeps the old values. Index 0 is QSYSPRT and index 2 is DEVLIST; the index is not checked.
  ipc::SpooledFile demo_file(std::size_t index) {
    return area->read([&](const testhost::WorkModel& m) { return m.spooled_files[index].file; });
  }
};

bool has_line(const servetest::Serve& serve, const std::string& line) {
  // Whole lines are compared, level and session name included.
  auto shown = serve.logs().shown();
  return std::ranges::find(shown, line) != shown.end();
}

TEST(Watches, TwoWatchesSendOneFrameAndOneUnwatchOneFrame) {
  Fixture f;
  f.connect();
  EXPECT_EQ(f.serve.answer("messages.watch", R"(["dev","own"])"), "null");
  EXPECT_EQ(f.serve.answer("messages.watch", R"(["dev","own"])"), "null");
  EXPECT_EQ(f.count(RequestKind::WatchQueue), 1u);
  // The first value counts the spool waits leaning on the watch, the second says whether the
  // editor wants it. Two editor watches still make one "true", so the single unwatch below is
  // enough to withdraw the host's watch.
  EXPECT_EQ(f.record(tev::queue_target(kOwn)), (codehost::WatchRecord{0, true}));
  EXPECT_TRUE(has_line(f.serve, "[info] dev: watching own message queue"));
  EXPECT_EQ(f.serve.answer("messages.unwatch", R"(["dev","own"])"), "null");
  EXPECT_EQ(f.count(RequestKind::UnwatchQueue), 1u);
  EXPECT_FALSE(f.record(tev::queue_target(kOwn)));
  // A target never watched: nothing goes out, and the answer is null.
  EXPECT_EQ(f.serve.answer("spool.unwatch", R"(["dev",{"outq":["QGPL","QPRINT"]}])"), "null");
  EXPECT_EQ(f.count(RequestKind::UnwatchSpool), 0u);
  EXPECT_EQ(f.serve.watches().record_count(), 0u);
  // A refused watch leaves the records as they were.
  f.area->change([](testhost::WorkModel& m) { m.queue(ipc::MessageQueue{ipc::MessageQueue::SystemOperator{}}).readable = false; });
  // The first 15 characters end just after the code's comma, so the message text is left out of
  // the comparison.
  EXPECT_EQ(f.serve.answer("messages.watch", R"(["dev","sysopr"])").substr(0, 15), R"({"code":-32010,)");
  EXPECT_EQ(f.serve.watches().record_count(), 0u);
}

TEST(Watches, ArrivedMessagesAreLiveOrCaughtUpAfterAReconnect) {
  Fixture f;
  f.connect();
  // The sweep has to run here, as no later call is made that could bring the event in.
  f.serve.start_watcher();
  ASSERT_EQ(f.serve.answer("messages.watch", R"(["dev","own"])"), "null");
  // A live message, with no call in flight: the session-watch sweep brings it.
  ipc::QueuedMessage message;
  // The model and the event are separate steps: posting puts the message on the queue, and only
  // send_event tells the client. Both use the same message.
  f.area->change([&](testhost::WorkModel& m) { message = m.post(kOwn, "live one"); });
  f.host.host.send_event(testhost::message_arrived_event(kOwn, message));
  ASSERT_TRUE(f.wait_for_note("messages.arrived", 1));
  auto first = json::parse(f.serve.notes("messages.arrived")[0]);
  EXPECT_EQ(json::write(*first->find("caughtUp")), "false");
  EXPECT_EQ(json::write(*first->find("queue")), R"("own")");
  EXPECT_EQ(json::write(*first->find("name")), R"("dev")");
  EXPECT_EQ(*first->find("message")->find("text")->if_string(), "live one");
  // A message that arrives while the connection is gone is caught up on the next connection.
  f.area->change([&](testhost::WorkModel& m) { m.post(kOwn, "while away"); });
  // The message was posted before the drop but without an event, so only the renewal of the watch
  // can find it.
  f.reconnect();
  ASSERT_TRUE(f.wait_for_note("messages.arrived", 2));
  auto caught = json::parse(f.serve.notes("messages.arrived").back());
  EXPECT_EQ(json::write(*caught->find("caughtUp")), "true");
  EXPECT_EQ(*caught->find("message")->find("text")->if_string(), "while away");
  // One message is reported although "live one" was posted to the same queue: what was already
  // delivered live isn't repeated.
  EXPECT_TRUE(has_line(f.serve, "[info] dev: own message queue caught up, 1 message(s)")) << testing::PrintToString(f.serve.logs().shown());
}

TEST(Watches, ANotAuthorizedRenewalRemovesTheRecordAndAnotherFailureOnlyLogs) {
  Fixture f;
  f.connect();
  const ipc::MessageQueue q{ipc::MessageQueue::Named{ipc::ObjectName{"QGPL", "Q"}}};
  ASSERT_EQ(f.serve.answer("messages.watch", R"(["dev",{"library":"QGPL","queue":"Q"}])"), "null");
  ASSERT_EQ(f.serve.answer("spool.watch", R"(["dev",{"outq":["QGPL","QPRINT"]}])"), "null");
  // Renewal after a new connection: the spool watch fails with Error, the queue with NotAuthorized.
  f.area->change([&](testhost::WorkModel& m) { m.queue(q).readable = false; });
  // The reply is scripted after the first spool watch has succeeded, so the request that meets it
  // is the renewal. The queue needs no script: its watch is refused because the model now says it
  // can't be read.
  f.host.host.script(RequestKind::WatchSpool,
                     testhost::ScriptedReply{tev::Status::Error, tev::ServerMessage{"CPF3330", 40, {}, "Busy queue.", ""}, {}});
  f.reconnect();
  // The records and log lines are read without polling, so both renewals must be over by the time
  // reconnect() returns.
  EXPECT_FALSE(f.record(tev::queue_target(q)));
  // The failed spool watch is still recorded as wanted by the editor, unlike the queue's.
  EXPECT_EQ(f.record(tev::spool_target(ipc::SpoolTarget{ipc::SpoolTarget::Queue{{"QGPL", "QPRINT"}}})),
            (codehost::WatchRecord{0, true}));
  auto shown = f.serve.logs().shown();
  // Only the start of a line is matched, because the text after "failed: " comes from the error.
  auto starts = [&](const std::string& prefix) {
    return std::ranges::any_of(shown, [&](const std::string& l) { return l.starts_with(prefix); });
  };
  EXPECT_TRUE(starts("[warn] dev: watching message queue QGPL/Q failed: ")) << testing::PrintToString(shown);
  EXPECT_TRUE(starts("[warn] dev: watching output queue QGPL/QPRINT failed: ")) << testing::PrintToString(shown);
}

TEST(Watches, SpoolChangesComeWithTheirIdAndFileOrAsRewatched) {
  Fixture f;
  f.connect();
  f.serve.start_watcher();
  // The output queue is given as an object here and as a pair in other tests. The notifications
  // below write the object form.
  ASSERT_EQ(f.serve.answer("spool.watch", R"(["dev",{"outq":{"library":"QGPL","name":"QPRINT"}}])"), "null");
  const ipc::SpoolTarget outq{ipc::SpoolTarget::Queue{{"QGPL", "QPRINT"}}};
  auto file = f.demo_file(0);
  f.host.host.send_event(testhost::spooled_file_changed_event(outq, tev::SpoolChange::Added, file, file.id));
  // A removed file has no details left to send, only its id, so the notification has an "id" and
  // no "file".
  f.host.host.send_event(testhost::spooled_file_changed_event(outq, tev::SpoolChange::Removed, std::nullopt, file.id));
  ASSERT_TRUE(f.wait_for_note("spool.changed", 2));
  auto notes = f.serve.notes("spool.changed");
  ASSERT_EQ(notes.size(), 2u);
  // Members are written in alphabetical order (change, file, id, name, target), which lets the
  // checks compare exact text. For the added file only the part before and after its details is
  // compared.
  const std::string id = R"("id":{"file":"QSYSPRT","job":{"name":"QPADEV0","number":"100000","user":"DEVELOPER"},"number":1})";
  EXPECT_EQ(notes[0].substr(0, 27), R"({"change":"added","file":{")");
  EXPECT_NE(notes[0].find(id + R"(,"name":"dev","target":{"outq":{"library":"QGPL","name":"QPRINT"}}})"), std::string::npos) << notes[0];
  EXPECT_EQ(notes[1], R"({"change":"removed",)" + id + R"(,"name":"dev","target":{"outq":{"library":"QGPL","name":"QPRINT"}}})");
  f.reconnect();
  notes = f.serve.notes("spool.changed");
  // The one active watch adds one "rewatched" notification to the two before it. It names the
  // target but no file, since changes during the gap are not known one by one.
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[2], R"({"change":"rewatched","name":"dev","target":{"outq":{"library":"QGPL","name":"QPRINT"}}})");
}

TEST(Watches, DisconnectForgetsTheSessionsRecordsAndSendsNothing) {
  Fixture f;
  f.connect();
  ASSERT_EQ(f.serve.answer("messages.watch", R"(["dev","own"])"), "null");
  // Another session's record stays.
  std::string other = f.host.connect();
  // The 12 characters replaced are exactly "name":"dev" with its quotes. Both sessions then use
  // the same host, and only their names keep their records apart.
  other.replace(other.find(R"("name":"dev")"), 12, R"("name":"two")");
  ASSERT_NE(f.serve.answer("session.connect", other).find("\"connected\""), std::string::npos);
  ASSERT_EQ(f.serve.answer("messages.watch", R"(["two","own"])"), "null");
  ASSERT_EQ(f.serve.answer("session.disconnect", R"({"name":"dev"})"), "null");
  EXPECT_FALSE(f.record(tev::queue_target(kOwn)));
  EXPECT_EQ(f.serve.watches().record("two", tev::queue_target(kOwn)), (codehost::WatchRecord{0, true}));
  EXPECT_EQ(f.count(RequestKind::UnwatchQueue), 0u);
  // With the record gone, an unwatch counts as one for a target that isn't watched: the answer is
  // null even though the session is closed.
  EXPECT_EQ(f.serve.answer("messages.unwatch", R"(["dev","own"])"), "null");
  EXPECT_EQ(f.count(RequestKind::UnwatchQueue), 0u);
}

// --- spool.awaitFile ---

TEST(AwaitFile, AFinishedFileIsAnsweredAtOnceTheHighestNumberWinning) {
  Fixture f;
  f.connect();
  // Without a file name each finished file of the job is a candidate. QSYSPRT and DEVLIST both
  // qualify, and DEVLIST wins by its higher number.
  f.serve.start("spool.awaitFile", R"({"name":"dev","job":)" + kJob + "}", 1);
  std::string answer = f.serve.answer_to(1);
  EXPECT_NE(answer.find(R"("file":"DEVLIST")"), std::string::npos) << answer;
  // Blanks around the name and its case make no difference, so " qsysprt " finds QSYSPRT.
  f.serve.start("spool.awaitFile", R"({"name":"dev","job":)" + kJob + R"(,"file":" qsysprt "})", 2);
  answer = f.serve.answer_to(2);
  EXPECT_NE(answer.find(R"("file":"QSYSPRT")"), std::string::npos) << answer;
  // The "*CURRENT" watch went with the last wait.
  EXPECT_TRUE(f.wait_for_count(RequestKind::UnwatchSpool, 2));
  EXPECT_EQ(f.count(RequestKind::WatchSpool), 2u);
  EXPECT_EQ(f.serve.watches().record_count(), 0u);
  EXPECT_EQ(f.serve.watches().waiter_count(), 0u);
}

TEST(AwaitFile, AFileStillBeingWrittenWaitsForItsFinishedEvent) {
  Fixture f;
  f.connect();
  f.serve.start_watcher();
  // With each file set to Writing, the first search of either wait finds nothing finished.
  f.area->change([](testhost::WorkModel& m) {
    for (auto& s : m.spooled_files) s.file.status = ipc::SpoolStatus::Writing;
  });
  f.serve.start("spool.awaitFile", R"(["dev",)" + kJob + R"(,"DEVLIST"])", 1);
  f.serve.start("spool.awaitFile", R"(["dev",)" + kJob + R"(,"QSYSPRT"])", 2);
  // Both waits must have begun their search before the event is sent; otherwise the checks below
  // wouldn't show that they were waiting.
  ASSERT_TRUE(f.wait_for_count(RequestKind::ListSpooledFiles, 2));
  // An empty string means that no answer came within the time given.
  EXPECT_EQ(f.serve.answer_to(1, std::chrono::milliseconds(200)), "");
  // Found goes to the matching wait only, whichever watch of the session reported it.
  ASSERT_EQ(f.serve.answer("spool.watch", R"(["dev",{"outq":["QUSRSYS","DEVQ"]}])"), "null");
  auto file = f.demo_file(2);
  // Only the copy becomes Ready; the model still says Writing. The "ready" in the answer therefore
  // comes from the event's file and not from a new search.
  file.status = ipc::SpoolStatus::Ready;
  f.host.host.send_event(testhost::spooled_file_changed_event(ipc::SpoolTarget{ipc::SpoolTarget::Queue{{"QUSRSYS", "DEVQ"}}},
                                                              tev::SpoolChange::Changed, file, file.id));
  std::string answer = f.serve.answer_to(1);
  EXPECT_NE(answer.find(R"("file":"DEVLIST")"), std::string::npos) << answer;
  EXPECT_NE(answer.find(R"("status":"ready")"), std::string::npos) << answer;
  EXPECT_EQ(f.serve.answer_to(2, std::chrono::milliseconds(200)), "");
  // "rewatched" makes the other wait search again, and it finds its file finished.
  f.area->change([](testhost::WorkModel& m) { m.spooled_files[0].file.status = ipc::SpoolStatus::Ready; });
  // The change to the model sent no event, so the second wait can learn of it only by searching
  // again after the watch is renewed.
  f.reconnect();
  answer = f.serve.answer_to(2);
  EXPECT_NE(answer.find(R"("file":"QSYSPRT")"), std::string::npos)
      << answer << testing::PrintToString(f.serve.notes("spool.changed")) << testing::PrintToString(f.serve.logs().shown())
      << testing::PrintToString(f.host.request_names());
  (void)f.serve.answer("session.disconnect", R"({"name":"dev"})");
}

TEST(AwaitFile, ATimeOutOfZeroAnswersNullAfterOneSearch) {
  Fixture f;
  f.connect();
  // The values are session, job, file name and time-out in milliseconds. A null name accepts any
  // file of the job, and this job has no finished one.
  f.serve.start("spool.awaitFile", R"(["dev",{"number":"100001","user":"DEVELOPER","name":"QPADEV1"},null,0])", 1);
  EXPECT_EQ(f.serve.answer_to(1), "null");
  EXPECT_EQ(f.count(RequestKind::ListSpooledFiles), 1u);
}

TEST(AwaitFile, TheCurrentWatchStaysWhileTheEditorWatchesItOrAWaitLeansOnIt) {
  Fixture f;
  f.connect();
  f.serve.start_watcher();
  const auto current = tev::spool_target(kCurrent);
  // The editor watches "*CURRENT": a wait's end leaves the host watch.
  ASSERT_EQ(f.serve.answer("spool.watch", R"(["dev",{"profile":"*CURRENT"}])"), "null");
  f.serve.start("spool.awaitFile", R"(["dev",{"number":"100001","user":"DEVELOPER","name":"QPADEV1"},null,0])", 1);
  EXPECT_EQ(f.serve.answer_to(1), "null");
  // The wait raised the count to 1 and lowered it to 0 again; the editor's "true" is what keeps
  // the record and the host's watch.
  EXPECT_EQ(f.record(current), (codehost::WatchRecord{0, true}));
  EXPECT_EQ(f.count(RequestKind::UnwatchSpool), 0u);
  // An editor unwatch during a wait keeps the host watch until the wait ends.
  f.serve.start("spool.awaitFile", R"(["dev",{"number":"100001","user":"DEVELOPER","name":"QPADEV1"},null,60000])", 2);
  // The total includes the search of the first wait. Once the second search is out, this wait has
  // counted itself on the watch, so the unwatch below can't withdraw it.
  ASSERT_TRUE(f.wait_for_count(RequestKind::ListSpooledFiles, 2));
  EXPECT_EQ(f.serve.answer("spool.unwatch", R"(["dev",{"profile":"*CURRENT"}])"), "null");
  // One wait, no editor: the record stays until the count falls to 0 too.
  EXPECT_EQ(f.record(current), (codehost::WatchRecord{1, false}));
  EXPECT_EQ(f.count(RequestKind::UnwatchSpool), 0u);
  auto file = f.demo_file(0);
  // The file is moved to the awaited job by its id alone. The model has no such file, so the event
  // is what ends the wait.
  file.id.job = ipc::JobId{"QPADEV1", "DEVELOPER", "100001"};
  f.host.host.send_event(testhost::spooled_file_changed_event(kCurrent, tev::SpoolChange::Added, file, file.id));
  EXPECT_NE(f.serve.answer_to(2).find(R"("number":"100001")"), std::string::npos);
  EXPECT_TRUE(f.wait_for_count(RequestKind::UnwatchSpool, 1));
  EXPECT_EQ(f.serve.watches().record_count(), 0u);
}

TEST(AwaitFile, DisconnectEndsTheWaitAtOnceAndNothingGoesToTheHostAfterwards) {
  Fixture f;
  f.connect();
  f.serve.start("spool.awaitFile", R"(["dev",{"number":"100001","user":"DEVELOPER","name":"QPADEV1"}])", 1);
  // The disconnect has to meet a wait that is already under way, not one still starting.
  ASSERT_TRUE(f.wait_for_count(RequestKind::ListSpooledFiles, 1));
  ASSERT_EQ(f.serve.answer("session.disconnect", R"({"name":"dev"})"), "null");
  EXPECT_EQ(f.serve.answer_to(1, std::chrono::seconds(2)), R"({"code":-32002,"message":"dev is not connected"})");
  // The number is taken after the wait has answered; the pause then gives a late unwatch time to
  // show itself.
  const std::size_t after = f.host.host.requests().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(f.host.host.requests().size(), after);
  EXPECT_EQ(f.count(RequestKind::UnwatchSpool), 0u);
  EXPECT_EQ(f.serve.watches().record_count(), 0u);
  EXPECT_EQ(f.serve.watches().waiter_count(), 0u);
}

TEST(AwaitFile, ATimeOutPastTheClocksRangeWaitsWithoutADeadline) {
  Fixture f;
  f.connect();
  f.serve.start_watcher();
  f.serve.start("spool.awaitFile",
                R"(["dev",{"number":"100001","user":"DEVELOPER","name":"QPADEV1"},null,18446744073709551615])", 1);
  // The time-out above is 2^64 - 1, the greatest 64-bit value. Added to the clock's time as
  // milliseconds it would overflow, so the wait gets no deadline.
  ASSERT_TRUE(f.wait_for_count(RequestKind::ListSpooledFiles, 1));
  // A deadline that had wrapped round into the past would give null at once; no answer in 300 ms
  // shows that this didn't happen.
  EXPECT_EQ(f.serve.answer_to(1, std::chrono::milliseconds(300)), "");
  auto file = f.demo_file(0);
  file.id.job = ipc::JobId{"QPADEV1", "DEVELOPER", "100001"};
  f.host.host.send_event(testhost::spooled_file_changed_event(kCurrent, tev::SpoolChange::Added, file, file.id));
  EXPECT_NE(f.serve.answer_to(1).find(R"("number":"100001")"), std::string::npos);
  const auto now = std::chrono::steady_clock::now();
  // Empty means "no deadline", while a small value such as 5 gives now plus 5 ms.
  EXPECT_FALSE(codehost::wait_deadline(now, std::numeric_limits<std::uint64_t>::max()));
  EXPECT_EQ(codehost::wait_deadline(now, 5), now + std::chrono::milliseconds(5));
}

TEST(AwaitFile, AHostOfVersion5IsRefusedForVersion6AndNoWaitStays) {
  auto model = testhost::host_model();
  // Connecting still works with version 5; it is the wait that is refused, with the host's version
  // in the error's data. The refusal must leave neither a waiter nor a count on the "*CURRENT"
  // watch.
  model.version = 5;
  Fixture f(model);
  f.connect();
  f.serve.start("spool.awaitFile", R"(["dev",)" + kJob + "]", 1);
  EXPECT_EQ(f.serve.answer_to(1), R"({"code":-32001,"data":{"version":5},"message":"TEV version 6 not available on this server"})");
  EXPECT_EQ(f.serve.watches().waiter_count(), 0u);
  EXPECT_EQ(f.serve.watches().record_count(), 0u);
}

} // namespace
