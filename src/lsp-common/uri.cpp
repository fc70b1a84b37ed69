/*
 * Two independent paths work on a URI. parse_uri only validates: it splits the text into scheme,
 * authority, path, query and fragment, and the first offending part ends the check.
 * parse_document_uri never validates: it cuts the raw text at its delimiters, decodes the pieces
 * and builds the identity from them. The validators take the whole text with a from/to range, not
 * a substring, so that the indexes in error messages count from the start of the URI.
 */
#include "lsp-common/uri.hpp"

#include <vector>

#include "lsp-common/text_util.hpp"
#include "support/utf8.hpp"

namespace lsp {

namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_unreserved(char c) { return is_alpha(c) || is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool is_sub_delim(char c) {
  switch (c) {
  case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=': return true;
  default: return false;
  }
}
// The caller must have checked is_hex first; any character that is not a digit or a-f is treated
// as A-F.
int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

UriError unexpected(std::size_t at) { return UriError{"unexpected character at index " + std::to_string(at)}; }
UriError bad_octet(std::size_t at) { return UriError{"invalid percent-encoded octet at index " + std::to_string(at)}; }
UriError bad_ip_literal(std::size_t at) { return UriError{"invalid IP literal at index " + std::to_string(at)}; }

// Walks text[from, to) and accepts unreserved, sub-delims, percent-encoded octets and the
// characters in `extra`.
std::expected<void, UriError> check_chars(std::string_view text, std::size_t from, std::size_t to, std::string_view extra) {
  for (std::size_t i = from; i < to; ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must lie before `to`, not merely inside the text. In "a%4" with to = 3, i is 1
      // and i + 2 reaches 3, so the error names index 1.
      if (i + 2 >= to || !is_hex(text[i + 1]) || !is_hex(text[i + 2])) return std::unexpected(bad_octet(i));
      i += 2;
      continue;
    }
    if (is_unreserved(c) || is_sub_delim(c) || extra.find(c) != std::string_view::npos) continue;
    return std::unexpected(unexpected(i));
  }
  return {};
}

bool is_ipv4(std::string_view s) {
  int parts = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    std::size_t len = i - start;
    // An empty part covers a leading, doubled or trailing dot. The three-digit cap also keeps the
    // value below from overflowing.
    if (len == 0 || len > 3) return false;
    if (len > 1 && s[start] == '0') return false;
    int value = 0;
    for (std::size_t k = start; k < i; ++k) value = value * 10 + (s[k] - '0');
    if (value > 255) return false;
    ++parts;
    if (i == s.size()) break;
    if (s[i] != '.' || parts == 4) return false;
    ++i;
  }
  return parts == 4;
}

bool is_ipv6(std::string_view s) {
  // Groups of 1 to 4 hex digits, at most one "::", optionally ending in an IPv4 address.
  int groups = 0;
  bool compressed = false;
  std::size_t i = 0;
  if (s.starts_with("::")) {
    compressed = true;
    i = 2;
    if (i == s.size()) return true;
  } else if (s.starts_with(":")) {
    return false;
  }
  while (i < s.size()) {
    // Up to five digits are taken, one more than a group may have, so that an overlong group shows
    // as length 5 and is refused.
    std::size_t start = i;
    while (i < s.size() && is_hex(s[i]) && i - start < 5) ++i;
    std::size_t len = i - start;
    if (i < s.size() && s[i] == '.') {
      if (!is_ipv4(s.substr(start))) return false;
      groups += 2;
      i = s.size();
      break;
    }
    if (len == 0 || len > 4) return false;
    ++groups;
    if (i == s.size()) break;
    if (s[i] != ':') return false;
    ++i;
    if (i < s.size() && s[i] == ':') {
      if (compressed) return false;
      compressed = true;
      ++i;
      // A trailing "::" is complete, as in "1::"; a single trailing colon is refused below.
      if (i == s.size()) break;
    } else if (i == s.size()) {
      return false;
    }
  }
  // The "::" stands for at least one group, so at most seven may be written out beside it.
  return compressed ? groups <= 7 : groups == 8;
}

