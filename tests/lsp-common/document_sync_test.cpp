// The document store kept in step by didOpen, didChange, didClose and orvex/includesChanged, and
// the debounced analysis of changes.
#include <gtest/gtest.h>

#include "session.hpp"

namespace {

using namespace lsptest;

TEST(DocumentSync, DidOpenStoresAndAnalysesAtOnce) {
  Harness h;
  h.deliver(did_open("orvexmbr://Dev/MYLIB/QCLSRC/START.clle", "first", 3));
  const lsp::OpenDocument* doc = h.server.documents.find("orvexmbr://Dev/MYLIB/QCLSRC/START.clle");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->text, "first");
  EXPECT_EQ(doc->version, 3);
  EXPECT_EQ(doc->identity.origin, "orvexmbr://dev");
  EXPECT_EQ(doc->identity.at, lsp::At::member("MYLIB", "QCLSRC", "START"));
  // The analysis is already recorded when deliver returns, so opening does not go through the
  // debounce delay.
  EXPECT_EQ(h.language.analysed_texts(), std::vector<std::string>{"first"});
  const lsp::AnalyzedDocument& analysis = h.server.analyses.at("orvexmbr://Dev/MYLIB/QCLSRC/START.clle");
  EXPECT_EQ(analysis.line_indexes.size(), 1u);
  EXPECT_EQ(analysis.source_uris, (std::vector<std::optional<std::string>>{"orvexmbr://Dev/MYLIB/QCLSRC/START.clle"}));
  // Equal generations tie the stored analysis to this state of the document.
  EXPECT_EQ(analysis.generation, doc->generation);

  // A second didOpen replaces the document whole and drops a pending change.
  h.deliver(did_change("orvexmbr://Dev/MYLIB/QCLSRC/START.clle", "changed", 4));
  // The change to "changed" was only scheduled, so that text is never analysed: the list below
  // goes straight from "first" to "again". The lower version, 1 after 4, does not stop the
  // replacement.
  h.deliver(did_open("orvexmbr://Dev/MYLIB/QCLSRC/START.clle", "again", 1));
  EXPECT_EQ(h.server.documents.find("orvexmbr://Dev/MYLIB/QCLSRC/START.clle")->text, "again");
  EXPECT_FALSE(h.server.debounce.contains("orvexmbr://Dev/MYLIB/QCLSRC/START.clle"));
  EXPECT_EQ(h.language.analysed_texts(), (std::vector<std::string>{"first", "again"}));
}

