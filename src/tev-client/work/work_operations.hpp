// The host session's work management requests: jobs, job logs, spooled files and output
// queues, and message queues. Lists are read whole (500 entries a page); read-only requests are
// sent once more when their connection was lost under them; changes retry while the host is
// Busy but are never sent a second time. Reading a spooled file and the spooled-file actions
// only start their request: the caller waits for the reply.
#pragma once

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "ipc/identity.hpp"
#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spooled_file.hpp"
#include "tev-client/session/host_session.hpp"
#include "tev-client/work/job_records.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/work/message_requests.hpp"
#include "tev-client/conn/pending_reply.hpp"
#include "tev-client/work/spool_requests.hpp"
#include "tev-client/work/watch_registry.hpp"

namespace tev {

// Jobs.
std::expected<std::vector<JobEntry>, HostError> list_jobs(HostSession& session, std::string_view user,
                                                          std::optional<JobState> state);
// HoldJob or ReleaseJob.
std::expected<void, HostError> job_action(HostSession& session, RequestKind kind, const ipc::JobId& job);
std::expected<void, HostError> end_job(HostSession& session, const EndJobRequest& request);
std::expected<ListPage<JobLogEntry>, HostError> job_log_page(HostSession& session, const JobLogRequest& request);

// Spool.
std::expected<std::vector<ipc::SpooledFile>, HostError> list_spooled_files(HostSession& session,
                                                                           const SpoolFilter& filter);
std::expected<std::vector<OutputQueueItem>, HostError> list_output_queues(HostSession& session,
                                                                          std::string_view library);
std::expected<PendingReply, HostError> start_spool_read(HostSession& session, const SpoolReadRequest& request);
std::expected<PendingReply, HostError> start_spool_action(HostSession& session, const SpoolAction& action);
// The reply to ReadSpooledFile: a status other than Ok is the host's refusal; the payload is
// wiped in every case.
std::expected<SpoolReadReply, HostError> read_spool_reply(Frame&& reply);

// Message queues. A reply or removal the host accepted also closes the messages' inquiries in
// the watches.
std::expected<ListPage<ipc::QueuedMessage>, HostError> list_messages(HostSession& session,
                                                                     const MessagePageRequest& request);
// Whether the signed-on user may read the queue: one message is listed; NotAuthorized is false.
std::expected<bool, HostError> can_read_queue(HostSession& session, const ipc::MessageQueue& queue);
std::expected<void, HostError> reply_message(HostSession& session, WatchRegistry& watches,
                                             const ReplyMessageRequest& request);
std::expected<void, HostError> remove_messages(HostSession& session, WatchRegistry& watches,
                                               const RemoveMessagesRequest& request);
std::expected<std::optional<ipc::MessageKey>, HostError> send_message(HostSession& session,
                                                                      const SendMessageRequest& request);

} // namespace tev
