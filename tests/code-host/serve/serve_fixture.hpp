// An in-process serve mode for tests: the serve state with a chosen backend factory, the method
// table, an outbound writer whose output a test can read while other threads write to it, and
// the log lines of the one log slot.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "code-host/serve/method_registry.hpp"
#include "code-host/serve/serve_state.hpp"
#include "code-host/serve/session_events.hpp"
#include "code-host/serve/watch/watch_service.hpp"
#include "host-rpc/method_table.hpp"
#include "support/io.hpp"
#include "support/json.hpp"
#include "support/log.hpp"
#include "testkit/run_program.hpp"

namespace servetest {

// Everything written to the serve output, safe to read while the writer's threads go on.
class SharedOutput {
public:
  void append(std::string_view bytes) {
    std::lock_guard l(lock_);
    text_.append(bytes);
    changed_.notify_all();
  }
  std::string text() const {
    std::lock_guard l(lock_);
    return text_;
  }
  bool wait_until(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds limit) const {
    std::unique_lock l(lock_);
    return changed_.wait_for(l, limit, [&] { return done(text_); });
  }

private:
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::string text_;
};

class SharedSink final : public support::ByteSink {
public:
  explicit SharedSink(std::shared_ptr<SharedOutput> output) : output_(std::move(output)) {}
  std::expected<void, support::IoError> write_all(std::string_view bytes) override {
    output_->append(bytes);
    return {};
  }
  std::expected<void, support::IoError> flush() override { return {}; }

private:
  std::shared_ptr<SharedOutput> output_;
};

// The log lines of every level, detail included, as "[level] text".
class LogCapture {
public:
  LogCapture() {
    support::install_log_sink(support::kLogDetail, [this](std::uint8_t level, std::string_view text) {
      static constexpr const char* kWords[] = {"?", "detail", "info", "warn", "error"};
      std::lock_guard l(lock_);
      lines_.push_back(std::string("[") + kWords[level < 5 ? level : 0] + "] " + std::string(text));
    });
  }
  ~LogCapture() { support::reset_log_sink(); }
  std::vector<std::string> lines() const {
    std::lock_guard l(lock_);
    return lines_;
  }
  // The lines at info or warn, as the serve sink shows them.
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (auto& line : lines())
      if (line.starts_with("[info] ") || line.starts_with("[warn] ")) out.push_back(line);
    return out;
  }

private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

// {"result": …} or the error object, as compact text.
inline std::string outcome_text(const rpc::HandlerResult& answer) {
  if (answer) return json::write(*answer);
  json::Value error = json::Value::object({{"code", static_cast<long long>(answer.error().code)},
                                           {"message", answer.error().message}});
  if (answer.error().data) error.set("data", *answer.error().data);
  return json::write(error);
}

class Serve {
public:
  explicit Serve(std::shared_ptr<codehost::BackendFactory> factory)
      : output_(std::make_shared<SharedOutput>()),
        outbound_(std::make_shared<rpc::Outbound>(std::make_unique<SharedSink>(output_))),
        state_(codehost::ServeState::create(std::move(factory), outbound_)),
        table_(codehost::register_serve_methods(state_, watches_)) {
    context_.outbound = outbound_;
  }
  ~Serve() { stop_watcher(); }

  codehost::ServeState& state() { return *state_; }
  codehost::WatchService& watches() { return *watches_; }
  const LogCapture& logs() const { return logs_; }

  rpc::HandlerResult call(std::string_view method, const std::string& params = "null") {
    auto parsed = json::parse(params);
    EXPECT_TRUE(parsed) << params;
    auto answer = rpc::dispatch(table_, method, parsed ? std::move(*parsed) : json::Value(), context_,
                                rpc::Responder::silent());
    EXPECT_TRUE(answer) << method << " answered later";
    return answer ? std::move(*answer) : rpc::HandlerResult(json::Value());
  }
  std::string answer(std::string_view method, const std::string& params = "null") {
    return outcome_text(call(method, params));
  }

  // Starts a method that answers later (or at once, for a refusal); its answer is written to the
  // output under this id.
  void start(std::string_view method, const std::string& params, long long id) {
    auto parsed = json::parse(params);
    ASSERT_TRUE(parsed) << params;
    auto answer = rpc::dispatch(table_, method, std::move(*parsed), context_, rpc::Responder::reply(json::Value(id), outbound_));
    EXPECT_FALSE(answer) << method << " answered through its return value";
  }
  // The result or error written under this id, as compact text; "" when none came in time.
  std::string answer_to(long long id, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::string found;
    output_->wait_until(
        [&](const std::string& written) {
          for (const auto& body : testkit::split_frames(written)) {
            auto message = json::parse(body);
            const json::Value* got = message ? message->find("id") : nullptr;
            if (!got || json::write(*got) != std::to_string(id)) continue;
            const json::Value* result = message->find("result");
            found = json::write(result ? *result : *message->find("error"));
            return true;
          }
          return false;
        },
        limit);
    return found;
  }

  // The notifications written so far, as compact text of their params, "method params".
  std::vector<std::string> notes(std::string_view method = "session.changed") const {
    return notes_in(output_->text(), method);
  }
  static std::vector<std::string> notes_in(const std::string& written, std::string_view method) {
    std::vector<std::string> out;
    for (const auto& body : testkit::split_frames(written)) {
      auto message = json::parse(body);
      if (!message) continue;
      const json::Value* m = message->find("method");
      if (m && m->if_string() && *m->if_string() == method) out.push_back(json::write(*message->find("params")));
    }
    return out;
  }
  std::size_t note_count() const { return notes().size(); }
  // Waits until a session.changed with this state has arrived after the first `after` ones.
  bool wait_for_state(std::string_view state, std::size_t after, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    std::string wanted = std::string("\"state\":\"") + std::string(state) + "\"";
    return output_->wait_until(
        [&](const std::string& written) {
          auto seen = notes_in(written, "session.changed");
          for (std::size_t i = after; i < seen.size(); ++i)
            if (seen[i].find(wanted) != std::string::npos) return true;
          return false;
        },
        limit);
  }
  std::string written() const { return output_->text(); }

  // Starts the session-watch thread as serve mode does.
  void start_watcher() {
    auto receiver = std::exchange(*state_->wake_up_receiver.lock_anyway(), std::nullopt);
    ASSERT_TRUE(receiver);
    watcher_ = std::thread([rx = std::move(*receiver), weak = std::weak_ptr<codehost::ServeState>(state_)]() mutable {
      codehost::watch_sessions(std::move(rx), weak);
    });
  }
  // Ends the watcher: with the serve state go its wake-up sender and every backend's copy of it.
  void stop_watcher() {
    if (!watcher_.joinable()) return;
    table_ = rpc::MethodTable();
    state_.reset();
    watcher_.join();
  }

private:
  LogCapture logs_;
  std::shared_ptr<SharedOutput> output_;
  std::shared_ptr<rpc::Outbound> outbound_;
  std::shared_ptr<codehost::ServeState> state_;
  std::shared_ptr<codehost::WatchService> watches_;
  rpc::MethodTable table_;
  rpc::DispatchContext context_;
  std::thread watcher_;
};

} // namespace servetest
