/*
 * Turns the JSON params of the session methods into typed records. Each reader lists its fields
 * with their presence rules, runs the record reader and returns either the record or the first
 * fault reported. Readers whose params carry passwords also wipe the JSON strings, on success and
 * on failure alike.
 */
#include "code-host/serve/session/session_params.hpp"

namespace codehost {

using json::Presence;

json::Decoded<TlsParams> read_tls_params(json::Value& value) {
  TlsParams tls;
  json::RecordReader reader("TlsParams");
  reader.field("verify", Presence::OrNull, json::into(tls.verify))
      .field("caFile", Presence::OrNull, json::into(tls.ca_file));
  if (auto fault = reader.read(value)) return std::unexpected(std::move(*fault));
  return tls;
}

json::Decoded<ConnectParams> read_connect_params(json::Value& params) {
  ConnectParams p;
  json::RecordReader reader("ConnectParams");
  // The calls follow the order of the array form, so moving one would change which element fills
  // which member.
  reader.field("name", Presence::Required, json::into(p.name))
      .field("host", Presence::Required, json::into(p.host))
      .field("port", Presence::OrNull, json::into(p.port))
      .field("user", Presence::Required, json::into(p.user))
      .field("password", Presence::OrNull, json::into_secret(p.password))
      .field("tls", Presence::Optional, json::into_record([&p](json::Value& v) -> std::optional<json::DecodeError> {
               // The block is decoded into a local first, so p.tls keeps its defaults if the
               // nested record is faulty.
               auto tls = read_tls_params(v);
               if (!tls) return std::move(tls.error());
               p.tls = std::move(*tls);
               return std::nullopt;
             }));
  // The fault is held back until the wipe below has run; an early return would leave the password
  // text in the params.
  auto fault = reader.read(params);
  // The params held the password as text: nothing of them outlives the reading.
  json::wipe_strings(params);
  if (fault) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<ChangePasswordParams> read_change_password_params(json::Value& params) {
  ChangePasswordParams p;
  json::RecordReader reader("ChangePasswordParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("oldPassword", Presence::Required, json::into_secret(p.old_password))
      .field("newPassword", Presence::Required, json::into_secret(p.new_password));
  auto fault = reader.read(params);
  json::wipe_strings(params);
  if (fault) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost
