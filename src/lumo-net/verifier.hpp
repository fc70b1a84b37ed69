// The check of a host's TLS server certificate, in two tiers: the TLS library's path validation
// against this connection's roots, and when that fails, an exact byte match against the
// certificates configured for the host. A certificate that passes neither is kept, so the
// connection code can describe it after the handshake failed.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <openssl/x509.h>

#include "lumo-net/tls_settings.hpp"
#include "support/poison_mutex.hpp"

namespace net {

// True when der equals one of the pinned certificates byte for byte.
bool matches_pinned(std::span<const std::uint8_t> der, const std::vector<Der>& pinned);

class Verifier {
public:
  // has_validator: the root store holds at least one trust anchor; without one every
  // certificate fails path validation as "UnknownIssuer".
  Verifier(bool has_validator, std::vector<Der> pinned) : has_validator_(has_validator), pinned_(std::move(pinned)) {}

  // Decides on the end-entity certificate of ctx, whose store, chain, purpose and expected
  // name the TLS library has set up. True accepts.
  bool check_server_certificate(X509_STORE_CTX* ctx);

  // The hook the TLS library calls in place of its own verification; arg is the Verifier.
  static int openssl_callback(X509_STORE_CTX* ctx, void* arg);

  // The certificate of the last rejection, taken out (the slot is left empty). Nothing when
  // none was rejected or the slot's lock is poisoned.
  std::optional<Der> take_rejected();
  // The text of the last rejection ("invalid peer certificate: ..."), empty when none.
  std::string rejection_text() const;

  bool has_validator() const { return has_validator_; }
  const std::vector<Der>& pinned() const { return pinned_; }
  support::PoisonMutex<std::optional<Der>>& rejected() { return rejected_; }

private:
  bool has_validator_;
  std::vector<Der> pinned_;
  support::PoisonMutex<std::optional<Der>> rejected_;
  mutable std::mutex text_lock_;
  std::string rejection_text_;
};

} // namespace net
