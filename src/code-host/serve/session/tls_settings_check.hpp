// The check of a session's TLS settings; the caFile is read by the connection layer's reader.
#pragma once

#include <cstdint>
#include <expected>
#include <vector>

#include "code-host/serve/session/session_params.hpp"
#include "host-rpc/rpc_error.hpp"

namespace codehost {

inline constexpr std::string_view kVerifyFalseText =
    "tls.verify cannot be false: TEV accepts only a verified server certificate; trust a self-signed one with tls.caFile";

// The certificates (DER, in file order) that the settings add as trusted, or a -32602 refusal:
// verify false; a caFile that cannot be read as UTF-8 text ("tls.caFile <path>: <error>"); a
// caFile with no PEM certificate ("tls.caFile <path>: no certificate in it"). A caFile that is
// blank means no file. Sections of other kinds are passed over; reading stops at one that does
// not decode.
std::expected<std::vector<std::vector<std::uint8_t>>, rpc::RpcError> check_tls_settings(const TlsParams& tls);

} // namespace codehost
