// The params of spool.watch, spool.unwatch and spool.awaitFile, and the editor's name of a spool
// target with its check.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "code-host/serve/spool_job_records.hpp"
#include "host-rpc/rpc_error.hpp"
#include "ipc/spool_target.hpp"
#include "support/json.hpp"
#include "support/json_decode.hpp"

namespace codehost {

// {outq: ObjectDto} (tried first) or {profile}; objects only. A value that fits neither is
// "data did not match any variant of untagged enum SpoolTargetDto".
struct SpoolTargetDto {
  struct Queue {
    ObjectDto outq;
    friend bool operator==(const Queue&, const Queue&) = default;
  };
  struct User {
    std::string profile;
    friend bool operator==(const User&, const User&) = default;
  };
  std::variant<Queue, User> value;
  friend bool operator==(const SpoolTargetDto&, const SpoolTargetDto&) = default;
};
json::Decoded<SpoolTargetDto> read_spool_target_dto(const json::Value& value);

// The profile trimmed ("target.profile is empty"; *ALL in any letter case refused), or the
// output queue's checks.
std::expected<ipc::SpoolTarget, rpc::RpcError> spool_target_from_dto(const SpoolTargetDto& dto);

// spool.watch, spool.unwatch: {name, target} or exactly [name, target].
struct WatchParams {
  std::string name;
  SpoolTargetDto target;
};
json::Decoded<WatchParams> read_watch_params(json::Value& params);

// spool.awaitFile: {name, job, file, timeoutMs}; an array of 2 to 4. file and timeoutMs may be
// null.
struct AwaitParams {
  std::string name;
  JobDto job;
  std::optional<std::string> file;
  std::optional<std::uint64_t> timeout_ms; // none: 600000
};
json::Decoded<AwaitParams> read_await_params(json::Value& params);

} // namespace codehost
