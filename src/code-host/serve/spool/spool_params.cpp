#include "code-host/serve/spool/spool_params.hpp"

#include <array>

namespace codehost {

using json::Presence;

namespace {

json::FieldReader into_status(std::optional<ipc::SpoolStatus>& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    static constexpr std::array<std::string_view, 9> kWords{"ready",    "held",    "open",    "closed", "writing",
                                                            "printing", "message", "pending", "saved"};
    auto word = json::read_word(value, kWords);
    if (!word) return std::move(word.error());
    out = static_cast<ipc::SpoolStatus>(*word);
    return std::nullopt;
  };
}

} // namespace

json::Decoded<QueuesParams> read_queues_params(json::Value& params) {
  QueuesParams p;
  json::RecordReader reader("QueuesParams");
  reader.field("name", Presence::Required, json::into(p.name)).field("library", Presence::Required, json::into(p.library));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<FilesParams> read_files_params(json::Value& params) {
  FilesParams p;
  json::RecordReader reader("FilesParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("user", Presence::OrNull, json::into(p.user))
      .field("outq", Presence::OrNull, json::into_record(p.outq, read_object_dto))
      .field("status", Presence::OrNull, into_status(p.status))
      .field("formType", Presence::OrNull, json::into(p.form_type))
      .field("userData", Presence::OrNull, json::into(p.user_data))
      .field("job", Presence::OrNull, json::into_record(p.job, read_job_dto));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<IdParams> read_id_params(json::Value& params) {
  IdParams p;
  json::RecordReader reader("IdParams");
  reader.field("name", Presence::Required, json::into(p.name)).field("id", Presence::Required, into(p.id));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<HoldParams> read_hold_params(json::Value& params) {
  HoldParams p;
  json::RecordReader reader("HoldParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("id", Presence::Required, into(p.id))
      .field("immediately", Presence::Required, json::into(p.immediately));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<MoveParams> read_move_params(json::Value& params) {
  MoveParams p;
  json::RecordReader reader("MoveParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("id", Presence::Required, into(p.id))
      .field("outq", Presence::Required, into(p.outq))
      .field("first", Presence::Optional, json::into(p.first));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost
