// The verifier and the client configuration on their own, without a handshake.
#include <gtest/gtest.h>

#include <openssl/x509_vfy.h>

#include "lumo-net/client_config.hpp"
#include "lumo-net/log_capture.hpp"
#include "lumo-net/system_roots.hpp"
#include "lumo-net/verifier.hpp"
#include "testhost/certificates.hpp"

namespace {

using testhost::certificates;

// d2i_X509 advances the pointer it is given, hence the local copy p. Bytes it cannot read give a
// null pointer.
net::X509Ptr parse(const net::Der& der) {
  const unsigned char* p = der.data();
  return net::X509Ptr(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
}

// Runs the verifier on leaf for 127.0.0.1 as the TLS library would, with the given roots.
bool check(net::Verifier& verifier, const net::Der& leaf, const std::vector<net::Der>& roots) {
  // The store takes its own reference to each added certificate, so the temporary from parse may
  // go at the end of the statement. The context declared further down points to both store and
  // cert; being declared last, it is freed first.
  net::X509StorePtr store(X509_STORE_new());
  for (const net::Der& r : roots) X509_STORE_add_cert(store.get(), parse(r).get());
  net::X509Ptr cert = parse(leaf);
  net::X509StoreCtxPtr ctx(X509_STORE_CTX_new());
  // The last argument would be the intermediates sent by the peer. With none, a leaf validates
  // only if one of the roots issued it directly.
  X509_STORE_CTX_init(ctx.get(), store.get(), cert.get(), nullptr);
  // Selects OpenSSL's preset for checking the certificate of a TLS server, as a client does.
  X509_STORE_CTX_set_default(ctx.get(), "ssl_server");
  // The address goes in as an IP, so it is matched against the certificate's IP entries and not
  // its DNS names.
  X509_VERIFY_PARAM_set1_ip_asc(X509_STORE_CTX_get0_param(ctx.get()), "127.0.0.1");
  return verifier.check_server_certificate(ctx.get());
}

TEST(Verifier, PinnedMatchIsExact) {
  net::Der cert = certificates().self_signed.der;
  net::Der one_byte = cert;
  // Flips one bit in the middle and keeps the length, so neither a length check nor a look at both
  // ends would notice.
  one_byte[one_byte.size() / 2] ^= 1;
  net::Der longer = cert;
  longer.push_back(0);
  // Together with longer this covers both directions: a comparison over the shorter length alone
  // would accept either one.
  net::Der shorter(cert.begin(), cert.end() - 1);
  EXPECT_TRUE(net::matches_pinned(cert, {certificates().ca.der, cert}));
  EXPECT_FALSE(net::matches_pinned(cert, {one_byte}));
  EXPECT_FALSE(net::matches_pinned(cert, {longer, shorter}));
  EXPECT_FALSE(net::matches_pinned(cert, {}));
}

TEST(Verifier, WithoutValidatorEveryCertificateIsUnknownAndTheLastIsKept) {
  // The first argument says whether there is a validator, the second lists the pinned
  // certificates. With neither, nothing can be accepted.
  net::Verifier verifier(false, {});
  EXPECT_FALSE(check(verifier, certificates().self_signed.der, {}));
  EXPECT_FALSE(check(verifier, certificates().trusted.der, {}));
  EXPECT_EQ(verifier.rejection_text(), "invalid peer certificate: UnknownIssuer");
  // The second refusal has overwritten the self-signed certificate of the first. Taking it empties
  // the slot, so the next take finds nothing.
  EXPECT_EQ(verifier.take_rejected(), certificates().trusted.der);
  EXPECT_EQ(verifier.take_rejected(), std::nullopt);
}

TEST(Verifier, ValidatedCertificateLeavesNoTrace) {
  net::Verifier verifier(true, {certificates().ca.der});
  LogCapture log;
  EXPECT_TRUE(check(verifier, certificates().trusted.der, {certificates().ca.der}));
  EXPECT_EQ(verifier.take_rejected(), std::nullopt);
  EXPECT_TRUE(log.lines().empty());
}

TEST(Verifier, PinnedCertificateIsAcceptedWhenValidationFails) {
  // The certificate has expired, yet the reason logged below is UnknownIssuer: without a validator
  // the dates are not what decides. The pin then turns the refusal into acceptance, leaving one
  // log line and an empty slot.
  net::Verifier verifier(false, {certificates().expired.der});
  LogCapture log;
  EXPECT_TRUE(check(verifier, certificates().expired.der, {}));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"tls: invalid peer certificate: UnknownIssuer; matches a configured certificate"});
  EXPECT_EQ(verifier.take_rejected(), std::nullopt);
}

