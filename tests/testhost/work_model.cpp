/*
 * Plays the host's work management in memory: a request body is decoded, the model's lists are
 * searched or changed, and the result is encoded as the reply payload. List requests filter first
 * and page afterwards, and changes show in the next request because everything works on the same
 * vectors. Message queues come into being on first use, and posting draws keys and times from two
 * counters, so the same calls give the same bytes. Nothing here locks, so callers on several
 * threads must serialize access themselves.
 */
#include "testhost/work_model.hpp"

#include <algorithm>

#include "ipc/wire.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/work/message_requests.hpp"

namespace testhost {

namespace {

using Bytes = std::vector<std::uint8_t>;
using tev::RequestKind;
using tev::Status;

// Copies the encoded record into a plain byte vector, the type that WorkAnswer carries and that
// replies made of several records are appended to.
template <class T> Bytes encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return Bytes(secret.bytes().begin(), secret.bytes().end());
}

WorkAnswer ok(Bytes payload = {}) { return WorkAnswer{Status::Ok, std::nullopt, std::move(payload)}; }

WorkAnswer refused(Status status, std::string id, std::string text) {
  return WorkAnswer{status, tev::ServerMessage{std::move(id), 40, {}, std::move(text), {}}, {}};
}

WorkAnswer not_found(std::string text) { return refused(Status::NotFound, "CPF3C4D", std::move(text)); }

// Carries a status but no server message, unlike refused(), so a body that does not decode can be
// told from a refusal by the model.
WorkAnswer invalid() { return WorkAnswer{Status::InvalidRequest, std::nullopt, {}}; }

// One page of `all` as a ListPage reply.
template <class T> WorkAnswer page_of(const std::vector<T>& all, std::uint32_t offset, std::uint32_t limit) {
  // The total counts the whole selection rather than this page, so a client can tell whether more
  // follows.
  tev::ListPage<T> page;
  page.total = static_cast<std::uint32_t>(all.size());
  // An offset at or past the end, or a limit of 0, gives an empty page with the total still set.
  // With 3 items, offset 1 and limit 1, only the second is sent.
  for (std::size_t i = offset; i < all.size() && page.items.size() < limit; ++i) page.items.push_back(all[i]);
  return ok(encoded(page));
}

// The special values are tested before the plain name, and the comparison is exact, including
// case.
bool user_matches(std::string_view wanted, std::string_view user, std::string_view signed_on) {
  if (wanted == "*ALL") return true;
  if (wanted == "*CURRENT") return user == signed_on;
  return user == wanted;
}

// Reads the whole request body as T; nullopt when it does not decode exactly.
template <class T> std::optional<T> request_of(std::span<const std::uint8_t> payload) {
  auto value = ipc::decode_record<T>(payload);
  if (!value) return std::nullopt;
  return std::move(*value);
}

// Gives the first job with this id, or null. The pointer goes into the vector, so adding or
// erasing jobs can invalidate it.
template <class Model> Model* job_of(std::vector<Model>& jobs, const ipc::JobId& id) {
  auto it = std::ranges::find_if(jobs, [&](const Model& j) { return j.entry.job == id; });
  return it == jobs.end() ? nullptr : &*it;
}

} // namespace

