/*
 * Tests a queue whose copied senders feed one receiver, first on one thread and then across
 * several. Values queued before the last sender goes are still delivered, and only then does the
 * receiver report the end. A test that waits for that end must first reset its own tx.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/channel.hpp"

namespace {

using namespace std::chrono_literals;

TEST(Channel, DeliversInOrderThenReportsEverySenderGone) {
  auto [tx, rx] = support::channel<int>();
  {
    auto tx2 = tx;
    tx.send(1);
    tx2.send(2);
  }
  tx.send(3);
  // The copy died with its block, so this drops the last sender while three values are still
  // queued.
  tx.reset();
  EXPECT_EQ(rx.recv(), 1);
  EXPECT_EQ(rx.recv(), 2);
  EXPECT_EQ(rx.recv(), 3);
  EXPECT_EQ(rx.recv(), std::nullopt);
  EXPECT_EQ(rx.try_recv().error(), support::RecvError::Disconnected);
}

TEST(Channel, RecvUntilTimesOutWhileSendersLive) {
  auto [tx, rx] = support::channel<int>();
  auto r = rx.recv_until(std::chrono::steady_clock::now() + 10ms);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), support::RecvError::Timeout);
  // An empty channel with a live sender reports Timeout here too, although try_recv is given no
  // time limit.
  EXPECT_EQ(rx.try_recv().error(), support::RecvError::Timeout);
  tx.reset();
  EXPECT_EQ(rx.recv_for(10s).error(), support::RecvError::Disconnected);
}

TEST(Channel, SendFailsOnceTheReceiverIsGone) {
  auto [tx, rx] = support::channel<int>();
  { auto gone = std::move(rx); }
  EXPECT_FALSE(tx.send(1));
}

TEST(Channel, BoundedSenderWaitsForRoomAndIsReleasedWhenTheReceiverGoes) {
  auto [tx, rx] = support::channel<int>(1);
  ASSERT_TRUE(tx.send(1));
  std::atomic<int> second{-1};
  std::thread t([&, tx = tx]() mutable { second = tx.send(2) ? 1 : 0; });
  EXPECT_EQ(rx.recv(), 1);
  t.join();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(rx.recv(), 2);

  ASSERT_TRUE(tx.send(3));
  // The queue is full again, so this send fails whether it is already waiting or starts after the
  // receiver is gone.
  std::thread blocked([&, tx = tx]() mutable { second = tx.send(4) ? 1 : 0; });
  { auto gone = std::move(rx); }
  blocked.join();
  EXPECT_EQ(second, 0);
}

TEST(Channel, ManyProducersLoseNothing) {
  auto [tx, rx] = support::channel<int>();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([tx = tx, t]() mutable {
      for (int i = 0; i < 1000; ++i) tx.send(t * 1000 + i);
    });
  // Without this the loop below would never end, because tx would remain a live sender.
  tx.reset();
  long sum = 0;
  int count = 0;
  while (auto v = rx.recv()) {
    sum += *v;
    ++count;
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(count, 8000);
  // The threads send 0 to 7999 once each, which adds up to 31996000. The sum can expose a wrong
  // value that the count alone would miss.
  EXPECT_EQ(sum, 8000L * 7999 / 2);
}

} // namespace
