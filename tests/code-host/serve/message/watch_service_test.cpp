// The watch service's listener and hook on their own, without a host: which waits a spooled file
// reaches, what a closed session does to waits and records, and the match test of a wait.
#include <gtest/gtest.h>

#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/watch/watch_service.hpp"

namespace {

using codehost::SpoolWaitSignal;
using codehost::WatchEvent;

// Job name, user and file number are fixed, so files differ only by job number, name and status.
// Ready is the default because it counts as finished.
ipc::SpooledFile file_of(std::string job_number, std::string file, ipc::SpoolStatus status = ipc::SpoolStatus::Ready) {
  ipc::SpooledFile out;
  out.id = ipc::SpooledFileId{ipc::JobId{"QPADEV0", "DEVELOPER", std::move(job_number)}, std::move(file), 1};
  out.status = status;
  return out;
}

// What a wait's channel holds now: "file NAME", "recheck", "closed", one per signal.
std::vector<std::string> received(support::Receiver<SpoolWaitSignal>& signals) {
  // Takes the signals out of the channel without blocking. A second call on the same wait
  // therefore shows only what came after the first.
  std::vector<std::string> out;
  while (auto signal = signals.try_recv()) {
    if (auto* f = std::get_if<SpoolWaitSignal::File>(&signal->value)) out.push_back("file " + f->file.id.file);
    else if (std::holds_alternative<SpoolWaitSignal::Recheck>(signal->value)) out.push_back("recheck");
    else out.push_back("closed");
  }
  return out;
}

TEST(WatchService, ASpooledFileReachesOnlyTheMatchingWaitsOfItsSession) {
  auto state = codehost::ServeState::create(nullptr, nullptr);
  auto watches = codehost::WatchService::create(state);
  // Lower case here against upper case in file_of: the signals below arrive only if case is
  // ignored.
  const ipc::JobId job{"qpadev0", "developer", "100000"};
  auto mine = watches->add_waiter("dev", job, std::nullopt);
  auto named = watches->add_waiter("dev", job, std::string("qsysprt"));
  auto other_session = watches->add_waiter("two", job, std::nullopt);
  auto other_job = watches->add_waiter("dev", ipc::JobId{"QPADEV0", "DEVELOPER", "100001"}, std::nullopt);
  // Ids start at 1 and follow the order of add_waiter, so the fourth waiter has 4.
  EXPECT_EQ(mine.id, 1u);
  EXPECT_EQ(other_job.id, 4u);
  const ipc::SpoolTarget outq{ipc::SpoolTarget::Queue{{"QGPL", "QPRINT"}}};
  auto event = [&](ipc::SpooledFile f) {
    return WatchEvent{WatchEvent::SpoolChanged{f.id, outq, f, tev::SpoolChange::Changed}};
  };
  // Five events in one batch, handled in order. QPJOBLOG is still being written and GONE comes
  // without a file, so neither reaches a wait. The last event concerns no single file and goes to
  // each wait of the session, whatever its job or name.
  watches->watch_listener("dev", {event(file_of("100000", "QSYSPRT")), event(file_of("100000", "DEVLIST")),
                                  event(file_of("100000", "QPJOBLOG", ipc::SpoolStatus::Writing)),
                                  WatchEvent{WatchEvent::SpoolChanged{file_of("100000", "GONE").id, outq, std::nullopt,
                                                                      tev::SpoolChange::Removed}},
                                  WatchEvent{WatchEvent::Rewatched{outq}}});
  EXPECT_EQ(received(mine.signals), (std::vector<std::string>{"file QSYSPRT", "file DEVLIST", "recheck"}));
  EXPECT_EQ(received(named.signals), (std::vector<std::string>{"file QSYSPRT", "recheck"}));
  EXPECT_EQ(received(other_session.signals), std::vector<std::string>{});
  // No file of job 100001 was reported, but after a renewal this wait must search again as well.
  EXPECT_EQ(received(other_job.signals), (std::vector<std::string>{"recheck"}));
  // Closing the session ends its waits and forgets its records; the other session keeps its own.
  watches->forget_session_watches("dev");
  // The earlier signals were already taken out above, so "closed" stands alone.
  EXPECT_EQ(received(mine.signals), (std::vector<std::string>{"closed"}));
  EXPECT_EQ(received(other_session.signals), std::vector<std::string>{});
  // The three waits of "dev" are gone and the one of "two" is left.
  EXPECT_EQ(watches->waiter_count(), 1u);
  // A closed wait's clean-up lowers no count.
  watches->end_wait(mine.id, "dev", true);
  EXPECT_EQ(watches->record_count(), 0u);
}

TEST(WatchService, TheMatchTestOfAWait) {
  const ipc::JobId job{"QPADEV0", "DEVELOPER", "100000"};
  struct Case {
    ipc::SpooledFile file;
    std::optional<std::string> name;
    bool matches;
  };
  // The "0" is only a filler; the whole job id is replaced.
  auto with_job = [](ipc::JobId j) {
    ipc::SpooledFile f = file_of("0", "QSYSPRT");
    f.id.job = std::move(j);
    return f;
  };
  // Names must be equal apart from case, so QSYSPRT does not match QSYSPRT2. A trailing blank in
  // the job number prevents a match. Held and Closed count as finished, Open and Writing do not.
  const Case cases[] = {
      {file_of("100000", "QSYSPRT"), std::nullopt, true},
      {file_of("100000", "QSYSPRT"), std::string("qSysPrt"), true},
      {file_of("100000", "QSYSPRT"), std::string("QSYSPRT2"), false},
      {with_job({"qpadev0", "developer", "100000"}), std::nullopt, true},
      {with_job({"QPADEV0", "DEVELOPER", "100000 "}), std::nullopt, false},
      {file_of("100000", "QSYSPRT", ipc::SpoolStatus::Open), std::nullopt, false},
      {file_of("100000", "QSYSPRT", ipc::SpoolStatus::Writing), std::nullopt, false},
      {file_of("100000", "QSYSPRT", ipc::SpoolStatus::Held), std::nullopt, true},
      {file_of("100000", "QSYSPRT", ipc::SpoolStatus::Closed), std::nullopt, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(codehost::spooled_file_matches(c.file, job, c.name), c.matches)
        << c.file.id.job.number << " " << c.file.id.file << " " << c.name.value_or("-");
}

// These texts become part of the log lines, as in "watching own message queue", so a change here
// also changes what the log shows.
TEST(WatchService, DescribesEveryTarget) {
  using tev::queue_target, tev::spool_target;
  EXPECT_EQ(codehost::describe_watch_target(queue_target({ipc::MessageQueue::Own{}})), "own message queue");
  EXPECT_EQ(codehost::describe_watch_target(queue_target({ipc::MessageQueue::SystemOperator{}})), "QSYSOPR");
  EXPECT_EQ(codehost::describe_watch_target(queue_target({ipc::MessageQueue::Named{{"QGPL", "Q"}}})), "message queue QGPL/Q");
  EXPECT_EQ(codehost::describe_watch_target(spool_target({ipc::SpoolTarget::Queue{{"L", "O"}}})), "output queue L/O");
  EXPECT_EQ(codehost::describe_watch_target(spool_target({ipc::SpoolTarget::User{"*CURRENT"}})), "spooled files of *CURRENT");
}

TEST(WatchService, TheListenerOfAServiceThatIsGoneDropsTheEvents) {
  auto state = codehost::ServeState::create(nullptr, nullptr);
  auto watches = codehost::WatchService::create(state);
  auto wait = watches->add_waiter("dev", ipc::JobId{"J", "U", "000001"}, std::nullopt);
  // The list is copied out and the lock released at the end of the statement. The copy keeps the
  // listener callable after the service is gone.
  auto listeners = *state->session_event_listeners.lock_anyway();
  ASSERT_EQ(listeners.size(), 1u);
  watches.reset();
  (*listeners[0])("dev", {WatchEvent{WatchEvent::Rewatched{ipc::SpoolTarget{ipc::SpoolTarget::User{"P"}}}}});
  // The call returns normally and the wait's channel stays empty.
  EXPECT_EQ(received(wait.signals), std::vector<std::string>{});
  // With the serve state gone, the service answers "the host is ending".
  auto orphan = codehost::WatchService::create(codehost::ServeState::create(nullptr, nullptr));
  auto refused = orphan->register_watch("dev", tev::queue_target({ipc::MessageQueue::Own{}}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "the host is ending");
  EXPECT_EQ(refused.error().code, -32002);
  EXPECT_EQ(orphan->record_count(), 0u);
}

} // namespace
