/*
 * Decides whether a server certificate is accepted and keeps what explains a refusal. OpenSSL
 * enters through openssl_callback, which runs check_server_certificate. A refusal leaves the
 * certificate in rejected_ and its text in rejection_text_, each under its own lock, to be
 * collected after the handshake.
 */
#include "lumo-net/verifier.hpp"

#include <algorithm>
#include <ctime>

#include "lumo-net/certificate_error.hpp"
#include "lumo-net/net_log.hpp"

namespace net {

bool matches_pinned(std::span<const std::uint8_t> der, const std::vector<Der>& pinned) {
  // This form of std::equal compares lengths too, so a mere prefix does not match.
  return std::any_of(pinned.begin(), pinned.end(),
                     [&](const Der& p) { return std::equal(der.begin(), der.end(), p.begin(), p.end()); });
}

namespace {

Der der_of(X509* cert) {
  unsigned char* data = nullptr;
  // Given a null data pointer, i2d_X509 allocates the buffer itself, hence the OPENSSL_free below.
  int size = cert ? i2d_X509(cert, &data) : -1;
  if (size <= 0) return {};
  Der out(data, data + size);
  OPENSSL_free(data);
  return out;
}

} // namespace

bool Verifier::check_server_certificate(X509_STORE_CTX* ctx) {
  std::string error;
  if (has_validator_) {
    if (X509_verify_cert(ctx) == 1) return true;
    error = "invalid peer certificate: " + certificate_error_text(ctx, static_cast<std::int64_t>(std::time(nullptr)));
  } else {
    error = std::string("invalid peer certificate: ") + kUnknownIssuer;
  }

  Der leaf = der_of(X509_STORE_CTX_get0_cert(ctx));
  if (!leaf.empty() && matches_pinned(leaf, pinned_)) {
    net_log(support::kLogDetail, [&] { return "tls: " + error + "; matches a configured certificate"; });
    // Replaces the error left by path validation, so the recorded verify result agrees with the
    // acceptance.
    X509_STORE_CTX_set_error(ctx, X509_V_OK);
    return true;
  }

  if (auto slot = rejected_.lock()) **slot = std::move(leaf);
  std::lock_guard lock(text_lock_);
  rejection_text_ = std::move(error);
  return false;
}

int Verifier::openssl_callback(X509_STORE_CTX* ctx, void* arg) {
  auto* self = static_cast<Verifier*>(arg);
  bool accepted = false;
  try {
    accepted = self->check_server_certificate(ctx);
  } catch (...) {
    // Nothing may unwind through the TLS library; a check that could not finish refuses.
    accepted = false;
  }
  // Without a validator, or after an exception, ctx may still hold X509_V_OK; a refusal must carry
  // an error.
  if (!accepted && X509_STORE_CTX_get_error(ctx) == X509_V_OK) X509_STORE_CTX_set_error(ctx, X509_V_ERR_CERT_UNTRUSTED);
  return accepted ? 1 : 0;
}

std::optional<Der> Verifier::take_rejected() {
  auto slot = rejected_.lock();
  if (!slot) return std::nullopt;
  return std::exchange(**slot, std::nullopt);
}

std::string Verifier::rejection_text() const {
  std::lock_guard lock(text_lock_);
  return rejection_text_;
}

} // namespace net