WorkModel WorkModel::demo() {
  WorkModel m;
  // The jobs must exist before the lines below index them; they get the numbers 100000 to 100002.
  m.add_jobs("DEVELOPER", 3);
  m.jobs[1].entry.state = tev::JobState::OnJobQueue;
  m.jobs[1].entry.status = "JOBQ";
  m.jobs[1].entry.type = "BCH";
  m.jobs[1].entry.subsystem = "QBATCH";
  m.jobs[0].log.push_back(tev::JobLogEntry{tev::ServerMessage{"CPF1124", 0, {}, "Job started.", ""},
                                           ipc::MessageType::Informational, m.clock, "QWTPIIPP", "*EXT"});
  m.jobs[0].log.push_back(tev::JobLogEntry{tev::ServerMessage{"CPC2102", 0, {}, "Library DEVLIB created.", ""},
                                           ipc::MessageType::Completion, m.clock + 1, "QLICRLIB", "QCMD"});
  m.output_queues.push_back(tev::OutputQueueItem{{"QGPL", "QPRINT"}, "Default printer queue", 2, "PRT01", false});
  m.output_queues.push_back(tev::OutputQueueItem{{"QUSRSYS", "DEVQ"}, "Developer output", 1, "", true});
  const char* names[] = {"QSYSPRT", "QPJOBLOG", "DEVLIST"};
  // File numbers run from 1 to 3. The first two are ready on QGPL/QPRINT, and the last is held on
  // QUSRSYS/DEVQ, so filters by status and by queue both have something to separate.
  for (std::uint32_t n = 0; n < 3; ++n) {
    SpooledFileModel s;
    s.file.id = ipc::SpooledFileId{m.jobs[0].entry.job, names[n], n + 1};
    s.file.status = n == 2 ? ipc::SpoolStatus::Held : ipc::SpoolStatus::Ready;
    s.file.outq = n == 2 ? ipc::ObjectName{"QUSRSYS", "DEVQ"} : ipc::ObjectName{"QGPL", "QPRINT"};
    s.file.user = "DEVELOPER";
    s.file.device_type = ipc::DeviceType::Scs;
    s.file.pages = 1;
    s.file.copies = 1;
    // The pages vector stays empty, so a read gives this text whole. The size is taken from it
    // afterwards: "QSYSPRT: page 1 of 1" and its newline make 21 bytes.
    s.contents = std::string(names[n]) + ": page 1 of 1\n";
    s.file.size = s.contents.size();
    s.file.created = m.clock;
    m.spooled_files.push_back(std::move(s));
  }
  // The first post on a new model, so this inquiry gets key 00 00 01 01 and the message after it
  // 00 00 01 02. Changing the order changes the keys.
  m.post(ipc::MessageQueue{ipc::MessageQueue::SystemOperator{}}, "Printer PRT01 out of paper (C G R)",
         ipc::MessageType::Inquiry, true);
  m.post(ipc::MessageQueue{ipc::MessageQueue::Own{}}, "Job 100001/DEVELOPER/QPADEV1 completed normally.",
         ipc::MessageType::Completion);
  // What every compile finds: the literal that scripts/demo's edit of HELLO leaves open.
  m.diagnostics.push_back(tev::CompileDiagnostic{tev::SourceMember{ipc::ObjectName{"DEVLIB", "QRPGLESRC"}, "HELLO"}, 2,
                                                 7, 2, 20, 20, "RNF0267",
                                                 "A character literal has no closing apostrophe; one is assumed.", ""});
  return m;
}

// Ids are unique within one call only. A second call for the same user with the same first number
// repeats them, and lookups then find the earlier job.
void WorkModel::add_jobs(std::string_view user, std::size_t count, std::uint32_t first_number) {
  for (std::size_t i = 0; i < count; ++i) {
    JobModel job;
    // The remainder keeps the name within ten characters: job 9999 is QPADEV9999 and job 10000 is
    // QPADEV0 again, told apart by its number.
    job.entry.job = ipc::JobId{"QPADEV" + std::to_string(i % 10000), std::string(user),
                               std::to_string(first_number + i)};
    job.entry.state = tev::JobState::Active;
    job.entry.status = "DSPW";
    job.entry.type = "INT";
    job.entry.subsystem = "QINTER";
    job.entry.function = "PGM-QCMD";
    // Entry times rise by one per job, but the clock itself does not move, so the next message may
    // share a time with the first job.
    job.entry.entered = clock + std::int64_t(i);
    jobs.push_back(std::move(job));
  }
}

// Looking up an unknown queue adds it, readable and empty, so requests never report a missing
// queue. The addition can reallocate the vector and invalidate references from earlier calls.
MessageQueueModel& WorkModel::queue(const ipc::MessageQueue& queue) {
  auto it = std::ranges::find_if(message_queues, [&](const MessageQueueModel& q) { return q.queue == queue; });
  if (it != message_queues.end()) return *it;
  message_queues.push_back(MessageQueueModel{queue, {}, true});
  return message_queues.back();
}

