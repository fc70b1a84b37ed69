// Document URIs: the RFC 3986 check of a URI reference, percent-decoding, and the identity the
// server derives from a document's URI (extension, origin and place on the host).
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "lsp-common/language_support.hpp"

namespace lsp {

struct UriError {
  // "unexpected character at index 4", "invalid percent-encoded octet at index 0",
  // "invalid IP literal at index 7"
  std::string message;
};

// Checks that the text is a URI reference (RFC 3986: a URI or a relative reference).
std::expected<void, UriError> parse_uri(std::string_view text);

// "%" and two hexadecimal digits give their byte; anything else is copied. The bytes are then read
// as UTF-8 with every ill-formed sequence replaced by U+FFFD.
std::string percent_decode(std::string_view text);

// Never fails: a URI without the expected parts gives empty texts and a Path.
DocumentIdentity parse_document_uri(std::string_view uri);

} // namespace lsp
