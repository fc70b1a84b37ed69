// The registry of stoppable work: ids given or generated, refusals with the instance's texts,
// the cancel flag, and the release of an id on every path; and the progress throttle on a clock
// the test moves.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "code-host/serve/cancel_registry.hpp"
#include "code-host/serve/progress_throttle.hpp"

namespace {

using namespace std::chrono_literals;

std::shared_ptr<codehost::CancelRegistry> transfers() {
  return std::make_shared<codehost::CancelRegistry>("transfer is empty", "transfer ");
}

TEST(CancelRegistry, GeneratesIdsAndRefusesEmptyAndRunningOnes) {
  auto registry = transfers();
  auto first = registry->register_id("t", std::nullopt);
  auto given = registry->register_id("t", "mine");
  auto second = registry->register_id("t", std::nullopt);
  ASSERT_TRUE(first && given && second);
  EXPECT_EQ(first->id(), "t1");
  EXPECT_EQ(given->id(), "mine");
  EXPECT_EQ(second->id(), "t2"); // a given id leaves the counter alone

  auto empty = registry->register_id("t", "");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().code, -32602);
  EXPECT_EQ(empty.error().message, "transfer is empty");
  auto again = registry->register_id("t", "t1");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message, "transfer t1 is running");
  EXPECT_FALSE(first->flag()->load()); // the running one is unaffected

  // A generated id that clashes with a given one is refused, and the counter still moves on.
  auto clash = registry->register_id("t", "t3");
  ASSERT_TRUE(clash);
  auto refused = registry->register_id("t", std::nullopt);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "transfer t3 is running");
  auto next = registry->register_id("t", std::nullopt);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->id(), "t4");
}

TEST(CancelRegistry, CancelSetsTheFlagOfARunningIdOnly) {
  auto registry = transfers();
  auto item = registry->register_id("t", "x");
  ASSERT_TRUE(item);
  registry->cancel("unknown");
  EXPECT_FALSE(item->flag()->load());
  registry->cancel("x");
  EXPECT_TRUE(item->flag()->load());
}

TEST(CancelRegistry, AnIdIsFreeOnceItsRegistrationGoes) {
  auto registry = transfers();
  auto flag = [&] {
    auto item = registry->register_id("t", "x");
    EXPECT_TRUE(registry->is_running("x"));
    return item->flag(); // the flag outlives the registration
  }();
  EXPECT_FALSE(registry->is_running("x"));
  auto moved = registry->register_id("t", "x");
  ASSERT_TRUE(moved);
  auto holder = std::move(*moved);
  holder.release();
  holder.release();
  EXPECT_FALSE(registry->is_running("x"));
  EXPECT_TRUE(registry->register_id("t", "x"));
}

TEST(CancelRegistry, CanShareAnOutsideCounter) {
  std::atomic<std::uint64_t> shared{0};
  auto queries = std::make_shared<codehost::CancelRegistry>("id is empty", "", shared);
  auto q = queries->register_id("q", std::nullopt);
  auto e = queries->register_id("e", std::nullopt);
  ASSERT_TRUE(q && e);
  EXPECT_EQ(q->id(), "q1");
  EXPECT_EQ(e->id(), "e2");
  EXPECT_EQ(shared.load(), 2u);
  auto held = queries->register_id("q", "q9");
  ASSERT_TRUE(held);
  auto running = queries->register_id("q", "q9");
  ASSERT_FALSE(running);
  EXPECT_EQ(running.error().message, "q9 is running");
  auto empty = queries->register_id("q", "");
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().message, "id is empty");
}

class StepClock final : public tev::ExchangeClock {
public:
  tev::Instant now() const override { return at; }
  void sleep_for(tev::Duration pause) const override { at += pause; }
  mutable tev::Instant at{};
};

TEST(ProgressThrottle, SendsTheFirstThenAtMostOneEveryQuarterSecond) {
  auto clock = std::make_shared<StepClock>();
  codehost::ProgressThrottle throttle(clock);
  struct Step {
    tev::Duration advance;
    bool sent;
  } steps[] = {
      {0ms, true},    // the first report always goes
      {0ms, false},   {100ms, false}, {149ms, false}, // 249 ms after the last sending
      {1ms, true},    // 250 ms
      {-10ms, false}, // the clock reads earlier than the last sending
      {200ms, false}, {60ms, true}, {1s, true},
  };
  for (const auto& s : steps) {
    clock->at += s.advance;
    EXPECT_EQ(throttle.should_send(), s.sent) << clock->at.time_since_epoch().count();
  }
}

} // namespace