TEST(Verifier, PoisonedSlotStillRefuses) {
  net::Verifier verifier(false, {});
  // Poisoning the lock makes the slot unusable. The certificate can then no longer be handed out,
  // but the refusal and its text must not depend on that.
  verifier.rejected().lock_anyway().poison();
  EXPECT_FALSE(check(verifier, certificates().trusted.der, {}));
  EXPECT_EQ(verifier.take_rejected(), std::nullopt);
  EXPECT_EQ(verifier.rejection_text(), "invalid peer certificate: UnknownIssuer");
}

// Each row gives the configured certificates, the single log line expected and whether a validator
// results. One usable root is enough for a validator; an empty list or only unusable entries give
// none.
TEST(ClientConfig, CountsRootsAndKeepsEveryConfiguredCertificatePinned) {
  struct Row {
    std::vector<net::Der> roots;
    std::string line;
    bool validator;
  } rows[] = {
      {{}, "tls: 0 roots from the configured certificates (tls.caFile), 0 not usable as roots", false},
      {{certificates().ca.der, net::Der{0x30, 0x03, 0x02, 0x01, 0x01}},
       "tls: 1 roots from the configured certificates (tls.caFile), 1 not usable as roots", true},
      {{net::Der{}}, "tls: 0 roots from the configured certificates (tls.caFile), 1 not usable as roots", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    LogCapture log;
    net::TlsSettings s;
    s.system_roots = false;
    s.roots = row.roots;
    auto config = net::client_config(s);
    ASSERT_TRUE(config) << config.error();
    EXPECT_EQ(log.lines(), std::vector<std::string>{row.line});
    EXPECT_EQ(config->verifier->has_validator(), row.validator);
    // Entries that cannot serve as roots stay pinned as well, even the empty one, so the list
    // equals the input in content and order.
    EXPECT_EQ(config->verifier->pinned(), row.roots);
  }
}

TEST(ClientConfig, SystemRootsAreCountedEachTimeButReadOnce) {
  net::TlsSettings s;
  s.system_roots = true;
  s.roots.clear();
  // Runs before the capture starts, so the lines of this first configuration do not mix with those
  // of the second.
  ASSERT_TRUE(net::client_config(s));
  LogCapture log;
  ASSERT_TRUE(net::client_config(s));
  // The store was read by the first configuration; the second only offers the cached roots.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "tls: " + std::to_string(net::system_roots().size()) + " system roots, 0 unusable",
                             "tls: 0 roots from the configured certificates (tls.caFile), 0 not usable as roots"}));
}

// A trailing dot is dropped and an underscore is allowed. Refused are a last label of digits only,
// a hyphen at either end of a label, an empty label, and a label of 64 characters, one over the
// DNS limit of 63. For refused rows kind and text are only placeholders and are not compared.
TEST(ClientConfig, ServerNames) {
  using K = net::ServerName::Kind;
  struct Row {
    std::string host;
    bool ok;
    K kind;
    std::string text;
  } rows[] = {
      {"db01.example", true, K::Dns, "db01.example"},
      {"localhost.", true, K::Dns, "localhost"},
      {"under_score.example", true, K::Dns, "under_score.example"},
      {"192.0.2.7", true, K::Ip, "192.0.2.7"},
      {"2001:db8::7", true, K::Ip, "2001:db8::7"},
      {"host.123", false, K::Dns, ""},
      {"has blank", false, K::Dns, ""},
      {"-lead.example", false, K::Dns, ""},
      {"trail-.example", false, K::Dns, ""},
      {"a..b", false, K::Dns, ""},
      {std::string(64, 'a') + ".example", false, K::Dns, ""},
      {"", false, K::Dns, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.host);
    auto name = net::server_name(row.host);
    ASSERT_EQ(name.has_value(), row.ok);
    if (row.ok) {
      EXPECT_EQ(name->kind, row.kind);
      EXPECT_EQ(name->text, row.text);
    } else {
      EXPECT_EQ(name.error(), "invalid dns name");
    }
  }
}

} // namespace
