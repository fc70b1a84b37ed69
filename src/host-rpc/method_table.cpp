/*
 * Registers handlers under their method names and routes a call to one of them. dispatch looks the
 * name up, then either hands back the result of a returning handler or an error, or passes the
 * responder on and gives nothing, leaving the answer to the handler.
 */
#include "host-rpc/method_table.hpp"

#include <stdexcept>

namespace rpc {

void MethodTable::add(std::string_view name, Handler handler) {
  auto [it, inserted] = handlers_.insert_or_assign(std::string(name), std::move(handler));
  if (!inserted) throw std::logic_error("method registered twice: " + std::string(name));
}

const Handler* MethodTable::find(std::string_view name) const {
  // The map's hash and equality accept a string_view, so the lookup builds no temporary string.
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

std::optional<HandlerResult> dispatch(const MethodTable& table, std::string_view method, json::Value params,
                                      DispatchContext& context, Responder responder) {
  const Handler* handler = table.find(method);
  if (!handler)
    return HandlerResult(std::unexpected(RpcError{kMethodNotFound, "method not found: " + std::string(method), {}}));
  // On this path the responder goes unused and sends nothing, so the caller must deliver the
  // returned result.
  if (auto* returning = std::get_if<ReturningHandler>(handler)) {
    try {
      return (*returning)(std::move(params), context);
    } catch (...) {
      return HandlerResult(
          std::unexpected(RpcError{kInternalError, "handler for " + std::string(method) + " panicked", {}}));
    }
  }
  try {
    std::get<RespondingHandler>(*handler)(std::move(params), context, std::move(responder));
  } catch (...) {
    // The handler owned the responder; its guard has answered or nothing will.
  }
  return std::nullopt;
}

} // namespace rpc