// Splits the counter into four bytes, high byte first: 0x00000101 becomes 00 00 01 01. Keys then
// sort bytewise in the order they were given until the counter wraps.
ipc::MessageKey WorkModel::fresh_key() {
  std::uint32_t n = next_key++;
  return ipc::MessageKey{std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
}

// The kind selects the id and severity, while needs_reply is independent of it: an inquiry posted
// without that flag cannot be answered through ReplyMessage.
ipc::QueuedMessage WorkModel::post(const ipc::MessageQueue& target, std::string text, ipc::MessageType kind,
                                   bool needs_reply) {
  ipc::QueuedMessage m;
  m.key = fresh_key();
  m.id = kind == ipc::MessageType::Inquiry ? "CPA0701" : "CPF9898";
  m.kind = kind;
  m.severity = kind == ipc::MessageType::Inquiry ? 99 : 40;
  m.text = std::move(text);
  // The message takes the present clock value and the next one gets a value one higher, so no two
  // posts share a time unless a test sets the clock back.
  m.sent = clock++;
  m.from_user = "QSYS";
  m.from_job = ipc::JobId{"QSYSARB", "QSYS", "000001"};
  m.needs_reply = needs_reply;
  // Stores a copy, so changing the returned message does not change the queue.
  queue(target).messages.push_back(m);
  return m;
}

// Each served kind decodes its body before it touches the state, so an invalid request changes
// nothing. A kind without a case gives nullopt, which differs from an answer with an error status.
std::optional<WorkAnswer> WorkModel::answer(RequestKind kind, std::span<const std::uint8_t> payload,
                                            std::string_view user) {
  switch (kind) {
  case RequestKind::ListJobs: {
    auto request = request_of<tev::JobListRequest>(payload);
    if (!request) return invalid();
    std::vector<tev::JobEntry> selected;
    // Filtering before paging makes offset and total refer to matching jobs. In the demo, asking
    // for active jobs gives a total of 2, and offset 1 then starts at job 100002.
    for (const auto& j : jobs)
      if (user_matches(request->user, j.entry.job.user, user) && (!request->state || *request->state == j.entry.state))
        selected.push_back(j.entry);
    return page_of(selected, request->offset, request->limit);
  }
  case RequestKind::HoldJob:
  case RequestKind::ReleaseJob: {
    auto id = request_of<ipc::JobId>(payload);
    if (!id) return invalid();
    auto* job = job_of(jobs, *id);
    if (!job) return not_found("Job " + id->number + "/" + id->user + "/" + id->name + " not found.");
    // Only the status text changes. The state stays as it was, so a list filtered by state still
    // selects the job.
    job->entry.status = kind == RequestKind::HoldJob ? "HLD" : "DSPW";
    return ok();
  }
  case RequestKind::EndJob: {
    auto request = request_of<tev::EndJobRequest>(payload);
    if (!request) return invalid();
    if (!job_of(jobs, request->job)) return not_found("Job " + request->job.number + " not found.");
    // Erasing the model drops the job's log with it, while its spooled files stay listed and
    // readable.
    std::erase_if(jobs, [&](const JobModel& j) { return j.entry.job == request->job; });
    return ok();
  }
  case RequestKind::JobLog: {
    auto request = request_of<tev::JobLogRequest>(payload);
    if (!request) return invalid();
    auto* job = job_of(jobs, request->job);
    if (!job) return not_found("Job " + request->job.number + " not found.");
    // The log is stored oldest first, so offset 0 is the oldest entry; the request's count serves
    // as the page limit.
    return page_of(job->log, request->offset, request->count);
  }
  case RequestKind::ListOutputQueues: {
    auto request = request_of<tev::OutputQueueListRequest>(payload);
    if (!request) return invalid();
    std::vector<tev::OutputQueueItem> selected;
    for (const auto& q : output_queues)
      if (request->library == "*ALL" || q.queue.library == request->library) selected.push_back(q);
    return page_of(selected, request->offset, request->limit);
  }
  case RequestKind::ListSpooledFiles: {
    auto request = request_of<tev::SpooledFileListRequest>(payload);
    if (!request) return invalid();
    // Optional filters that are not set let every file through, but the user is always compared,
    // so a request for all users must say "*ALL".
    const auto& f = request->filter;
    std::vector<ipc::SpooledFile> selected;
    for (const auto& s : spooled_files) {
      const auto& file = s.file;
      if (!user_matches(f.user, file.user, user)) continue;
      if (f.outq && *f.outq != file.outq) continue;
      if (f.status && *f.status != file.status) continue;
      if (f.user_data && *f.user_data != file.user_data) continue;
      if (f.form_type && *f.form_type != file.form_type) continue;
      selected.push_back(file);
    }
    return page_of(selected, request->offset, request->limit);
  }
  case RequestKind::ReadSpooledFile: {
    auto request = request_of<tev::SpoolReadRequest>(payload);
    if (!request) return invalid();
    auto it = std::ranges::find_if(spooled_files, [&](const SpooledFileModel& s) { return s.file.id == request->id; });
    if (it == spooled_files.end()) return not_found("Spooled file " + request->id.file + " not found.");
    // Without separate pages the requested range is ignored, and the page count comes from the
    // file's own entry.
    if (it->pages.empty()) return ok(encoded(tev::SpoolReadReply{request->format, it->file.pages, support::SecretBytes(it->contents)}));
    const auto count = static_cast<std::uint32_t>(it->pages.size());
    // With 5 pages, a last page of 0 or 9 becomes 5 and 3 stays 3. Below, a first page of 0
    // becomes 1. A first page beyond the last selects nothing, and the reply still states 5 pages.
    const std::uint32_t last = request->last_page == 0 || request->last_page > count ? count : request->last_page;
    const std::uint32_t first = std::max<std::uint32_t>(request->first_page, 1);
    // A SpoolReadReply written straight into the answer: the pages are copied once.
    std::size_t size = 0;
    for (std::uint32_t page = first; page <= last; ++page) size += it->pages[page - 1].size();
    // The fields must follow the order of SpoolReadReply: format, page count, then the length and
    // bytes of the data. The length comes before the data, which is why the page sizes are summed
    // first. A change to that record's encoding has to be repeated here.
    support::SecretBytes head;
    ipc::Writer w(head);
    ipc::encode(w, request->format);
    w.u32(count);
    w.length(size);
    Bytes payload;
    payload.reserve(head.size() + size);
    payload.assign(head.data(), head.data() + head.size());
    for (std::uint32_t page = first; page <= last; ++page) payload.insert(payload.end(), it->pages[page - 1].begin(), it->pages[page - 1].end());
    return ok(std::move(payload));
  }
  case RequestKind::HoldSpooledFile:
  case RequestKind::ReleaseSpooledFile:
  case RequestKind::DeleteSpooledFile:
  case RequestKind::MoveSpooledFile: {
    ipc::Reader r(payload);
    auto action = tev::decode_spool_action(kind, r);
    if (!action || !ipc::finish(r)) return invalid();
    auto it = std::ranges::find_if(spooled_files, [&](const SpooledFileModel& s) { return s.file.id == action->id; });
    if (it == spooled_files.end()) return not_found("Spooled file " + action->id.file + " not found.");
    // Hold and release set the status, move sets the queue, and what remains is the delete. The
    // erase invalidates the iterator, so nothing may use it after this chain. The output queue
    // entries are not adjusted.
    if (std::holds_alternative<tev::SpoolAction::Hold>(action->action)) it->file.status = ipc::SpoolStatus::Held;
    else if (std::holds_alternative<tev::SpoolAction::Release>(action->action)) it->file.status = ipc::SpoolStatus::Ready;
    else if (auto* move = std::get_if<tev::SpoolAction::Move>(&action->action)) it->file.outq = move->outq;
    else spooled_files.erase(it);
    return ok();
  }
  case RequestKind::ListMessages: {
    auto request = request_of<tev::MessagePageRequest>(payload);
    if (!request) return invalid();
    auto& q = queue(request->queue);
    if (!q.readable) return refused(Status::NotAuthorized, "CPF2451", "Message queue not available to this user.");
    // Reverses a copy, because the stored order must stay oldest first for later posts and lists.
    std::vector<ipc::QueuedMessage> ordered = q.messages;
    if (request->newest_first) std::ranges::reverse(ordered);
    return page_of(ordered, request->offset, request->limit);
  }
  case RequestKind::ReplyMessage: {
    auto request = request_of<tev::ReplyMessageRequest>(payload);
    if (!request) return invalid();
    auto& q = queue(request->queue);
    auto it = std::ranges::find_if(q.messages, [&](const ipc::QueuedMessage& m) { return m.key == request->key; });
    // Answering clears needs_reply, so a second reply to the same message is refused here too.
    if (it == q.messages.end() || !it->needs_reply) return not_found("Message not found or needs no reply.");
    it->needs_reply = false;
    it->reply = request->reply;
    // The reply is also appended as a message of its own. This may reallocate the messages and
    // invalidate the iterator, so the original is updated first. The queue reference stays valid
    // because the queue already exists and post adds none.
    post(request->queue, request->reply, ipc::MessageType::Reply);
    // post returned only a copy, so the link to the answered key is set on the stored message,
    // which is now the last.
    q.messages.back().answers = request->key;
    return ok();
  }
  case RequestKind::RemoveMessages: {
    auto request = request_of<tev::RemoveMessagesRequest>(payload);
    if (!request) return invalid();
    auto& q = queue(request->queue);
    // Keys that match no message are ignored, and the request still succeeds.
    std::erase_if(q.messages, [&](const ipc::QueuedMessage& m) { return std::ranges::find(request->keys, m.key) != request->keys.end(); });
    return ok();
  }
  case RequestKind::SendMessage: {
    auto request = request_of<tev::SendMessageRequest>(payload);
    if (!request) return invalid();
    ipc::MessageQueue target;
    // A queue is used as given. A user stands for the queue of the same name in QUSRSYS, so
    // DEVELOPER becomes QUSRSYS/DEVELOPER.
    if (auto* q = std::get_if<ipc::MessageQueue>(&request->to.value)) target = *q;
    else target.value = ipc::MessageQueue::Named{ipc::ObjectName{"QUSRSYS", std::get<tev::Recipient::User>(request->to.value).profile}};
    auto sent = post(target, request->text, request->inquiry ? ipc::MessageType::Inquiry : ipc::MessageType::Informational,
                     request->inquiry);
    // The reply's record is an optional key, so it is encoded as one although a key is always
    // present here.
    return ok(encoded(std::optional<ipc::MessageKey>(sent.key)));
  }
  case RequestKind::WatchQueue:
  case RequestKind::WatchSpool: {
    tev::WatchTarget target;
    if (kind == RequestKind::WatchQueue) {
      auto q = request_of<ipc::MessageQueue>(payload);
      if (!q) return invalid();
      if (!queue(*q).readable) return refused(Status::NotAuthorized, "CPF2451", "Message queue not available to this user.");
      target = tev::queue_target(*q);
    } else {
      auto s = request_of<ipc::SpoolTarget>(payload);
      if (!s) return invalid();
      target = tev::spool_target(*s);
    }
    // Watching a target twice keeps one entry, so a single unwatch ends it.
    if (std::ranges::find(watched, target) == watched.end()) watched.push_back(target);
    return ok();
  }
  case RequestKind::UnwatchQueue:
  case RequestKind::UnwatchSpool: {
    tev::WatchTarget target;
    if (kind == RequestKind::UnwatchQueue) {
      auto q = request_of<ipc::MessageQueue>(payload);
      if (!q) return invalid();
      target = tev::queue_target(*q);
    } else {
      auto s = request_of<ipc::SpoolTarget>(payload);
      if (!s) return invalid();
      target = tev::spool_target(*s);
    }
    // Finds the entry by equality, so the target must be built by the same helper as when it was
    // watched. A repeated unwatch gets not found.
    if (std::erase(watched, target) == 0) return not_found("Not watched.");
    return ok();
  }
  case RequestKind::RunCommand:
  case RequestKind::CheckCommand:
  case RequestKind::Compile: {
    auto text = request_of<std::string>(payload);
    if (!text) return invalid();
    // Recorded before the kinds part ways, so a test sees checked commands as well. The text
    // selects no result: the messages and findings are whatever the test put in the model.
    commands.push_back(*text);
    if (kind == RequestKind::CheckCommand) return ok();
    // The job that ran it, its messages and, for a compile, the findings.
    if (kind == RequestKind::Compile) return ok(compile_reply_payload(command_job(), command_messages, diagnostics));
    // The two records follow each other with nothing between them, so a reader must decode the job
    // first and then the messages.
    Bytes out = encoded(command_job());
    Bytes listed = encoded(command_messages);
    out.insert(out.end(), listed.begin(), listed.end());
    return ok(std::move(out));
  }
  default: return std::nullopt;
  }
}

// A fixed id that is not entered in the model's jobs, so job requests for it find nothing unless a
// test adds it.
ipc::JobId command_job() { return ipc::JobId{"QZRCSRVS", "QUSER", "123457"}; }

// Joins three separately encoded records without an outer length, so their order is the format.
// For the same job and messages, the bytes before the diagnostics equal a RunCommand payload.
std::vector<std::uint8_t> compile_reply_payload(const ipc::JobId& job, const std::vector<tev::ServerMessage>& messages,
                                                const std::vector<tev::CompileDiagnostic>& diagnostics) {
  Bytes out = encoded(job);
  Bytes listed = encoded(messages);
  out.insert(out.end(), listed.begin(), listed.end());
  Bytes found = encoded(diagnostics);
  out.insert(out.end(), found.begin(), found.end());
  return out;
}

// Covers the edges of the encoding: 4294967295 and 65535 are the largest unsigned 32-bit and
// 16-bit values, the last finding is all zeros, and its final text begins with a space that must
// survive.
std::vector<tev::CompileDiagnostic> sample_diagnostics() {
  return {
      tev::CompileDiagnostic{tev::SourceMember{ipc::ObjectName{"DEVLIB", "QRPGLESRC"}, "ORDERS"}, 12, 7, 12, 19, 30,
                             "RNF7030", "The name or indicator COUNT is not defined.", "Define the name."},
      tev::CompileDiagnostic{tev::SourcePath{"/home/dev/orders.sqlrpgle"}, 0, 0, 4294967295u, 65535, 20, "SQL0204",
                             "ORDERS in DEVLIB type *FILE not found.", ""},
      tev::CompileDiagnostic{tev::NoPlace{}, 0, 0, 0, 0, 0, "RNS9308", "Compilation stopped.", " see the listing"},
  };
}

// Only builds the frame: it neither posts the message nor checks that the queue is watched.
// Passing the copy that post returned makes the event agree with the queue.
tev::Frame message_arrived_event(const ipc::MessageQueue& queue, const ipc::QueuedMessage& message) {
  tev::Frame f;
  f.kind = tev::FrameKind::Event;
  f.service = tev::Service::Messages;
  f.opcode = 100;
  f.payload = ipc::encode_record(tev::MessageArrived{queue, message});
  return f;
}

// Shares opcode 100 with the message event, so the service tells them apart. The id is passed
// separately because the file is optional, and an event without one must still name the file it
// concerns.
tev::Frame spooled_file_changed_event(const ipc::SpoolTarget& target, tev::SpoolChange change,
                                      const std::optional<ipc::SpooledFile>& file, const ipc::SpooledFileId& id) {
  tev::Frame f;
  f.kind = tev::FrameKind::Event;
  f.service = tev::Service::Spool;
  f.opcode = 100;
  f.payload = ipc::encode_record(tev::HostEvent::SpooledFileChanged{target, change, file, id});
  return f;
}

} // namespace testhost