TEST(DocumentSync, DidChangeKeepsTheLastTextAndAnyVersionAndOnlySchedules) {
  struct Case {
    const char* what;
    std::string params;
    const char* text;
    int version;
    bool scheduled;
  };
  // The document is opened at version 5 and these params say 1. An expected version of 1 therefore
  // shows that the change was taken, and 5 that it was ignored.
  const std::string doc = R"("textDocument":{"uri":"file:///a","version":1},)";
  // A change notification is taken whole or not at all. In the negative rangeLength case the first
  // entry, "y", is readable, yet the text stays as opened because the second entry is not. An
  // empty change list leaves the version alone too.
  const Case cases[] = {
      {"two changes: the last wins", "{" + doc + R"("contentChanges":[{"text":"A"},{"text":"B"}]})", "B", 1, true},
      {"a range is never applied", "{" + doc + R"("contentChanges":[{"range":{"start":{"line":1,"character":0},"end":{"line":1,"character":2}},"rangeLength":2,"text":"x"}]})", "x", 1, true},
      {"an older version is taken", R"({"textDocument":{"uri":"file:///a","version":-7},"contentChanges":[{"text":"old"}]})", "old", -7, true},
      {"no changes", "{" + doc + R"("contentChanges":[]})", "line one\nline two", 5, false},
      {"negative rangeLength", "{" + doc + R"("contentChanges":[{"text":"y"},{"rangeLength":-1,"text":"z"}]})", "line one\nline two", 5, false},
      {"another document", R"({"textDocument":{"uri":"file:///A","version":9},"contentChanges":[{"text":"q"}]})", "line one\nline two", 5, false},
      {"params as an array", R"([["file:///a",8],[{"text":"arr"}]])", "arr", 8, true},
  };
  for (const auto& c : cases) {
    // A new harness for each case keeps the text and the pending entry of one case out of the
    // next.
    Harness h;
    h.deliver(did_open("file:///a", "line one\nline two", 5));
    h.deliver(notification("textDocument/didChange", c.params));
    const lsp::OpenDocument* doc = h.server.documents.find("file:///a");
    EXPECT_EQ(doc->text, c.text) << c.what;
    EXPECT_EQ(doc->version, c.version) << c.what;
    EXPECT_EQ(h.server.debounce.contains("file:///a"), c.scheduled) << c.what;
    // The one analysis is that of didOpen; a change arms the timer and does no more at this point.
    EXPECT_EQ(h.language.analyses.size(), 1u) << c.what;
    EXPECT_EQ(h.server.documents.find("file:///A"), nullptr) << c.what;
  }
}

// The two documents leave different traces: "a" waits for an include that is not in the cache, and
// "b" has a change pending in the debounce. Closing has to clear both kinds, along with the stored
// texts and analyses.
TEST(DocumentSync, DidCloseForgetsTheDocument) {
  Harness h;
  h.deliver(did_open("file:///a", "include L/F(M)"));
  h.deliver(did_open("file:///b", "x"));
  h.deliver(did_change("file:///b", "y", 2));
  EXPECT_TRUE(h.server.waiting.contains("file:///a"));
  h.deliver(did_close("file:///a"));
  h.deliver(did_close("file:///b"));
  h.deliver(did_close("file:///never")); // not open: nothing to remove, no fault
  EXPECT_EQ(h.server.documents.size(), 0u);
  EXPECT_TRUE(h.server.analyses.empty());
  EXPECT_TRUE(h.server.waiting.empty());
  EXPECT_TRUE(h.server.consulted.empty());
  EXPECT_FALSE(h.server.debounce.contains("file:///b"));
}

TEST(DocumentSync, UrisThatDifferInCaseAreTwoDocuments) {
  Harness h;
  h.deliver(did_open("file:///a.clle", "lower", 1));
  h.deliver(did_open("file:///A.clle", "upper", 2));
  EXPECT_EQ(h.server.documents.find("file:///a.clle")->text, "lower");
  EXPECT_EQ(h.server.documents.find("file:///A.clle")->text, "upper");
  EXPECT_EQ(h.server.documents.size(), 2u);
}

// The bodies fail in four ways: no languageId, a URI with a space, a method name in the wrong
// case, and params that are a number. Notifications have no reply, so nothing may be sent even for
// these, and the server keeps running.
TEST(DocumentSync, UnreadableOrUnknownNotificationsChangeNothing) {
  Harness h;
  for (const auto& body : {notification("textDocument/didOpen", R"({"textDocument":{"uri":"file:///a","version":1,"text":""}})"),
                           notification("textDocument/didOpen", R"({"textDocument":{"uri":"bad uri","languageId":"x","version":1,"text":""}})"),
                           notification("textDocument/DidOpen", R"({"textDocument":{"uri":"file:///a","languageId":"x","version":1,"text":""}})"),
                           notification("textDocument/didClose", "7")}) {
    EXPECT_EQ(h.deliver(body), lsp::Outcome::Continue);
  }
  EXPECT_EQ(h.server.documents.size(), 0u);
  EXPECT_TRUE(h.language.analyses.empty());
  EXPECT_TRUE(h.transport.sent.empty());
}

TEST(DocumentSync, IncludesChangedReanalysesEveryOpenDocumentWhenSomethingWasRemoved) {
  struct Case {
    const char* params;
    bool reanalysed;
  };
  const Case cases[] = {
      {"null", true},
      {"{}", true},
      {"[]", true},
      {"5", true},                                    // unreadable: as if both were absent
      {R"({"member":{"kind":"Member"}})", true},      // so is a misspelt kind
      {R"({"connection":"DEV"})", true},
      {R"({"connection":"prod"})", false},
      {R"({"member":{"kind":"none"}})", false},
      {R"({"member":{"kind":"member","library":"X","file":"f","member":"m"}})", true},
  };
  for (const auto& c : cases) {
    Harness h;
    // The entry has no content: it records a lookup that found nothing. Without an entry in the
    // cache no case would have anything to remove.
    h.server.includes.store_fetched(lsp::IncludeKey{"orvexmbr://dev", "L", "F", "M", std::nullopt}, std::nullopt);
    h.deliver(did_open("file:///b", "b"));
    // Opened as b, then a, but expected as a, then b: the documents are analysed again in URI
    // order, not in the order of opening.
    h.deliver(did_open("file:///a", "a"));
    // Drops the two analyses made by opening, so that only those caused by the notification are
    // compared.
    h.language.analyses.clear();
    h.deliver(notification("orvex/includesChanged", c.params));
    std::vector<std::string> expected;
    if (c.reanalysed) expected = {"a", "b"};
    EXPECT_EQ(h.language.analysed_texts(), expected) << c.params;
  }
  // With nothing cached, even the unfiltered notification removes nothing, and the count stays at
  // the one analysis from opening.
  Harness empty_cache;
  empty_cache.deliver(did_open("file:///a", "a"));
  empty_cache.deliver(notification("orvex/includesChanged", "{}"));
  EXPECT_EQ(empty_cache.language.analyses.size(), 1u);
}

// Each change moves the deadline to 300 ms after itself: 1300, then 1400, then 1650. The change at
// 1350 arrives 50 ms before the second deadline, so v2 and v3 are never analysed.
TEST(Debounce, ABurstOfChangesIsAnalysedOnceAfterTheLastChange) {
  Session s;
  s.at(0ms, did_open("file:///a", "v1"))
      .at(1000ms, did_change("file:///a", "v2", 2))
      .at(1100ms, did_change("file:///a", "v3", 3))
      .at(1350ms, did_change("file:///a", "v4", 4)) // 250 ms after the previous change: moves the deadline
      .at(5000ms, notification("exit"));
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(s.analyses(), (std::vector<std::pair<long, std::string>>{{0, "v1"}, {1650, "v4"}}));
}

// The openings are analysed as they arrive, b before a. The changes share the deadline 310, where
// the URI decides, so a2 comes before b2 although b was changed first.
TEST(Debounce, DocumentsDueTogetherAreAnalysedInUriOrder) {
  Session s;
  s.at(0ms, did_open("file:///b", "b1"))
      .at(0ms, did_open("file:///a", "a1"))
      .at(10ms, did_change("file:///b", "b2", 2))
      .at(10ms, did_change("file:///a", "a2", 2))
      .at(10ms, did_change("file:///c", "c2", 2)) // never opened: nothing is armed
      .at(2000ms, notification("exit"));
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(s.analyses(), (std::vector<std::pair<long, std::string>>{{0, "b1"}, {0, "a1"}, {310, "a2"}, {310, "b2"}}));
}

// The change would be due at 310. The session runs on to 2000 so that a late analysis would show
// up in the list.
TEST(Debounce, AClosedDocumentIsNotAnalysedWhenItsDeadlinePasses) {
  Session s;
  s.at(0ms, did_open("file:///a", "a1")).at(10ms, did_change("file:///a", "a2", 2)).at(20ms, did_close("file:///a")).at(2000ms, notification("exit"));
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(s.analyses(), (std::vector<std::pair<long, std::string>>{{0, "a1"}}));
}

} // namespace
