// Diagnostic publishing with the fake language: once per changed list, in URI order, with the
// version of open documents; summaries on the include line; open included documents.
#include <gtest/gtest.h>

#include "session.hpp"

namespace {

using namespace lsptest;

constexpr const char* kA = "orvexmbr://dev/MYLIB/QCLSRC/A.clle";
constexpr const char* kB = "orvexmbr://dev/MYLIB/QCLSRC/B.clle";

// One published list, shortened: "time uri vVERSION: message | message", lines and ranges left out.
std::vector<std::string> published(const ScriptedTransport& transport) {
  std::vector<std::string> out;
  for (const SentMessage& sent : transport.sent) {
    const json::Value* method = sent.message.find("method");
    if (!method || *method != json::Value("textDocument/publishDiagnostics")) continue;
    const json::Value& params = *sent.message.find("params");
    std::string line = std::to_string(sent.time.count()) + " " + *params.find("uri")->if_string();
    if (const json::Value* version = params.find("version")) line += " v" + std::to_string(*version->as_i64());
    line += ":";
    const char* separator = " ";
    for (const json::Value& d : *params.find("diagnostics")->if_array()) {
      line += separator + *d.find("message")->if_string();
      separator = " | ";
    }
    out.push_back(line);
  }
  return out;
}

// The params of the last list published for the URI.
json::Value last_published(const ScriptedTransport& transport, std::string_view uri) {
  json::Value last;
  for (const SentMessage& sent : transport.sent)
    if (const json::Value* params = sent.message.find("params"); params && sent.message.find("method") &&
                                                                  *sent.message.find("method") == json::Value("textDocument/publishDiagnostics") &&
                                                                  *params->find("uri") == json::Value(uri))
      last = *params;
  return last;
}

std::string fetched(std::string_view uri, std::string_view library, std::string_view member, std::string_view text) {
  return R"({"uri":)" + quoted(uri) + R"(,"at":{"kind":"member","library":)" + quoted(library) +
         R"(,"file":"QCLSRC","member":)" + quoted(member) + R"(},"text":)" + quoted(text) + "}";
}

TEST(Publishing, OnlyChangedListsAreSentWithTheVersionOfOpenDocuments) {
  Session s;
  s.at(0ms, did_open(kA, "message 30 bad", 1))
      .at(0ms, did_open(kB, "", 1))
      .at(10ms, did_change(kA, "message 30 bad", 2))   // analysed at 310: the same list, nothing sent
      .at(400ms, did_change(kB, "message 5 note", 3))  // only B is sent again
      .at(800ms, did_close(kA));                        // cleared, without a version
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(published(s.transport), (std::vector<std::string>{
                                        std::string("0 ") + kA + " v1: bad",
                                        std::string("0 ") + kB + " v1:",
                                        std::string("700 ") + kB + " v3: note",
                                        std::string("800 ") + kA + ":",
                                    }));
  EXPECT_EQ(s.language.analyses.size(), 4u);
}

TEST(Publishing, MessagesOfAnIncludeThatIsNotOpenBecomeOneSummaryOnTheIncludeLine) {
  struct Case {
    std::string member_text;
    std::string summary;
    int severity;
  };
  const Case cases[] = {
      {"message 5 a\nmessage 15 b\nmessage 30 c", "3 messages in QGPL/QCLSRC(INC1)", 1},
      {"message 5 a", "1 message in QGPL/QCLSRC(INC1)", 3},
  };
  for (const Case& c : cases) {
    Session s;
    s.at(0ms, did_open(kA, "first\nsecond\ninclude QGPL/QCLSRC(INC1)"))
        .at(1ms, response(1, fetched("orvexmbr://dev/QGPL/QCLSRC/INC1.clle", "QGPL", "INC1", c.member_text)));
    EXPECT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(last_published(s.transport, kA), parse(R"({"uri":")" + std::string(kA) + R"(","version":1,"diagnostics":[
        {"range":{"start":{"line":2,"character":0},"end":{"line":2,"character":25}},"severity":3,"code":"FAKE001","source":"orvex-fake",
         "message":"included orvexmbr://dev/QGPL/QCLSRC/INC1.clle: )" + c.member_text.substr(0, c.member_text.find('\n')) + R"("},
        {"range":{"start":{"line":2,"character":0},"end":{"line":2,"character":25}},"severity":)" + std::to_string(c.severity) +
                                                              R"(,"source":"orvex-fake","message":")" + c.summary + R"("}]})"))
        << c.summary;
    // Nothing was published while the document waited for the member.
    EXPECT_EQ(published(s.transport).size(), 1u);
  }
}

TEST(Publishing, AMemberIncludedByAMemberIsSummarisedOnTheDocumentsIncludeLine) {
  Session s;
  s.at(0ms, did_open(kA, "first\ninclude QGPL/QCLSRC(OUTER)\nlast"))
      .at(1ms, response(1, fetched("orvexmbr://dev/QGPL/QCLSRC/OUTER.clle", "QGPL", "OUTER", "message 10 o\ninclude QGPL/QCLSRC(INNER)")))
      .at(2ms, response(2, fetched("orvexmbr://dev/QGPL/QCLSRC/INNER.clle", "QGPL", "INNER", "message 20 i")));
  EXPECT_EQ(s.run(), std::nullopt);
  std::string first = "included orvexmbr://dev/QGPL/QCLSRC/OUTER.clle: message 10 o";
  EXPECT_EQ(published(s.transport), (std::vector<std::string>{
                                        // OUTER's own message and the message of its include statement, then INNER's.
                                        std::string("2 ") + kA + " v1: " + first + " | 2 messages in QGPL/QCLSRC(OUTER) | 1 message in QGPL/QCLSRC(INNER)",
                                    }));
  const json::Value params = last_published(s.transport, kA);
  const json::Value& inner = (*params.find("diagnostics")->if_array())[2];
  EXPECT_EQ(*inner.find("range"), parse(R"({"start":{"line":1,"character":0},"end":{"line":1,"character":26}})"));
  EXPECT_EQ(*inner.find("severity"), json::Value(1));
}

TEST(Publishing, AnOpenIncludedDocumentShowsItsMessagesItselfOnceInUriOrder) {
  // The member is open under a URI that differs from the fetched one only in its query, and it sorts
  // before the including documents.
  const std::string member = "orvexmbr://dev/AINC/QCLSRC/INC1.clle?readonly=true";
  const std::string answer = fetched("orvexmbr://dev/AINC/QCLSRC/INC1.clle", "AINC", "INC1", "first\nmessage 30 in the member");
  Session s;
  s.at(0ms, did_open(member, "first\nmessage 30 in the member"))
      .at(0ms, did_open(kA, "include AINC/QCLSRC(INC1)"))
      .at(0ms, did_open(kB, "include AINC/QCLSRC(INC1)"))
      .at(1ms, response(1, answer));
  EXPECT_EQ(s.run(), std::nullopt);
  std::string included = "included orvexmbr://dev/AINC/QCLSRC/INC1.clle: first";
  EXPECT_EQ(published(s.transport), (std::vector<std::string>{
                                        "0 " + member + " v1: in the member",
                                        // The answer re-analyses A, then B; each pass sends what changed, in URI order.
                                        // The member's list does not change: the same diagnostic is shown once.
                                        std::string("1 ") + kA + " v1: " + included,
                                        std::string("1 ") + kB + " v1: " + included,
                                    }));
  // Positioned in the member's own text.
  const json::Value params = last_published(s.transport, member);
  EXPECT_EQ(*(*params.find("diagnostics")->if_array())[0].find("range"),
            parse(R"({"start":{"line":1,"character":0},"end":{"line":1,"character":24}})"));
}

TEST(Publishing, AnIncludedDocumentOpenedLaterTakesOverItsMessages) {
  const std::string member = "orvexmbr://dev/QGPL/QCLSRC/INC1.clle";
  Session s;
  s.at(0ms, did_open(kA, "include QGPL/QCLSRC(INC1)"))
      .at(1ms, response(1, fetched(member, "QGPL", "INC1", "message 30 m")))
      .at(2ms, did_open(member, "something else"))
      .at(3ms, did_close(member));
  EXPECT_EQ(s.run(), std::nullopt);
  std::string included = "included " + member + ": message 30 m";
  EXPECT_EQ(published(s.transport), (std::vector<std::string>{
                                        std::string("1 ") + kA + " v1: " + included + " | 1 message in QGPL/QCLSRC(INC1)",
                                        // Opening the member moves the message from the summary to the member, in URI order.
                                        std::string("2 ") + kA + " v1: " + included,
                                        "2 " + member + " v1: m",
                                        // Closing it moves the message back.
                                        std::string("3 ") + kA + " v1: " + included + " | 1 message in QGPL/QCLSRC(INC1)",
                                        "3 " + member + ":",
                                    }));
}

TEST(Publishing, AWaitingDocumentKeepsItsListUntilItsAnalysisIsComplete) {
  Session s;
  s.at(0ms, did_open(kA, "message 30 old"))
      .at(10ms, did_change(kA, "message 30 new\ninclude L/F(M)", 2)) // analysed at 310: misses L/F(M), waits
      .at(500ms, response(1, "null"))                               // failed: analysed without it
      .at(600ms, did_change(kA, "include L/F(M)", 3))               // failed stays failed: analysed at 900
      .at(1000ms, request(1, "orvex/diagnostics", "[" + quoted(kA) + "]"));
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(published(s.transport), (std::vector<std::string>{
                                        std::string("0 ") + kA + " v1: old",
                                        std::string("500 ") + kA + " v2: new | not found L/F(M)",
                                        std::string("900 ") + kA + " v3: not found L/F(M)",
                                    }));
}

TEST(Publishing, ClosingAWaitingDocumentClearsItsList) {
  Session s;
  s.at(0ms, did_open(kA, "message 30 old"))
      .at(10ms, did_change(kA, "include L/F(M)", 2))
      .at(400ms, did_close(kA));
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(published(s.transport), (std::vector<std::string>{std::string("0 ") + kA + " v1: old", std::string("400 ") + kA + ":"}));
}

} // namespace
