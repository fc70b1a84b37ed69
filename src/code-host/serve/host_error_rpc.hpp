// How a host client failure reaches the editor, and the two session errors built from host data.
#pragma once

#include <cstdint>
#include <optional>

#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace codehost {

inline constexpr std::int64_t kVersionUnavailable = -32001;
inline constexpr std::int64_t kNotConnected = -32002;
inline constexpr std::int64_t kNeedsPassword = -32003;
inline constexpr std::int64_t kHostRefused = -32010;
inline constexpr std::int64_t kConnectionFault = -32011;
inline constexpr std::int64_t kConnectionBroken = -32012;

// -32001 "TEV version N not available on this server", data {"version": host's version}.
rpc::RpcError version_unavailable(std::uint16_t needed, std::uint16_t host_version);

// -32002 "<name> is not connected".
rpc::RpcError not_connected(std::string_view name);

// The host message object: {status, messageId, text, secondLevel}, for a failure that carries a
// host status; nothing for other kinds.
std::optional<json::Value> host_message_object(const tev::HostError& error);

// -32003 "needs_password", with the host message object when the error carries a status.
rpc::RpcError needs_password_error(const tev::HostError* error);

// The message is the error's text. -32010 with the host message object for a host status or SQL
// error; -32012 for a failed read or write; -32011 for the rest, with {"kind": "untrusted",
// "reason"} for an untrusted certificate; a version refusal gives -32001 with the version it
// names.
rpc::RpcError host_error_to_rpc(const tev::HostError& error);

} // namespace codehost
