// The editor's names for jobs, spooled files and output queues, as they come inside params, with
// the checks that turn them into the host's identities; and the JSON forms of the host's job and
// spooled-file records. Pure functions: no session, no shared state.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "host-rpc/rpc_error.hpp"
#include "ipc/host_enums.hpp"
#include "ipc/identity.hpp"
#include "ipc/spooled_file.hpp"
#include "support/json.hpp"
#include "support/json_decode.hpp"

namespace codehost {

// A job as the editor names it: {number, user, name} or [number, user, name].
struct JobDto {
  std::string number;
  std::string user;
  std::string name;
  friend bool operator==(const JobDto&, const JobDto&) = default;
};

// A spooled file: {job, file, number} or [job, file, number].
struct SpooledFileIdDto {
  JobDto job;
  std::string file;
  std::uint32_t number = 0;
  friend bool operator==(const SpooledFileIdDto&, const SpooledFileIdDto&) = default;
};

// A qualified object name (an output queue): {library, name} or [library, name].
struct ObjectDto {
  std::string library;
  std::string name;
  friend bool operator==(const ObjectDto&, const ObjectDto&) = default;
};

json::Decoded<JobDto> read_job_dto(json::Value& value);
json::Decoded<SpooledFileIdDto> read_spooled_file_id_dto(json::Value& value);
json::Decoded<ObjectDto> read_object_dto(json::Value& value);
// Members of these types inside a params record.
json::FieldReader into(JobDto& out);
json::FieldReader into(SpooledFileIdDto& out);
json::FieldReader into(ObjectDto& out);

// The trimmed texts, or -32602: "job.number is empty", "job.number must be six digits: " and the
// number quoted as sent, "job.user is empty", "job.name is empty" (in that order). The number is
// six ASCII digits.
std::expected<ipc::JobId, rpc::RpcError> job_id_from_dto(const JobDto& dto);
// "number must be 1 or more" before anything else, then the job's checks, then "file is empty".
std::expected<ipc::SpooledFileId, rpc::RpcError> spooled_file_id_from_dto(const SpooledFileIdDto& dto);
// "library is empty", then "name is empty".
std::expected<ipc::ObjectName, rpc::RpcError> object_name_from_dto(const ObjectDto& dto);
JobDto job_dto_from_job_id(const ipc::JobId& job);

// The words of a spooled file's status ("ready" … "saved") and device type ("scs" … "line").
std::string_view spool_status_word(ipc::SpoolStatus status);
std::string_view device_type_word(ipc::DeviceType type);

// {number, user, name}, the host's texts unchanged.
json::Value job_id_to_json(const ipc::JobId& job);
// Adds `member` with the job's object.
void put_job_member(json::Value& object, std::string_view member, const ipc::JobId& job);
// Adds "outq": {library, name}.
void put_outq_member(json::Value& object, const ipc::ObjectName& outq);
// {job, file, number}.
json::Value spooled_file_id_to_json(const ipc::SpooledFileId& id);
// {copies, created, deviceType, formType, id, outq, pages, size, status, user, userData}: texts as
// the host sent them, created signed, size unsigned.
json::Value spooled_file_to_json(const ipc::SpooledFile& file);

} // namespace codehost
