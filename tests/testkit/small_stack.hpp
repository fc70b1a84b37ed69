// Runs work on a thread with a small stack, so a test shows that deep input is read without
// recursion: a recursive walk would overflow long before the input ends.
#pragma once

#include <pthread.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

namespace testkit {

inline constexpr std::size_t kSmallStack = std::size_t{1} << 20;

// Runs the work on a thread started with a stack of the given size and waits for it.
inline void on_small_stack(std::function<void()> work, std::size_t stack = kSmallStack) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, stack), 0);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

} // namespace testkit
