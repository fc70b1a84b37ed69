// The work management and command areas of the host client.
#include "tev-client/work/command_check.hpp"
#include "tev-client/session/host_client.hpp"
#include "tev-client/work/watch_operations.hpp"
#include "tev-client/work/work_operations.hpp"

namespace tev {

std::expected<PendingReply, HostError> HostClient::run_command(std::string_view command) {
  return start_command(session_, RequestKind::RunCommand, command);
}

std::expected<PendingReply, HostError> HostClient::check_command(std::string_view command) {
  return start_command(session_, RequestKind::CheckCommand, command);
}

std::expected<PendingReply, HostError> HostClient::compile(std::string_view command) {
  return start_command(session_, RequestKind::Compile, command);
}

std::expected<ListPage<JobLogEntry>, HostError> HostClient::job_log(const JobLogRequest& request) {
  return job_log_page(session_, request);
}

std::expected<std::vector<JobEntry>, HostError> HostClient::list_jobs(std::string_view user,
                                                                      std::optional<JobState> state) {
  return tev::list_jobs(session_, user, state);
}

std::expected<void, HostError> HostClient::hold_job(const ipc::JobId& job) {
  return job_action(session_, RequestKind::HoldJob, job);
}

std::expected<void, HostError> HostClient::release_job(const ipc::JobId& job) {
  return job_action(session_, RequestKind::ReleaseJob, job);
}

std::expected<void, HostError> HostClient::end_job(const EndJobRequest& request) {
  return tev::end_job(session_, request);
}

std::expected<std::vector<ipc::SpooledFile>, HostError> HostClient::list_spooled_files(const SpoolFilter& filter) {
  return tev::list_spooled_files(session_, filter);
}

std::expected<std::vector<OutputQueueItem>, HostError> HostClient::list_output_queues(std::string_view library) {
  return tev::list_output_queues(session_, library);
}

std::expected<PendingReply, HostError> HostClient::read_spooled_file(const SpoolReadRequest& request) {
  return start_spool_read(session_, request);
}

std::expected<PendingReply, HostError> HostClient::spooled_file_action(const SpoolAction& action) {
  return start_spool_action(session_, action);
}

std::expected<ListPage<ipc::QueuedMessage>, HostError> HostClient::list_messages(const MessagePageRequest& request) {
  return tev::list_messages(session_, request);
}

std::expected<void, HostError> HostClient::reply_message(const ReplyMessageRequest& request) {
  return tev::reply_message(session_, watches_, request);
}

std::expected<void, HostError> HostClient::remove_messages(const RemoveMessagesRequest& request) {
  return tev::remove_messages(session_, watches_, request);
}

std::expected<std::optional<ipc::MessageKey>, HostError> HostClient::send_message(const SendMessageRequest& request) {
  return tev::send_message(session_, request);
}

std::expected<bool, HostError> HostClient::can_read_queue(const ipc::MessageQueue& queue) {
  return tev::can_read_queue(session_, queue);
}

std::expected<void, HostError> HostClient::watch_target(const WatchTarget& target) {
  return tev::watch_target(session_, watches_, target);
}

std::expected<void, HostError> HostClient::unwatch_target(const WatchTarget& target) {
  return tev::unwatch_target(session_, watches_, target);
}

std::vector<WatchEvent> HostClient::take_pending_events() { return tev::take_pending_events(session_, watches_); }

} // namespace tev
