#include "code-host/serve/job/job_methods.hpp"

#include <string>

#include "code-host/serve/job/job_params.hpp"
#include "code-host/serve/message_records.hpp"
#include "code-host/serve/session_events.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

constexpr std::uint16_t kJobVersion = 8;
constexpr std::uint32_t kLongestDelay = 999999;
constexpr std::uint32_t kLogPage = 500;

rpc::HandlerResult done(std::expected<void, rpc::RpcError> outcome) {
  if (!outcome) return std::unexpected(std::move(outcome.error()));
  return json::Value();
}

template <class Call> rpc::HandlerResult job_control(ServeState& state, json::Value& params, Call call) {
  auto p = decode_params(params, read_job_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto job = job_id_from_dto(p->job);
  if (!job) return std::unexpected(std::move(job.error()));
  return done(with_session(state, p->name, kJobVersion, [&](Backend& backend) { return call(backend.work(), *job); }));
}

json::Value job_entry_to_json(const tev::JobEntry& entry) {
  json::Value out = json::Value::object({{"entered", static_cast<long long>(entry.entered)}});
  out.set("function", entry.function);
  put_job_member(out, "job", entry.job);
  out.set("state", job_state_word(entry.state));
  out.set("status", entry.status);
  out.set("subsystem", entry.subsystem);
  out.set("type", entry.type);
  return out;
}

} // namespace

rpc::HandlerResult jobs_list(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_job_list_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto user = trimmed_name("user", p->user);
  if (!user) return std::unexpected(std::move(user.error()));
  // Every page is read inside the one hold of the session.
  auto jobs = with_session(state, p->name, kJobVersion, [&](Backend& backend) { return backend.work().list_jobs(*user, p->state); });
  if (!jobs) return std::unexpected(std::move(jobs.error()));
  json::Array out;
  out.reserve(jobs->size());
  for (const auto& entry : *jobs) out.push_back(job_entry_to_json(entry));
  return json::Value(std::move(out));
}

rpc::HandlerResult jobs_hold(ServeState& state, json::Value params) {
  return job_control(state, params, [](tev::WorkInterface& work, const ipc::JobId& job) { return work.hold_job(job); });
}

rpc::HandlerResult jobs_release(ServeState& state, json::Value params) {
  return job_control(state, params, [](tev::WorkInterface& work, const ipc::JobId& job) { return work.release_job(job); });
}

rpc::HandlerResult jobs_end(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_end_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto job = job_id_from_dto(p->job);
  if (!job) return std::unexpected(std::move(job.error()));
  const bool immediately = p->how == EndHow::Immediate;
  if (immediately && p->delay)
    return std::unexpected(rpc::RpcError{rpc::kInvalidParams, "delay is for a controlled end; *IMMED takes none", {}});
  if (p->delay && (*p->delay < 1 || *p->delay > kLongestDelay))
    return std::unexpected(rpc::RpcError{rpc::kInvalidParams, "delay must be 1 to " + std::to_string(kLongestDelay) +
                                                                  " seconds: " + std::to_string(*p->delay),
                                         {}});
  tev::EndJobRequest request{std::move(*job), immediately, p->delay};
  return done(with_session(state, p->name, kJobVersion, [&](Backend& backend) { return backend.work().end_job(request); }));
}

} // namespace codehost

namespace codehost {

std::expected<std::vector<tev::JobLogEntry>, rpc::RpcError> read_job_log(ServeState& state, std::string_view name,
                                                                        const ipc::JobId& job) {
  std::vector<tev::JobLogEntry> entries;
  for (;;) {
    tev::JobLogRequest request{job, static_cast<std::uint32_t>(entries.size()), kLogPage};
    auto page = with_session(state, name, kJobVersion, [&](Backend& backend) { return backend.command().job_log(request); });
    if (!page) return std::unexpected(std::move(page.error()));
    const bool empty = page->items.empty();
    for (auto& entry : page->items) entries.push_back(std::move(entry));
    if (empty || entries.size() >= page->total) return entries;
  }
}

json::Value job_log_entries_to_json(const std::vector<tev::JobLogEntry>& entries) {
  json::Array out;
  out.reserve(entries.size());
  for (const auto& e : entries) {
    json::Value entry = json::Value::object({{"fromProgram", e.from}, {"id", e.message.id}});
    put_message_kind(entry, e.type);
    if (auto second = second_level_text(e.message.help)) entry.set("secondLevel", std::move(*second));
    entry.set("sent", static_cast<long long>(e.sent));
    insert_severity(entry, e.message.severity);
    entry.set("text", e.message.text);
    entry.set("toProgram", e.to);
    out.push_back(std::move(entry));
  }
  return json::Value(std::move(out));
}

rpc::HandlerResult jobs_log(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_job_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto job = job_id_from_dto(p->job);
  if (!job) return std::unexpected(std::move(job.error()));
  auto entries = read_job_log(state, p->name, *job);
  if (!entries) return std::unexpected(std::move(entries.error()));
  return job_log_entries_to_json(*entries);
}

rpc::HandlerResult job_log(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_job_log_params);
  if (!p) return std::unexpected(std::move(p.error()));
  // The session first, without a host request: an unknown or unusable session answers before
  // the job is looked at.
  auto usable = with_session(state, p->name, kJobVersion, [](Backend&) -> HostResult<void> { return {}; });
  if (!usable) return std::unexpected(std::move(usable.error()));
  JobDto dto;
  if (p->job) {
    dto = *p->job;
  } else {
    auto status = session_status(state, p->name);
    if (!status.job)
      return std::unexpected(rpc::RpcError{kNotConnected, p->name + ": the session's job is not known", {}});
    dto = JobDto{status.job->number, status.job->user, status.job->name};
  }
  auto job = job_id_from_dto(dto);
  if (!job) return std::unexpected(std::move(job.error()));
  auto entries = read_job_log(state, p->name, *job);
  if (!entries) return std::unexpected(std::move(entries.error()));
  // The job as the editor gave it (or as the session's status holds it), untrimmed.
  json::Value out = json::Value::object({{"entries", job_log_entries_to_json(*entries)}});
  out.set("job", json::Value::object({{"name", dto.name}, {"number", dto.number}, {"user", dto.user}}));
  return out;
}

} // namespace codehost
