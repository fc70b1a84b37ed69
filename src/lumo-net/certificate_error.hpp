// The text of a failed server-certificate check, as the user reads it after "invalid peer
// certificate: ": "UnknownIssuer", "BadSignature", the expiry with its times, the names the
// certificate is valid for, the usages it allows.
#pragma once

#include <cstdint>
#include <string>

#include <openssl/x509.h>

namespace net {

inline constexpr const char* kUnknownIssuer = "UnknownIssuer";

// The text for the error that path validation left in ctx; now is the verification time in UNIX
// seconds.
std::string certificate_error_text(X509_STORE_CTX* ctx, std::int64_t now);

} // namespace net
