#include "code-host/serve/spool/watch_params.hpp"

#include "support/white_space.hpp"

namespace codehost {

using json::Presence;

namespace {

rpc::RpcError refused(std::string message) { return rpc::RpcError{rpc::kInvalidParams, std::move(message), {}}; }

bool is_all(std::string_view profile) {
  if (profile.size() != 4 || profile[0] != '*') return false;
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return upper(profile[1]) == 'A' && upper(profile[2]) == 'L' && upper(profile[3]) == 'L';
}

json::FieldReader into(SpoolTargetDto& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    auto got = read_spool_target_dto(value);
    if (!got) return std::move(got.error());
    out = std::move(*got);
    return std::nullopt;
  };
}

} // namespace

json::Decoded<SpoolTargetDto> read_spool_target_dto(const json::Value& value) {
  if (value.if_object()) {
    // Each variant is tried on a copy, so that a failed try leaves nothing behind.
    SpoolTargetDto::Queue queue;
    json::Value copy = value;
    json::RecordReader as_queue("Queue", json::ArrayForm::Refused);
    as_queue.field("outq", Presence::Required, into(queue.outq));
    if (!as_queue.read(copy)) return SpoolTargetDto{std::move(queue)};
    SpoolTargetDto::User user;
    copy = value;
    json::RecordReader as_user("User", json::ArrayForm::Refused);
    as_user.field("profile", Presence::Required, json::into(user.profile));
    if (!as_user.read(copy)) return SpoolTargetDto{std::move(user)};
  }
  return std::unexpected(json::no_untagged_variant("SpoolTargetDto"));
}

std::expected<ipc::SpoolTarget, rpc::RpcError> spool_target_from_dto(const SpoolTargetDto& dto) {
  if (const auto* user = std::get_if<SpoolTargetDto::User>(&dto.value)) {
    std::string_view profile = support::trim_white_space(user->profile);
    if (profile.empty()) return std::unexpected(refused("target.profile is empty"));
    if (is_all(profile)) return std::unexpected(refused("a spool watch cannot be of *ALL: name a profile or *CURRENT"));
    return ipc::SpoolTarget{ipc::SpoolTarget::User{std::string(profile)}};
  }
  auto outq = object_name_from_dto(std::get<SpoolTargetDto::Queue>(dto.value).outq);
  if (!outq) return std::unexpected(std::move(outq.error()));
  return ipc::SpoolTarget{ipc::SpoolTarget::Queue{std::move(*outq)}};
}

json::Decoded<WatchParams> read_watch_params(json::Value& params) {
  WatchParams p;
  json::RecordReader reader("WatchParams", json::ArrayForm::Exact);
  reader.field("name", Presence::Required, json::into(p.name)).field("target", Presence::Required, into(p.target));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<AwaitParams> read_await_params(json::Value& params) {
  AwaitParams p;
  json::RecordReader reader("AwaitParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("job", Presence::Required, into(p.job))
      .field("file", Presence::OrNull, json::into(p.file))
      .field("timeoutMs", Presence::OrNull, json::into(p.timeout_ms));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost
