/*
 * Wraps results, errors and notifications in JSON-RPC 2.0 envelopes; both kinds of response repeat
 * the request's id, by which the client matches them to its calls.
 */
#include "host-rpc/message.hpp"

namespace rpc {

json::Value success_response(const json::Value& id, json::Value result) {
  return json::Value::object({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

json::Value error_response(const json::Value& id, const RpcError& error) {
  json::Value e = json::Value::object({{"code", error.code}, {"message", error.message}});
  // Without data the member is left out, not sent as null.
  if (error.data) e.set("data", *error.data);
  return json::Value::object({{"jsonrpc", "2.0"}, {"id", id}, {"error", std::move(e)}});
}

json::Value notification(std::string_view method, json::Value params) {
  json::Value n = json::Value::object({{"jsonrpc", "2.0"}, {"method", method}});
  if (!params.is_null()) n.set("params", std::move(params));
  return n;
}

} // namespace rpc
