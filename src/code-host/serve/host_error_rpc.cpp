/*
 * Translates failures of the host client into the RPC errors the editor receives. The kind of
 * failure picks the code, the error's own text usually becomes the message, and what the host said
 * goes along as data. The refused and needs-password errors take that data from one builder, so it
 * has the same shape in both.
 */
#include "code-host/serve/host_error_rpc.hpp"

#include <string>

#include "code-host/serve/message_records.hpp"

namespace codehost {

rpc::RpcError version_unavailable(std::uint16_t needed, std::uint16_t host_version) {
  return rpc::RpcError{kVersionUnavailable, "TEV version " + std::to_string(needed) + " not available on this server",
                       json::Value::object({{"version", static_cast<unsigned>(host_version)}})};
}

rpc::RpcError not_connected(std::string_view name) {
  return rpc::RpcError{kNotConnected, std::string(name) + " is not connected", {}};
}

namespace {

json::Value message_object(tev::Status status, const std::optional<tev::ServerMessage>& message) {
  json::Value data = json::Value::object({{"status", tev::status_name(status)}});
  // Without a server message the object holds the status alone.
  if (message) {
    data.set("messageId", message->id);
    data.set("text", message->text);
    if (auto second = second_level_text(message->help)) data.set("secondLevel", std::move(*second));
  }
  return data;
}

} // namespace

std::optional<json::Value> host_message_object(const tev::HostError& error) {
  if (auto* refused = error.get<tev::HostError::StatusFailure>()) return message_object(refused->status, refused->message);
  // An SQL failure is given the SqlError status here, so it takes the same form as a status
  // failure.
  if (auto* sql = error.get<tev::HostError::SqlError>()) return message_object(tev::Status::SqlError, sql->message);
  return std::nullopt;
}

// A null error is allowed and leaves data empty, as does an error that carries no host message.
rpc::RpcError needs_password_error(const tev::HostError* error) {
  rpc::RpcError e{kNeedsPassword, "needs_password", {}};
  if (error) e.data = host_message_object(*error);
  return e;
}

rpc::RpcError host_error_to_rpc(const tev::HostError& error) {
  using E = tev::HostError;
  if (auto* version = error.get<E::VersionUnsupported>()) return version_unavailable(version->needed, version->actual);
  // An empty result means neither a status nor an SQL failure, so the tests go on to the
  // connection kinds.
  if (auto data = host_message_object(error)) return rpc::RpcError{kHostRefused, error.text(), std::move(data)};
  if (error.get<E::WriteFailed>() || error.get<E::ReadFailed>()) return rpc::RpcError{kConnectionBroken, error.text(), {}};
  if (auto* connect = error.get<net::ConnectError>())
    if (auto* untrusted = std::get_if<net::ConnectError::NotTrusted>(&connect->detail))
      return rpc::RpcError{kConnectionFault, error.text(),
                           json::Value::object({{"kind", "untrusted"}, {"reason", untrusted->reason}})};
  // Connect errors other than an untrusted certificate also end here, without data.
  return rpc::RpcError{kConnectionFault, error.text(), {}};
}

} // namespace codehost
