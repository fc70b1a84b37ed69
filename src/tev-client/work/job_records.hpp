// The records of the job requests: a job list page and its entries, ending a job, and a page of
// a job's log. Fields in wire order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ipc/host_enums.hpp"
#include "ipc/identity.hpp"
#include "ipc/wire.hpp"
#include "tev-client/protocol/server_message.hpp"

namespace tev {

// Where a job is: running, waiting on a job queue, or finished with output on an output queue.
enum class JobState : std::uint8_t { Active, OnJobQueue, OnOutputQueue };

// One entry of the host's job list.
struct JobEntry {
  ipc::JobId job;
  JobState state = JobState::Active;
  std::string status;    // the job's status word, as the host shows it
  std::string type;      // the job type
  std::string subsystem;
  std::string function;  // what the job is running
  std::int64_t entered = 0; // when it entered the system, as the host sends it
  friend bool operator==(const JobEntry&, const JobEntry&) = default;
};

// ListJobs: the jobs of one user profile, optionally only those in one state.
struct JobListRequest {
  std::string user;
  std::optional<JobState> state;
  std::uint32_t offset = 0;
  std::uint32_t limit = 0;
  friend bool operator==(const JobListRequest&, const JobListRequest&) = default;
};

// EndJob: `immediately` ends the job at once (1), otherwise in a controlled way (0), giving it
// `delay` seconds when one is named.
struct EndJobRequest {
  ipc::JobId job;
  bool immediately = false;
  std::optional<std::uint32_t> delay;
  friend bool operator==(const EndJobRequest&, const EndJobRequest&) = default;
};

// JobLog: `count` entries of the job's log from entry `offset` (0 is the oldest).
struct JobLogRequest {
  ipc::JobId job;
  std::uint32_t offset = 0;
  std::uint32_t count = 0;
  friend bool operator==(const JobLogRequest&, const JobLogRequest&) = default;
};

// One message of a job's log.
struct JobLogEntry {
  ServerMessage message;
  ipc::MessageType type = ipc::MessageType::Informational;
  std::int64_t sent = 0; // as the host sends it
  std::string from;      // the sending program
  std::string to;        // the receiving program
  friend bool operator==(const JobLogEntry&, const JobLogEntry&) = default;
};

} // namespace tev

template <> struct ipc::EnumInfo<tev::JobState> {
  static constexpr std::string_view type_name = "JobState";
  static constexpr std::array<std::string_view, 3> names{"Active", "OnJobQueue", "OnOutputQueue"};
};

template <> struct ipc::Wire<tev::JobEntry> {
  static void encode(Writer& w, const tev::JobEntry& v);
  static tev::JobEntry decode(Reader& r);
};
template <> struct ipc::Wire<tev::JobListRequest> {
  static void encode(Writer& w, const tev::JobListRequest& v);
  static tev::JobListRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::EndJobRequest> {
  static void encode(Writer& w, const tev::EndJobRequest& v);
  static tev::EndJobRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::JobLogRequest> {
  static void encode(Writer& w, const tev::JobLogRequest& v);
  static tev::JobLogRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::JobLogEntry> {
  static void encode(Writer& w, const tev::JobLogEntry& v);
  static tev::JobLogEntry decode(Reader& r);
};
