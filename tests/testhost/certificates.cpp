/*
 * Builds X.509 test certificates in memory with OpenSSL. A CA is issued first and then serves as
 * issuer for most of the leaves, which differ in name, validity, usage or signing key. Issuing one
 * fills in the fields, adds the extensions, signs last, and then exports DER, PEM and the validity
 * times. The set is built on first request and kept for the rest of the program; a step that fails
 * its check throws.
 */
#include "testhost/certificates.hpp"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace testhost {

namespace {

// What differs between the certificates. The defaults give a leaf valid from an hour ago for 30
// days. make fills the fields by position, so their order matters.
struct Spec {
  std::string common_name;
  std::string alt_names;          // subjectAltName value, empty for none
  std::string extended_usage;     // extendedKeyUsage value, empty for none
  bool is_ca = false;
  long valid_from = -3600;        // seconds from now
  long valid_until = 30 * 86400;
};

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

std::shared_ptr<EVP_PKEY> new_key() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  check(key != nullptr, "key generation");
  // The shared pointer owns the key from here and releases it with EVP_PKEY_free.
  return {key, EVP_PKEY_free};
}

void add_extension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Some values are computed from the certificates in this context: "hash" needs the subject's
  // public key, "keyid" the issuer's key identifier.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stores a copy, so the extension made here still has to be freed.
  X509_EXTENSION_free(ext);
}

std::int64_t unix_time(const ASN1_TIME* t) {
  std::tm tm{};
  ASN1_TIME_to_tm(t, &tm);
  using namespace std::chrono;
  // tm counts years from 1900 and months from 0, hence the offsets. sys_days counts days from 1970
  // in UTC, so the local time zone plays no part.
  const sys_days date = year{tm.tm_year + 1900} / month{static_cast<unsigned>(tm.tm_mon + 1)} / day{static_cast<unsigned>(tm.tm_mday)};
  return static_cast<std::int64_t>(date.time_since_epoch().count()) * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

// Issues a certificate for spec with key; issuer/issuer_key sign it (itself when null).
Identity issue(const Spec& spec, std::shared_ptr<EVP_PKEY> key, const Identity* issuer, EVP_PKEY* signing_key = nullptr) {
  X509* cert = X509_new();
  check(cert != nullptr, "new");
  // The encoded version counts from zero: 2 means version 3, the one that allows extensions.
  X509_set_version(cert, 2);

  unsigned char serial_bytes[16];
  RAND_bytes(serial_bytes, sizeof serial_bytes);
  // Positive, and always 16 bytes long: a first byte of zero would leave it out of the encoded
  // integer (one certificate in 128), and the serial would be shorter than the tests expect.
  serial_bytes[0] = static_cast<unsigned char>((serial_bytes[0] & 0x7F) | 0x40);
  BIGNUM* serial = BN_bin2bn(serial_bytes, sizeof serial_bytes, nullptr);
  BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert));
  BN_free(serial);

  X509_gmtime_adj(X509_getm_notBefore(cert), spec.valid_from);
  X509_gmtime_adj(X509_getm_notAfter(cert), spec.valid_until);
  // Must come before the extensions, because the subject key identifier is a hash of this key.
  X509_set_pubkey(cert, key.get());

  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Orvex Test"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(spec.common_name.c_str()), -1, -1, 0);

  // Without an issuer the certificate is its own: its subject name, already set above, is copied
  // as the issuer name, and parsed_issuer stays null, which X509_free accepts.
  X509* issuer_cert = cert;
  X509* parsed_issuer = nullptr;
  if (issuer) {
    // d2i_X509 moves the pointer it is given, so it gets a local one.
    const unsigned char* p = issuer->der.data();
    parsed_issuer = d2i_X509(nullptr, &p, static_cast<long>(issuer->der.size()));
    check(parsed_issuer != nullptr, "issuer");
    issuer_cert = parsed_issuer;
  }
  X509_set_issuer_name(cert, X509_get_subject_name(issuer_cert));

  add_extension(cert, issuer_cert, NID_basic_constraints, spec.is_ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
  add_extension(cert, issuer_cert, NID_key_usage, spec.is_ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
  add_extension(cert, issuer_cert, NID_subject_key_identifier, "hash");
  if (issuer) add_extension(cert, issuer_cert, NID_authority_key_identifier, "keyid:always");
  if (!spec.extended_usage.empty()) add_extension(cert, issuer_cert, NID_ext_key_usage, spec.extended_usage);
  if (!spec.alt_names.empty()) add_extension(cert, issuer_cert, NID_subject_alt_name, spec.alt_names);

  // A given signing key wins over the issuer's, and with neither the certificate signs itself.
  // Signing covers all the fields, so nothing may change after it.
  EVP_PKEY* signer = signing_key ? signing_key : issuer ? issuer->key.get() : key.get();
  check(X509_sign(cert, signer, EVP_sha256()) > 0, "sign");

  Identity out;
  // Starting from null makes i2d_X509 allocate the output, which is then released with
  // OPENSSL_free.
  unsigned char* der = nullptr;
  int size = i2d_X509(cert, &der);
  check(size > 0, "encode");
  out.der.assign(der, der + size);
  OPENSSL_free(der);
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  long length = BIO_get_mem_data(bio, &data);
  // data points into the BIO's own memory, so the text is copied before the BIO is freed.
  out.pem.assign(data, static_cast<std::size_t>(length));
  BIO_free(bio);
  out.key = std::move(key);
  out.not_before = unix_time(X509_get0_notBefore(cert));
  out.not_after = unix_time(X509_get0_notAfter(cert));
  if (issuer) out.chain.push_back(issuer->der);
  X509_free(parsed_issuer);
  X509_free(cert);
  return out;
}

CertificateSet make() {
  const std::string local = "DNS:localhost,IP:127.0.0.1";
  const std::string server = "serverAuth";
  CertificateSet set;
  set.ca = issue({"Test Host CA", "", "", true, -3600, 30 * 86400}, new_key(), nullptr);
  set.trusted = issue({"localhost", local, server}, new_key(), &set.ca);
  set.self_signed = issue({"localhost", local, server}, new_key(), nullptr);
  set.other_name = issue({"other.example", "DNS:other.example", server}, new_key(), &set.ca);
  // Valid from ten days ago until one day ago, at 86400 seconds a day.
  set.expired = issue({"localhost", local, server, false, -10 * 86400, -86400}, new_key(), &set.ca);
  set.not_yet_valid = issue({"localhost", local, server, false, 86400, 10 * 86400}, new_key(), &set.ca);
  set.client_only = issue({"localhost", local, "clientAuth"}, new_key(), &set.ca);
  auto stranger = new_key();
  set.bad_signature = issue({"localhost", local, server}, new_key(), &set.ca, stranger.get());
  return set;
}

} // namespace

const CertificateSet& certificates() {
  // Concurrent first callers wait for a single run of make. If it throws, the next call tries
  // again.
  static const CertificateSet set = make();
  return set;
}

} // namespace testhost
