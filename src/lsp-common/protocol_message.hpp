// The three kinds of base-protocol message the editor sends, read from one framed body, and the
// request the server sends to the editor.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <variant>

#include "lsp-common/language_support.hpp"
#include "support/json.hpp"

namespace lsp {

struct IncomingRequest {
  json::Value id; // a number or a string
  std::string method;
  json::Value params; // null when absent
};

struct IncomingNotification {
  std::string method;
  json::Value params;
};

using IncomingMessage = std::variant<IncomingRequest, IncomingNotification, ClientResponse>;

// A body that is no message, with the error response it gets (-32700 or -32600).
struct DecodeFailure {
  json::Value id;
  std::int64_t code = 0;
  std::string message;
};

std::expected<IncomingMessage, DecodeFailure> decode_message(std::string_view body);

json::Value make_request(std::uint32_t id, std::string_view method, json::Value params);

bool is_request(const IncomingMessage& message, std::string_view method);
bool is_notification(const IncomingMessage& message, std::string_view method);

// The short rendering used in error texts: the kind, the id and the method, never the params
// (they may hold a whole document).
std::string debug_text(const IncomingMessage& message);

} // namespace lsp
