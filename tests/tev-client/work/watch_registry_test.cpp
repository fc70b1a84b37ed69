// The watch registry's bookkeeping: priming, catch-up in pages and oldest first, duplicate
// suppression by key, open inquiries, spool re-watches, the live events and the renewal round.
// The requests are answered by the test host's work model in process; the same model serves the
// registry over TLS in the session tests.
#include <gtest/gtest.h>

#include <deque>

#include "support/log.hpp"
#include "testhost/work_model.hpp"
#include "tev-client/work/watch_registry.hpp"

namespace {

using tev::HostError;
using tev::RequestKind;
using tev::WatchEvent;
using ipc::MessageQueue;

// Checks WatchRegistry without a connection. ModelRequests answers from a WorkModel, records each
// request and can be told to fail a later one; Fixture ties model, requests and registry together.
// A test posts messages into the model, calls watch, deliver or renew, and compares the requests
// made, the entry's state and the events taken. Watching a queue means one WatchQueue request,
// then catch-up pages if the entry was primed before, then priming pages, and the tests rely on
// that order to place their failures.
const MessageQueue kOwn{MessageQueue::Own{}};
const MessageQueue kOperator{MessageQueue::SystemOperator{}};
const ipc::SpoolTarget kMine{ipc::SpoolTarget::User{"*CURRENT"}};

// Sends nothing: answers from the model, or with a failure a test queued.
class ModelRequests final : public tev::WatchRequests {
public:
  explicit ModelRequests(testhost::WorkModel& model) : model_(model) {}

  std::expected<void, HostError> target_request(RequestKind kind, const tev::WatchTarget& target) override {
    // Recorded before the failure check, so a request that is made to fail is counted too.
    kinds.push_back(kind);
    if (auto failure = next_failure()) return std::unexpected(*failure);
    // Encodes the queue or spool target alone; which of the two it is follows from the request
    // kind.
    auto body = std::visit([](const auto& t) { return ipc::encode_record(t); }, target.value);
    auto answer = model_.answer(kind, body.bytes(), "DEVELOPER");
    if (answer->status != tev::Status::Ok) return std::unexpected(HostError::StatusFailure{answer->status, answer->message});
    return {};
  }

  std::expected<tev::ListPage<ipc::QueuedMessage>, HostError> list_messages(const tev::MessagePageRequest& request) override {
    kinds.push_back(RequestKind::ListMessages);
    lists.push_back(request);
    if (auto failure = next_failure()) return std::unexpected(*failure);
    // Request and page both pass through their wire form here, as they would over a connection.
    auto body = ipc::encode_record(request);
    auto answer = model_.answer(RequestKind::ListMessages, body.bytes(), "DEVELOPER");
    if (answer->status != tev::Status::Ok) return std::unexpected(HostError::StatusFailure{answer->status, answer->message});
    return *ipc::decode_record<tev::ListPage<ipc::QueuedMessage>>(answer->payload);
  }

  // The n-th request from now (0: the next) fails so.
  void fail(std::size_t n, HostError error) {
    // Grows the queue with empty slots, which let their requests pass: fail(2, e) on an empty
    // queue gives none, none, e, so the third request from now fails. Slots set earlier for other
    // requests are kept.
    if (failures_.size() <= n) failures_.resize(n + 1);
    failures_[n] = std::move(error);
  }

  std::vector<RequestKind> kinds;
  std::vector<tev::MessagePageRequest> lists;

private:
  // Uses up one slot per request, whether or not it holds a failure. Each request method must call
  // it exactly once, or the positions given to fail shift.
  std::optional<HostError> next_failure() {
    if (failures_.empty()) return std::nullopt;
    auto f = std::move(failures_.front());
    failures_.pop_front();
    return f;
  }
  testhost::WorkModel& model_;
  std::deque<std::optional<HostError>> failures_;
};

struct Fixture {
  testhost::WorkModel model;
  // Keeps a reference to model, which therefore has to be declared before it.
  ModelRequests requests{model};
  tev::WatchRegistry registry;

