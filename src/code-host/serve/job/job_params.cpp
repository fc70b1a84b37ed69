#include "code-host/serve/job/job_params.hpp"

#include <array>

namespace codehost {

using json::ArrayForm;
using json::Presence;

namespace {

json::FieldReader into_end_how(EndHow& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    static constexpr std::array<std::string_view, 2> kWords{"controlled", "immediate"};
    auto word = json::read_word(value, kWords);
    if (!word) return std::move(word.error());
    out = static_cast<EndHow>(*word);
    return std::nullopt;
  };
}

constexpr std::array<std::string_view, 3> kStateWords{"active", "onJobQueue", "onOutputQueue"};

json::FieldReader into_job_state(std::optional<tev::JobState>& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    auto word = json::read_word(value, kStateWords);
    if (!word) return std::move(word.error());
    out = static_cast<tev::JobState>(*word);
    return std::nullopt;
  };
}

} // namespace

std::string_view job_state_word(tev::JobState state) {
  auto i = static_cast<std::size_t>(state);
  return i < kStateWords.size() ? kStateWords[i] : kStateWords[0];
}

json::Decoded<JobListParams> read_job_list_params(json::Value& params) {
  JobListParams p;
  json::RecordReader reader("ListParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("user", Presence::Required, json::into(p.user))
      .field("state", Presence::OrNull, into_job_state(p.state));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<JobParams> read_job_params(json::Value& params) {
  JobParams p;
  json::RecordReader reader("JobParams", ArrayForm::Exact);
  reader.field("name", Presence::Required, json::into(p.name)).field("job", Presence::Required, into(p.job));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<JobLogParams> read_job_log_params(json::Value& params) {
  JobLogParams p;
  json::RecordReader reader("JobLogParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("job", Presence::OrNull, json::into_record(p.job, read_job_dto));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<EndParams> read_end_params(json::Value& params) {
  EndParams p;
  json::RecordReader reader("EndParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("job", Presence::Required, into(p.job))
      .field("how", Presence::Required, into_end_how(p.how))
      .field("delay", Presence::OrNull, json::into(p.delay));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost
