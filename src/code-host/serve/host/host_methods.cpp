/*
 * Answers three requests about the program without reaching a host: fixed version values, an echo
 * of the caller's nonce, and a request to stop. Each handler checks its params first, so a
 * malformed request gets an error and has no other effect.
 */
#include "code-host/serve/host/host_methods.hpp"

#include "code-host/serve/params.hpp"
#include "code-host/serve/session_log.hpp"

namespace codehost {

json::Decoded<Ping> read_ping(json::Value& params) {
  Ping ping;
  json::RecordReader reader("Ping", json::ArrayForm::Exact);
  reader.field("nonce", json::Presence::Required, json::into(ping.nonce));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return ping;
}

rpc::HandlerResult host_version(json::Value params, rpc::DispatchContext&) {
  if (auto refused = check_no_params(params)) return std::unexpected(std::move(*refused));
  return json::Value::object({{"host", "1.0.0"}, {"product", "V1R0M0"}, {"tev", 9}});
}

rpc::HandlerResult host_ping(json::Value params, rpc::DispatchContext&) {
  auto ping = decode_params(params, read_ping);
  if (!ping) return std::unexpected(std::move(ping.error()));
  return json::Value::object({{"nonce", std::move(ping->nonce)}});
}

rpc::HandlerResult host_shutdown(json::Value params, rpc::DispatchContext& context) {
  if (auto refused = check_no_params(params)) return std::unexpected(std::move(*refused));
  log_line(false, "shutdown requested");
  // This only raises a flag in the dispatch context. The handler still returns normally, with null
  // as its result.
  context.stop_requested = true;
  return json::Value();
}

} // namespace codehost
