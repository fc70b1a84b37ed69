// A scripted host for the adapter's in-process tests: a DebugSession, a CallRun and a Connector
// that answer what the test queued (success when nothing is queued) and write every call to a
// shared log, which outlives the session the adapter drops.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dap/host/connector.hpp"
#include "dap/host/debug_session.hpp"

namespace daptest {

template <class T> using HostOutcome = std::expected<T, tev::HostError>;

// Every call of the fakes, in order: "end_debug", "poll 50ms", "connect HOST USER", ...
class CallLog {
public:
  void add(std::string call) {
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(call);
    }
    if (on_call) on_call(call);
  }
  // Runs after each call is logged, on the calling thread: a test holds a call here.
  std::function<void(const std::string& call)> on_call;
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

// The next scripted answer, or the default one when none is queued.
template <class T> T next_of(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

inline tev::HostError host_refusal(tev::Status status, std::string id = "", std::string text = "") {
  std::optional<tev::ServerMessage> message;
  if (!id.empty() || !text.empty()) message = tev::ServerMessage{std::move(id), 40, {}, std::move(text), {}};
  return tev::HostError::StatusFailure{status, std::move(message)};
}

class FakeCallRun final : public dap::CallRun {
public:
  // With `closed`, polls fail once it is set, as when the session's connection has closed.
  explicit FakeCallRun(std::shared_ptr<CallLog> log, std::shared_ptr<std::atomic<bool>> closed = nullptr)
      : log_(std::move(log)), closed_(std::move(closed)) {}
  // What each poll answers; an empty queue waits out the limit and answers "nothing yet", or,
  // once the command was cancelled, the Cancelled outcome.
  std::deque<HostOutcome<std::optional<tev::CommandOutcome>>> polls;

  std::expected<std::optional<tev::CommandOutcome>, tev::HostError> poll(std::chrono::nanoseconds limit) override {
    log_->add("poll " + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count()) + "ms");
    if (polls.empty()) {
      if (closed_ && closed_->load()) return std::unexpected(tev::HostError{tev::HostError::Closed{tev::CloseReason{tev::CloseReason::BySystem{}}}});
      if (cancelled_) return std::optional<tev::CommandOutcome>(tev::CommandOutcome{tev::Status::Cancelled, {}, {}, {}});
      std::this_thread::sleep_for(limit);
    }
    return next_of(polls, HostOutcome<std::optional<tev::CommandOutcome>>(std::nullopt));
  }
  void cancel() override {
    log_->add("cancel");
    cancelled_ = true;
  }

private:
  std::shared_ptr<CallLog> log_;
  std::shared_ptr<std::atomic<bool>> closed_;
  bool cancelled_ = false; // polled and cancelled on the watcher's thread only
};

class FakeDebugSession final : public dap::DebugSession {
public:
  explicit FakeDebugSession(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  std::deque<HostOutcome<std::optional<ipc::JobId>>> connection_jobs;
  std::deque<HostOutcome<void>> library_lists;
  std::deque<HostOutcome<void>> debug_starts;
  std::vector<tev::DebugEvent> events;        // sent on the event channel when debugging starts
  support::Sender<tev::DebugEvent> event_sender; // kept after start_debug, for events sent later
  std::deque<HostOutcome<void>> debug_ends;
  std::deque<HostOutcome<std::vector<tev::ModuleViews>>> programs;
  std::deque<HostOutcome<std::vector<std::uint32_t>>> breakpoint_lines;
  std::deque<HostOutcome<void>> resumes;
  // Each successful resume stops the job again at once (a step or breakpoint), on this job.
  std::optional<ipc::JobId> stop_on_resume;
  std::deque<HostOutcome<std::vector<dap::HostFrame>>> stacks;
  std::deque<HostOutcome<std::vector<dap::HostVariable>>> variables;
  std::deque<HostOutcome<std::string>> evaluations;
  std::deque<HostOutcome<void>> service_entries;
  std::deque<HostOutcome<void>> service_entry_ends;
  // run_command hands out the next of these; an empty queue starts a run that never finishes.
  std::deque<HostOutcome<std::unique_ptr<dap::CallRun>>> commands;

  std::expected<std::optional<ipc::JobId>, tev::HostError> connection_job() override {
    log_->add("connection_job");
    return next_of(connection_jobs, HostOutcome<std::optional<ipc::JobId>>(std::nullopt));
  }
  std::expected<void, tev::HostError> set_library_list(const std::optional<std::string>& current,
                                                       const std::vector<std::string>& user) override {
    std::string call = "set_library_list " + current.value_or("-");
    for (const auto& library : user) call += " " + library;
    log_->add(call);
    return next_of(library_lists, HostOutcome<void>());
  }
  std::expected<support::Receiver<tev::DebugEvent>, tev::HostError> start_debug(
      const std::optional<ipc::JobId>& job) override {
    log_->add("start_debug " + (job ? job->number + "/" + job->user + "/" + job->name : std::string("-")));
    auto started = next_of(debug_starts, HostOutcome<void>());
    if (!started) return std::unexpected(std::move(started.error()));
    auto [sender, receiver] = support::channel<tev::DebugEvent>();
    for (auto& event : events) sender.send(event);
    event_sender = std::move(sender);
    return std::move(receiver);
  }
  std::expected<void, tev::HostError> end_debug() override {
    log_->add("end_debug");
    return next_of(debug_ends, HostOutcome<void>());
  }
  std::expected<std::vector<tev::ModuleViews>, tev::HostError> add_program(const ipc::ObjectName& program,
                                                                         std::string_view object_type) override {
    log_->add("add_program " + program.library + "/" + program.name + " " + std::string(object_type));
    return next_of(programs, HostOutcome<std::vector<tev::ModuleViews>>(std::vector<tev::ModuleViews>{}));
  }
  std::expected<std::vector<std::uint32_t>, tev::HostError> set_breakpoints(
      const ipc::ObjectName& program, std::string_view module,
      const std::vector<dap::RequestedBreakpoint>& breakpoints) override {
    std::string call = "set_breakpoints " + program.library + "/" + program.name + " " + std::string(module);
    for (const auto& b : breakpoints) call += " " + std::to_string(b.line) + (b.condition ? "?" + *b.condition : "");
    log_->add(call);
    return next_of(breakpoint_lines, HostOutcome<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{}));
  }
  std::expected<void, tev::HostError> resume_job(tev::ResumeMode mode) override {
    log_->add("resume_job " + std::string(ipc::enum_name(mode)));
    auto resumed = next_of(resumes, HostOutcome<void>());
    if (resumed && stop_on_resume && event_sender.valid())
      event_sender.send(tev::DebugEvent{tev::DebugEvent::Stopped{*stop_on_resume, tev::StopReason{tev::StopReason::Step{}},
                                                                 {{"DEVLIB", "HELLO"}, "HELLO", "HELLO", 5, 500, ipc::View::Source}}});
    return resumed;
  }
  std::expected<std::vector<dap::HostFrame>, tev::HostError> stack_trace() override {
    log_->add("stack_trace");
    return next_of(stacks, HostOutcome<std::vector<dap::HostFrame>>(std::vector<dap::HostFrame>{}));
  }
  std::expected<std::vector<dap::HostVariable>, tev::HostError> read_variables(
      std::uint32_t frame, const std::optional<std::string>& path) override {
    log_->add("read_variables " + std::to_string(frame) + " " + path.value_or("-"));
    return next_of(variables, HostOutcome<std::vector<dap::HostVariable>>(std::vector<dap::HostVariable>{}));
  }
  std::expected<std::string, tev::HostError> evaluate_expression(std::uint32_t frame,
                                                               std::string_view expression) override {
    log_->add("evaluate_expression " + std::to_string(frame) + " " + std::string(expression));
    return next_of(evaluations, HostOutcome<std::string>(std::string()));
  }
  std::expected<void, tev::HostError> arm_service_entry(const tev::ServiceEntry& target) override {
    log_->add("arm_service_entry " + target.program.library + "/" + target.program.name + " " + target.user);
    return next_of(service_entries, HostOutcome<void>());
  }
  std::expected<void, tev::HostError> disarm_service_entry(const tev::ServiceEntry& target) override {
    log_->add("disarm_service_entry " + target.program.library + "/" + target.program.name + " " + target.user);
    return next_of(service_entry_ends, HostOutcome<void>());
  }
  std::expected<std::unique_ptr<dap::CallRun>, tev::HostError> run_command(std::string_view command) override {
    log_->add("run_command " + std::string(command));
    if (commands.empty()) return std::unique_ptr<dap::CallRun>(std::make_unique<FakeCallRun>(log_, closed_));
    auto next = std::move(commands.front());
    commands.pop_front();
    return next;
  }
  void close_session() override { log_->add("close_session"); }

  ~FakeDebugSession() override {
    closed_->store(true);
    log_->add("dropped");
  }

private:
  std::shared_ptr<CallLog> log_;
  std::shared_ptr<std::atomic<bool>> closed_ = std::make_shared<std::atomic<bool>>(false);
};

class FakeConnector final : public dap::Connector {
public:
  explicit FakeConnector(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  // The sessions (or failures) the next connects give; an empty queue gives a new fake session.
  std::deque<std::expected<std::unique_ptr<dap::DebugSession>, dap::AdapterError>> sessions;

  std::expected<std::unique_ptr<dap::DebugSession>, dap::AdapterError> connect(
      const dap::Credentials& credentials) override {
    log_->add("connect " + credentials.host + " " + credentials.user);
    if (sessions.empty()) return std::unique_ptr<dap::DebugSession>(std::make_unique<FakeDebugSession>(log_));
    auto next = std::move(sessions.front());
    sessions.pop_front();
    return next;
  }

private:
  std::shared_ptr<CallLog> log_;
};

} // namespace daptest