  std::expected<void, HostError> watch(const tev::WatchTarget& t) {
    // The result is ignored, so this serves repeated watches as well. The entry must exist first,
    // because the registry's watch throws for an unregistered target.
    registry.add(t);
    return registry.watch(requests, t);
  }
  // A new connection: nothing is watched any more, and every request so far is forgotten.
  void reconnect() {
    // Only the watched marks go. The entries keep primed and last_seen, which is what turns the
    // next watch into a catch-up. Failures queued with fail also stay.
    registry.clear_watched();
    requests.kinds.clear();
    requests.lists.clear();
  }
  const tev::QueueWatch& queue_watch(const MessageQueue& q) {
    for (const auto& w : registry.queue_watches())
      if (w.target == q) return w;
    // A missing entry is a mistake in the test; the exception ends the test, as there is no empty
    // watch to return by reference.
    throw std::logic_error("no such watch");
  }
};

// Turns events into short texts, so that kind and order can be compared in one list. Spool changes
// are the fallback and lose their ids here, so the test about them compares the events themselves.
std::vector<std::string> texts_of(const std::vector<WatchEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    if (auto* m = std::get_if<WatchEvent::NewMessage>(&e.value)) out.push_back(m->message.text + (m->caught_up ? " (caught up)" : ""));
    else if (auto* c = std::get_if<WatchEvent::CaughtUp>(&e.value)) out.push_back("caught up " + std::to_string(c->count));
    else if (auto* s = std::get_if<WatchEvent::Started>(&e.value)) out.push_back("started " + tev::watch_target_text(s->target));
    else if (auto* r = std::get_if<WatchEvent::Rewatched>(&e.value)) out.push_back("rewatched " + tev::watch_target_text(tev::spool_target(r->target)));
    else if (auto* f = std::get_if<WatchEvent::Failed>(&e.value)) out.push_back("failed " + tev::watch_target_text(f->target) + ": " + f->text);
    else out.push_back("spool changed");
  }
  return out;
}

using Strings = std::vector<std::string>;

TEST(WatchRegistry, FirstWatchOfAnEmptyQueuePrimesWithOnePage) {
  Fixture f;
  ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
  EXPECT_EQ(f.requests.kinds, (std::vector{RequestKind::WatchQueue, RequestKind::ListMessages}));
  // The entry was not primed yet, so there is no catch-up page of 100, only the priming page.
  EXPECT_EQ(f.requests.lists, (std::vector{tev::MessagePageRequest{kOwn, true, 0, 500}}));
  // An empty queue leaves no last-seen message but is primed all the same. It is primed that makes
  // the next watch catch up, so messages posted to a queue that was empty are still found later.
  EXPECT_FALSE(f.queue_watch(kOwn).last_seen);
  EXPECT_TRUE(f.queue_watch(kOwn).primed);
  EXPECT_TRUE(f.queue_watch(kOwn).watched);
  EXPECT_EQ(texts_of(f.registry.take_events()), Strings{"started Queue(Own)"});
  EXPECT_TRUE(f.registry.take_events().empty());
}

TEST(WatchRegistry, ASecondWatchCatchesUpOldestFirstThenPrimesAgain) {
  Fixture f;
  f.model.post(kOwn, "before 1");
  auto newest = f.model.post(kOwn, "before 2");
  ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
  // The newest message is remembered by key and by sent time. The key finds it again; the time
  // serves when the message has been deleted.
  EXPECT_EQ(f.queue_watch(kOwn).last_seen, (tev::LastSeen{newest.key, newest.sent}));
  f.registry.take_events();

  f.reconnect();
  ASSERT_TRUE(f.registry.watch(f.requests, tev::queue_target(kOwn)));
  // With nothing new the catch-up still reports itself, with count 0, which tells it apart from a
  // first watch.
  EXPECT_EQ(texts_of(f.registry.take_events()), (Strings{"caught up 0", "started Queue(Own)"}));

  for (const char* t : {"while away 1", "while away 2", "while away 3"}) f.model.post(kOwn, t);
  f.reconnect();
  ASSERT_TRUE(f.registry.watch(f.requests, tev::queue_target(kOwn)));
  EXPECT_EQ(texts_of(f.registry.take_events()),
            (Strings{"while away 1 (caught up)", "while away 2 (caught up)", "while away 3 (caught up)", "caught up 3",
                     "started Queue(Own)"}));
  // The list comes newest first, so the three new messages and then "before 2" are on the first
  // page, and the catch-up needs no second one.
  EXPECT_EQ(f.requests.lists, (std::vector{tev::MessagePageRequest{kOwn, true, 0, 100}, tev::MessagePageRequest{kOwn, true, 0, 500}}));
}

