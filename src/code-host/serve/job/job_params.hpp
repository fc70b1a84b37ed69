// The params records of the job methods, with their readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "code-host/serve/spool_job_records.hpp"
#include "support/json_decode.hpp"
#include "tev-client/work/job_records.hpp"

namespace codehost {

// jobs.hold, jobs.release: {name, job} or exactly [name, job].
struct JobParams {
  std::string name;
  JobDto job;
};
json::Decoded<JobParams> read_job_params(json::Value& params);

// job.log: {name, job} or [name(, job)]; job may be null: the session's own job.
struct JobLogParams {
  std::string name;
  std::optional<JobDto> job;
};
json::Decoded<JobLogParams> read_job_log_params(json::Value& params);

// How jobs.end ends a job: "controlled" (optionally after a delay) or "immediate".
enum class EndHow : std::uint8_t { Controlled, Immediate };

// jobs.end: {name, job, how, delay} or [name, job, how(, delay)]; delay may be null.
struct EndParams {
  std::string name;
  JobDto job;
  EndHow how = EndHow::Controlled;
  std::optional<std::uint32_t> delay; // seconds
};
json::Decoded<EndParams> read_end_params(json::Value& params);

// jobs.list: {name, user, state} or [name, user(, state)]; state may be null. (The IFS area has a
// ListParams of its own; the decoder's texts name this one "ListParams" too.)
struct JobListParams {
  std::string name;
  std::string user;
  std::optional<tev::JobState> state;
};
json::Decoded<JobListParams> read_job_list_params(json::Value& params);

// "active", "onJobQueue", "onOutputQueue".
std::string_view job_state_word(tev::JobState state);

} // namespace codehost
