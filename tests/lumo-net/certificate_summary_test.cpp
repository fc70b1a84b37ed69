/*
 * Checks the text summary of a DER certificate against blobs assembled byte by byte, so malformed
 * encodings are as easy to feed in as proper ones. The builders nest: tlv puts tag and length
 * before content, the helpers above it stack such elements into the fields of Parts, and
 * certificate joins those into one blob. cases varies the default Parts and pairs each blob with
 * its expected texts, which CraftedDer compares along with a digest computed here. The other tests
 * cover the digest of empty input, the keys of name attributes and a certificate from the test
 * host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <openssl/evp.h>

#include "lumo-net/certificate_summary.hpp"
#include "testhost/certificates.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// DER wants the shortest length form: 5 bytes give 05, 200 give 81 C8, 300 give 82 01 2C. Content
// must stay below 65536 bytes, as at most two length bytes are written.
Bytes tlv(std::uint8_t tag, const Bytes& content) {
  Bytes out{tag};
  std::size_t n = content.size();
  if (n < 0x80) {
    out.push_back(static_cast<std::uint8_t>(n));
  } else if (n < 0x100) {
    out.insert(out.end(), {0x81, static_cast<std::uint8_t>(n)});
  } else {
    out.insert(out.end(), {0x82, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
  }
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes seq(std::initializer_list<Bytes> parts) { return tlv(0x30, cat(parts)); }

// The first byte packs two arcs as 40 * a + b: 0x55 is 85, so 55 04 03 reads 2.5.4.3.
const Bytes kCn{0x55, 0x04, 0x03}, kO{0x55, 0x04, 0x0A}, kC{0x55, 0x04, 0x06}, kStreet{0x55, 0x04, 0x09};

Bytes attribute(const Bytes& oid, const Bytes& value, std::uint8_t string_tag = 0x0C) {
  return tlv(0x31, seq({tlv(0x06, oid), tlv(string_tag, value)}));
}

Bytes name(std::initializer_list<Bytes> attributes) { return seq(attributes); }
Bytes utc(const std::string& t) { return tlv(0x17, text(t)); }
Bytes generalized(const std::string& t) { return tlv(0x18, text(t)); }
Bytes algorithm() { return seq({tlv(0x06, {0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x04, 0x03, 0x02})}); }

struct Parts {
  bool version = true;
  // The leading zero keeps the INTEGER positive, because 0x8F has its top bit set. The summary
  // keeps it, hence "008F".
  Bytes serial{0x00, 0x8F};
  Bytes issuer = name({attribute(kC, text("US")), attribute(kO, text("Example Corp")), attribute(kCn, text("host.example"))});
  // One time of each type, with the end before the start: the summary reports both as they stand.
  // The half second is dropped.
  Bytes validity = seq({utc("491231235959Z"), generalized("20240229120000.5Z")});
  Bytes subject = name({attribute(kCn, text("host.example")), attribute(kStreet, text("Main Street"))});
};

// Only the structure is real: key and signature are empty BIT STRINGs, so the result can be
// summarized but not verified. Without the version, cat receives an empty element and adds
// nothing.
Bytes certificate(const Parts& p) {
  Bytes tbs = cat({p.version ? tlv(0xA0, tlv(0x02, {0x02})) : Bytes{}, tlv(0x02, p.serial), algorithm(), p.issuer,
                   p.validity, p.subject, seq({algorithm(), tlv(0x03, {0x00})})});
  return seq({tlv(0x30, tbs), algorithm(), tlv(0x03, {0x00, 0x01})});
}

std::string sha256(const Bytes& b) {
  unsigned char d[32];
  unsigned int n = 0;
  EVP_Digest(b.data(), b.size(), d, &n, EVP_sha256(), nullptr);
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    if (i) out += ':';
    out += hex[d[i] >> 4];
    out += hex[d[i] & 15];
  }
  return out;
}

// Expected for a field that cannot be read, as opposed to an empty serial, which gives "", and an
// empty name, which gives "(empty)".
constexpr const char* U = "(unreadable)";

struct Case {
  const char* what;
  Bytes der;
  std::string subject, issuer, not_before, not_after, serial;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  out.push_back({"empty input", {}, U, U, U, U, U});
  out.push_back({"not DER", text("hello, world"), U, U, U, U, U});
  out.push_back({"indefinite length", Bytes{0x30, 0x80, 0x00, 0x00}, U, U, U, U, U});
  out.push_back({"attributes come out last first", certificate(Parts{}), "2.5.4.9=Main Street, CN=host.example",
                 "CN=host.example, O=Example Corp, C=US", "2049-12-31 23:59:59 UTC", "2024-02-29 12:00:00 UTC", "008F"});
  Parts v1;
  v1.version = false;
  out.push_back({"version 1 without the version element", certificate(v1), "2.5.4.9=Main Street, CN=host.example",
                 "CN=host.example, O=Example Corp, C=US", "2049-12-31 23:59:59 UTC", "2024-02-29 12:00:00 UTC", "008F"});
  Parts century;
  century.validity = seq({utc("500101000000Z"), utc("491231235959Z")});
  out.push_back({"UTCTime 50 is 1950, 49 is 2049", certificate(century), "2.5.4.9=Main Street, CN=host.example",
                 "CN=host.example, O=Example Corp, C=US", "1950-01-01 00:00:00 UTC", "2049-12-31 23:59:59 UTC", "008F"});
  Parts no_seconds;
  no_seconds.validity = seq({utc("5001010000Z"), utc("491231235959Z")});
  out.push_back({"UTCTime without seconds", certificate(no_seconds), "2.5.4.9=Main Street, CN=host.example",
                 "CN=host.example, O=Example Corp, C=US", U, U, "008F"});
  Parts second_bad;
  // One bad time makes both texts unreadable, even though the start alone is well formed.
  second_bad.validity = seq({utc("491231235959Z"), utc("A91231235959Z")});
  out.push_back({"readable start, unreadable end", certificate(second_bad), "2.5.4.9=Main Street, CN=host.example",
                 "CN=host.example, O=Example Corp, C=US", U, U, "008F"});
  Parts non_ascii;
  // The two bytes of the non-ASCII letter keep the usual length of 13, so the length alone does
  // not give the value away.
  non_ascii.validity = seq({tlv(0x17, {0xC3, 0xA9, '1', '2', '3', '1', '2', '3', '5', '9', '5', '9', 'Z'}), utc("491231235959Z")});
  out.push_back({"UTCTime with a non-ASCII year", certificate(non_ascii), "2.5.4.9=Main Street, CN=host.example",
                 "CN=host.example, O=Example Corp, C=US", U, U, "008F"});
  Parts zone;
  zone.validity = seq({generalized("20240229120000+0100"), tlv(0x04, text("20240229120000Z"))});
  out.push_back({"offset ignored; a time of another tag is unreadable", certificate(zone),
                 "2.5.4.9=Main Street, CN=host.example", "CN=host.example, O=Example Corp, C=US", U, U, "008F"});
  Parts empty_names;
  empty_names.issuer = name({});
  empty_names.subject = name({attribute(kCn, Bytes{'a', 0xFF, 'b'}, 0x13)});
  // The literal is split before the b, which would otherwise be taken as another digit of the \xBD
  // escape.
  out.push_back({"empty name; invalid UTF-8 replaced", certificate(empty_names), "CN=a\xEF\xBF\xBD" "b", "(empty)",
                 "2049-12-31 23:59:59 UTC", "2024-02-29 12:00:00 UTC", "008F"});
  Parts empty_serial;
  empty_serial.serial = {};
  // A SET in place of the subject spoils only the subject; the times before it are still read.
  empty_serial.subject = tlv(0x31, {});
  out.push_back({"empty serial; subject that is no SEQUENCE", certificate(empty_serial), U,
                 "CN=host.example, O=Example Corp, C=US", "2049-12-31 23:59:59 UTC", "2024-02-29 12:00:00 UTC", ""});
  Parts p;
  // Fields read before the data runs out keep their texts; the later ones are unreadable.
  Bytes stops = seq({seq({tlv(0x02, p.serial), algorithm(), p.issuer}), algorithm()});
  out.push_back({"nothing after the issuer", stops, U, "CN=host.example, O=Example Corp, C=US", U, U, "008F"});
  return out;
}

TEST(CertificateSummary, CraftedDer) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    net::CertificateSummary s = net::summarize_certificate(c.der);
    EXPECT_EQ(s.subject, c.subject);
    EXPECT_EQ(s.issuer, c.issuer);
    EXPECT_EQ(s.not_before, c.not_before);
    EXPECT_EQ(s.not_after, c.not_after);
    EXPECT_EQ(s.serial, c.serial);
    EXPECT_EQ(s.sha256, sha256(c.der));
    // 32 bytes as two digits each, plus 31 colons, make 95 characters.
    EXPECT_EQ(s.sha256.size(), 95u);
  }
}

TEST(CertificateSummary, EmptyInputDigest) {
  EXPECT_EQ(net::summarize_certificate({}).sha256,
            "E3:B0:C4:42:98:FC:1C:14:9A:FB:F4:C8:99:6F:B9:24:27:AE:41:E4:64:9B:93:4C:A4:95:99:1B:78:52:B8:55");
}

// name_text takes the SETs without the SEQUENCE around them. Sub-identifiers are base 128 with the
// top bit meaning "more follows": 88 37 is 8 * 128 + 55 = 1079, and 1079 - 80 = 999 gives 2.999.
TEST(CertificateSummary, NameKeysAndDottedIdentifiers) {
  struct Row {
    Bytes oid;
    std::string key;
  } rows[] = {
      {{0x55, 0x04, 0x05}, "SERIALNUMBER"},
      {{0x55, 0x04, 0x07}, "L"},
      {{0x55, 0x04, 0x08}, "ST"},
      {{0x55, 0x04, 0x0B}, "OU"},
      {{0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x01}, "E"},
      {{0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x02}, "1.2.840.113549.1.9.2"},
      {{0x88, 0x37, 0x01}, "2.999.1"},   // first sub-identifier above 80 gives arc 2
      {{0x55, 0x04, 0x86}, "2.5.4"},     // a last sub-identifier left open is dropped
      {{}, ""},
  };
  for (const Row& r : rows) {
    Bytes content = attribute(r.oid, text("v"));
    EXPECT_EQ(net::name_text(content), r.key + "=v") << r.key;
  }
  // An attribute that is not a SEQUENCE ends its SET; one without a readable value has an empty one.
  Bytes odd = cat({tlv(0x31, cat({tlv(0x04, {}), seq({tlv(0x06, kCn), tlv(0x0C, text("lost"))})})),
                   tlv(0x31, seq({tlv(0x06, kO)})), tlv(0x31, seq({tlv(0x06, kC), Bytes{0x0C, 0x05, 'x'}}))});
  // The first SET yields nothing, yet the SETs after it are still read. The last value claims five
  // bytes but has one, so it counts as empty.
  EXPECT_EQ(net::name_text(odd), "C=, O=");
}

TEST(CertificateSummary, GeneratedCertificate) {
  const testhost::Identity& leaf = testhost::certificates().trusted;
  net::CertificateSummary s = net::summarize_certificate(leaf.der);
  EXPECT_EQ(s.subject, "CN=localhost, O=Orvex Test");
  EXPECT_EQ(s.issuer, "CN=Test Host CA, O=Orvex Test");
  EXPECT_EQ(s.not_before.size(), 23u);
  // Two digits a byte: a serial of 16 bytes.
  EXPECT_EQ(s.serial.size(), 32u);
}

} // namespace
