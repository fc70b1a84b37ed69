// The feature requests through the server with the fake language: dispatch by exact method name,
// the params texts, the pending analysis, and rename refused while a document waits for includes.
#include <gtest/gtest.h>

#include "session.hpp"

namespace {

using namespace lsptest;

constexpr const char* kA = "orvexmbr://dev/MYLIB/QCLSRC/A.clle";

std::string at_position(std::string_view uri, int line, int character) {
  return R"({"textDocument":{"uri":)" + quoted(uri) + R"(},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}}";
}

std::string rename_params(std::string_view uri, int line, int character, std::string_view name) {
  return R"({"textDocument":{"uri":)" + quoted(uri) + R"(},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + R"(},"newName":)" + quoted(name) + "}";
}

std::string document(std::string_view uri) { return R"({"textDocument":{"uri":)" + quoted(uri) + "}}"; }

// Code -32803 is the protocol's "request failed". Unreadable params are expected with it as well,
// not with the separate code for invalid params; only an unknown method gets another code, -32601.
json::Value failure(std::string_view message) {
  return json::Value::object({{"code", -32803}, {"message", message}});
}

// Whether params may be an array depends on the method: hover refuses a sequence, while
// prepareRename takes one, with the position itself written as [0,7]. The remaining failures are a
// missing field, a URI whose space is at index 1, and a progress token of 7.5, which is neither an
// integer nor a string.
TEST(FeatureRequests, MethodsAreMatchedExactlyAndUnreadableParamsFail) {
  Session s;
  s.at(0ms, did_open(kA, "symbol A"))
      .at(1ms, request(1, "textDocument/Hover", at_position(kA, 0, 7)))
      .at(1ms, request(2, "textDocument/hover", "{}"))
      .at(1ms, request(3, "textDocument/hover", "[" + document(kA) + R"(,{"line":0,"character":7}])"))
      .at(1ms, request(4, "textDocument/prepareRename", R"([{"uri":)" + quoted(kA) + R"(},[0,7]])"))
      .at(1ms, request(5, "textDocument/rename", at_position(kA, 0, 7)))
      .at(1ms, request(6, "textDocument/definition", R"({"textDocument":{"uri":"a b"},"position":{"line":0,"character":0}})"))
      .at(1ms, request(7, "textDocument/documentSymbol", R"({"textDocument":{"uri":"file:///x"},"workDoneToken":7.5})"));
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(s.error(1), json::Value::object({{"code", -32601}, {"message", "unknown method textDocument/Hover"}}));
  EXPECT_EQ(s.error(2), failure("bad params: missing field `textDocument`"));
  EXPECT_EQ(s.error(3), failure("bad params: invalid type: sequence, expected struct HoverParams"));
  // The name in "symbol A" starts after the seven characters of "symbol ", hence character 7 to 8.
  EXPECT_EQ(s.result(4), parse(R"({"start":{"line":0,"character":7},"end":{"line":0,"character":8}})"));
  EXPECT_EQ(s.error(5), failure("bad params: missing field `newName`"));
  EXPECT_EQ(s.error(6), failure("bad params: unexpected character at index 1"));
  EXPECT_EQ(s.error(7), failure("bad params: data did not match any variant of untagged enum NumberOrString"));
}

// The document is not even opened here. The requests that only read answer null, which is a normal
// result, while rename answers with an error.
TEST(FeatureRequests, ADocumentThatWasNeverAnalysedAnswersNull) {
  Session s;
  s.at(1ms, request(1, "textDocument/hover", at_position(kA, 0, 0)))
      .at(1ms, request(2, "textDocument/definition", at_position(kA, 0, 0)))
      .at(1ms, request(3, "textDocument/documentSymbol", document(kA)))
      .at(1ms, request(4, "textDocument/foldingRange", document(kA)))
      .at(1ms, request(5, "textDocument/prepareRename", at_position(kA, 0, 0)))
      .at(1ms, request(6, "textDocument/completion", at_position(kA, 0, 0)))
      .at(1ms, request(7, "textDocument/rename", rename_params(kA, 0, 0, "B")));
  EXPECT_EQ(s.run(), std::nullopt);
  for (int id = 1; id <= 6; ++id) EXPECT_EQ(s.result(id), json::Value()) << id;
  EXPECT_EQ(s.error(7), failure("the document is not analyzed yet"));
}

// The change is due at 310, but the hover at 30 brings its analysis forward. The completion at 20
// does not, so it still offers A from the old text. The document symbols at 40 find nothing
// pending and use the analysis made for the hover.
TEST(FeatureRequests, APendingChangeIsAnalysedFirstExceptForCompletion) {
  Session s;
  s.at(0ms, did_open(kA, "symbol A"))
      .at(10ms, did_change(kA, "symbol B\nuse B", 2))
      .at(20ms, request(1, "textDocument/completion", at_position(kA, 0, 0))) // from the stored analysis
      .at(30ms, request(2, "textDocument/hover", at_position(kA, 1, 5)))      // analyses the new text first
      .at(40ms, request(3, "textDocument/documentSymbol", document(kA)));
  EXPECT_EQ(s.run(), std::nullopt);
  // Kind 6 is a variable among completion items; the document symbol below uses 13 for the same
  // thing, because the protocol numbers the two lists separately.
  EXPECT_EQ(s.result(1), parse(R"([{"label":"A","kind":6,"detail":"fake A","sortText":"0A"}])"));
  // The position is character 5, just behind the B at 4 to 5: the end of a name still counts as
  // being on it.
  EXPECT_EQ(s.result(2), parse(R"({"contents":{"kind":"markdown","value":"```orvex-fake\nfake B\n```\n\n**B** · variable"},
                                   "range":{"start":{"line":1,"character":4},"end":{"line":1,"character":5}}})"));
  EXPECT_EQ(s.result(3), parse(R"([{"name":"B","detail":"fake B","kind":13,
      "range":{"start":{"line":0,"character":7},"end":{"line":0,"character":8}},
      "selectionRange":{"start":{"line":0,"character":7},"end":{"line":0,"character":8}}}])"));
  // The debounce entry is gone: no analysis at 310 ms.
  EXPECT_EQ(s.analyses(), (std::vector<std::pair<long, std::string>>{{0, "symbol A"}, {30, "symbol B\nuse B"}}));
}

// While the new text waits for its include, the stored analysis describes the old text, whose
// ranges do not fit the new one. Rename is therefore refused until the include has arrived, while
// hover goes on answering from what is stored.
TEST(FeatureRequests, RenameWaitsForTheAnalysisOfTheCurrentText) {
  Session s;
  // The response at 500 answers the server's own request for the include, so its id 1 has nothing
  // to do with the client's request 1. Its text is empty and brings in no symbols. It completes
  // the analysis of the new text, which the rename at 600 needs.
  s.at(0ms, did_open(kA, "symbol A\nuse A"))
      // Analysed at 310 ms; the include is missing, so the stored analysis stays that of the old text.
      .at(10ms, did_change(kA, "include L/F(M)\nsymbol A\nuse A", 2))
      .at(400ms, request(1, "textDocument/prepareRename", at_position(kA, 1, 4)))
      .at(400ms, request(2, "textDocument/rename", rename_params(kA, 1, 4, "B")))
      .at(400ms, request(3, "textDocument/hover", at_position(kA, 1, 4))) // still answers, from the old analysis
      .at(500ms, response(1, R"({"uri":"orvexmbr://dev/L/F/M.clle","at":["member","L","F","M"],"text":""})"))
      .at(600ms, request(4, "textDocument/rename", rename_params(kA, 2, 4, "B")));
  EXPECT_EQ(s.run(), std::nullopt);
  // The refusal takes two forms: prepareRename answers null, and rename itself fails with a
  // message.
  EXPECT_EQ(s.result(1), json::Value());
  EXPECT_EQ(s.error(2), failure("the document is not analyzed yet"));
  EXPECT_EQ(*s.result(3).find("range"), parse(R"({"start":{"line":1,"character":4},"end":{"line":1,"character":5}})"));
  EXPECT_EQ(s.result(4), parse(R"({"changes":{"orvexmbr://dev/MYLIB/QCLSRC/A.clle":[
      {"range":{"start":{"line":1,"character":7},"end":{"line":1,"character":8}},"newText":"B"},
      {"range":{"start":{"line":2,"character":4},"end":{"line":2,"character":5}},"newText":"B"}]}})"));
}

} // namespace
