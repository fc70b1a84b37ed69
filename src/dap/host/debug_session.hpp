// The host debug session as the adapter sees it: one object per launch or attach, held in the
// `session` lock of the adapter's state. Its operations mirror the host client's debug
// connection slot by slot; the adapter's own records carry the meaning of the host's fields.
// Dropping a session closes its host connection.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/identity.hpp"
#include "support/channel.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/debug/debug_records.hpp"
#include "tev-client/protocol/command_outcome.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace dap {

// One frame of the stopped job's stack, top frame first.
struct HostFrame {
  std::string library;   // with `program`: the frame's program
  std::string program;
  std::string module;    // the module whose source the frame shows
  std::string procedure; // shown after the module in the frame's name
  std::uint32_t statement = 0; // 0: the host gave none
  std::uint32_t line = 0;      // a line of the module's source view; 0: none
  bool has_source_view = false;
  friend bool operator==(const HostFrame&, const HostFrame&) = default;
};

// One variable of a frame's scope or of a structure, in the host's order.
struct HostVariable {
  std::string name; // the evaluate name; members of a structure are qualified by it
  std::string type;
  std::string value;
  bool structured = false; // it has members
  friend bool operator==(const HostVariable&, const HostVariable&) = default;
};

// One breakpoint of a source as the editor asked for it.
struct RequestedBreakpoint {
  std::uint32_t line = 0;
  std::optional<std::string> condition;
  friend bool operator==(const RequestedBreakpoint&, const RequestedBreakpoint&) = default;
};

// A command started in the connection's own job. Owned by the thread that follows it.
class CallRun {
public:
  virtual ~CallRun() = default;
  // Waits at most `limit`: nothing yet, the finished outcome, or the failure that ended it.
  virtual std::expected<std::optional<tev::CommandOutcome>, tev::HostError> poll(std::chrono::nanoseconds limit) = 0;
  // Asks the host to stop the command; later polls still deliver the outcome.
  virtual void cancel() = 0;
};

// The operations in slot order. Each is called with the `session` lock held, except end_debug,
// disarm_service_entry and close_session, which the end of a session calls on a session it has
// already taken out of the lock.
class DebugSession {
public:
  virtual ~DebugSession() = default;

  // The connection's own job; nothing when the host does not say.
  virtual std::expected<std::optional<ipc::JobId>, tev::HostError> connection_job() = 0;
  virtual std::expected<void, tev::HostError> set_library_list(const std::optional<std::string>& current,
                                                               const std::vector<std::string>& user) = 0;
  // Starts debugging the given job, or the connection's own; the session's host debug events
  // arrive on the returned channel.
  virtual std::expected<support::Receiver<tev::DebugEvent>, tev::HostError> start_debug(
      const std::optional<ipc::JobId>& job) = 0;
  virtual std::expected<void, tev::HostError> end_debug() = 0;
  // The object type is "*PGM" or "*SRVPGM"; gives the program's modules with their views.
  virtual std::expected<std::vector<tev::ModuleViews>, tev::HostError> add_program(const ipc::ObjectName& program,
                                                                                 std::string_view object_type) = 0;
  // The complete list of one module's breakpoints; gives the line each was placed at, in order
  // (the list may be shorter).
  virtual std::expected<std::vector<std::uint32_t>, tev::HostError> set_breakpoints(
      const ipc::ObjectName& program, std::string_view module, const std::vector<RequestedBreakpoint>& breakpoints) = 0;
  virtual std::expected<void, tev::HostError> resume_job(tev::ResumeMode mode) = 0;
  virtual std::expected<std::vector<HostFrame>, tev::HostError> stack_trace() = 0;
  // A frame's local scope (no path) or the members of the structure the path names.
  virtual std::expected<std::vector<HostVariable>, tev::HostError> read_variables(
      std::uint32_t frame, const std::optional<std::string>& path) = 0;
  virtual std::expected<std::string, tev::HostError> evaluate_expression(std::uint32_t frame,
                                                                       std::string_view expression) = 0;
  virtual std::expected<void, tev::HostError> arm_service_entry(const tev::ServiceEntry& target) = 0;
  virtual std::expected<void, tev::HostError> disarm_service_entry(const tev::ServiceEntry& target) = 0;
  virtual std::expected<std::unique_ptr<CallRun>, tev::HostError> run_command(std::string_view command) = 0;
  // Closes the host side before the session is dropped; nothing to report.
  virtual void close_session() = 0;
};

} // namespace dap
