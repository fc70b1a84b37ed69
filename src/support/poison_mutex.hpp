// A mutex that owns its data and remembers a failure: when an exception unwinds through a guard,
// the mutex is poisoned for good, and later lockers are told so. Callers choose whether a
// poisoned lock is an error (lock) or is to be used anyway (lock_anyway).
#pragma once

#include <exception>
#include <expected>
#include <mutex>
#include <optional>
#include <utility>

namespace support {

struct Poisoned {};

template <class T> class PoisonMutex {
public:
  class Guard {
  public:
    Guard(Guard&& other) noexcept
        : owner_(std::exchange(other.owner_, nullptr)), lock_(std::move(other.lock_)), exceptions_(other.exceptions_) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() {
      if (owner_ && std::uncaught_exceptions() > exceptions_) owner_->poisoned_ = true;
    }
    T& operator*() const { return owner_->value_; }
    T* operator->() const { return &owner_->value_; }
    // Marks the mutex poisoned, as a failure while holding it would.
    void poison() const { owner_->poisoned_ = true; }

  private:
    friend class PoisonMutex;
    explicit Guard(PoisonMutex* owner)
        : owner_(owner), lock_(owner->mutex_), exceptions_(std::uncaught_exceptions()) {}
    Guard(PoisonMutex* owner, std::unique_lock<std::mutex> held)
        : owner_(owner), lock_(std::move(held)), exceptions_(std::uncaught_exceptions()) {}
    PoisonMutex* owner_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_;
  };

  PoisonMutex() = default;
  template <class... Args> explicit PoisonMutex(std::in_place_t, Args&&... args) : value_(std::forward<Args>(args)...) {}
  explicit PoisonMutex(T value) : value_(std::move(value)) {}
  PoisonMutex(const PoisonMutex&) = delete;
  PoisonMutex& operator=(const PoisonMutex&) = delete;

  // The guard, or Poisoned (with the lock released) when an earlier holder failed.
  std::expected<Guard, Poisoned> lock() {
    Guard g(this);
    if (poisoned_) return std::unexpected(Poisoned{});
    return g;
  }

  // The guard whatever happened before.
  Guard lock_anyway() { return Guard(this); }

  // The guard (whatever happened before) when no one holds the mutex at this moment; never waits.
  std::optional<Guard> try_lock_anyway() {
    std::unique_lock<std::mutex> held(mutex_, std::try_to_lock);
    if (!held.owns_lock()) return std::nullopt;
    return Guard(this, std::move(held));
  }

  bool is_poisoned() {
    std::lock_guard l(mutex_);
    return poisoned_;
  }

private:
  std::mutex mutex_;
  bool poisoned_ = false;
  T value_{};
};

} // namespace support
