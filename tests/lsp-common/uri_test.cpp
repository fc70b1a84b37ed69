/*
 * Checks how document addresses are taken apart: the extension, origin and member or path they
 * give, how percent escapes are decoded, and which texts are accepted as URI references. The tests
 * share no state and call the library directly, two of them over tables of cases. Reading an
 * identity gives a result for each address in its table, even one that names no member, whereas
 * the reference check reports a fault and its position.
 */
#include <gtest/gtest.h>

#include "lsp-common/uri.hpp"

namespace {

using lsp::At;
using lsp::parse_document_uri;

struct IdentityCase {
  const char* uri;
  const char* extension;
  const char* origin;
  At at;
};

TEST(DocumentUri, Identity) {
  // A member needs three path segments; with two, the place stays empty. Empty segments are
  // skipped, member names become upper case, and only the last extension is cut off, so
  // start.old.clle gives START.OLD. The scheme is compared with case: in capitals the address is
  // read as a plain path without an origin. Paths keep their case, though their extension is
  // lowered.
  const IdentityCase cases[] = {
      {"orvexmbr://Dev%20Host/MYLIB/QCLSRC/Start.clle?v=2", "clle", "orvexmbr://dev host", At::member("MYLIB", "QCLSRC", "START")},
      {"orvexmbr://dev//mylib//qclsrc/start.old.clle", "clle", "orvexmbr://dev", At::member("MYLIB", "QCLSRC", "START.OLD")},
      {"orvexmbr://dev/qclsrc/start.clle", "clle", "orvexmbr://dev", At()},
      {"orvexmbr://dev/a/b/c/", "", "orvexmbr://dev", At::member("A", "B", "C")},
      {"ORVEXMBR://dev/a/b/c", "", "", At::path("/a/b/c")},
      {"orvexifs://Dev/home/me/inc%2Fa.rpgleinc", "rpgleinc", "orvexifs://dev", At::path("/home/me/inc/a.rpgleinc")},
      {"file:///c%3A/src/start.CLLE#frag", "clle", "", At::path("/c:/src/start.CLLE")},
      {"file:///home/me/my%20file.sqlrpgle", "sqlrpgle", "", At::path("/home/me/my file.sqlrpgle")},
      {"untitled:Untitled-1", "", "", At::path("")},
  };
  for (const auto& c : cases) {
    auto identity = parse_document_uri(c.uri);
    EXPECT_EQ(identity.extension, c.extension) << c.uri;
    EXPECT_EQ(identity.origin, c.origin) << c.uri;
    EXPECT_EQ(identity.at, c.at) << c.uri;
  }
}

TEST(DocumentUri, PercentDecode) {
  // A percent sign without two hex digits after it stays as it is.
  EXPECT_EQ(lsp::percent_decode("100%"), "100%");
  EXPECT_EQ(lsp::percent_decode("%zz"), "%zz");
  EXPECT_EQ(lsp::percent_decode("%41%42"), "AB");
  EXPECT_EQ(lsp::percent_decode("%FF"), "\uFFFD");
  EXPECT_EQ(lsp::percent_decode("%E2%82"), "\uFFFD"); // a truncated sequence is one replacement
  EXPECT_EQ(lsp::percent_decode("%c3%a9"), "\u00e9");
}

struct UriCase {
  const char* text;
  const char* error; // nullptr: accepted
};

TEST(UriReference, AcceptsUriReferencesAndNamesTheFault) {
  const UriCase cases[] = {
      {"file:///c%3A/src/start.clle", nullptr},
      {"orvexmbr://dev/MYLIB/QCLSRC/START.clle?x=1#top", nullptr},
      {"untitled:Untitled-1", nullptr},
      {"file:///home/me/my%20file.sql", nullptr},
      {"relative/path.clle", nullptr},
      {"", nullptr},
      {"http://[::1]:8080/x", nullptr},
      {"http://user:pw@host:80/p", nullptr},
      {"file:///home/me/my file.sql", "unexpected character at index 18"},
      {"file:///c%3/x", "invalid percent-encoded octet at index 9"},
      {"file:///c%", "invalid percent-encoded octet at index 9"},
      {"http://[::1/x", "invalid IP literal at index 7"},
      {"http://[zz]/x", "invalid IP literal at index 7"},
      {"http://host:8a/x", "unexpected character at index 13"},
      {"1a:b", "unexpected character at index 2"},
      {"a#b#c", "unexpected character at index 3"},
      {"file:///m\xc3\xbcller", "unexpected character at index 9"},
  };
  for (const auto& c : cases) {
    auto r = lsp::parse_uri(c.text);
    if (!c.error)
      EXPECT_TRUE(r.has_value()) << c.text << ": " << (r ? "" : r.error().message);
    else
      EXPECT_EQ(r ? std::string("accepted") : r.error().message, c.error) << c.text;
  }
}

} // namespace
