// The host client's operations on jobs, spooled files, output and message queues, watches and
// the pending watch events, as the serve handlers reach them through HostBackend. Lists are
// read whole; reading a spooled file and the spooled-file actions hand back the pending reply,
// which the caller waits for itself, without holding the session.
#pragma once

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "ipc/identity.hpp"
#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spooled_file.hpp"
#include "tev-client/conn/exchange_clock.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/work/job_records.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/work/message_requests.hpp"
#include "tev-client/conn/pending_reply.hpp"
#include "tev-client/work/spool_requests.hpp"
#include "tev-client/work/watch_event.hpp"
#include "tev-client/work/watch_target.hpp"

namespace tev {

class WorkInterface {
public:
  virtual ~WorkInterface() = default;

  // 1-4. Jobs: the jobs of a user profile ("*CURRENT", "*ALL" or a name), optionally in one
  // state; holding, releasing and ending one.
  virtual std::expected<std::vector<JobEntry>, HostError> list_jobs(std::string_view user,
                                                                    std::optional<JobState> state) = 0;
  virtual std::expected<void, HostError> hold_job(const ipc::JobId& job) = 0;
  virtual std::expected<void, HostError> release_job(const ipc::JobId& job) = 0;
  virtual std::expected<void, HostError> end_job(const EndJobRequest& request) = 0;

  // 5-8. Spooled files and output queues. The read's reply goes to read_spool_reply, an
  // action's to status_only_reply.
  virtual std::expected<std::vector<ipc::SpooledFile>, HostError> list_spooled_files(const SpoolFilter& filter) = 0;
  virtual std::expected<std::vector<OutputQueueItem>, HostError> list_output_queues(std::string_view library) = 0;
  virtual std::expected<PendingReply, HostError> read_spooled_file(const SpoolReadRequest& request) = 0;
  virtual std::expected<PendingReply, HostError> spooled_file_action(const SpoolAction& action) = 0;

  // 9-13. Message queues.
  virtual std::expected<ListPage<ipc::QueuedMessage>, HostError> list_messages(const MessagePageRequest& request) = 0;
  virtual std::expected<void, HostError> reply_message(const ReplyMessageRequest& request) = 0;
  virtual std::expected<void, HostError> remove_messages(const RemoveMessagesRequest& request) = 0;
  virtual std::expected<std::optional<ipc::MessageKey>, HostError> send_message(const SendMessageRequest& request) = 0;
  virtual std::expected<bool, HostError> can_read_queue(const ipc::MessageQueue& queue) = 0;

  // 14-16. Watches, and the events they queued since the last call, oldest first.
  virtual std::expected<void, HostError> watch_target(const WatchTarget& target) = 0;
  virtual std::expected<void, HostError> unwatch_target(const WatchTarget& target) = 0;
  virtual std::vector<WatchEvent> take_pending_events() = 0;

  // 17. The reply time-out the host client waits with; nothing is sent.
  virtual Duration reply_timeout() const = 0;

protected:
  WorkInterface() = default;
  WorkInterface(const WorkInterface&) = default;
  WorkInterface& operator=(const WorkInterface&) = default;
};

} // namespace tev
