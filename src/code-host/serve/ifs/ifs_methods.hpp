// The IFS methods that answer at once: the text documents (ifs.readText, ifs.writeText), entry
// information and listings (ifs.info, ifs.list) and the path operations (ifs.resolve, ifs.copy,
// ifs.rename, ifs.delete, ifs.mkdir). Each needs TEV version 5.
#pragma once

#include <cstdint>

#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

inline constexpr std::int64_t kChangedOnSystem = -32020;
inline constexpr std::int64_t kTextTooLarge = -32021;
inline constexpr std::int64_t kTooManyLinks = -32023;

// The largest file ifs.readText takes, and what one ReadFile request of it asks for.
inline constexpr std::uint64_t kTextLimit = 10485760;
inline constexpr std::uint64_t kReadChunk = 1048576;

rpc::HandlerResult ifs_read_text(ServeState& state, json::Value params);
rpc::HandlerResult ifs_write_text(ServeState& state, json::Value params);

rpc::HandlerResult ifs_info(ServeState& state, json::Value params);
rpc::HandlerResult ifs_list(ServeState& state, json::Value params);

rpc::HandlerResult ifs_resolve(ServeState& state, json::Value params);
rpc::HandlerResult ifs_copy(ServeState& state, json::Value params);
rpc::HandlerResult ifs_rename(ServeState& state, json::Value params);
rpc::HandlerResult ifs_delete(ServeState& state, json::Value params);
rpc::HandlerResult ifs_mkdir(ServeState& state, json::Value params);

} // namespace codehost
