// What a request gives instead of a body: the message the editor shows, the host message's
// identifier when the failure came from the host, and whether the editor should show it.
#pragma once

#include <expected>
#include <optional>
#include <string>

#include "support/json.hpp"

namespace dap {

struct AdapterError {
  std::string message;
  std::optional<std::string> message_id;
  bool show_user = true;
  friend bool operator==(const AdapterError&, const AdapterError&) = default;
};

// A request's answer: a body (null for none) or an error.
using RequestResult = std::expected<json::Value, AdapterError>;

} // namespace dap
