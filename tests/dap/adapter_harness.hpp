// The whole adapter in process: the loop of the program's `dap` mode over an input given at once,
// an output the test can watch while the loop runs, and the scripted host of fake_session.hpp.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "dap/adapter.hpp"
#include "fake_session.hpp"
#include "support/io.hpp"
#include "testkit/run_program.hpp"

namespace daptest {

using namespace std::chrono_literals;
using testkit::frame;

// What the adapter wrote, shared with the test; writing fails from byte `fail_at` on, after the
// bytes before it went through.
class WatchedOutput {
public:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::string bytes;
    std::optional<std::size_t> fail_at;
  };

  class Sink final : public support::ByteSink {
  public:
    explicit Sink(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::expected<void, support::IoError> write_all(std::string_view bytes) override {
      std::lock_guard lock(shared_->mutex);
      bool fails = shared_->fail_at && shared_->bytes.size() + bytes.size() > *shared_->fail_at;
      if (fails) bytes = bytes.substr(0, *shared_->fail_at - shared_->bytes.size());
      shared_->bytes.append(bytes);
      shared_->changed.notify_all();
      if (fails) return std::unexpected(support::IoError{support::IoError::Kind::Os, "Broken pipe (os error 32)"});
      return {};
    }
    std::expected<void, support::IoError> flush() override { return {}; }

  private:
    std::shared_ptr<Shared> shared_;
  };

  std::unique_ptr<support::ByteSink> sink() { return std::make_unique<Sink>(shared_); }
  void fail_at(std::size_t byte) {
    std::lock_guard lock(shared_->mutex);
    shared_->fail_at = byte;
  }
  std::string bytes() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->bytes;
  }
  // Waits until what was written contains the text; false when it did not within the limit.
  bool wait_for(std::string_view text, std::chrono::milliseconds limit = 10s) const {
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, limit, [&] { return shared_->bytes.find(text) != std::string::npos; });
  }

private:
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

// Blocks each thread that calls wait until the test opens it.
class Gate {
public:
  void wait() {
    std::unique_lock lock(mutex_);
    reached_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return open_; });
  }
  bool wait_reached(std::chrono::milliseconds limit = 10s) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return reached_; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool reached_ = false;
  bool open_ = false;
};

inline dap::AdapterLimits short_limits() {
  dap::AdapterLimits limits;
  limits.source_wait = 200ms;
  limits.end_wait = 200ms;
  limits.call_poll = 5ms;
  return limits;
}

// One run of the adapter's loop over the input, on a thread of its own so that the test can act
// while it runs. Before start the test may prepare the state (install a session, a pending
// source request).
class InProcessAdapter {
public:
  explicit InProcessAdapter(dap::AdapterLimits limits = short_limits())
      : state(dap::new_adapter_state(std::make_shared<dap::OutputWriter>(output.sink()), limits)) {}
  ~InProcessAdapter() { finish(); }

  WatchedOutput output;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
  FakeConnector connector{log};
  std::shared_ptr<dap::AdapterState> state;

  void start(std::string input) {
    started_ = true;
    input_ = std::move(input);
    dap::AdapterIo io;
    io.input = std::make_unique<support::MemorySource>(input_);
    io.errors = [shared = errors_](std::string_view line) {
      std::lock_guard lock(shared->mutex);
      shared->text.append(line);
    };
    io.reader_ended = [shared = reader_] {
      std::lock_guard lock(shared->mutex);
      shared->ended = true;
      shared->changed.notify_all();
    };
    loop_ = std::thread([this, io = std::move(io)]() mutable {
      status_ = dap::run_adapter(state, std::move(io), &connector);
    });
  }

  // Waits for the loop and the reader thread to end; the exit status, or -1 when they did not
  // end within the limit.
  int finish(std::chrono::milliseconds limit = 10s) {
    if (!started_) return -1;
    if (loop_.joinable()) loop_.join();
    std::unique_lock lock(reader_->mutex);
    if (!reader_->changed.wait_for(lock, limit, [&] { return reader_->ended; })) return -1;
    return status_;
  }

  // Runs the whole input and gives the exit status.
  int run(std::string input) {
    start(std::move(input));
    return finish();
  }

  std::string errors() const {
    std::lock_guard lock(errors_->mutex);
    return errors_->text;
  }

private:
  struct ReaderEnd {
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
  };
  struct Errors {
    std::mutex mutex;
    std::string text;
  };
  std::string input_;
  std::shared_ptr<ReaderEnd> reader_ = std::make_shared<ReaderEnd>();
  std::shared_ptr<Errors> errors_ = std::make_shared<Errors>();
  std::thread loop_;
  bool started_ = false;
  int status_ = -1;
};

} // namespace daptest
