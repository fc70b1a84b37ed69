/*
 * Adapts the host client's debug connection to the adapter's `DebugSession` interface. Several
 * operations pass straight through; those that carry line or frame numbers convert between the
 * host's signed 32-bit values and the adapter's unsigned ones, and lists are rebuilt as the
 * adapter's own records. A host failure is handed on unchanged. The session object owns the
 * connection, while a started command lives in an object of its own.
 */
#include "dap/host/host_debug_session.hpp"

#include <algorithm>
#include <limits>

#include "tev-client/debug/pending_command.hpp"

namespace dap {

namespace {

// Host numbers are signed on the wire; a negative one means none.
std::uint32_t from_host(std::int32_t n) { return n < 0 ? 0 : static_cast<std::uint32_t>(n); }
// The editor's numbers beyond the host's range are held at its top.
std::int32_t to_host(std::uint32_t n) {
  // 4294967295 is sent as 2147483647; a plain cast would turn it into -1.
  return static_cast<std::int32_t>(std::min<std::uint32_t>(n, std::numeric_limits<std::int32_t>::max()));
}

// Owns the pending command by value, so polling and cancelling go to it directly and need no
// access to the session object.
class HostCallRun final : public CallRun {
public:
  explicit HostCallRun(tev::PendingCommand pending) : pending_(std::move(pending)) {}
  std::expected<std::optional<tev::CommandOutcome>, tev::HostError> poll(std::chrono::nanoseconds limit) override {
    return pending_.wait(limit);
  }
  void cancel() override { pending_.cancel(); }

private:
  tev::PendingCommand pending_;
};

// Sole owner of the connection: destroying the session destroys the `DebugHost` with it.
class HostDebugSession final : public DebugSession {
public:
  explicit HostDebugSession(std::unique_ptr<tev::DebugHost> host) : host_(std::move(host)) {}

  std::expected<std::optional<ipc::JobId>, tev::HostError> connection_job() override {
    auto info = host_->connection_job();
    if (!info) return std::unexpected(std::move(info.error()));
    // Two different absences: a failed call returns an error above, while a host that names no job
    // is a success with an empty optional.
    if (!*info) return std::optional<ipc::JobId>();
    return std::optional<ipc::JobId>((*info)->job);
  }
  std::expected<void, tev::HostError> set_library_list(const std::optional<std::string>& current,
                                                       const std::vector<std::string>& user) override {
    return host_->set_library_list(current, user);
  }
  std::expected<support::Receiver<tev::DebugEvent>, tev::HostError> start_debug(
      const std::optional<ipc::JobId>& job) override {
    return host_->start_debug(job);
  }
  std::expected<void, tev::HostError> end_debug() override { return host_->end_debug(); }
  std::expected<std::vector<tev::ModuleViews>, tev::HostError> add_program(const ipc::ObjectName& program,
                                                                         std::string_view object_type) override {
    return host_->add_program(program, object_type);
  }
  std::expected<std::vector<std::uint32_t>, tev::HostError> set_breakpoints(
      const ipc::ObjectName& program, std::string_view module,
      const std::vector<RequestedBreakpoint>& breakpoints) override {
    std::vector<tev::Breakpoint> asked;
    asked.reserve(breakpoints.size());
    // The order of the request is kept, because the lines that come back are matched to it by
    // position.
    for (const auto& b : breakpoints) asked.push_back(tev::Breakpoint{to_host(b.line), b.condition});
    auto placed = host_->set_breakpoints(program, module, asked);
    if (!placed) return std::unexpected(std::move(placed.error()));
    std::vector<std::uint32_t> lines;
    lines.reserve(placed->size());
    // Only the line of each result is kept, and a negative one becomes 0.
    for (const auto& result : *placed) lines.push_back(from_host(result.first));
    return lines;
  }
  std::expected<void, tev::HostError> resume_job(tev::ResumeMode mode) override { return host_->resume_job(mode); }
  std::expected<std::vector<HostFrame>, tev::HostError> stack_trace() override {
    auto stack = host_->stack_trace();
    if (!stack) return std::unexpected(std::move(stack.error()));
    std::vector<HostFrame> frames;
    frames.reserve(stack->size());
    for (auto& f : *stack)
      frames.push_back(HostFrame{std::move(f.library), std::move(f.program), std::move(f.module),
                                 std::move(f.procedure), from_host(f.stmt), from_host(f.line),
                                 f.view == ipc::View::Source});
    return frames;
  }
  std::expected<std::vector<HostVariable>, tev::HostError> read_variables(
      std::uint32_t frame, const std::optional<std::string>& path) override {
    auto read = host_->read_variables(to_host(frame), path);
    if (!read) return std::unexpected(std::move(read.error()));
    std::vector<HostVariable> variables;
    variables.reserve(read->size());
    // Gives the host's unnamed parts their meaning: first the name, second the type, third the
    // value, and the flag tells whether the variable has members.
    for (auto& v : *read)
      variables.push_back(HostVariable{std::move(v.first), std::move(v.second), std::move(v.third), v.flag});
    return variables;
  }
  std::expected<std::string, tev::HostError> evaluate_expression(std::uint32_t frame,
                                                               std::string_view expression) override {
    // The frame number is held to the host's range as in `read_variables`; the expression and the
    // result text pass through untouched.
    return host_->evaluate_expression(to_host(frame), expression);
  }
  std::expected<void, tev::HostError> arm_service_entry(const tev::ServiceEntry& target) override {
    return host_->arm_service_entry(target);
  }
  std::expected<void, tev::HostError> disarm_service_entry(const tev::ServiceEntry& target) override {
    // Arming takes the whole entry but disarming passes on its program alone, so the other fields
    // of `target` have no effect here.
    return host_->disarm_service_entry(target.program);
  }
  std::expected<std::unique_ptr<CallRun>, tev::HostError> run_command(std::string_view command) override {
    // Success here means only that the command is pending; its outcome, or a later failure, comes
    // from `poll`.
    auto pending = host_->run_command(command);
    if (!pending) return std::unexpected(std::move(pending.error()));
    return std::unique_ptr<CallRun>(std::make_unique<HostCallRun>(std::move(*pending)));
  }
  void close_session() override { host_->close_session(); }

private:
  std::unique_ptr<tev::DebugHost> host_;
};

} // namespace

// The one way to obtain this session type, whose class is local to this source file; the caller
// gives up the connection and sees only the interface.
std::unique_ptr<DebugSession> host_debug_session(std::unique_ptr<tev::DebugHost> host) {
  return std::make_unique<HostDebugSession>(std::move(host));
}

} // namespace dap
