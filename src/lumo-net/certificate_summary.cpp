/*
 * Walks the DER bytes of a certificate by hand and turns the fields it reaches into display text.
 * Each element read carries the bytes that follow it, so the next read starts from the previous
 * one's rest. summarize_certificate starts with the parsed fields marked unreadable and fills them
 * in certificate order; it returns at the first structural element it cannot read, and what was
 * read before stays. The elements are views into the caller's bytes, which must outlive them.
 */
#include "lumo-net/certificate_summary.hpp"

#include <array>
#include <vector>

#include <openssl/evp.h>

#include "support/utf8.hpp"

namespace net {

namespace {

using Bytes = std::span<const std::uint8_t>;

struct Element {
  std::uint8_t tag = 0;
  Bytes content;
  Bytes rest; // what follows the element
};

// One element from the front: a tag byte, a length (short form, or 1 to 4 length bytes after
// 0x81..0x84), and content that fits in what remains.
std::optional<Element> read_element(Bytes bytes) {
  if (bytes.size() < 2) return std::nullopt;
  std::uint8_t tag = bytes[0];
  std::uint8_t first = bytes[1];
  std::size_t header = 2;
  std::uint64_t length = 0;
  if (first < 0x80) {
    length = first;
  } else if (first >= 0x81 && first <= 0x84) {
    // 0x82 0x01 0x0A gives count 2, length 1 * 256 + 10 = 266 and header 4.
    std::size_t count = first - 0x80;
    if (bytes.size() < 2 + count) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) length = (length << 8) | bytes[2 + i];
    header += count;
  } else {
    // The indefinite form 0x80, which DER does not allow, and lengths of five or more bytes end
    // here.
    return std::nullopt;
  }
  // header is at most bytes.size() here, so the subtraction cannot wrap. Passing this check also
  // means length fits in size_t, which the casts below rely on.
  if (length > bytes.size() - header) return std::nullopt;
  Element e;
  e.tag = tag;
  e.content = bytes.subspan(header, static_cast<std::size_t>(length));
  e.rest = bytes.subspan(header + static_cast<std::size_t>(length));
  return e;
}

std::optional<Element> read_tagged(Bytes bytes, std::uint8_t tag) {
  auto e = read_element(bytes);
  if (!e || e->tag != tag) return std::nullopt;
  return e;
}

// Two uppercase digits for each byte: 0A FF becomes "0A:FF" with ":" as separator and "0AFF" with
// an empty one.
std::string hex(Bytes bytes, const char* separator) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += separator;
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0x0F];
  }
  return out;
}

std::string sha256_text(Bytes bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  // EVP_Digest sets size to the 32 bytes of SHA-256, less than the buffer holds; only those go
  // into the text.
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr);
  return hex(Bytes(digest.data(), size), ":");
}

std::string oid_key(Bytes oid) {
  static const std::pair<std::vector<std::uint8_t>, const char*> known[] = {
      {{0x55, 0x04, 0x03}, "CN"}, {{0x55, 0x04, 0x05}, "SERIALNUMBER"}, {{0x55, 0x04, 0x06}, "C"},
      {{0x55, 0x04, 0x07}, "L"},  {{0x55, 0x04, 0x08}, "ST"},           {{0x55, 0x04, 0x0A}, "O"},
      {{0x55, 0x04, 0x0B}, "OU"}, {{0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x01}, "E"},
  };
  // The whole encoding must match, length included, so a longer identifier that starts with a
  // known one falls through to dotted decimal.
  for (const auto& [bytes, key] : known)
    if (std::equal(oid.begin(), oid.end(), bytes.begin(), bytes.end())) return key;

  // Dotted decimal; a last sub-identifier left open (high bit on its final byte) is dropped.
  std::string out;
  std::uint64_t value = 0;
  bool first = true;
  for (std::uint8_t b : oid) {
    // Each byte adds seven bits, and a set high bit means that more follow: 0x86 0x48 gives 6 *
    // 128 + 72 = 840.
    value = (value << 7) | (b & 0x7F);
    if (b & 0x80) continue;
    if (first) {
      // The first sub-identifier packs two arcs as 40 * first + second, with first at most 2. 0x55
      // is 85 and gives "2.5"; the cap makes 120 come out as "2.40" instead of "3.0".
      std::uint64_t arc = std::min<std::uint64_t>(value / 40, 2);
      out = std::to_string(arc) + "." + std::to_string(value - 40 * arc);
      first = false;
    } else {
      out += "." + std::to_string(value);
    }
    value = 0;
  }
  return out;
}

// UTF-8 whatever the string type says, each ill-formed byte replaced by U+FFFD.
std::string value_text(Bytes bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (support::is_valid_utf8(text)) return std::string(text);
  std::string out;
  // The loop has no step of its own; it relies on next_utf8_char to move pos forward.
  for (std::size_t pos = 0; pos < text.size();) support::append_utf8(out, support::next_utf8_char(text, pos));
  return out;
}

} // namespace

