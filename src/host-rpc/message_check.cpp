/*
 * Sorts a body into a request, a notification or a response, stopping at the first check that
 * fails. The id is taken out before the other members are checked, so that later refusals can
 * carry it; refusals up to and including a bad id carry a null one.
 */
#include "host-rpc/message_check.hpp"

#include "host-rpc/rpc_error.hpp"

namespace rpc {

std::expected<Message, CheckFailure> check_message(std::string_view body) {
  auto parsed = json::parse(body);
  if (!parsed) return std::unexpected(CheckFailure{json::Value(), kParseError, parsed.error().describe()});
  json::Value& message = *parsed;
  if (!message.is_object())
    return std::unexpected(CheckFailure{json::Value(), kInvalidRequest, "message must be a JSON object"});

  std::optional<json::Value> id = message.take("id");
  if (id && !(id->is_null() || id->is_number() || id->is_string()))
    return std::unexpected(CheckFailure{json::Value(), kInvalidRequest, "id must be a string, number or null"});
  // A missing id and a null id look the same in a reply; id itself keeps the difference for the
  // end.
  json::Value reply_id = id ? *id : json::Value();

  const json::Value* version = message.find("jsonrpc");
  if (!version || !version->if_string() || *version->if_string() != "2.0")
    return std::unexpected(CheckFailure{reply_id, kInvalidRequest, "jsonrpc must be \"2.0\""});

  std::optional<json::Value> method = message.take("method");
  if (!method) {
    // Reached only without a method, so a message with both a method and a result is not taken for
    // a response.
    if (message.find("result") || message.find("error")) return Response{};
    return std::unexpected(CheckFailure{reply_id, kInvalidRequest, "message has no method"});
  }
  if (!method->is_string()) return std::unexpected(CheckFailure{reply_id, kInvalidRequest, "method must be a string"});

  json::Value params = message.take("params").value_or(json::Value());
  if (!(params.is_null() || params.is_array() || params.is_object()))
    return std::unexpected(CheckFailure{reply_id, kInvalidRequest, "params must be an object or array"});

  std::string name = std::move(*method->if_string());
  // An explicit null id still makes a Request, because the optional holds a value.
  if (id) return Request{std::move(*id), std::move(name), std::move(params)};
  return Notification{std::move(name), std::move(params)};
}

} // namespace rpc
