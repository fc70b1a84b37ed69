// The lock discipline of the adapter's shared state, checked as the program runs in debug and
// sanitizer builds: no thread holds two of the state's locks, or writes output while it holds one.
#include <gtest/gtest.h>

#include <stdexcept>

#include "adapter_harness.hpp"
#include "dap/frames/output_events.hpp"
#include "dap/session/session_end.hpp"

namespace {

class LockCheck : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so builds without the checks do not report
    // missing deaths.
    if (!dap::kLockChecks) GTEST_SKIP() << "lock checks are built into debug and sanitizer builds only";
    // The threadsafe style starts the test program anew for each death test instead of only
    // forking, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  daptest::WatchedOutput output;
  // Declared after output, whose sink it writes to, so it is destroyed first.
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());
};

TEST_F(LockCheck, ASecondLockFailsTheRun) {
  // The statement runs in a child process. The locks taken there do not exist in the parent, which
  // can go on to the next pair with the same state.
  EXPECT_DEATH(
      {
        auto session = state->session.lock();
        auto view = state->view.lock();
      },
      "a thread takes `view` while it holds `session`");
  EXPECT_DEATH(
      {
        auto view = state->view.lock();
        auto pending = state->pending_sources.lock();
      },
      "a thread takes `pending_sources` while it holds `view`");
  EXPECT_DEATH(
      {
        auto pending = state->pending_sources.lock();
        auto again = state->pending_sources.lock();
      },
      "a thread takes `pending_sources` while it holds `pending_sources`");
}

TEST_F(LockCheck, WritingOutputUnderALockFailsTheRun) {
  EXPECT_DEATH(
      {
        auto view = state->view.lock();
        dap::send_event(*state->output, "stopped", json::Value());
      },
      "a thread writes output while it holds `view`");
}

// The braces end each guard before the next lock is taken; the output is written with none held.
TEST_F(LockCheck, OneLockAfterAnotherIsFine) {
  { auto session = state->session.lock(); }
  { auto view = state->view.lock(); }
  dap::send_event(*state->output, "initialized", json::Value());
  EXPECT_EQ(output.bytes(), daptest::frame(R"({"event":"initialized","seq":1,"type":"event"})"));
}

// Needs no lock checks and so does not use the fixture. The exception releases the lock by
// unwinding, the element added before the throw stays, and later users can still lock the view and
// send output.
TEST(StateLock, ALockWhoseHolderFailedIsStillUsed) {
  daptest::WatchedOutput output;
  auto state = dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), daptest::short_limits());
  try {
    auto view = state->view.lock();
    view->threads.push_back(std::nullopt);
    throw std::runtime_error("a broken invariant");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(state->view.lock()->threads.size(), 1u);
  dap::send_terminated(*state);
  EXPECT_EQ(output.bytes(), daptest::frame(R"({"body":{},"event":"terminated","seq":1,"type":"event"})"));
}

} // namespace
