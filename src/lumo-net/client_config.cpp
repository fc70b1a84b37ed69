/*
 * Prepares the TLS client side of a connection. client_config gathers the trust anchors into a
 * store and builds an SSL_CTX that passes the certificate check to a Verifier. server_name sorts a
 * host text into DNS name or IP address, and apply_server_name then sets it on an SSL, which has
 * to happen before the handshake for SNI and the name check to take effect.
 */
#include "lumo-net/client_config.hpp"

#include <openssl/x509v3.h>

#include "lumo-net/address_list.hpp"
#include "lumo-net/net_log.hpp"
#include "lumo-net/system_roots.hpp"

namespace net {

namespace {

// The signature schemes offered, strongest elliptic-curve schemes first.
constexpr const char* kSignatureSchemes =
    "ecdsa_secp384r1_sha384:ecdsa_secp256r1_sha256:ed25519:rsa_pss_rsae_sha512:rsa_pss_rsae_sha384:"
    "rsa_pss_rsae_sha256:rsa_pkcs1_sha512:rsa_pkcs1_sha384:rsa_pkcs1_sha256";

struct Counts {
  std::size_t added = 0;
  std::size_t unusable = 0;
};

// A null cert counts as unusable, so callers can pass a failed parse straight in. The store takes
// its own reference, and the caller keeps its handle.
Counts offer(X509_STORE* store, X509* cert, Counts counts) {
  if (cert && X509_STORE_add_cert(store, cert) == 1) ++counts.added;
  else ++counts.unusable;
  // A refused certificate leaves entries on the error queue that a later take_openssl_error would
  // report as its own cause.
  ERR_clear_error();
  return counts;
}

} // namespace

std::expected<ClientConfig, std::string> client_config(const TlsSettings& settings) {
  // take_openssl_error reports the oldest entry, so leftovers from earlier calls on this thread
  // must go first.
  ERR_clear_error();
  X509StorePtr store(X509_STORE_new());
  if (!store) return std::unexpected(take_openssl_error("cannot create the root store"));
  // Every certificate in the store is a trust anchor, also one that is not self-signed.
  X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN);
  std::size_t anchors = 0;

  if (settings.system_roots) {
    Counts counts;
    for (const X509Ptr& cert : system_roots()) counts = offer(store.get(), cert.get(), counts);
    anchors += counts.added;
    net_log(support::kLogDetail, [&] {
      return "tls: " + std::to_string(counts.added) + " system roots, " + std::to_string(counts.unusable) + " unusable";
    });
  }

  Counts configured;
  for (const Der& der : settings.roots) {
    // d2i_X509 moves p to the end of what it parsed; if that is not the end of der, the handle is
    // emptied and offer counts the entry as unusable.
    const unsigned char* p = der.data();
    X509Ptr cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (cert && p != der.data() + der.size()) cert.reset(); // bytes after the certificate
    configured = offer(store.get(), cert.get(), configured);
  }
  anchors += configured.added;
  net_log(support::kLogDetail, [&] {
    return "tls: " + std::to_string(configured.added) + " roots from the configured certificates (tls.caFile), " +
           std::to_string(configured.unusable) + " not usable as roots";
  });

  // The Verifier gets all configured certificates as given, also those the store did not take.
  auto verifier = std::make_shared<Verifier>(anchors > 0, settings.roots);

  SslCtxPtr context(SSL_CTX_new(TLS_client_method()));
  if (!context) return std::unexpected(take_openssl_error("cannot create the TLS client configuration"));
  int lowest = settings.tls13_only ? TLS1_3_VERSION : TLS1_2_VERSION;
  if (SSL_CTX_set_min_proto_version(context.get(), lowest) != 1 ||
      SSL_CTX_set_max_proto_version(context.get(), TLS1_3_VERSION) != 1 ||
      SSL_CTX_set1_sigalgs_list(context.get(), kSignatureSchemes) != 1)
    return std::unexpected(take_openssl_error("the TLS library refused the client configuration"));
  SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
  // The context holds only a bare pointer to the verifier. The shared_ptr in the returned
  // ClientConfig keeps it alive, so it must be held for as long as connections of this context can
  // still shake hands.
  SSL_CTX_set_cert_verify_callback(context.get(), &Verifier::openssl_callback, verifier.get());
  // The context takes ownership of the store, hence release(). Without anchors it keeps the empty
  // store it was created with, and ours is freed on return.
  if (anchors > 0) SSL_CTX_set_cert_store(context.get(), store.release());
  return ClientConfig{std::move(context), std::move(verifier)};
}

namespace {

// Letters, digits, hyphen and underscore; labels of 1 to 63 characters that neither start nor
// end with a hyphen; at most 253 characters (one trailing dot allowed); the last label not all
// digits.
bool is_dns_name(std::string_view name) {
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  if (name.empty() || name.size() > 253) return false;
  std::size_t label_length = 0;
  bool all_digits = true;
  bool ends_with_hyphen = false;
  for (char c : name) {
    if (c == '.') {
      if (label_length == 0 || ends_with_hyphen) return false;
      label_length = 0;
      all_digits = true;
      continue;
    }
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (c == '-') {
      if (label_length == 0) return false;
    } else if (!letter && !digit) {
      return false;
    }
    if (!digit) all_digits = false;
    ends_with_hyphen = c == '-';
    if (++label_length > 63) return false;
  }
  // A label length of 0 here means that the name still ended in a dot after one was removed, as in
  // "host..".
  return label_length > 0 && !ends_with_hyphen && !all_digits;
}

} // namespace

std::expected<ServerName, std::string> server_name(std::string_view host) {
  if (is_dns_name(host)) {
    std::string text(host);
    // SNI carries host names without the trailing dot. is_dns_name has refused the empty text, so
    // back() is valid.
    if (text.back() == '.') text.pop_back();
    return ServerName{ServerName::Kind::Dns, std::move(text)};
  }
  if (!literal_address(host, 0).empty()) return ServerName{ServerName::Kind::Ip, std::string(host)};
  return std::unexpected(std::string("invalid dns name"));
}

bool apply_server_name(SSL* ssl, const ServerName& name) {
  if (name.kind == ServerName::Kind::Dns) {
    // Only the certificate's alternative names count, never the subject's common name, and a
    // wildcard must fill its whole label: "*.example.com" can match, "w*.example.com" cannot.
    SSL_set_hostflags(ssl, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT | X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return SSL_set_tlsext_host_name(ssl, name.text.c_str()) == 1 && SSL_set1_host(ssl, name.text.c_str()) == 1;
  }
  // SNI does not carry IP addresses, so only the address to check is set. The parameter object
  // still belongs to ssl.
  return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), name.text.c_str()) == 1;
}

} // namespace net
