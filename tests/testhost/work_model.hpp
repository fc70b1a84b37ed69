// The test host's work management: jobs with their logs, output queues, spooled files with
// their contents, message queues, the targets the host watches, and a few commands. It answers
// the requests of those areas from its state and changes the state as a host would; a test
// edits the state directly and sends the matching events itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spool_target.hpp"
#include "ipc/spooled_file.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/work/job_records.hpp"
#include "tev-client/protocol/request_kind.hpp"
#include "tev-client/work/spool_requests.hpp"
#include "tev-client/work/watch_target.hpp"
#include "tev-client/work/compile_reply.hpp"

namespace testhost {

// The model's answer to one request.
struct WorkAnswer {
  tev::Status status = tev::Status::Ok;
  std::optional<tev::ServerMessage> message;
  std::vector<std::uint8_t> payload;
};

struct JobModel {
  tev::JobEntry entry;
  std::vector<tev::JobLogEntry> log; // oldest first
};

struct SpooledFileModel {
  ipc::SpooledFile file;
  std::string contents; // what a read gives, in every format, whatever pages it asks for
  // When not empty, the data of each page: a read gives the pages asked for (first to last, a
  // last of 0 or past the end meaning the last page), and the page count is their number.
  std::vector<std::string> pages;
};

struct MessageQueueModel {
  ipc::MessageQueue queue;
  std::vector<ipc::QueuedMessage> messages; // oldest first
  bool readable = true; // false: the signed-on user may not read (or watch) it
};

struct WorkModel {
  std::vector<JobModel> jobs;                      // in the host's order
  std::vector<tev::OutputQueueItem> output_queues; // in the host's order
  std::vector<SpooledFileModel> spooled_files;     // in the host's order
  std::vector<MessageQueueModel> message_queues;
  std::vector<tev::WatchTarget> watched;           // what the host now reports events for
  std::vector<std::string> commands;               // every command run, checked or compiled
  std::vector<tev::ServerMessage> command_messages;   // what a run or a compile reports
  std::vector<tev::CompileDiagnostic> diagnostics;    // what a compile finds
  std::uint32_t next_key = 0x00000101;             // keys are this counter's bytes, most significant first
  std::int64_t clock = 1'700'000'000'000;          // the sent time of the next message

  // A small host to try things on: jobs of DEVELOPER with a job log, two output queues with
  // three spooled files, an inquiry on the system operator's queue, a message on the own one,
  // and a compile that finds one fault in DEVLIB/QRPGLESRC(HELLO).
  static WorkModel demo();

  // Adds `count` jobs of the user, numbered from `first_number`.
  void add_jobs(std::string_view user, std::size_t count, std::uint32_t first_number = 100000);
  MessageQueueModel& queue(const ipc::MessageQueue& queue); // created empty when new
  // Appends a message with a fresh key and a later sent time; gives a copy of it.
  ipc::QueuedMessage post(const ipc::MessageQueue& queue, std::string text,
                          ipc::MessageType kind = ipc::MessageType::Informational, bool needs_reply = false);
  ipc::MessageKey fresh_key();

  // The answer to a request of these areas, or nullopt for a kind the model does not serve.
  // `user` is the profile signed on on the connection ("*CURRENT" means it).
  std::optional<WorkAnswer> answer(tev::RequestKind kind, std::span<const std::uint8_t> payload, std::string_view user);
};

// The job that runs the host's commands.
ipc::JobId command_job();
// A compile reply's payload: the job, the messages, then the diagnostics.
std::vector<std::uint8_t> compile_reply_payload(const ipc::JobId& job, const std::vector<tev::ServerMessage>& messages,
                                                const std::vector<tev::CompileDiagnostic>& diagnostics);
// Three findings, one at a member, one at a stream file, one at no place.
std::vector<tev::CompileDiagnostic> sample_diagnostics();

// The event frames the host sends for a watched target.
tev::Frame message_arrived_event(const ipc::MessageQueue& queue, const ipc::QueuedMessage& message);
tev::Frame spooled_file_changed_event(const ipc::SpoolTarget& target, tev::SpoolChange change,
                                      const std::optional<ipc::SpooledFile>& file, const ipc::SpooledFileId& id);

} // namespace testhost
