// A multi-producer, single-consumer channel. Senders are copyable; when the last one is gone a
// receiver that finds the queue empty learns that no value will ever come. A bounded channel
// makes senders wait for room; an unbounded one never blocks them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <expected>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace support {

enum class RecvError { Timeout, Disconnected };

template <class T> class Sender;
template <class T> class Receiver;

namespace detail {
template <class T> struct ChannelState {
  std::mutex mutex;
  std::condition_variable readable;
  std::condition_variable writable;
  std::deque<T> queue;
  std::size_t capacity = std::numeric_limits<std::size_t>::max();
  std::size_t senders = 0;
  bool receiver_alive = true;
};
} // namespace detail

template <class T> class Sender {
public:
  Sender() = default;
  Sender(const Sender& other) : state_(other.state_) { attach(); }
  Sender(Sender&& other) noexcept : state_(std::move(other.state_)) {}
  Sender& operator=(Sender other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~Sender() { reset(); }

  // Queues the value; false (and the value dropped) when the receiver is gone.
  bool send(T value) {
    if (!state_) return false;
    std::unique_lock lock(state_->mutex);
    state_->writable.wait(lock, [&] { return !state_->receiver_alive || state_->queue.size() < state_->capacity; });
    if (!state_->receiver_alive) return false;
    state_->queue.push_back(std::move(value));
    lock.unlock();
    state_->readable.notify_one();
    return true;
  }

  bool valid() const { return state_ != nullptr; }
  void reset() {
    if (!state_) return;
    {
      std::lock_guard lock(state_->mutex);
      --state_->senders;
    }
    state_->readable.notify_all();
    state_.reset();
  }

private:
  friend class Receiver<T>;
  template <class U> friend std::pair<Sender<U>, Receiver<U>> channel(std::size_t);
  explicit Sender(std::shared_ptr<detail::ChannelState<T>> s) : state_(std::move(s)) { attach(); }
  void attach() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    ++state_->senders;
  }
  std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T> class Receiver {
public:
  Receiver() = default;
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&& other) noexcept {
    close();
    state_ = std::move(other.state_);
    return *this;
  }
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  ~Receiver() { close(); }

  // Blocks for the next value; nullopt once every sender is gone and the queue is empty.
  std::optional<T> recv() {
    std::unique_lock lock(state_->mutex);
    state_->readable.wait(lock, [&] { return !state_->queue.empty() || state_->senders == 0; });
    return pop(lock);
  }

  template <class Clock, class Duration>
  std::expected<T, RecvError> recv_until(std::chrono::time_point<Clock, Duration> deadline) {
    std::unique_lock lock(state_->mutex);
    bool ready = state_->readable.wait_until(lock, deadline, [&] { return !state_->queue.empty() || state_->senders == 0; });
    if (!ready) return std::unexpected(RecvError::Timeout);
    if (auto v = pop(lock)) return std::move(*v);
    return std::unexpected(RecvError::Disconnected);
  }

  template <class Rep, class Period>
  std::expected<T, RecvError> recv_for(std::chrono::duration<Rep, Period> timeout) {
    return recv_until(std::chrono::steady_clock::now() + timeout);
  }

  // Never blocks: a value, Timeout when the queue is empty, Disconnected when it always will be.
  std::expected<T, RecvError> try_recv() {
    std::unique_lock lock(state_->mutex);
    if (auto v = pop(lock)) return std::move(*v);
    return std::unexpected(state_->senders == 0 ? RecvError::Disconnected : RecvError::Timeout);
  }

  // A sender on this channel, while the receiver is alive.
  Sender<T> make_sender() const { return Sender<T>(state_); }

  bool valid() const { return state_ != nullptr; }

private:
  template <class U> friend std::pair<Sender<U>, Receiver<U>> channel(std::size_t);
  explicit Receiver(std::shared_ptr<detail::ChannelState<T>> s) : state_(std::move(s)) {}

  std::optional<T> pop(std::unique_lock<std::mutex>& lock) {
    if (state_->queue.empty()) return std::nullopt;
    T v = std::move(state_->queue.front());
    state_->queue.pop_front();
    lock.unlock();
    state_->writable.notify_one();
    return v;
  }

  void close() {
    if (!state_) return;
    std::deque<T> dropped;
    {
      std::lock_guard lock(state_->mutex);
      state_->receiver_alive = false;
      dropped.swap(state_->queue);
    }
    state_->writable.notify_all();
    state_.reset();
  }

  std::shared_ptr<detail::ChannelState<T>> state_;
};

inline constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();

template <class T> std::pair<Sender<T>, Receiver<T>> channel(std::size_t capacity = kUnbounded) {
  auto state = std::make_shared<detail::ChannelState<T>>();
  state->capacity = capacity == 0 ? 1 : capacity;
  Sender<T> tx(state);
  Receiver<T> rx(std::move(state));
  return {std::move(tx), std::move(rx)};
}

} // namespace support
