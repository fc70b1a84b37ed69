#include "code-host/serve/params.hpp"

#include "support/white_space.hpp"

namespace codehost {

rpc::RpcError params_error(json::DecodeError fault) { return rpc::RpcError{rpc::kInvalidParams, std::move(fault.message), {}}; }

std::optional<rpc::RpcError> check_no_params(const json::Value& params) {
  if (params.is_null()) return std::nullopt;
  if (const json::Array* items = params.if_array(); items && items->empty()) return std::nullopt;
  if (const json::Object* members = params.if_object(); members && members->empty()) return std::nullopt;
  return rpc::RpcError{rpc::kInvalidParams, "this method takes no params", {}};
}

json::Decoded<NameParams> read_name_params(json::Value& params) {
  NameParams p;
  json::RecordReader reader("NameParams");
  reader.field("name", json::Presence::Required, json::into(p.name));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

std::expected<std::string, rpc::RpcError> trimmed_name(std::string_view key, std::string_view text) {
  std::string_view kept = support::trim_white_space(text);
  if (kept.empty()) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, std::string(key) + " is empty", {}});
  return std::string(kept);
}

} // namespace codehost
