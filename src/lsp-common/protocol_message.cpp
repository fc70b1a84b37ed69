/*
 * Sorts JSON-RPC message bodies into requests, notifications and responses, and builds outgoing
 * requests. A method makes the message a request if it has an id member and a notification if not;
 * without a method it is read as a response. Failures carry the id to answer with, which is null
 * until a valid one has been read.
 */
#include "lsp-common/protocol_message.hpp"

#include "host-rpc/rpc_error.hpp"

namespace lsp {

namespace {

DecodeFailure invalid(json::Value id, std::string message) {
  return DecodeFailure{std::move(id), rpc::kInvalidRequest, std::move(message)};
}

std::string id_text(const json::Value& id) { return json::write(id); }

} // namespace

std::expected<IncomingMessage, DecodeFailure> decode_message(std::string_view body) {
  auto parsed = json::parse(body);
  if (!parsed) return std::unexpected(DecodeFailure{json::Value(), rpc::kParseError, parsed.error().describe()});
  json::Value& message = *parsed;
  if (!message.is_object()) return std::unexpected(invalid(json::Value(), "message must be a JSON object"));

  std::optional<json::Value> id = message.take("id");
  // An id of the wrong kind is not echoed back; the failure carries null instead. A null id still
  // counts as present, so with a method it makes a request.
  if (id && !(id->is_number() || id->is_string() || id->is_null()))
    return std::unexpected(invalid(json::Value(), "id must be a string, number or null"));
  // A copy, because the id itself is moved into the request below.
  json::Value reply_id = id ? *id : json::Value();

  const json::Value* version = message.find("jsonrpc");
  if (!version || !version->if_string() || *version->if_string() != "2.0")
    return std::unexpected(invalid(reply_id, "jsonrpc must be \"2.0\""));

  if (std::optional<json::Value> method = message.take("method")) {
    if (!method->is_string()) return std::unexpected(invalid(reply_id, "method must be a string"));
    // Absent params become null, so handlers see no difference between the two.
    json::Value params = message.take("params").value_or(json::Value());
    std::string name = std::move(*method->if_string());
    if (id) return IncomingRequest{std::move(*id), std::move(name), std::move(params)};
    return IncomingNotification{std::move(name), std::move(params)};
  }

  ClientResponse response;
  response.id = reply_id;
  std::optional<json::Value> error = message.take("error");
  std::optional<json::Value> result = message.take("result");
  // A response without an id is accepted if it has an error or a result, and its id is then null.
  if (!id && !error && !result) return std::unexpected(invalid(reply_id, "message has no method"));
  // An error takes precedence: a result sent beside it is dropped.
  if (error) {
    const json::Value* code = error->find("code");
    const json::Value* text = error->find("message");
    if (!error->is_object() || !code || !code->as_i64() || !text || !text->if_string())
      return std::unexpected(invalid(reply_id, "error must be an object with an integer code and a message"));
    // The code and text are copied before data is taken out, since removing a member could
    // invalidate the pointers into the object.
    ResponseError e{*code->as_i64(), *text->if_string(), std::nullopt};
    if (auto data = error->take("data")) e.data = std::move(*data);
    response.error = std::move(e);
  } else {
    response.result = std::move(result);
  }
  return response;
}

json::Value make_request(std::uint32_t id, std::string_view method, json::Value params) {
  return json::Value::object({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
}

// Names must match exactly, and a notification with the same method does not count.
bool is_request(const IncomingMessage& message, std::string_view method) {
  const auto* r = std::get_if<IncomingRequest>(&message);
  return r && r->method == method;
}

bool is_notification(const IncomingMessage& message, std::string_view method) {
  const auto* n = std::get_if<IncomingNotification>(&message);
  return n && n->method == method;
}

std::string debug_text(const IncomingMessage& message) {
  if (const auto* r = std::get_if<IncomingRequest>(&message)) {
    std::string method;
    // Written as a JSON string, so quotes and control characters in the name are escaped. Params
    // are left out of the text.
    json::write_string(method, r->method);
    return "Request { id: " + id_text(r->id) + ", method: " + method + " }";
  }
  if (const auto* n = std::get_if<IncomingNotification>(&message)) {
    std::string method;
    json::write_string(method, n->method);
    return "Notification { method: " + method + " }";
  }
  // std::get throws on any other alternative, so a new message type would need its own branch
  // above.
  const auto& response = std::get<ClientResponse>(message);
  return "Response { id: " + id_text(response.id) + " }";
}

} // namespace lsp
