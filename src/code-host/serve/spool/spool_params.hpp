// The params records of the spool list methods, with their readers.
#pragma once

#include <optional>
#include <string>

#include "code-host/serve/spool_job_records.hpp"
#include "ipc/host_enums.hpp"
#include "support/json_decode.hpp"

namespace codehost {

// spool.queues: {name, library} or [name, library].
struct QueuesParams {
  std::string name;
  std::string library;
};
json::Decoded<QueuesParams> read_queues_params(json::Value& params);

// spool.files: {name, user, outq, status, formType, userData, job} or an array of them in this
// order with at least the name; every member but the name may be left off or null.
struct FilesParams {
  std::string name;
  std::optional<std::string> user; // none: "*CURRENT"
  std::optional<ObjectDto> outq;
  std::optional<ipc::SpoolStatus> status;
  std::optional<std::string> form_type;
  std::optional<std::string> user_data;
  std::optional<JobDto> job;
};
json::Decoded<FilesParams> read_files_params(json::Value& params);

// spool.release, spool.delete: {name, id} or [name, id].
struct IdParams {
  std::string name;
  SpooledFileIdDto id;
};
json::Decoded<IdParams> read_id_params(json::Value& params);

// spool.hold: {name, id, immediately} or [name, id, immediately]; immediately is required.
struct HoldParams {
  std::string name;
  SpooledFileIdDto id;
  bool immediately = false;
};
json::Decoded<HoldParams> read_hold_params(json::Value& params);

// spool.move: {name, id, outq, first} or [name, id, outq(, first)]; first may be left off (false),
// but not null.
struct MoveParams {
  std::string name;
  SpooledFileIdDto id;
  ObjectDto outq;
  bool first = false;
};
json::Decoded<MoveParams> read_move_params(json::Value& params);

} // namespace codehost
