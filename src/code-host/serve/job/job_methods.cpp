#include "code-host/serve/job/job_methods.hpp"

#include <string>

#include "code-host/serve/job/job_params.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

constexpr std::uint16_t kJobVersion = 8;
constexpr std::uint32_t kLongestDelay = 999999;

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
