// The command area of the in-process backend: run, check and compile answer with the frames the
// test set up (an empty queue answers Ok without payload) as already-delivered pending replies,
// or fail as set up; each call is written to the backend's call log with its text quoted. The
// cancels that waiters send are counted.
#pragma once

#include <chrono>
#include <deque>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "support/channel.hpp"
#include "support/quoted_literal.hpp"
#include "tev-client/conn/connection_shared.hpp"
#include "tev-client/conn/outbound_item.hpp"
#include "tev-client/work/command_interface.hpp"

namespace servetest {

class FakeCommand final : public tev::CommandInterface {
public:
  template <class T> using Outcome = std::expected<T, tev::HostError>;

  explicit FakeCommand(std::vector<std::string>& log) : log_(log) {
    auto [tx, rx] = support::channel<tev::OutboundItem>();
    outbound_ = std::move(tx);
    sent_ = std::move(rx);
  }

  // What the next run, check or compile gives: a reply frame, or a failure to send.
  std::deque<Outcome<tev::Frame>> replies;
  tev::Duration timeout = std::chrono::seconds(5);

  Outcome<tev::PendingReply> run_command(std::string_view command) override { return start("run_command", command, tev::RequestKind::RunCommand); }
  Outcome<tev::PendingReply> check_command(std::string_view command) override { return start("check_command", command, tev::RequestKind::CheckCommand); }
  Outcome<tev::PendingReply> compile(std::string_view command) override { return start("compile", command, tev::RequestKind::Compile); }
  Outcome<tev::ListPage<tev::JobLogEntry>> job_log(const tev::JobLogRequest&) override {
    log_.push_back("job_log");
    return tev::ListPage<tev::JobLogEntry>{};
  }
  tev::Duration reply_timeout() const override { return timeout; }

  // The frames waiters sent (cancels), taken so far.
  std::size_t cancels() {
    while (sent_.try_recv()) ++cancels_;
    return cancels_;
  }

private:
  Outcome<tev::PendingReply> start(std::string_view what, std::string_view command, tev::RequestKind kind) {
    log_.push_back(std::string(what) + " " + support::quoted_literal(command));
    Outcome<tev::Frame> next = tev::Frame{};
    if (!replies.empty()) {
      next = std::move(replies.front());
      replies.pop_front();
    }
    if (!next) return std::unexpected(std::move(next.error()));
    auto [tx, rx] = support::channel<tev::Frame>(1);
    tx.send(std::move(*next));
    return tev::PendingReply(std::move(rx), outbound_, shared_, ++ids_, kind);
  }

  std::vector<std::string>& log_;
  std::shared_ptr<tev::ConnectionShared> shared_ = std::make_shared<tev::ConnectionShared>(true, std::chrono::steady_clock::now());
  tev::OutboundSender outbound_;
  support::Receiver<tev::OutboundItem> sent_;
  std::uint32_t ids_ = 0;
  std::size_t cancels_ = 0;
};

} // namespace servetest
