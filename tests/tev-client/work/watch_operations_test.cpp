// Watching and unwatching through the host client against the TEV test host over TLS: one
// request per target, nothing sent for a target that is not watched, the spool events in
// order, and the catch-up after a lost connection.
#include <gtest/gtest.h>

#include "testhost/work_area.hpp"
#include "tev-client/session/host_client.hpp"
#include "tev-client/tev_fixture.hpp"

namespace {

using namespace tevtest;
using tev::RequestKind;
using tev::WatchEvent;
using testhost::ReceivedFrame;
using ipc::MessageQueue;

// Drives the watch calls of a HostClient against a TevHost with a WorkArea, and checks the frames
// the host received, the entries in client.watches() and the events the client queued. Events stay
// queued until take_pending_events removes them, so tests drain them before the part they check.
// The reconnect tests drop the connections, wait until the client has noticed, and then reconnect,
// which renews the watches on connection 2.
const MessageQueue kOwn{MessageQueue::Own{}};
const MessageQueue kOperator{MessageQueue::SystemOperator{}};
const ipc::SpoolTarget kMine{ipc::SpoolTarget::User{"*CURRENT"}};

struct WatchHost {
  explicit WatchHost(std::optional<std::uint16_t> version = std::nullopt) {
    // The model is changed and the area added before sign_on, so that the session starts with the
    // version and services the test asked for.
    host.change([&](testhost::TevModel& m) { m.version = version; });
    host.add_area(area);
    auto user = client.sign_on("DEVELOPER", "secret");
    EXPECT_TRUE(user) << user.error().text();
  }
  // Frames of earlier connections are included, so a test that reconnects has to filter on
  // r.connection as well.
  std::vector<ReceivedFrame> sent(RequestKind kind) const {
    const auto& info = tev::request_kind_info(kind);
    std::vector<ReceivedFrame> out;
    for (auto& r : host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(std::move(r));
    return out;
  }
  // Takes events until `count` have come (the I/O thread queues them as they arrive).
  std::vector<WatchEvent> events(std::size_t count) {
    std::vector<WatchEvent> out;
    // Each pass drains whatever has come, so the result can hold more than count events. After 5 s
    // it returns what it has, and the caller's comparison shows the shortfall.
    auto until = std::chrono::steady_clock::now() + 5s;
    while (out.size() < count && std::chrono::steady_clock::now() < until) {
      for (auto& e : client.work().take_pending_events()) out.push_back(std::move(e));
      if (out.size() < count) std::this_thread::sleep_for(2ms);
    }
    return out;
  }

  testhost::TevHost host;
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>();
  // Declared after host because its settings need the host's port; it is therefore also destroyed
  // before the host.
  tev::HostClient client{host_settings(host)};
};

WatchEvent started(tev::WatchTarget t) { return WatchEvent{WatchEvent::Started{std::move(t)}}; }

TEST(WatchOperations, ASecondWatchOfOneTargetSendsNoFrame) {
  WatchHost w;
  ASSERT_TRUE(w.client.work().watch_target(tev::queue_target(kOwn)));
  ASSERT_TRUE(w.client.work().watch_target(tev::queue_target(kOwn)));
  ASSERT_TRUE(w.client.work().watch_target(tev::spool_target(kMine)));
  ASSERT_TRUE(w.client.work().watch_target(tev::spool_target(kMine)));
  EXPECT_EQ(w.sent(RequestKind::WatchQueue).size(), 1u);
  EXPECT_EQ(w.sent(RequestKind::WatchSpool).size(), 1u);
  // Started is queued by the time watch_target returns, so no waiting is needed, and the repeated
  // calls add no second one.
  EXPECT_EQ(w.client.work().take_pending_events(),
            (std::vector{started(tev::queue_target(kOwn)), started(tev::spool_target(kMine))}));
  auto spool = w.sent(RequestKind::WatchSpool);
  // Byte 1 is the tag of a User target; the profile follows as length 8, 0, 0, 0 and its eight
  // characters.
  testhost::Bytes expect = bytes_of({1});
  append_text(expect, "*CURRENT");
  EXPECT_EQ(testhost::Bytes(spool[0].frame.payload.bytes().begin(), spool[0].frame.payload.bytes().end()), expect);
}

TEST(WatchOperations, UnwatchSendsOnlyForAWatchedTargetAndTakesNotFoundAsDone) {
  WatchHost w;
  ASSERT_TRUE(w.client.work().unwatch_target(tev::queue_target(kOperator)));
  EXPECT_TRUE(w.sent(RequestKind::UnwatchQueue).empty());

  ASSERT_TRUE(w.client.work().watch_target(tev::queue_target(kOperator)));
  // The script answers in place of the area, which is why the area still lists this queue at the
  // end. To the client NotFound means that the host has no such watch, which is what the caller
  // wanted, so the call succeeds and the entry goes.
  w.host.script(RequestKind::UnwatchQueue, testhost::ScriptedReply{tev::Status::NotFound, std::nullopt, {}, 1});
  ASSERT_TRUE(w.client.work().unwatch_target(tev::queue_target(kOperator)));
  EXPECT_EQ(w.sent(RequestKind::UnwatchQueue).size(), 1u);
  EXPECT_FALSE(w.client.watches().contains(tev::queue_target(kOperator)));

  ASSERT_TRUE(w.client.work().watch_target(tev::spool_target(kMine)));
  ASSERT_TRUE(w.client.work().unwatch_target(tev::spool_target(kMine)));
  EXPECT_EQ(w.sent(RequestKind::UnwatchSpool).size(), 1u);
  // The host watches only the queue whose unwatch it answered NotFound (as scripted).
  EXPECT_EQ(w.area->read([](const auto& m) { return m.watched; }), std::vector{tev::queue_target(kOperator)});
}

TEST(WatchOperations, RefusedWatchesLeaveNothingRegistered) {
  {
    WatchHost w;
    w.area->change([](testhost::WorkModel& m) { m.queue(kOperator).readable = false; });
    auto refused = w.client.work().watch_target(tev::queue_target(kOperator));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text(), "CPF2451: Message queue not available to this user.");
    // contains asks whether an entry exists at all, not whether it is watched, so a leftover of
    // the failed call would show.
    EXPECT_FALSE(w.client.watches().contains(tev::queue_target(kOperator)));
  }
  {
    // One version below what WatchSpool needs. The client refuses by itself, so no frame goes out.
    WatchHost w(5);
    auto old = w.client.work().watch_target(tev::spool_target(kMine));
    ASSERT_FALSE(old);
    EXPECT_EQ(old.error().text(), "WatchSpool needs TEV version 6; the system has version 5");
    EXPECT_TRUE(w.sent(RequestKind::WatchSpool).empty());
    EXPECT_FALSE(w.client.watches().contains(tev::spool_target(kMine)));
  }
}

TEST(WatchOperations, ThreeSpoolEventsGiveThreeEventsInOrder) {
  WatchHost w;
  ASSERT_TRUE(w.client.work().watch_target(tev::spool_target(kMine)));
  // Takes the Started event away, so that events(3) counts spool changes only.
  w.client.work().take_pending_events();
  ipc::SpooledFileId a1{{"JOBA", "DEVELOPER", "100001"}, "QSYSPRT", 1};
  ipc::SpooledFileId b1{{"JOBB", "DEVELOPER", "100002"}, "QSYSPRT", 1};
  ipc::SpooledFile file;
  file.id = b1;
  file.pages = 2;
  using C = tev::SpoolChange;
  // a1 comes twice on purpose: spool changes are not suppressed as duplicates the way messages
  // with a known key are. Only the Added event carries the file itself.
  w.host.send_event(testhost::spooled_file_changed_event(kMine, C::Changed, std::nullopt, a1));
  w.host.send_event(testhost::spooled_file_changed_event(kMine, C::Added, file, b1));
  w.host.send_event(testhost::spooled_file_changed_event(kMine, C::Removed, std::nullopt, a1));
  EXPECT_EQ(w.events(3), (std::vector{WatchEvent{WatchEvent::SpoolChanged{a1, kMine, std::nullopt, C::Changed}},
                                      WatchEvent{WatchEvent::SpoolChanged{b1, kMine, file, C::Added}},
                                      WatchEvent{WatchEvent::SpoolChanged{a1, kMine, std::nullopt, C::Removed}}}));
}

TEST(WatchOperations, ALiveMessageIsDeliveredOnce) {
  WatchHost w;
  ASSERT_TRUE(w.client.work().watch_target(tev::queue_target(kOwn)));
  w.client.work().take_pending_events();
  ipc::QueuedMessage message;
  w.area->change([&](testhost::WorkModel& model) { message = model.post(kOwn, "hello"); });
  w.host.send_event(testhost::message_arrived_event(kOwn, message));
  w.host.send_event(testhost::message_arrived_event(kOwn, message));
  auto events = w.events(1);
  // events(1) returns once the first event is there. The pause gives a second one time to arrive,
  // so that a duplicate would be drained below and break the comparison.
  std::this_thread::sleep_for(20ms);
  for (auto& e : w.client.work().take_pending_events()) events.push_back(std::move(e));
  EXPECT_EQ(events, (std::vector{WatchEvent{WatchEvent::NewMessage{message, kOwn, false}}}));
}

TEST(WatchOperations, AfterALostConnectionTheQueueCatchesUpOldestFirstAndThenPrimes) {
  WatchHost w;
  // Gives the catch-up a message to stop at: this one was there at the first watch and must not be
  // among the events after the reconnect.
  w.area->change([](testhost::WorkModel& m) { m.post(kOwn, "before"); });
  ASSERT_TRUE(w.client.work().watch_target(tev::queue_target(kOwn)));
  ASSERT_TRUE(w.client.work().watch_target(tev::spool_target(kMine)));
  w.client.work().take_pending_events();

  w.host.drop_connections();
  // The host drops its side and the client's I/O thread notices later. Waiting ensures that the
  // messages below are posted while the client has no connection.
  ASSERT_TRUE(wait_closed(*w.client.session().connection()));
  std::vector<ipc::QueuedMessage> missed;
  w.area->change([&](testhost::WorkModel& m) {
    for (const char* t : {"missed 1", "missed 2"}) missed.push_back(m.post(kOwn, t));
  });
  auto resumed = w.client.reconnect();
  ASSERT_TRUE(resumed && *resumed);

  // The queue is finished before the spool target starts. Started comes last for each, after the
  // queue's priming; a spool target has no list to page through, so Rewatched stands where the
  // catch-up would be.
  std::vector<WatchEvent> expect{
      WatchEvent{WatchEvent::NewMessage{missed[0], kOwn, true}}, WatchEvent{WatchEvent::NewMessage{missed[1], kOwn, true}},
      WatchEvent{WatchEvent::CaughtUp{kOwn, 2}},                 started(tev::queue_target(kOwn)),
      WatchEvent{WatchEvent::Rewatched{kMine}},                  started(tev::spool_target(kMine))};
  EXPECT_EQ(w.client.work().take_pending_events(), expect);
  std::vector<tev::MessagePageRequest> lists;
  // Leaves only the renewal's lists: one catch-up page of 100 and one priming page of 500, enough
  // for the three messages in the queue.
  for (const auto& r : w.sent(RequestKind::ListMessages))
    if (r.connection == 2) lists.push_back(*ipc::decode_record<tev::MessagePageRequest>(r.frame.payload.bytes()));
  EXPECT_EQ(lists, (std::vector{tev::MessagePageRequest{kOwn, true, 0, 100}, tev::MessagePageRequest{kOwn, true, 0, 500}}));
  EXPECT_EQ(w.area->read([](const auto& m) { return m.watched.size(); }), 2u) << "watched again on the new connection";
}

TEST(WatchOperations, RenewalAfterAReconnectStopsAtTheFirstWatchWithoutAReply) {
  testhost::TevHost host;
  auto area = std::make_shared<testhost::WorkArea>();
  host.add_area(area);
  auto settings = host_settings(host);
  // Shortens the 5 s of connect_settings, so that the wait for the unanswered WatchQueue stays
  // within the 2 s checked below.
  settings.connect.reply_timeout = 200ms;
  tev::HostClient client(settings);
  ASSERT_TRUE(client.sign_on("DEVELOPER", "secret"));
  for (const auto& q : {kOwn, kOperator}) ASSERT_TRUE(client.work().watch_target(tev::queue_target(q)));
  client.work().take_pending_events();

  LogCapture log;
  host.drop_connections();
  ASSERT_TRUE(wait_closed(*client.session().connection()));
  // Scripted only now, when the first watches have been answered, so the silence meets the
  // renewal's first WatchQueue, the one for kOwn, which was registered first.
  host.script(RequestKind::WatchQueue, testhost::Silence{});
  auto started_at = std::chrono::steady_clock::now();
  auto resumed = client.reconnect();
  // An unanswered watch does not make reconnect fail; it shows in the log and in the registry.
  ASSERT_TRUE(resumed && *resumed);
  EXPECT_LT(std::chrono::steady_clock::now() - started_at, 2s) << "one reply time-out, not one per watch";
  EXPECT_TRUE(log.has("tev: watching Queue(Own) again: no reply in time"));
  // Counts every Messages request on the new connection, so a list request or a second WatchQueue
  // would raise it above 1.
  std::size_t on_new = 0;
  for (const auto& r : host.requests())
    if (r.connection == 2 && r.frame.kind == tev::FrameKind::Request && r.frame.service == tev::Service::Messages) ++on_new;
  EXPECT_EQ(on_new, 1u) << "the operator's queue waits for the next round";
  EXPECT_FALSE(client.watches().is_watched(tev::queue_target(kOperator)));
  EXPECT_TRUE(client.work().take_pending_events().empty());

  // Watching it by hand still works on the same connection.
  ASSERT_TRUE(client.work().watch_target(tev::queue_target(kOperator)));
}

} // namespace

