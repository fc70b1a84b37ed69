// Certificates for the test host, made with OpenSSL when a test program first asks for them and
// never written to disk: a CA, leaves it issued for 127.0.0.1 and localhost, and the faulty ones
// a client must refuse.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>

namespace testhost {

using Der = std::vector<std::uint8_t>;

struct Identity {
  Der der;                        // the certificate
  std::string pem;                // the same as one PEM section
  std::shared_ptr<EVP_PKEY> key;  // its private key
  std::vector<Der> chain;         // certificates the server sends after it
  std::int64_t not_before = 0;    // UNIX seconds
  std::int64_t not_after = 0;
};

struct CertificateSet {
  Identity ca;            // self-signed CA "Test Host CA"
  Identity trusted;       // issued by ca for 127.0.0.1 and localhost, server authentication
  Identity self_signed;   // 127.0.0.1 and localhost, issued by itself
  Identity other_name;    // issued by ca for other.example only
  Identity expired;       // issued by ca, valid until yesterday
  Identity not_yet_valid; // issued by ca, valid from tomorrow
  Identity client_only;   // issued by ca, extended key usage client authentication only
  Identity bad_signature; // names ca as its issuer but is signed by another key
};

// Made once per test program.
const CertificateSet& certificates();

} // namespace testhost
