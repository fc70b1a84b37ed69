// The locks of the adapter's shared state. Each guards one group (the session, the view, the
// pending source requests), and a thread holds at most one of them at a time and writes no
// output while it holds one: that is what keeps the request loop, the reader and the session's
// threads free of deadlocks. Builds with ORVEX_LOCK_CHECKS (debug and sanitizer builds) record
// per thread which of them it holds and stop the program at the first breach, which fails the
// test that caused it. A lock whose holder failed is still used.
#pragma once

#include <utility>

#include "support/poison_mutex.hpp"

namespace dap {

#ifdef ORVEX_LOCK_CHECKS
inline constexpr bool kLockChecks = true;
#else
inline constexpr bool kLockChecks = false;
#endif

namespace lock_check {
// The thread is about to take the lock `name`; a breach when it holds one already.
void taking(const char* name);
void released();
// The thread is about to write output; a breach when it holds a state lock.
void writing_output();
} // namespace lock_check

template <class T> class StateLock {
public:
  class Guard {
  public:
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    T& operator*() const { return *guard_; }
    T* operator->() const { return &*guard_; }

  private:
    friend class StateLock;
    // Marks the thread as holding the lock before it waits for it, so taking a second lock is
    // reported rather than left to deadlock; the mark goes after the mutex is released.
    struct Mark {
      explicit Mark(const char* name) { lock_check::taking(name); }
      ~Mark() { lock_check::released(); }
      Mark(const Mark&) = delete;
      Mark& operator=(const Mark&) = delete;
    };
    Guard(support::PoisonMutex<T>& mutex, const char* name) : mark_(name), guard_(mutex.lock_anyway()) {}
    Mark mark_;
    typename support::PoisonMutex<T>::Guard guard_;
  };

  explicit StateLock(const char* name) : name_(name) {}
  template <class... Args>
  StateLock(const char* name, std::in_place_t, Args&&... args)
      : name_(name), mutex_(std::in_place, std::forward<Args>(args)...) {}

  Guard lock() { return Guard(mutex_, name_); }

private:
  const char* name_;
  support::PoisonMutex<T> mutex_;
};

} // namespace dap