// Accepts "v", one or more hex digits, a dot and at least one further character; "v1.a" has the
// minimum length of four.
bool is_ip_future(std::string_view s) {
  if (s.size() < 4 || (s[0] != 'v' && s[0] != 'V')) return false;
  std::size_t i = 1;
  while (i < s.size() && is_hex(s[i])) ++i;
  if (i == 1 || i >= s.size() || s[i] != '.') return false;
  ++i;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!is_unreserved(s[i]) && !is_sub_delim(s[i]) && s[i] != ':') return false;
  return true;
}

std::expected<void, UriError> check_authority(std::string_view text, std::size_t from, std::size_t to) {
  std::size_t host = from;
  // The first "@" ends the user information. A second one falls into the host or port, where it is
  // not allowed.
  std::size_t at = text.substr(from, to - from).find('@');
  if (at != std::string_view::npos) {
    if (auto r = check_chars(text, from, from + at, ":"); !r) return r;
    host = from + at + 1;
  }
  std::size_t host_end;
  if (host < to && text[host] == '[') {
    std::size_t close = text.substr(host, to - host).find(']');
    if (close == std::string_view::npos) return std::unexpected(bad_ip_literal(host));
    // `close` is relative to `host` and counts the opening bracket: for "[::1]" it is 4, which
    // leaves the three characters "::1".
    std::string_view literal = text.substr(host + 1, close - 1);
    if (!is_ipv6(literal) && !is_ip_future(literal)) return std::unexpected(bad_ip_literal(host));
    host_end = host + close + 1;
    if (host_end < to && text[host_end] != ':') return std::unexpected(unexpected(host_end));
  } else {
    host_end = host;
    while (host_end < to && text[host_end] != ':') ++host_end;
    if (auto r = check_chars(text, host, host_end, ""); !r) return r;
  }
  // host_end is at the colon or at `to`, so a missing or empty port passes. Only digits are
  // required; the port's size is not checked.
  for (std::size_t i = host_end + 1; i < to; ++i)
    if (!is_digit(text[i])) return std::unexpected(unexpected(i));
  return {};
}

} // namespace

std::expected<void, UriError> parse_uri(std::string_view text) {
  std::size_t i = 0;
  // A scheme: a letter, then letters, digits, "+", "-", "." up to the first ":".
  bool has_scheme = false;
  if (!text.empty() && is_alpha(text[0])) {
    std::size_t k = 1;
    while (k < text.size() && (is_alpha(text[k]) || is_digit(text[k]) || text[k] == '+' || text[k] == '-' || text[k] == '.')) ++k;
    if (k < text.size() && text[k] == ':') {
      has_scheme = true;
      // Without a colon after the letters, i stays 0 and the whole text is checked as a relative
      // reference.
      i = k + 1;
    }
  }
  std::size_t query = text.find_first_of("?#", i);
  std::size_t hier_end = query == std::string_view::npos ? text.size() : query;
  if (text.substr(i, 2) == "//" && i + 2 <= hier_end) {
    std::size_t auth_begin = i + 2;
    std::size_t auth_end = text.find('/', auth_begin);
    // A slash beyond hier_end belongs to the query or fragment, as in "//host?a/b", so the
    // authority must stop at the "?".
    if (auth_end == std::string_view::npos || auth_end > hier_end) auth_end = hier_end;
    if (auto r = check_authority(text, auth_begin, auth_end); !r) return r;
    i = auth_end;
  } else if (!has_scheme) {
    // The first segment of a relative path cannot hold a colon: it would read as a scheme.
    std::size_t first_end = text.find('/', i);
    if (first_end == std::string_view::npos || first_end > hier_end) first_end = hier_end;
    std::size_t colon = text.substr(i, first_end - i).find(':');
    if (colon != std::string_view::npos) return std::unexpected(unexpected(i + colon));
  }
  if (auto r = check_chars(text, i, hier_end, ":@/"); !r) return r;
  if (hier_end == text.size()) return {};
  // A "?" after the "#" is ordinary fragment text: in "a#b?c" hier_end is at the "#", so the query
  // check is skipped. A second "#" is refused because the fragment's extra characters do not
  // include it.
  std::size_t fragment = text.find('#', hier_end);
  if (text[hier_end] == '?') {
    std::size_t query_end = fragment == std::string_view::npos ? text.size() : fragment;
    if (auto r = check_chars(text, hier_end + 1, query_end, ":@/?"); !r) return r;
  }
  if (fragment != std::string_view::npos)
    if (auto r = check_chars(text, fragment + 1, text.size(), ":@/?"); !r) return r;
  return {};
}

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An incomplete or non-hex escape falls to the other branch, so "%4g" comes out unchanged.
    if (text[i] == '%' && i + 2 < text.size() && is_hex(text[i + 1]) && is_hex(text[i + 2])) {
      bytes.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(text[i]);
    }
  }
  // UTF-8 is read only after all bytes are joined, because one character may span several escapes:
  // "%C3%A9" gives the bytes C3 A9, which together are U+00E9.
  return support::utf8_lossy(bytes);
}