TEST(WatchRegistry, CatchUpPagesByHundredAndPrimingByFiveHundred) {
  Fixture f;
  f.model.post(kOperator, "seen");
  ASSERT_TRUE(f.watch(tev::queue_target(kOperator)));
  for (int i = 0; i < 250; ++i) f.model.post(kOperator, "new " + std::to_string(i));
  for (int i = 0; i < 400; ++i) f.model.post(kOperator, "newer " + std::to_string(i));
  f.reconnect();
  f.registry.take_events();
  ASSERT_TRUE(f.registry.watch(f.requests, tev::queue_target(kOperator)));
  std::vector<tev::MessagePageRequest> expect;
  // Newest first, the 250 + 400 new messages take offsets 0 to 649 and "seen" is at 650. Reaching
  // it takes seven pages, at 0, 100 and so on to 600. Priming then reads all 651 messages in two
  // pages, 500 and 151.
  for (std::uint32_t at = 0; at <= 600; at += 100) expect.push_back({kOperator, true, at, 100});
  expect.push_back({kOperator, true, 0, 500});
  expect.push_back({kOperator, true, 500, 500});
  EXPECT_EQ(f.requests.lists, expect);
  auto events = texts_of(f.registry.take_events());
  // 650 messages, then CaughtUp and Started. "new 0" is at offset 649, on the last page read, yet
  // comes first: events are made only after the order has been turned round.
  ASSERT_EQ(events.size(), 652u);
  EXPECT_EQ(events[0], "new 0 (caught up)");
  EXPECT_EQ(events[649], "newer 399 (caught up)");
  EXPECT_EQ(events[650], "caught up 650");
}

TEST(WatchRegistry, CatchUpStopsAtAMessageSentBeforeTheLastSeenOneWhenThatIsGone) {
  Fixture f;
  f.model.post(kOwn, "old");
  auto last = f.model.post(kOwn, "last seen");
  ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
  f.model.post(kOwn, "new");
  // The last-seen key can no longer turn up in the list. The catch-up has to end at "old" because
  // that was sent earlier than the remembered time; going by key alone, it would deliver "old" as
  // new.
  std::erase_if(f.model.queue(kOwn).messages, [&](const ipc::QueuedMessage& m) { return m.key == last.key; });
  f.reconnect();
  f.registry.take_events();
  ASSERT_TRUE(f.registry.watch(f.requests, tev::queue_target(kOwn)));
  EXPECT_EQ(texts_of(f.registry.take_events()), (Strings{"new (caught up)", "caught up 1", "started Queue(Own)"}));
}

TEST(WatchRegistry, AMessageAlreadyDeliveredLiveIsNotCaughtUpAgain) {
  Fixture f;
  ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
  auto live = f.model.post(kOwn, "live");
  f.registry.deliver(tev::HostEvent{tev::MessageArrived{kOwn, live}});
  f.registry.deliver(tev::HostEvent{tev::MessageArrived{kOwn, live}}); // the host said it twice
  EXPECT_EQ(texts_of(f.registry.take_events()), (Strings{"started Queue(Own)", "live"}));
  f.registry.clear_watched();
  // The message is in the model's queue too, so this catch-up meets it in the list. Count 0 shows
  // that a live delivery counts as seen.
  ASSERT_TRUE(f.registry.watch(f.requests, tev::queue_target(kOwn)));
  EXPECT_EQ(texts_of(f.registry.take_events()), (Strings{"caught up 0", "started Queue(Own)"}));
}

TEST(WatchRegistry, LiveMessagesOnlyForWatchedQueues) {
  Fixture f;
  ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
  f.registry.take_events();
  auto other = f.model.post(kOperator, "not watched");
  f.registry.deliver(tev::HostEvent{tev::MessageArrived{kOperator, other}});
  // From here the queue is registered but not watched, and its live events are dropped as well.
  // Nothing is lost by that: the message stays in the queue, where the next catch-up finds it.
  f.registry.clear_watched();
  auto own = f.model.post(kOwn, "while not watched");
  f.registry.deliver(tev::HostEvent{tev::MessageArrived{kOwn, own}});
  EXPECT_TRUE(f.registry.take_events().empty());
}

