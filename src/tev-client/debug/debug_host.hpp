// The debug adapter's view of its own host connection: fourteen operations in a fixed order, one
// per host operation a debug session needs. None of them connects, reconnects or sends a request
// twice: a new connection would be a new host job, outside the debug session, so once the
// connection is gone every operation fails with "connection closed (by the system)". Each one is
// a single attempt; a Busy answer is returned like any other.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/identity.hpp"
#include "support/channel.hpp"
#include "tev-client/debug/debug_records.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/debug/pending_command.hpp"
#include "tev-client/session/system_info.hpp"

namespace tev {

class DebugHost {
public:
  virtual ~DebugHost() = default;

  // 1. The host job behind the connection; nothing when the host's version lacks the request.
  virtual std::expected<std::optional<JobInfo>, HostError> connection_job() = 0;
  // 2. Replaces the job's library list; each name is trimmed and put in capitals first.
  virtual std::expected<void, HostError> set_library_list(const std::optional<std::string>& current,
                                                          const std::vector<std::string>& user) = 0;
  // 3. Starts debugging (the given job, or the connection's own). The debug events the host sent
  // before, then every later one, arrive on the returned channel in order; it reports
  // Disconnected once the connection has ended.
  virtual std::expected<support::Receiver<DebugEvent>, HostError> start_debug(const std::optional<ipc::JobId>& job) = 0;
  // 4.
  virtual std::expected<void, HostError> end_debug() = 0;
  // 5. The object type is "*PGM" or "*SRVPGM".
  virtual std::expected<std::vector<ModuleViews>, HostError> add_program(const ipc::ObjectName& program,
                                                                         std::string_view object_type) = 0;
  // 6.
  virtual std::expected<std::vector<BreakpointResult>, HostError> set_breakpoints(
      const ipc::ObjectName& program, std::string_view module, const std::vector<Breakpoint>& breakpoints) = 0;
  // 7.
  virtual std::expected<void, HostError> resume_job(ResumeMode mode) = 0;
  // 8.
  virtual std::expected<std::vector<StackFrame>, HostError> stack_trace() = 0;
  // 9.
  virtual std::expected<std::vector<DebugVariable>, HostError> read_variables(
      std::int32_t frame, const std::optional<std::string>& filter) = 0;
  // 10. The value as the host shows it.
  virtual std::expected<std::string, HostError> evaluate_expression(std::int32_t frame, std::string_view expression) = 0;
  // 11. The host stops the first job of the entry's user that calls the program.
  virtual std::expected<void, HostError> arm_service_entry(const ServiceEntry& entry) = 0;
  // 12.
  virtual std::expected<void, HostError> disarm_service_entry(const ipc::ObjectName& program) = 0;
  // 13. Starts the command in the debugged job; its outcome is collected from the result.
  virtual std::expected<PendingCommand, HostError> run_command(std::string_view command) = 0;
  // 14. Signs off; never fails.
  virtual void close_session() = 0;
};

} // namespace tev
