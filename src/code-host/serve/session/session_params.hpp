// The params records of the session methods, with their readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/json_decode.hpp"
#include "support/secret_bytes.hpp"

namespace codehost {

// The tls block of session.connect: {verify, caFile} or [verify, caFile].
struct TlsParams {
  std::optional<bool> verify;        // none and true both verify, but differ as settings
  std::optional<std::string> ca_file; // as given, untrimmed
  friend bool operator==(const TlsParams&, const TlsParams&) = default;
};
json::Decoded<TlsParams> read_tls_params(json::Value& value);

// session.connect: {name, host, port, user, password, tls} or that order as an array, of which
// the first four must be present.
struct ConnectParams {
  std::string name;
  std::string host;
  std::optional<std::uint16_t> port;
  std::string user;
  std::optional<support::SecretBytes> password; // an empty text is a password
  TlsParams tls;
};
json::Decoded<ConnectParams> read_connect_params(json::Value& params);

// session.changePassword.
struct ChangePasswordParams {
  std::string name;
  support::SecretBytes old_password;
  support::SecretBytes new_password;
};
json::Decoded<ChangePasswordParams> read_change_password_params(json::Value& params);

} // namespace codehost