TEST(WatchRegistry, OpenInquiriesFollowInquiriesAndTheirReplies) {
  Fixture f;
  // The last argument says whether the inquiry still waits for a reply; the answered one below
  // must stay out of the set.
  auto open = f.model.post(kOperator, "reply please", ipc::MessageType::Inquiry, true);
  f.model.post(kOperator, "answered already", ipc::MessageType::Inquiry, false);
  ASSERT_TRUE(f.watch(tev::queue_target(kOperator)));
  EXPECT_EQ(f.queue_watch(kOperator).open_inquiries, (std::set<ipc::MessageKey>{open.key}));

  // An inquiry and its reply, both found by a catch-up: opened and closed again. The priming
  // that follows is made to fail, so the catch-up's own bookkeeping shows.
  auto asked = f.model.post(kOperator, "asked while away", ipc::MessageType::Inquiry, true);
  f.model.post(kOperator, "G", ipc::MessageType::Reply);
  // Links the reply to its inquiry. The model still marks asked as waiting, so this key alone can
  // take it out of the set again, and only if the inquiry is handled before the reply.
  f.model.queue(kOperator).messages.back().answers = asked.key;
  f.reconnect();
  // Requests 0 and 1 are WatchQueue and the single catch-up page that four messages need; 2 is the
  // priming page.
  f.requests.fail(2, HostError::NoReply{});
  ASSERT_FALSE(f.registry.watch(f.requests, tev::queue_target(kOperator)));
  EXPECT_EQ(f.queue_watch(kOperator).open_inquiries, (std::set<ipc::MessageKey>{open.key}));

  ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
  // The key is a real one but belongs to the operator's queue, so forgetting it under kOwn must
  // change nothing there.
  f.registry.forget_inquiries(kOwn, std::vector{open.key});
  EXPECT_EQ(f.queue_watch(kOperator).open_inquiries.count(open.key), 1u) << "another queue";
  f.registry.forget_inquiries(kOperator, std::vector{open.key});
  EXPECT_TRUE(f.queue_watch(kOperator).open_inquiries.empty());
}

TEST(WatchRegistry, NamedQueuesAreTheSameOnlyWithTheSameLibraryAndName) {
  Fixture f;
  MessageQueue a{MessageQueue::Named{{"QUSRSYS", "DEVQ"}}};
  MessageQueue b{MessageQueue::Named{{"QGPL", "DEVQ"}}};
  auto key = f.model.post(a, "inquiry", ipc::MessageType::Inquiry, true).key;
  f.model.post(b, "inquiry", ipc::MessageType::Inquiry, true);
  // Both inquiries now have the same key, so only library and name tell them apart. Matching on
  // "DEVQ" alone would close the inquiry in both queues.
  f.model.queue(b).messages.back().key = key;
  ASSERT_TRUE(f.watch(tev::queue_target(a)));
  ASSERT_TRUE(f.watch(tev::queue_target(b)));
  f.registry.forget_inquiries(a, std::vector{key});
  EXPECT_TRUE(f.queue_watch(a).open_inquiries.empty());
  EXPECT_EQ(f.queue_watch(b).open_inquiries.size(), 1u);
}

TEST(WatchRegistry, AFailedPrimingAfterACatchUpKeepsTheCatchUpsEvents) {
  Fixture f;
  ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
  f.model.post(kOwn, "arrived");
  f.reconnect();
  f.registry.take_events();
  f.requests.fail(2, HostError::NoReply{}); // WatchQueue, catch-up page, then the priming page
  auto watched = f.registry.watch(f.requests, tev::queue_target(kOwn));
  ASSERT_FALSE(watched);
  EXPECT_EQ(watched.error().text(), "no reply in time");
  // Started is missing because it is queued only after priming, while the catch-up's events are
  // already queued and stay.
  EXPECT_EQ(texts_of(f.registry.take_events()), (Strings{"arrived (caught up)", "caught up 1"}));
  // primed comes from the first watch and watched from the WatchQueue that was answered; the
  // failed page takes neither back.
  EXPECT_TRUE(f.queue_watch(kOwn).primed);
  EXPECT_TRUE(f.queue_watch(kOwn).watched);
}

