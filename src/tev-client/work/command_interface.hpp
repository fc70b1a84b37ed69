// The host client's operations on running and checking commands, compiles and job logs, as the
// serve handlers reach them through HostBackend. Run, check and compile only start their
// request: the caller waits on the pending reply with its own time-out (a RunCommand or Compile
// that times out is not cancelled; a CheckCommand is) and reads it with command_outcome or
// read_check_reply.
#pragma once

#include <expected>
#include <string_view>

#include "tev-client/conn/exchange_clock.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/work/job_records.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/conn/pending_reply.hpp"

namespace tev {

class CommandInterface {
public:
  virtual ~CommandInterface() = default;

  // 1-3. The command text is sent as it is given.
  virtual std::expected<PendingReply, HostError> run_command(std::string_view command) = 0;
  virtual std::expected<PendingReply, HostError> check_command(std::string_view command) = 0;
  virtual std::expected<PendingReply, HostError> compile(std::string_view command) = 0;
  // 4. One page of a job's log.
  virtual std::expected<ListPage<JobLogEntry>, HostError> job_log(const JobLogRequest& request) = 0;
  // 5. The reply time-out the host client waits with; nothing is sent.
  virtual Duration reply_timeout() const = 0;

protected:
  CommandInterface() = default;
  CommandInterface(const CommandInterface&) = default;
  CommandInterface& operator=(const CommandInterface&) = default;
};

} // namespace tev
