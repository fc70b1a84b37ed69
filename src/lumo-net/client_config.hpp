// What a TLS handshake with a host needs before it starts: the root store, the client
// configuration that hands every server-certificate decision to the Verifier, and the name the
// server certificate must match.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "lumo-net/openssl_ptr.hpp"
#include "lumo-net/tls_settings.hpp"
#include "lumo-net/verifier.hpp"

namespace net {

struct ClientConfig {
  SslCtxPtr context;
  std::shared_ptr<Verifier> verifier; // also reachable from the context's verify hook
};

// Builds a fresh root store (the system roots when asked for, then the configured certificates),
// the Verifier and the client configuration; logs the root counts at level 1. The error is the
// TLS library's text.
std::expected<ClientConfig, std::string> client_config(const TlsSettings& settings);

struct ServerName {
  enum class Kind { Dns, Ip };
  Kind kind = Kind::Dns;
  std::string text; // a DNS name without a trailing dot, or the IP address as given
};

// A valid DNS name is used as one; otherwise an IPv4 or IPv6 address; otherwise "invalid dns name".
std::expected<ServerName, std::string> server_name(std::string_view host);

// Points the TLS connection at the server name: SNI for a DNS name, and the name or address the
// certificate must be valid for.
bool apply_server_name(SSL* ssl, const ServerName& name);

} // namespace net