// The outer loop takes the SETs of the Name, the inner one the type-and-value SEQUENCEs in each.
// Either loop stops at an element it cannot read or whose tag differs, and the attributes gathered
// so far are kept.
std::string name_text(Bytes content) {
  std::vector<std::string> attributes;
  Bytes sets = content;
  while (auto set = read_tagged(sets, 0x31)) {
    sets = set->rest;
    Bytes items = set->content;
    while (auto sequence = read_tagged(items, 0x30)) {
      // Moving on before looking inside lets the continue statements below skip one bad attribute
      // without looping on it or losing those after it.
      items = sequence->rest;
      if (sequence->content.size() < 2) continue;
      auto oid = read_tagged(sequence->content, 0x06);
      if (!oid) continue;
      std::string value;
      if (oid->rest.size() >= 2) {
        if (auto v = read_element(oid->rest)) value = value_text(v->content);
      }
      // An attribute whose value is missing or unreadable still appears, as "KEY=" with nothing
      // after it.
      attributes.push_back(oid_key(oid->content) + "=" + value);
    }
  }
  if (attributes.empty()) return "(empty)";
  std::string out;
  for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
    if (!out.empty()) out += ", ";
    out += *it;
  }
  return out;
}

std::optional<std::pair<std::string, Bytes>> time_text(Bytes bytes) {
  auto e = read_element(bytes);
  if (!e) return std::nullopt;
  std::string_view text(reinterpret_cast<const char*>(e->content.data()), e->content.size());
  if (!support::is_valid_utf8(text)) return std::nullopt;
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string digits;
  if (e->tag == 0x17) {
    if (text.size() < 12 || !is_digit(text[0]) || !is_digit(text[1])) return std::nullopt;
    // Two-digit years below 50 belong to 20xx, the others to 19xx: 49 is 2049, 50 is 1950.
    // "310704090500Z" becomes 20310704090500 and is shown as "2031-07-04 09:05:00 UTC".
    int yy = (text[0] - '0') * 10 + (text[1] - '0');
    digits = std::string(yy < 50 ? "20" : "19") + std::string(text);
  } else if (e->tag == 0x18) {
    if (text.size() < 14) return std::nullopt;
    digits = std::string(text);
  } else {
    return std::nullopt;
  }
  if (digits.size() < 14) return std::nullopt;
  // Checks just the 14 characters that are shown; fractional seconds after them are left out of
  // the text.
  for (std::size_t i = 0; i < 14; ++i)
    if (!is_digit(digits[i])) return std::nullopt;
  std::string out = digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2) + " " + digits.substr(8, 2) +
                    ":" + digits.substr(10, 2) + ":" + digits.substr(12, 2) + " UTC";
  return std::pair{std::move(out), e->rest};
}

CertificateSummary summarize_certificate(Bytes der) {
  // The values follow the field order of CertificateSummary, so reordering its fields means
  // reordering them here. The hash needs no parsing and is there even for bytes that are not a
  // certificate.
  CertificateSummary s{kUnreadable, kUnreadable, kUnreadable, kUnreadable, sha256_text(der), kUnreadable};

  auto certificate = read_tagged(der, 0x30);
  if (!certificate || certificate->content.size() < 2) return s;
  auto tbs = read_tagged(certificate->content, 0x30);
  if (!tbs || tbs->content.size() < 2) return s;

  Bytes rest = tbs->content;
  auto element = read_element(rest);
  // The version is optional, and a version 1 certificate omits it; the serial number is then the
  // first element and rest stays where it is.
  if (element && element->tag == 0xA0) {
    if (element->rest.size() < 2) return s;
    rest = element->rest;
  }
  auto serial = read_tagged(rest, 0x02);
  if (!serial) return s;
  s.serial = hex(serial->content, "");

  if (serial->rest.size() < 2) return s;
  // The signature algorithm is read only to get past it to the issuer.
  auto algorithm = read_tagged(serial->rest, 0x30);
  if (!algorithm || algorithm->rest.size() < 2) return s;

  auto issuer = read_tagged(algorithm->rest, 0x30);
  if (!issuer) return s;
  s.issuer = name_text(issuer->content);

  if (issuer->rest.size() < 2) return s;
  auto validity = read_tagged(issuer->rest, 0x30);
  if (!validity) return s;
  // Both times are set or neither is. An unreadable one does not stop the walk, because the
  // subject is found from validity->rest.
  if (auto first = time_text(validity->content)) {
    if (auto second = time_text(first->second)) {
      s.not_before = first->first;
      s.not_after = second->first;
    }
  }

  if (validity->rest.size() < 2) return s;
  auto subject = read_tagged(validity->rest, 0x30);
  if (!subject) return s;
  s.subject = name_text(subject->content);
  return s;
}

} // namespace net
