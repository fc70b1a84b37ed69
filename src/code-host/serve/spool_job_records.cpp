#include "code-host/serve/spool_job_records.hpp"

#include <array>

#include "code-host/serve/params.hpp"
#include "support/quoted_literal.hpp"
#include "support/white_space.hpp"

namespace codehost {

using json::ArrayForm;
using json::Presence;

namespace {

json::FieldReader into_u32(std::uint32_t& out) {
  return [&out](json::Value& v) -> std::optional<json::DecodeError> {
    auto got = json::read_u32(v);
    if (!got) return std::move(got.error());
    out = *got;
    return std::nullopt;
  };
}

rpc::RpcError refused(std::string message) { return rpc::RpcError{rpc::kInvalidParams, std::move(message), {}}; }

bool six_ascii_digits(std::string_view text) {
  if (text.size() != 6) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

} // namespace

json::Decoded<JobDto> read_job_dto(json::Value& value) {
  JobDto dto;
  json::RecordReader reader("JobDto");
  reader.field("number", Presence::Required, json::into(dto.number))
      .field("user", Presence::Required, json::into(dto.user))
      .field("name", Presence::Required, json::into(dto.name));
  if (auto fault = reader.read(value)) return std::unexpected(std::move(*fault));
  return dto;
}

json::Decoded<SpooledFileIdDto> read_spooled_file_id_dto(json::Value& value) {
  SpooledFileIdDto dto;
  json::RecordReader reader("SpooledFileIdDto");
  reader.field("job", Presence::Required, json::into_record(dto.job, read_job_dto))
      .field("file", Presence::Required, json::into(dto.file))
      .field("number", Presence::Required, into_u32(dto.number));
  if (auto fault = reader.read(value)) return std::unexpected(std::move(*fault));
  return dto;
}

json::Decoded<ObjectDto> read_object_dto(json::Value& value) {
  ObjectDto dto;
  json::RecordReader reader("ObjectDto");
  reader.field("library", Presence::Required, json::into(dto.library))
      .field("name", Presence::Required, json::into(dto.name));
  if (auto fault = reader.read(value)) return std::unexpected(std::move(*fault));
  return dto;
}

json::FieldReader into(JobDto& out) { return json::into_record(out, read_job_dto); }
json::FieldReader into(SpooledFileIdDto& out) { return json::into_record(out, read_spooled_file_id_dto); }
json::FieldReader into(ObjectDto& out) { return json::into_record(out, read_object_dto); }

std::expected<ipc::JobId, rpc::RpcError> job_id_from_dto(const JobDto& dto) {
  // The labels are the job's own, whatever member of the params holds it.
  auto number = trimmed_name("job.number", dto.number);
  if (!number) return std::unexpected(std::move(number.error()));
  if (!six_ascii_digits(*number))
    return std::unexpected(refused("job.number must be six digits: " + support::quoted_literal(dto.number)));
  auto user = trimmed_name("job.user", dto.user);
  if (!user) return std::unexpected(std::move(user.error()));
  auto name = trimmed_name("job.name", dto.name);
  if (!name) return std::unexpected(std::move(name.error()));
  return ipc::JobId{std::move(*name), std::move(*user), std::move(*number)};
}

std::expected<ipc::SpooledFileId, rpc::RpcError> spooled_file_id_from_dto(const SpooledFileIdDto& dto) {
  if (dto.number == 0) return std::unexpected(refused("number must be 1 or more"));
  auto job = job_id_from_dto(dto.job);
  if (!job) return std::unexpected(std::move(job.error()));
  auto file = trimmed_name("file", dto.file);
  if (!file) return std::unexpected(std::move(file.error()));
  return ipc::SpooledFileId{std::move(*job), std::move(*file), dto.number};
}

std::expected<ipc::ObjectName, rpc::RpcError> object_name_from_dto(const ObjectDto& dto) {
  auto library = trimmed_name("library", dto.library);
  if (!library) return std::unexpected(std::move(library.error()));
  auto name = trimmed_name("name", dto.name);
  if (!name) return std::unexpected(std::move(name.error()));
  return ipc::ObjectName{std::move(*library), std::move(*name)};
}

JobDto job_dto_from_job_id(const ipc::JobId& job) { return JobDto{job.number, job.user, job.name}; }

std::string_view spool_status_word(ipc::SpoolStatus status) {
  static constexpr std::array<std::string_view, 9> kWords{"ready",    "held",    "open",    "closed", "writing",
                                                          "printing", "message", "pending", "saved"};
  auto i = static_cast<std::size_t>(status);
  return i < kWords.size() ? kWords[i] : kWords[0];
}

std::string_view device_type_word(ipc::DeviceType type) {
  static constexpr std::array<std::string_view, 4> kWords{"scs", "afp", "ascii", "line"};
  auto i = static_cast<std::size_t>(type);
  return i < kWords.size() ? kWords[i] : kWords[0];
}

json::Value job_id_to_json(const ipc::JobId& job) {
  return json::Value::object({{"number", job.number}, {"user", job.user}, {"name", job.name}});
}

void put_job_member(json::Value& object, std::string_view member, const ipc::JobId& job) {
  object.set(member, job_id_to_json(job));
}

void put_outq_member(json::Value& object, const ipc::ObjectName& outq) {
  object.set("outq", json::Value::object({{"library", outq.library}, {"name", outq.name}}));
}

json::Value spooled_file_id_to_json(const ipc::SpooledFileId& id) {
  json::Value out = json::Value::object();
  put_job_member(out, "job", id.job);
  out.set("file", id.file);
  out.set("number", static_cast<unsigned>(id.number));
  return out;
}

json::Value spooled_file_to_json(const ipc::SpooledFile& file) {
  json::Value out = json::Value::object({{"id", spooled_file_id_to_json(file.id)}});
  out.set("status", spool_status_word(file.status));
  put_outq_member(out, file.outq);
  out.set("user", file.user);
  out.set("userData", file.user_data);
  out.set("formType", file.form_type);
  out.set("deviceType", device_type_word(file.device_type));
  out.set("pages", static_cast<unsigned>(file.pages));
  out.set("copies", static_cast<unsigned>(file.copies));
  out.set("size", static_cast<unsigned long long>(file.size));
  out.set("created", static_cast<long long>(file.created));
  return out;
}

} // namespace codehost
