// A transport driven by a script of timed messages, on a clock that only the script moves: a
// message arrives at its time, a wait with a deadline before the next message ends at the
// deadline, and the end of the script is the end of the input (at once, whatever the deadline).
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/transport.hpp"

namespace lsptest {

using namespace std::chrono_literals;

class FakeClock final : public lsp::Clock {
public:
  lsp::Instant now() const override { return now_; }
  void advance_to(lsp::Instant t) {
    if (t > now_) now_ = t;
  }
  // Time since the clock's start.
  std::chrono::milliseconds elapsed() const { return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - start); }
  lsp::Instant at(std::chrono::milliseconds offset) const { return start + offset; }

  const lsp::Instant start = lsp::Instant{} + std::chrono::hours(1);

private:
  lsp::Instant now_ = start;
};

struct SentMessage {
  std::chrono::milliseconds time; // since the clock's start
  json::Value message;
};

class ScriptedTransport final : public lsp::Transport {
public:
  explicit ScriptedTransport(FakeClock& clock) : clock_(clock) {}

  // Queues a message (JSON text) to arrive at the given time since the clock's start.
  ScriptedTransport& at(std::chrono::milliseconds time, std::string_view body);
  // Answers every request of this method the server sends, as an editor would: `reply` gets the
  // request's id and params and gives the whole response (JSON text), which arrives `delay` after
  // the request was sent, among the scripted messages in time order.
  using Reply = std::function<std::string(const json::Value& id, const json::Value& params)>;
  ScriptedTransport& answer(std::string_view method, std::chrono::milliseconds delay, Reply reply);

  std::expected<lsp::IncomingMessage, lsp::ReceiveError> receive(std::optional<lsp::Instant> deadline) override;
  bool send(const json::Value& message) override;
  void write_stderr(std::string_view line) override { stderr_text += line; }
  std::optional<std::string> close() override {
    closed = true;
    return close_error;
  }

  std::vector<SentMessage> sent;
  std::string stderr_text;
  bool closed = false;
  std::optional<std::string> close_error;

  // The sent messages that answer the request with this id.
  std::vector<json::Value> answers_to(int id) const;
  // The sent requests with this method.
  std::vector<json::Value> requests(std::string_view method) const;

private:
  struct Scripted {
    std::chrono::milliseconds time;
    lsp::IncomingMessage message;
  };
  struct Responder {
    std::string method;
    std::chrono::milliseconds delay;
    Reply reply;
  };
  void insert(std::chrono::milliseconds time, std::string_view body);
  FakeClock& clock_;
  std::deque<Scripted> script_;
  std::vector<Responder> responders_;
};

// JSON texts of the messages an editor sends.
std::string request(int id, std::string_view method, std::string_view params = "null");
std::string notification(std::string_view method, std::string_view params = "null");
std::string response(int id, std::string_view result);
std::string error_response(int id, std::string_view message);
std::string initialize(int id = 0);
std::string initialized();
std::string did_open(std::string_view uri, std::string_view text, int version = 1);
std::string did_change(std::string_view uri, std::string_view text, int version);
std::string did_close(std::string_view uri);
// A JSON string literal of the text.
std::string quoted(std::string_view text);

} // namespace lsptest
