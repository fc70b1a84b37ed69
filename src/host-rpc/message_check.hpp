// The checks that turn one framed body into a JSON-RPC message, with the error response for
// every refusal.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include "support/json.hpp"

namespace rpc {

struct Request {
  json::Value id; // null, a number or a string
  std::string method;
  json::Value params; // null, an array or an object
};

struct Notification {
  std::string method;
  json::Value params;
};

// A message from the client with a result or an error and no method.
struct Response {};

using Message = std::variant<Request, Notification, Response>;

struct CheckFailure {
  json::Value id;
  std::int64_t code;
  std::string message;
};

std::expected<Message, CheckFailure> check_message(std::string_view body);

} // namespace rpc
