// The error record a handler gives back, and the result type of every handler.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "support/json.hpp"

namespace rpc {

inline constexpr std::int64_t kParseError = -32700;
inline constexpr std::int64_t kInvalidRequest = -32600;
inline constexpr std::int64_t kMethodNotFound = -32601;
inline constexpr std::int64_t kInvalidParams = -32602;
inline constexpr std::int64_t kInternalError = -32603;

struct RpcError {
  std::int64_t code = kInternalError;
  std::string message;
  std::optional<json::Value> data;
  friend bool operator==(const RpcError&, const RpcError&) = default;
};

using HandlerResult = std::expected<json::Value, RpcError>;

} // namespace rpc