TEST(WatchRegistry, AnEstablishedSpoolWatchIsRewatched) {
  Fixture f;
  ASSERT_TRUE(f.watch(tev::spool_target(kMine)));
  EXPECT_EQ(texts_of(f.registry.take_events()), Strings{"started Spool(User { profile: \"*CURRENT\" })"});
  f.reconnect();
  ASSERT_TRUE(f.registry.watch(f.requests, tev::spool_target(kMine)));
  EXPECT_EQ(texts_of(f.registry.take_events()),
            (Strings{"rewatched Spool(User { profile: \"*CURRENT\" })", "started Spool(User { profile: \"*CURRENT\" })"}));
  // No list request follows a spool watch; the first WatchSpool is not shown because reconnect
  // cleared the record.
  EXPECT_EQ(f.requests.kinds, std::vector{RequestKind::WatchSpool});
}

TEST(WatchRegistry, EverySpoolChangeOfARegisteredTargetIsAnEvent) {
  Fixture f;
  ASSERT_TRUE(f.watch(tev::spool_target(kMine)));
  f.registry.take_events();
  ipc::SpooledFileId a1{{"JOBA", "DEVELOPER", "100001"}, "QSYSPRT", 1};
  ipc::SpooledFileId b1{{"JOBB", "DEVELOPER", "100002"}, "QSYSPRT", 1};
  using C = tev::SpoolChange;
  // The first element names std::pair, which fixes the type for the bare braces after it. a1
  // changes without having been added before, and that is passed on as well: the registry does not
  // check the sequence.
  for (auto [id, change] : {std::pair{a1, C::Changed}, {b1, C::Added}, {a1, C::Removed}})
    f.registry.deliver(tev::HostEvent{tev::HostEvent::SpooledFileChanged{kMine, change, std::nullopt, id}});
  // This target was never registered, so its event must not appear among the three expected ones.
  f.registry.deliver(tev::HostEvent{tev::HostEvent::SpooledFileChanged{ipc::SpoolTarget{ipc::SpoolTarget::User{"OTHER"}}, C::Added, std::nullopt, a1}});
  auto events = f.registry.take_events();
  std::vector<WatchEvent> expect;
  for (auto [id, change] : {std::pair{a1, C::Changed}, {b1, C::Added}, {a1, C::Removed}})
    expect.push_back(WatchEvent{WatchEvent::SpoolChanged{id, kMine, std::nullopt, change}});
  EXPECT_EQ(events, expect);
}