DocumentIdentity parse_document_uri(std::string_view uri) {
  // Query and fragment are cut from the raw text, before decoding, so an escaped "%3F" or "%23"
  // stays part of the path.
  uri = uri.substr(0, uri.find('?'));
  uri = uri.substr(0, uri.find('#'));
  std::string_view scheme, rest = uri;
  if (std::size_t sep = uri.find("://"); sep != std::string_view::npos) {
    scheme = uri.substr(0, sep);
    rest = uri.substr(sep + 3);
  }
  std::size_t slash = rest.find('/');
  std::string_view authority = slash == std::string_view::npos ? rest : rest.substr(0, slash);
  std::string_view raw_path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  std::string path = percent_decode(raw_path);

  DocumentIdentity identity;
  std::string_view segment = path;
  if (std::size_t last = segment.rfind('/'); last != std::string_view::npos) segment = segment.substr(last + 1);
  // Only the last segment is searched, so the dot in "/a.b/c" gives no extension. ascii_lower
  // makes a copy, which lets `path` be moved from further down.
  if (std::size_t dot = segment.rfind('.'); dot != std::string_view::npos) identity.extension = ascii_lower(segment.substr(dot + 1));

  // The authority is lower-cased, so origins differing only in host case compare equal; the scheme
  // is kept and compared exactly as written.
  std::string candidate = std::string(scheme) + "://" + ascii_lower(percent_decode(authority));
  if (scheme == "orvexmbr") {
    identity.origin = std::move(candidate);
    std::vector<std::string_view> pieces;
    std::string_view p = path;
    while (!p.empty()) {
      std::size_t cut = p.find('/');
      std::string_view piece = p.substr(0, cut);
      if (!piece.empty()) pieces.push_back(piece);
      if (cut == std::string_view::npos) break;
      p.remove_prefix(cut + 1);
    }
    // Empty pieces were dropped, so doubled slashes do not matter. "/lib/file/mbr.pf" gives LIB,
    // FILE and MBR; with another count the origin is set but `at` keeps its default.
    if (pieces.size() == 3) {
      std::string_view member = pieces[2];
      if (std::size_t dot = member.rfind('.'); dot != std::string_view::npos) member = member.substr(0, dot);
      identity.at = At::member(ascii_upper(pieces[0]), ascii_upper(pieces[1]), ascii_upper(member));
    }
  } else if (scheme == "orvexifs") {
    identity.origin = std::move(candidate);
    identity.at = At::path(std::move(path));
  } else {
    // Other schemes, or none, get a path but no origin.
    identity.at = At::path(std::move(path));
  }
  return identity;
}

} // namespace lsp
