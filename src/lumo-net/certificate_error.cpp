/*
 * Words a failed certificate verification for the user. The error code in the store context picks
 * the message; the expiry, name and usage messages add details read from the certificate by the
 * helpers. Certificates and parameters obtained from the context are borrowed, while decoded
 * extensions and the IP text are owned here and must be freed.
 */
#include "lumo-net/certificate_error.hpp"

#include <chrono>
#include <ctime>
#include <vector>

#include <openssl/x509v3.h>

#include "lumo-net/socket_os.hpp"

namespace net {

namespace {

// Seconds since 1970 in UTC, or 0 when the time is absent or does not decode.
std::int64_t unix_time(const ASN1_TIME* t) {
  std::tm tm{};
  // The null test matters: ASN1_TIME_to_tm takes a null time to mean the current one.
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return 0;
  using namespace std::chrono;
  // tm counts years from 1900 and months from 0. Year 70, month 0, day 2 at 00:00:10 is one day
  // after the epoch, giving 86400 + 10 = 86410.
  const sys_days date = year{tm.tm_year + 1900} / month{static_cast<unsigned>(tm.tm_mon + 1)} / day{static_cast<unsigned>(tm.tm_mday)};
  return static_cast<std::int64_t>(date.time_since_epoch().count()) * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

// Backslashes are put before quotes and backslashes, so a name cannot end its own quotation early.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string joined_or(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last separator differs: three items give "a, b or c", two give "a or b", and one stands
    // alone.
    if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
    out += items[i];
  }
  return out;
}

// The DNS names and IP addresses of the certificate's subjectAltName extension.
std::vector<std::string> presented_names(X509* cert) {
  std::vector<std::string> out;
  // Decodes a fresh copy of the extension, which is released after the loop; a certificate without
  // one gives an empty list.
  auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
  if (!names) return out;
  for (int i = 0; i < sk_GENERAL_NAME_num(names); ++i) {
    const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
    if (name->type == GEN_DNS) {
      const ASN1_IA5STRING* s = name->d.dNSName;
      // Uses the stored length instead of relying on a terminating NUL.
      out.push_back(quoted(std::string_view(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s))));
    } else if (name->type == GEN_IPADD) {
      const ASN1_OCTET_STRING* s = name->d.iPAddress;
      int length = ASN1_STRING_length(s);
      std::string text;
      // Addresses are raw bytes, 4 for IPv4 and 16 for IPv6; for other lengths the text stays
      // empty.
      if (length == 4 || length == 16) text = os::ip_text(ASN1_STRING_get0_data(s), static_cast<std::size_t>(length));
      out.push_back(quoted(text));
    }
  }
  GENERAL_NAMES_free(names);
  return out;
}

// The name the connection was checked against: a host name if one was set, else an IP address,
// else empty.
std::string expected_name(X509_STORE_CTX* ctx) {
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx);
  if (const char* host = X509_VERIFY_PARAM_get0_host(param, 0)) return host;
  // This getter allocates its string, unlike the host getter above, so it is copied and freed.
  if (char* ip = X509_VERIFY_PARAM_get1_ip_asc(param)) {
    std::string text = ip;
    OPENSSL_free(ip);
    return text;
  }
  return "";
}

std::string usage_name(const ASN1_OBJECT* usage) {
  switch (OBJ_obj2nid(usage)) {
  case NID_server_auth: return "server authentication";
  case NID_client_auth: return "client authentication";
  case NID_code_sign: return "code signing";
  case NID_email_protect: return "email protection";
  case NID_time_stamp: return "time stamping";
  case NID_OCSP_sign: return "OCSP signing";
  default: break;
  }
  // An unlisted usage appears as its dotted number, because the last argument 1 turns names off;
  // the buffer keeps at most 127 characters.
  char buffer[128] = {};
  OBJ_obj2txt(buffer, sizeof buffer, usage, 1);
  return buffer;
}

// Joins the usages in certificate order; a missing extension and an empty one both read "(none)".
std::string allowed_usages(X509* cert) {
  auto* usages = static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(cert, NID_ext_key_usage, nullptr, nullptr));
  if (!usages) return "(none)";
  std::string out;
  for (int i = 0; i < sk_ASN1_OBJECT_num(usages); ++i) {
    if (i > 0) out += ", ";
    out += usage_name(sk_ASN1_OBJECT_value(usages, i));
  }
  EXTENDED_KEY_USAGE_free(usages);
  return out.empty() ? "(none)" : out;
}

} // namespace

// `now` is in UNIX seconds and serves only the wording of the two validity messages; the verdict
// already stands in the context.
std::string certificate_error_text(X509_STORE_CTX* ctx, std::int64_t now) {
  int error = X509_STORE_CTX_get_error(ctx);
  X509* cert = X509_STORE_CTX_get_current_cert(ctx);
  // Without a current certificate, the details come from the leaf, the one being verified.
  if (!cert) cert = X509_STORE_CTX_get0_cert(ctx);
  switch (error) {
  case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
  case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
  case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
  case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
  case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
  case X509_V_ERR_CERT_UNTRUSTED:
  case X509_V_ERR_CERT_REJECTED:
    // Seven codes, from a missing issuer to a rejected certificate, share this one text.
    return kUnknownIssuer;
  case X509_V_ERR_CERT_SIGNATURE_FAILURE:
  case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
    return "BadSignature";
  case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
  case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD:
  case X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY:
    return "BadEncoding";
  case X509_V_ERR_CERT_HAS_EXPIRED: {
    // With now 1000 and a limit of 940 the message says 60 seconds ago. The next case subtracts
    // the other way round, so the count stays positive for a time still ahead.
    std::int64_t limit = unix_time(X509_get0_notAfter(cert));
    return "certificate expired: verification time " + std::to_string(now) + " (UNIX), but certificate is not valid after " +
           std::to_string(limit) + " (" + std::to_string(now - limit) + " seconds ago)";
  }
  case X509_V_ERR_CERT_NOT_YET_VALID: {
    std::int64_t limit = unix_time(X509_get0_notBefore(cert));
    return "certificate not valid yet: verification time " + std::to_string(now) +
           " (UNIX), but certificate is not valid before " + std::to_string(limit) + " (" + std::to_string(limit - now) +
           " seconds in future)";
  }
  case X509_V_ERR_HOSTNAME_MISMATCH:
  case X509_V_ERR_IP_ADDRESS_MISMATCH: {
    // Names are read from the leaf and not from `cert`, since the host or address is matched
    // against the leaf.
    std::vector<std::string> names = presented_names(X509_STORE_CTX_get0_cert(ctx));
    std::string text = "certificate not valid for name " + quoted(expected_name(ctx)) + "; certificate ";
    if (names.empty()) return text + "is not valid for any names (according to its subjectAltName extension)";
    return text + "is only valid for " + joined_or(names);
  }
  case X509_V_ERR_INVALID_PURPOSE:
    return "certificate does not allow extended key usage for server authentication, allows " + allowed_usages(cert);
  default:
    return X509_verify_cert_error_string(error);
  }
}

} // namespace net