TEST(WatchRegistry, RenewalStopsOnALostConnectionOrNoReplyAndReportsOtherFailures) {
  const std::string kSpool = "Spool(User { profile: \"*CURRENT\" })";
  // Closed and NoReply mean that no answer came, so asking for further targets is pointless and
  // the round stops. A status is an answer, so the round reports it and goes on; NotAuthorized
  // also removes the entry.
  struct Case {
    const char* name;
    HostError error;
    Strings events;     // after the round, without the catch-ups' "caught up 0"
    bool stopped;       // the round ended at the failing target
    bool removed;       // the failing target's entry is gone
  } cases[] = {
      {"closed", HostError::Closed{tev::CloseReason{tev::CloseReason::BySystem{}}}, {"started Queue(Own)"}, true, false},
      {"no reply", HostError::NoReply{}, {"started Queue(Own)"}, true, false},
      {"refused", HostError::StatusFailure{tev::Status::Error, std::nullopt},
       {"started Queue(Own)", "failed Queue(SystemOperator): Error", "rewatched " + kSpool, "started " + kSpool}, false, false},
      {"not authorized", HostError::StatusFailure{tev::Status::NotAuthorized, std::nullopt},
       {"started Queue(Own)", "failed Queue(SystemOperator): NotAuthorized", "rewatched " + kSpool, "started " + kSpool}, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    support::install_log_sink(1, [&](std::uint8_t, std::string_view text) { lines.emplace_back(text); });
    Fixture f;
    ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
    ASSERT_TRUE(f.watch(tev::queue_target(kOperator)));
    ASSERT_TRUE(f.watch(tev::spool_target(kMine)));
    f.registry.take_events();
    // All three targets stay registered, in the order own queue, operator queue, spool, and the
    // renewal takes them in that order.
    f.registry.clear_watched();
    ASSERT_TRUE(f.registry.renew_pending());
    // The own queue's WatchQueue, catch-up and priming, then the operator queue's WatchQueue.
    f.requests.fail(3, c.error);
    f.registry.renew(f.requests);
    // The sink writes to lines by reference, so it is taken out before lines goes out of scope at
    // the end of the iteration.
    support::reset_log_sink();
    auto events = texts_of(f.registry.take_events());
    // The own queue's catch-up succeeds in each case; without its line the lists hold only what
    // the cases are about.
    std::erase(events, "caught up 0");
    EXPECT_EQ(events, c.events);
    // Pending means that the round broke off, not that some entry is unwatched: after the plain
    // Error the operator's entry is still registered and unwatched, yet no round is due.
    EXPECT_EQ(f.registry.renew_pending(), c.stopped);
    // The spool target comes after the failing one, so it shows whether the round got past the
    // failure.
    EXPECT_EQ(f.registry.is_watched(tev::spool_target(kMine)), !c.stopped);
    EXPECT_EQ(!f.registry.contains(tev::queue_target(kOperator)), c.removed);
    std::string line = "tev: watching Queue(SystemOperator) again: " + c.error.text();
    // A round that stops is logged and gives no Failed event; one that goes on gives the event and
    // not this line.
    EXPECT_EQ(std::ranges::count(lines, line), c.stopped ? 1 : 0);
  }
}

TEST(WatchRegistry, ANewUserStartsTheOwnQueueAfresh) {
  Fixture f;
  f.model.post(kOwn, "the first user's");
  ASSERT_TRUE(f.watch(tev::queue_target(kOwn)));
  ASSERT_TRUE(f.watch(tev::queue_target(kOperator)));
  f.registry.clear_watched();
  // The own queue belongs to whoever is signed on, so a new user makes its last-seen message
  // meaningless. The operator's queue is the same for both users and keeps its state.
  f.registry.signed_on("OTHER", true);
  EXPECT_FALSE(f.queue_watch(kOwn).primed);
  EXPECT_FALSE(f.queue_watch(kOwn).last_seen);
  EXPECT_TRUE(f.queue_watch(kOperator).primed);
  f.registry.take_events();
  f.requests.lists.clear();
  ASSERT_TRUE(f.registry.watch(f.requests, tev::queue_target(kOwn)));
  // A page of 100 here would mean that the second user's queue was compared with the first user's
  // last-seen message.
  EXPECT_EQ(f.requests.lists, std::vector{(tev::MessagePageRequest{kOwn, true, 0, 500})}) << "no catch-up";
}

TEST(WatchRegistry, RemoveKeepsTheOthersAndIgnoresAnUnknownTarget) {
  Fixture f;
  for (auto t : {tev::queue_target(kOwn), tev::spool_target(kMine), tev::queue_target(kOperator)}) f.registry.add(t);
  // A duplicate add returns false and makes no second entry; otherwise one for kOwn would be left
  // after the remove below.
  EXPECT_FALSE(f.registry.add(tev::queue_target(kOwn)));
  f.registry.remove(tev::spool_target(ipc::SpoolTarget{ipc::SpoolTarget::Queue{{"QGPL", "QPRINT"}}}));
  f.registry.remove(tev::queue_target(kOwn));
  ASSERT_EQ(f.registry.queue_watches().size(), 1u);
  EXPECT_EQ(f.registry.queue_watches()[0].target, kOperator);
  EXPECT_EQ(f.registry.spool_watches().size(), 1u);
  EXPECT_FALSE(f.registry.is_watched(tev::queue_target(kOperator))) << "registered, never watched";
  // Watching an unregistered target is a caller's mistake and throws, whereas failures of the
  // request come back as a HostError.
  EXPECT_THROW((void)f.registry.watch(f.requests, tev::queue_target(kOwn)), std::logic_error);
}

} // namespace
