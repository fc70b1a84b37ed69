#include "code-host/serve/params.hpp"

namespace codehost {

rpc::RpcError params_error(json::DecodeError fault) { return rpc::RpcError{rpc::kInvalidParams, std::move(fault.message), {}}; }

std::optional<rpc::RpcError> check_no_params(const json::Value& params) {
  if (params.is_null()) return std::nullopt;
  if (const json::Array* items = params.if_array(); items && items->empty()) return std::nullopt;
  if (const json::Object* members = params.if_object(); members && members->empty()) return std::nullopt;
  return rpc::RpcError{rpc::kInvalidParams, "this method takes no params", {}};
}

} // namespace codehost
