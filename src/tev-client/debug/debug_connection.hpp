// The debug mode's connector: opens a host connection of its own, signs on at once, and accepts
// only a host that speaks TEV version 9, the version that carries the debugger. The connection
// is handed over as a DebugHost, which owns it; releasing that closes the connection.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumo-net/tls_settings.hpp"
#include "tev-client/debug/debug_host.hpp"
#include "tev-client/protocol/host_error.hpp"
#include "tev-client/session/host_session.hpp"

namespace tev {

inline constexpr std::uint16_t kDebugVersion = 9;

// What a debug launch or attach gives to connect with; the certificates are those of its caFile,
// already read and checked.
struct DebugCredentials {
  std::string host;
  std::optional<std::uint16_t> port; // absent: 2320
  std::string user;                  // white space at both ends is removed before the sign-on
  std::string password;
  std::vector<net::Der> roots;
  bool system_roots = true;
};

// How the debug adapter shows a failure: a text and, for a host answer that names one, the
// host message's identifier with white space removed at both ends.
struct DebugFailure {
  std::string text;
  std::optional<std::string> message_id;
  friend bool operator==(const DebugFailure&, const DebugFailure&) = default;
};

// A version error reads "TEV version 9 not available on this server".
DebugFailure debug_failure(const HostError& error);

// The host session behind a DebugHost; `settings` as the connector builds them.
HostSettings debug_settings(const DebugCredentials& credentials);

std::expected<std::unique_ptr<DebugHost>, DebugFailure> debug_connect(const DebugCredentials& credentials);
// As debug_connect, with the session's settings given (tests use their own time-outs and clock).
std::expected<std::unique_ptr<DebugHost>, DebugFailure> debug_connect(HostSettings settings, std::string_view user,
                                                                      std::string_view password);

} // namespace tev
