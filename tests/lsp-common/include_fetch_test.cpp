// Include fetching through `orvex/fetchInclude`: one request per missing key, the waiting
// documents, the answers, the time-out and the late answer.
#include <gtest/gtest.h>

#include "session.hpp"

namespace {

using namespace lsptest;

// A sorts before B, which the tests rely on where documents are analysed again in URI order. Both
// are on the connection dev, so their includes share one origin and one key.
constexpr const char* kA = "orvexmbr://dev/MYLIB/QRPGLESRC/A.rpgle";
constexpr const char* kB = "orvexmbr://dev/MYLIB/QRPGLESRC/B.rpgle";
constexpr const char* kIncUri = "orvexmbr://dev/QGPL/QRPGLESRC/INC1.rpgleinc";

// The library is in lower case on purpose, so that tests can see the location being normalised
// when it is cached.
std::string fetched(std::string_view text) {
  return R"({"uri":")" + std::string(kIncUri) + R"(","at":{"kind":"member","library":"qgpl","file":"QRPGLESRC","member":"INC1"},"text":)" +
         quoted(text) + "}";
}

std::string diagnostics(int id, std::string_view uri) { return request(id, "orvex/diagnostics", "[" + quoted(uri) + "]"); }

// The texts of the messages an `orvex/diagnostics` answer holds, or "null".
std::vector<std::string> message_texts(const json::Value& result) {
  // A null result means the document is still waiting for an include. Giving it a text of its own
  // keeps it apart from an empty list, which is an analysis without messages.
  if (result.is_null()) return {"null"};
  std::vector<std::string> texts;
  if (const auto* items = result.if_array())
    for (const auto& m : *items) texts.push_back(*m.find("text")->if_string());
  return texts;
}

// The two documents spell the include differently, but both spellings give one key. The response
// uses id 1, the first id the server hands out for its own requests.
TEST(IncludeFetch, TwoDocumentsMissingOneIncludeSendOneFlatRequestAndWait) {
  Session s;
  s.at(0ms, did_open(kA, "include qgpl/qrpglesrc(inc1)"))
      .at(0ms, did_open(kB, "message 10 b\ninclude QGPL/QRPGLESRC(INC1)"))
      .at(1ms, diagnostics(10, kA))
      .at(1ms, diagnostics(11, kB))
      .at(2ms, response(1, fetched("first line\nsecond")))
      .at(3ms, diagnostics(12, kA))
      .at(3ms, diagnostics(13, kB));
  EXPECT_EQ(s.run(), std::nullopt);

  auto requests = s.transport.requests("orvex/fetchInclude");
  ASSERT_EQ(requests.size(), 1u);
  // The names travel upper-cased, though the first document wrote them in lower case, and the
  // origin of the document goes along as uri.
  EXPECT_EQ(requests[0], parse(R"({"jsonrpc":"2.0","id":1,"method":"orvex/fetchInclude",
                                   "params":{"uri":"orvexmbr://dev","library":"QGPL","file":"QRPGLESRC","member":"INC1"}})"));
  EXPECT_EQ(message_texts(s.result(10)), std::vector<std::string>{"null"}); // waiting
  EXPECT_EQ(message_texts(s.result(11)), std::vector<std::string>{"null"});
  // The answer analyses both documents again, in URI order.
  EXPECT_EQ(s.language.analysed_texts(),
            (std::vector<std::string>{"include qgpl/qrpglesrc(inc1)", "message 10 b\ninclude QGPL/QRPGLESRC(INC1)",
                                      "include qgpl/qrpglesrc(inc1)", "message 10 b\ninclude QGPL/QRPGLESRC(INC1)"}));
  std::string included = std::string("included ") + kIncUri + ": first line";
  EXPECT_EQ(message_texts(s.result(12)), std::vector<std::string>{included});
  EXPECT_EQ(message_texts(s.result(13)), (std::vector<std::string>{"b", included}));
  EXPECT_EQ(s.transport.stderr_text, "[info] orvex-fake language server started\n");
}

// Uses the harness and not a scripted session, so that the server's own state can be looked at
// after each delivery.
TEST(IncludeFetch, TheIncludedSourceCarriesTheUriOfTheAnswer) {
  Harness h;
  h.deliver(did_open(kA, "include QGPL/QRPGLESRC(INC1)"));
  h.deliver(response(1, fetched("x")));
  const lsp::AnalyzedDocument& analysis = h.server.analyses.at(kA);
  ASSERT_EQ(analysis.sources.size(), 2u);
  EXPECT_EQ(analysis.sources[1].at, lsp::At::member("QGPL", "QRPGLESRC", "INC1")); // normalised when cached
  // The URIs and the line indexes run parallel to the sources: entry 0 is the document and entry 1
  // the include.
  EXPECT_EQ(analysis.source_uris, (std::vector<std::optional<std::string>>{kA, kIncUri}));
  EXPECT_EQ(analysis.line_indexes.size(), 2u);
  // An answered request must leave both the table of open requests and the set of keys in flight;
  // a key left in flight would still count as being fetched.
  EXPECT_TRUE(h.server.pending_requests.empty());
  EXPECT_TRUE(h.server.includes.in_flight.empty());
}

// The document and the include it fetches are both read after their byte order marks, and their
// line indexes count the marks on the first line.
TEST(IncludeFetch, TheDocumentAndItsIncludesAreReadAfterTheirByteOrderMarks) {
  Harness h;
  h.deliver(did_open(kA, "\xEF\xBB\xBFinclude QGPL/QRPGLESRC(INC1)"));
  ASSERT_EQ(h.transport.requests("orvex/fetchInclude").size(), 1u);
  // The literal is split because f is a hex digit: written in one piece, the last escape would
  // swallow the first letter of the text.
  h.deliver(response(1, fetched("\xEF\xBB\xBF" "first line\nsecond")));
  const lsp::AnalyzedDocument& analysis = h.server.analyses.at(kA);
  ASSERT_EQ(analysis.sources.size(), 2u);
  EXPECT_EQ(analysis.sources[0].text, "include QGPL/QRPGLESRC(INC1)");
  EXPECT_EQ(analysis.sources[1].text, "first line\nsecond");
  ASSERT_EQ(analysis.messages.size(), 1u);
  EXPECT_EQ(analysis.messages[0].text, std::string("included ") + kIncUri + ": first line");
  for (const lsp::LineIndex& lines : analysis.line_indexes) {
    // Offset 0 of the text without its mark is character 1 in the editor, which still sees the
    // mark as one character. In the same way column 3, counted from 1, becomes character 3 instead
    // of 2.
    EXPECT_EQ(lines.offset_to_position(0), (lsp::Position{0, 1}));
    EXPECT_EQ(lines.column_position(1, 3), (lsp::Position{0, 3}));
  }
  // Offset 11 is just behind the ten characters and the line break of the first line. Later lines
  // are not shifted by the mark.
  EXPECT_EQ(analysis.line_indexes[1].offset_to_position(11), (lsp::Position{1, 0}));
}

TEST(IncludeFetch, NoAnswerFailsTheKeyAtTenSecondsAndALateAnswerIsStillUsed) {
  // The second document joins the request sent at 0 ms and does not restart its time, so both
  // documents are released at 10 s and not at 10.5 s.
  Session s;
  s.at(0ms, did_open(kA, "include QGPL/QRPGLESRC(INC1)"))
      .at(500ms, did_open(kB, "include QGPL/QRPGLESRC(INC1)"))
      .at(11s, diagnostics(10, kA))
      .at(12s, response(1, fetched("late text")))
      .at(13s, diagnostics(11, kA))
      .at(13s, diagnostics(12, kB))
      .at(14s, did_open("orvexmbr://dev/MYLIB/QRPGLESRC/C.rpgle", "include QGPL/QRPGLESRC(INC1)"));
  EXPECT_EQ(s.run(), std::nullopt);

  const std::string text = "include QGPL/QRPGLESRC(INC1)";
  EXPECT_EQ(s.analyses(), (std::vector<std::pair<long, std::string>>{
                              {0, text}, {500, text},        // both miss the include; one request
                              {10000, text}, {10000, text},  // expired: analysed without it
                              {12000, text}, {12000, text},  // the late answer: analysed with it
                              {14000, text}}));              // cached from then on
  EXPECT_EQ(s.transport.requests("orvex/fetchInclude").size(), 1u);
  // Asked at 11 s, between the time-out and the late answer, so the include is reported as not
  // found.
  EXPECT_EQ(message_texts(s.result(10)), std::vector<std::string>{"not found QGPL/QRPGLESRC(INC1)"});
  std::string included = std::string("included ") + kIncUri + ": late text";
  EXPECT_EQ(message_texts(s.result(11)), std::vector<std::string>{included});
  EXPECT_EQ(message_texts(s.result(12)), std::vector<std::string>{included});
}

TEST(IncludeFetch, AnswersWithoutAnIncludeMarkTheKeyFailed) {
  struct Case {
    std::string answer;
    const char* warning; // nullptr: none
  };
  // The cases cover an error, an empty result, no result at all, a missing field and a value of
  // the wrong type. An error or an answer that does not parse is logged; an empty result is an
  // ordinary way to say that there is no include.
  const Case cases[] = {
      {error_response(1, "member not found"), "[warn] orvex-fake: fetchInclude failed: member not found\n"},
      {response(1, "null"), nullptr},
      {R"({"jsonrpc":"2.0","id":1})", nullptr}, // neither result nor error: as null
      {response(1, R"({"uri":"u","at":{"kind":"none"}})"), "[warn] orvex-fake: a fetchInclude answer did not parse: missing field `text`\n"},
      {response(1, "true"), "[warn] orvex-fake: a fetchInclude answer did not parse: invalid type: boolean `true`, expected struct Fetched\n"},
  };
  for (const auto& c : cases) {
    Session s;
    // The first two answers match no open request and must neither fail the key nor log anything.
    // The repeated answer finds its request already closed.
    s.at(0ms, did_open(kA, "include QGPL/QRPGLESRC(INC1)"))
        .at(1ms, response(7, "null"))              // unknown id: dropped silently
        .at(1ms, R"({"jsonrpc":"2.0","id":"1","result":null})") // a text id never matches an integer id
        .at(2ms, c.answer)
        .at(3ms, c.answer) // the second answer with the same id is dropped
        .at(4ms, diagnostics(10, kA))
        .at(5ms, did_open(kB, "include QGPL/QRPGLESRC(INC1)")); // failed stays failed: no new request
    EXPECT_EQ(s.run(), std::nullopt) << c.answer;
    EXPECT_EQ(s.transport.stderr_text, std::string("[info] orvex-fake language server started\n") + (c.warning ? c.warning : ""))
        << c.answer;
    EXPECT_EQ(message_texts(s.result(10)), std::vector<std::string>{"not found QGPL/QRPGLESRC(INC1)"}) << c.answer;
    EXPECT_EQ(s.transport.requests("orvex/fetchInclude").size(), 1u) << c.answer;
    // Three analyses: the first document when opened, the same one after the failure, and the
    // second when opened. Any stray answer that was acted on would add another.
    EXPECT_EQ(s.language.analyses.size(), 3u) << c.answer;
  }
}

// ONE appears twice but is requested once, so ONE and TWO take ids 1 and 2, and the path in the
// other document gets 3.
TEST(IncludeFetch, RequestIdsCountAcrossDocumentsAndPathsTravelAsGiven) {
  Session s;
  s.at(0ms, did_open(kA, "include L/F(ONE)\ninclude L/F(TWO)\ninclude L/F(ONE)"))
      .at(0ms, did_open("file:///home/me/x.rpgle", "include-path /Inc/My Copy.rpgle"));
  EXPECT_EQ(s.run(), std::nullopt);
  auto requests = s.transport.requests("orvex/fetchInclude");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(*requests[0].find("id"), json::Value(1));
  EXPECT_EQ(*requests[1].find("params")->find("member"), json::Value("TWO"));
  // A document on the local disk has an empty origin. The path keeps its blank and its case, and
  // the member fields are sent empty.
  EXPECT_EQ(requests[2], parse(R"({"jsonrpc":"2.0","id":3,"method":"orvex/fetchInclude",
                                   "params":{"uri":"","library":"","file":"","member":"","path":"/Inc/My Copy.rpgle"}})"));
}

TEST(IncludeFetch, AFailedIncludeIsFetchedAgainOnlyAfterAnInvalidation) {
  Session s;
  // The change at 2 ms causes no request, because the key is marked failed. The notification
  // removes the mark and matches the connection although it is written Dev, which leads to request
  // 2. The answer gives its location as an array, a form that is accepted besides the object.
  s.at(0ms, did_open(kA, "include L/F(M)"))
      .at(1ms, response(1, "null"))
      .at(2ms, did_change(kA, "include L/F(M)\n", 2))
      .at(1000ms, notification("orvex/includesChanged", R"({"connection":"Dev"})"))
      .at(1001ms, response(2, R"({"uri":"orvexmbr://dev/L/F/M.x","at":["member","L","F","M"],"text":"m"})"))
      .at(1002ms, diagnostics(10, kA));
  EXPECT_EQ(s.run(), std::nullopt);
  auto requests = s.transport.requests("orvex/fetchInclude");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(*requests[1].find("id"), json::Value(2));
  EXPECT_EQ(message_texts(s.result(10)), (std::vector<std::string>{"included orvexmbr://dev/L/F/M.x: m"}));
}

TEST(IncludeFetch, AHookWaitingForAnAnswerSetsOtherMessagesAside) {
  // Returning nullopt leaves other methods to the server, so unknown/x still gets the server's own
  // answer.
  auto ask = [](lsp::ServerContext& context, std::string_view method, const json::Value&) -> std::optional<lsp::FeatureOutcome> {
    if (method != "fake/ask") return std::nullopt;
    // Blocks inside the hook for up to three seconds. An empty answer stands for a time-out or for
    // the end of the session.
    auto answer = context.request_and_wait("fake/question", json::Value::object({{"q", 1}}), std::chrono::milliseconds(3000));
    if (!answer) return lsp::FeatureOutcome::result(json::Value("no answer"));
    return lsp::FeatureOutcome::result(answer->result.value_or(json::Value()));
  };
  {
    Session s;
    s.language.on_custom = ask;
    // The include takes id 1, so the first question has id 2 and the second id 3. The second wait
    // runs out at about 3040 ms, before the exit at 5000 ms.
    s.at(0ms, did_open(kA, "include L/F(M)")) // request 1
        .at(10ms, request(50, "fake/ask"))    // request 2
        .at(20ms, request(51, "unknown/x"))
        .at(30ms, response(2, R"("yes")"))
        .at(40ms, request(52, "fake/ask")) // request 3; never answered
        .at(5000ms, notification("exit"));
    EXPECT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(s.result(50), json::Value("yes"));
    EXPECT_EQ(s.result(52), json::Value("no answer"));
    // The request that arrived during the wait is answered after the hook's answer.
    ASSERT_GE(s.transport.sent.size(), 5u); // the initialize answer, fetchInclude 1, question 2, then the answers
    // Messages set aside are not answered until the hook has returned, so 50 comes ahead of 51
    // although 51 arrived while 50 was still waiting.
    EXPECT_EQ(*s.transport.sent[3].message.find("id"), json::Value(50));
    EXPECT_EQ(*s.transport.sent[4].message.find("id"), json::Value(51));
    EXPECT_EQ(*s.transport.requests("fake/question")[1].find("id"), json::Value(3));
  }
  {
    // "shutdown" and "exit" during the wait end the session at once and cleanly.
    Session s;
    s.language.on_custom = ask;
    s.at(10ms, request(50, "fake/ask")).at(20ms, request(60, "shutdown")).at(30ms, notification("exit"));
    EXPECT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(s.result(50), json::Value("no answer"));
    EXPECT_EQ(s.result(60), json::Value());
    // The wait could last three seconds; staying under one shows that it was broken off and did
    // not run out. The hook's request and the shutdown are both still answered.
    EXPECT_LT(s.clock.elapsed(), 1000ms);
    EXPECT_TRUE(s.transport.closed);
  }
}

} // namespace
