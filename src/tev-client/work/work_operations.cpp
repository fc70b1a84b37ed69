/*
 * Carries out work management requests by handing the session a lambda that encodes one request
 * onto a ConnectionRecord and decodes its answer. Whole lists go through read_all_pages,
 * single-page reads through with_second_attempt, and changes through run_once. Spool reads and
 * spool actions go through start_request instead and come back as a PendingReply; the frame of a
 * finished read is then decoded by read_spool_reply. Replying to and removing messages also update
 * the WatchRegistry, after the host has accepted the change.
 */
#include "tev-client/work/work_operations.hpp"

#include "tev-client/conn/exchange.hpp"
#include "tev-client/work/paged_list.hpp"
#include "tev-client/session/start_request.hpp"
#include "tev-client/work/watch_requests.hpp"

namespace tev {

namespace {

// The returned writer holds a reference, not a copy, so the value must outlive the call that runs
// the writer. Callers here pass a named local or their own parameter for that reason.
template <class T> PayloadWriter payload_of(const T& value) {
  return [&value](ipc::Writer& w) { ipc::encode(w, value); };
}

// An error that is not a status failure gives a null pointer and counts as no match.
bool is_status(const HostError& error, Status status) {
  auto* host = error.get<HostError::StatusFailure>();
  return host && host->status == status;
}

} // namespace

std::expected<std::vector<JobEntry>, HostError> list_jobs(HostSession& session, std::string_view user,
                                                          std::optional<JobState> state) {
  return read_all_pages<JobEntry>(session, RequestKind::ListJobs, [&](ConnectionRecord& c, std::uint32_t offset) {
    // Built anew for each page: the filters stay the same and only the offset moves on.
    JobListRequest request{std::string(user), state, offset, kPageSize};
    return request_as<ListPage<JobEntry>>(c, RequestKind::ListJobs, payload_of(request));
  });
}

std::expected<void, HostError> job_action(HostSession& session, RequestKind kind, const ipc::JobId& job) {
  // Only the JobId is encoded, so the kind must be one whose payload is exactly that.
  return session.run_once([&](ConnectionRecord& c) { return request_status(c, kind, payload_of(job)); });
}

std::expected<void, HostError> end_job(HostSession& session, const EndJobRequest& request) {
  // If the connection is lost, nobody here can tell whether the host already acted, so this must
  // not move to with_second_attempt.
  return session.run_once(
      [&](ConnectionRecord& c) { return request_status(c, RequestKind::EndJob, payload_of(request)); });
}

std::expected<ListPage<JobLogEntry>, HostError> job_log_page(HostSession& session, const JobLogRequest& request) {
  // Returns the one page the request asks for; going on to further pages is up to the caller.
  return session.with_second_attempt(RequestKind::JobLog, [&](ConnectionRecord& c) {
    return request_as<ListPage<JobLogEntry>>(c, RequestKind::JobLog, payload_of(request));
  });
}

std::expected<std::vector<ipc::SpooledFile>, HostError> list_spooled_files(HostSession& session,
                                                                           const SpoolFilter& filter) {
  return read_all_pages<ipc::SpooledFile>(
      session, RequestKind::ListSpooledFiles, [&](ConnectionRecord& c, std::uint32_t offset) {
        SpooledFileListRequest request{filter, offset, kPageSize};
        return request_as<ListPage<ipc::SpooledFile>>(c, RequestKind::ListSpooledFiles, payload_of(request));
      });
}

std::expected<std::vector<OutputQueueItem>, HostError> list_output_queues(HostSession& session,
                                                                          std::string_view library) {
  return read_all_pages<OutputQueueItem>(
      session, RequestKind::ListOutputQueues, [&](ConnectionRecord& c, std::uint32_t offset) {
        OutputQueueListRequest request{std::string(library), offset, kPageSize};
        return request_as<ListPage<OutputQueueItem>>(c, RequestKind::ListOutputQueues, payload_of(request));
      });
}

std::expected<PendingReply, HostError> start_spool_read(HostSession& session, const SpoolReadRequest& request) {
  // Success means only that the request was started; a refusal by the host shows up later, in the
  // reply.
  return start_request(session, RequestKind::ReadSpooledFile, payload_of(request));
}

std::expected<PendingReply, HostError> start_spool_action(HostSession& session, const SpoolAction& action) {
  // Kind and payload both derive from the same action, so a new sort of action needs support in
  // spool_action_kind and encode_spool_action alike.
  return start_request(session, spool_action_kind(action),
                       [&](ipc::Writer& w) { encode_spool_action(w, action); });
}

std::expected<SpoolReadReply, HostError> read_spool_reply(Frame&& reply) {
  return read_reply<SpoolReadReply>(std::move(reply));
}

std::expected<ListPage<ipc::QueuedMessage>, HostError> list_messages(HostSession& session,
                                                                     const MessagePageRequest& request) {
  return session.with_second_attempt(RequestKind::ListMessages,
                                     [&](ConnectionRecord& c) { return list_messages_page(c, request); });
}

std::expected<bool, HostError> can_read_queue(HostSession& session, const ipc::MessageQueue& queue) {
  // The probe succeeds on an empty queue too, because only the arrival of a page counts, not its
  // contents.
  auto page = list_messages(session, MessagePageRequest{queue, true, 0, 1});
  if (page) return true;
  if (is_status(page.error(), Status::NotAuthorized)) return false;
  return std::unexpected(std::move(page.error()));
}

std::expected<void, HostError> reply_message(HostSession& session, WatchRegistry& watches,
                                             const ReplyMessageRequest& request) {
  auto replied = session.run_once(
      [&](ConnectionRecord& c) { return request_status(c, RequestKind::ReplyMessage, payload_of(request)); });
  // Runs only after acceptance, so a failed reply leaves the inquiry open in the watches. The span
  // views the single key inside the request without copying it.
  if (replied) watches.forget_inquiries(request.queue, std::span(&request.key, 1));
  return replied;
}

std::expected<void, HostError> remove_messages(HostSession& session, WatchRegistry& watches,
                                               const RemoveMessagesRequest& request) {
  auto removed = session.run_once(
      [&](ConnectionRecord& c) { return request_status(c, RequestKind::RemoveMessages, payload_of(request)); });
  if (removed) watches.forget_inquiries(request.queue, request.keys);
  return removed;
}

std::expected<std::optional<ipc::MessageKey>, HostError> send_message(HostSession& session,
                                                                      const SendMessageRequest& request) {
  // The result has two layers: an error means the send failed, while an empty optional is a
  // successful send for which no key came back.
  return session.run_once([&](ConnectionRecord& c) {
    return request_as<std::optional<ipc::MessageKey>>(c, RequestKind::SendMessage, payload_of(request));
  });
}

} // namespace tev
