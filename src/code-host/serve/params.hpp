// How a serve handler reads its params: one record reader per method, its faults answered -32602
// with the reader's text as the whole message.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"
#include "support/json_decode.hpp"

namespace codehost {

rpc::RpcError params_error(json::DecodeError fault);

// A method without params takes null, [] or {}; anything else is "this method takes no params".
std::optional<rpc::RpcError> check_no_params(const json::Value& params);

// Reads params with a record's reader; the record, or the -32602 answer.
template <class Read> auto decode_params(json::Value& params, Read read)
    -> std::expected<typename decltype(read(params))::value_type, rpc::RpcError> {
  auto decoded = read(params);
  if (!decoded) return std::unexpected(params_error(std::move(decoded.error())));
  return std::move(*decoded);
}

// The params of every method that takes only a session name (session.status, session.disconnect,
// libl.get, sql.options.get, sql.commit, sql.rollback): {name}.
struct NameParams {
  std::string name;
};
json::Decoded<NameParams> read_name_params(json::Value& params);

// A name trimmed of white space at both ends, or -32602 "<key> is empty" when nothing is left.
std::expected<std::string, rpc::RpcError> trimmed_name(std::string_view key, std::string_view text);

} // namespace codehost
