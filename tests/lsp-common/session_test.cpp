// The handshake, the main loop's end and the routing of requests, through whole scripted runs.
#include <gtest/gtest.h>

#include "session.hpp"

namespace {

using namespace lsptest;

// The script ends right after the handshake, so the run also shows that the end of input counts as
// a clean end. Without trigger characters the completion provider is still announced, as an empty
// object and not with an empty list.
TEST(Handshake, InitializeAnswerAndStartLine) {
  struct Case {
    std::vector<std::string_view> triggers;
    const char* completion;
  };
  for (const Case& c : {Case{{"%", "&"}, R"({"triggerCharacters":["%","&"]})"}, Case{{}, "{}"}}) {
    Session s;
    s.language.triggers = c.triggers;
    EXPECT_EQ(s.run(), std::nullopt);
    EXPECT_EQ(s.result(0), parse(std::string(R"({"capabilities":{"textDocumentSync":1,"hoverProvider":true,"completionProvider":)") +
                                 c.completion +
                                 R"(,"definitionProvider":true,"documentSymbolProvider":true,"renameProvider":{"prepareProvider":true},"foldingRangeProvider":true}})"));
    EXPECT_EQ(s.transport.stderr_text, "[info] orvex-fake language server started\n");
    EXPECT_TRUE(s.transport.closed);
  }
}

// The session starts without the scripted handshake so that other messages can come first. The
// early request is answered with an error and the early notification gets no answer; neither ends
// the wait, so the later initialize with id 6 still succeeds and the dropped document is never
// analysed.
TEST(Handshake, RequestsBeforeInitializeAreRefusedAndTheWaitGoesOn) {
  Session s(false);
  s.at(0ms, request(5, "shutdown"))
      .at(0ms, did_open("file:///a", "x")) // dropped
      .at(0ms, initialize(6))
      .at(0ms, initialized());
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(s.error(5), parse(R"({"code":-32002,"message":"expected initialize request, got Request { id: 5, method: \"shutdown\" }"})"));
  EXPECT_TRUE(s.result(6).find("capabilities"));
  EXPECT_TRUE(s.language.analyses.empty());
}

// Unlike an early request, a response or an exit notification in place of initialize ends the run.
// Once initialize is answered, only the initialized notification may follow, so even a shutdown
// request fails there. A lost channel gives the same text in both phases.
TEST(Handshake, Failures) {
  struct Case {
    std::vector<std::string> script;
    const char* error;
  };
  const Case cases[] = {
      {{}, "initialize: disconnected channel"},
      {{response(1, "null")}, "initialize: expected initialize request, got Response { id: 1 }"},
      {{notification("exit")}, "initialize: expected initialize request, got Notification { method: \"exit\" }"},
      {{initialize(1)}, "initialize: disconnected channel"},
      {{initialize(1), request(2, "shutdown")}, "initialize: expected initialized notification, got: Request { id: 2, method: \"shutdown\" }"},
      {{initialize(1), notification("exit")}, "initialize: expected initialized notification, got: Notification { method: \"exit\" }"},
  };
  for (const auto& c : cases) {
    Session s(false);
    for (const auto& body : c.script) s.at(0ms, body);
    EXPECT_EQ(s.run(), c.error);
    // The start line is written only after a complete handshake, so none of these runs prints it.
    EXPECT_EQ(s.transport.stderr_text, "");
  }
}

TEST(SessionEnd, ShutdownThenExitSucceedsAfterClosingTheTransport) {
  Session s;
  // The run ends at the exit at 20 ms, so the second shutdown at 30 ms is never read and gets no
  // answer.
  s.at(10ms, request(1, "shutdown")).at(20ms, notification("exit")).at(30ms, request(2, "shutdown"));
  EXPECT_EQ(s.run(), std::nullopt);
  // A default-constructed value is JSON null, the result a shutdown request is answered with.
  EXPECT_EQ(s.result(1), json::Value());
  EXPECT_TRUE(s.transport.answers_to(2).empty());
  EXPECT_TRUE(s.transport.closed);
}

// After shutdown, another request, a notification other than exit, the end of input and a late
// exit each fail the run. The shutdown itself has been answered by then, which the null result
// checks in each case.
TEST(SessionEnd, ShutdownFailures) {
  struct Case {
    std::vector<std::pair<std::chrono::milliseconds, std::string>> after; // after shutdown at 1 s
    const char* error;
  };
  const Case cases[] = {
      {{{2s, request(7, "textDocument/hover", "{}")}}, "unexpected message during shutdown: Request { id: 7, method: \"textDocument/hover\" }"},
      {{{2s, did_open("file:///a", "x")}}, "unexpected message during shutdown: Notification { method: \"textDocument/didOpen\" }"},
      {{}, "channel disconnected waiting for exit notification"},
      {{{31001ms, notification("exit")}}, "timed out waiting for exit notification"},
  };
  for (const auto& c : cases) {
    Session s;
    s.at(1s, request(1, "shutdown"));
    for (const auto& [t, body] : c.after) s.at(t, body);
    EXPECT_EQ(s.run(), c.error);
    EXPECT_EQ(s.result(1), json::Value());
    // Only the first case sends a request with id 7: it is named in the error but gets no answer
    // of its own.
    EXPECT_TRUE(s.transport.answers_to(7).empty());
    EXPECT_FALSE(s.transport.closed); // the run ends at once
  }
  // Marks the edge of the limit from the other side: shutdown at 1 s plus 30 s gives 31 s, so an
  // exit at 31000 ms is accepted while the one at 31001 ms above is not.
  Session late;
  late.at(1s, request(1, "shutdown")).at(31s, notification("exit"));
  EXPECT_EQ(late.run(), std::nullopt); // 30 s is still in time
}

TEST(SessionEnd, AnswersToTheServersOwnRequestsAfterShutdownAreDropped) {
  // The editor answered a member-list request before it saw the reply to "shutdown".
  Session answered;
  answered.at(1s, request(1, "shutdown")).at(2s, response(1, "[]")).at(3s, notification("exit"));
  EXPECT_EQ(answered.run(), std::nullopt);
  EXPECT_TRUE(answered.transport.closed);

  // The 30 s still count from "shutdown", however many answers come in between.
  Session stalled;
  // If the answer at 20 s restarted the wait, the limit would move to 50 s and the exit at 32 s
  // would pass; counted from shutdown it stays at 31 s.
  stalled.at(1s, request(1, "shutdown")).at(20s, response(1, "[]")).at(32s, notification("exit"));
  EXPECT_EQ(stalled.run(), "timed out waiting for exit notification");
}

// An exit without a shutdown before it is no error, and neither is input that stops after the
// handshake. In both cases the transport is closed before the run returns.
TEST(SessionEnd, ExitAloneAndEndOfInputEndCleanly) {
  Session exit_alone;
  exit_alone.at(5ms, notification("exit")).at(6ms, request(9, "shutdown"));
  EXPECT_EQ(exit_alone.run(), std::nullopt);
  EXPECT_TRUE(exit_alone.transport.answers_to(9).empty());
  EXPECT_TRUE(exit_alone.transport.closed);

  Session end_of_input;
  end_of_input.at(5ms, did_open("file:///a", "x"));
  EXPECT_EQ(end_of_input.run(), std::nullopt);
  EXPECT_TRUE(end_of_input.transport.closed);

  // The session itself ends well here, so the error can only come from closing the transport; the
  // run passes it on with a prefix.
  Session broken;
  broken.transport.close_error = "Broken pipe (os error 32)";
  EXPECT_EQ(broken.run(), "stdio: Broken pipe (os error 32)");
}

TEST(Routing, UnknownRequestsGetMethodNotFound) {
  // Near misses show that names are compared whole and with case. A second initialize after the
  // handshake is treated like any other unknown method.
  const char* methods[] = {"textDocument/hoverx", "orvex/diagnostic", "Orvex/diagnostics", "initialize", "textDocument/Hover"};
  Session s;
  int id = 1;
  for (const char* m : methods) s.at(1ms, request(id++, m, "{}"));
  EXPECT_EQ(s.run(), std::nullopt);
  // Ids were given out in the order of the list, so counting again from 1 pairs each answer with
  // its method.
  id = 1;
  for (const char* m : methods)
    EXPECT_EQ(s.error(id++), parse(std::string(R"({"code":-32601,"message":"unknown method )") + m + "\"}")) << m;
}

TEST(Routing, LanguageRequestsComeAfterTheGenericOnes) {
  Session s;
  // The three kinds of return value lead to three answers: a result is sent as it is, a failure
  // becomes error -32803 with its message, and nullopt means the method isn't the language's,
  // which gives the ordinary unknown-method error.
  s.language.on_custom = [](lsp::ServerContext& context, std::string_view method, const json::Value& params)
      -> std::optional<lsp::FeatureOutcome> {
    if (method == "fake/echo") return lsp::FeatureOutcome::result(params);
    if (method == "fake/fail") return lsp::FeatureOutcome::failed("bad params: missing field `uri`");
    if (method == "fake/open") return lsp::FeatureOutcome::result(context.open_document("file:///a") != nullptr);
    return std::nullopt;
  };
  // All messages share one time and are handled in the order written, so the document is open when
  // request 3 looks it up.
  s.at(1ms, request(1, "fake/echo", R"({"x":1})"))
      .at(1ms, request(2, "fake/fail", "{}"))
      .at(1ms, did_open("file:///a", "x"))
      .at(1ms, request(3, "fake/open"))
      .at(1ms, request(4, "fake/other"));
  EXPECT_EQ(s.run(), std::nullopt);
  EXPECT_EQ(s.result(1), parse(R"({"x":1})"));
  EXPECT_EQ(s.error(2), parse(R"({"code":-32803,"message":"bad params: missing field `uri`"})"));
  EXPECT_EQ(s.result(3), json::Value(true));
  EXPECT_EQ(s.error(4), parse(R"({"code":-32601,"message":"unknown method fake/other"})"));
}

TEST(Routing, DiagnosticsRequest) {
  Session s;
  // The change at 4 ms makes the earlier findings stale: request 3, 1 ms later, gets null, while
  // by 400 ms the empty text has been analysed. The params may be an object, whose extra fields
  // are ignored, or an array holding just the address.
  s.at(1ms, did_open("file:///a", "message 30 first\nmessage 5 second"))
      .at(2ms, request(1, "orvex/diagnostics", R"({"uri":"file:///a","extra":1})"))
      .at(3ms, request(2, "orvex/diagnostics", R"(["file:///never"])"))
      .at(4ms, did_change("file:///a", "", 2))
      .at(5ms, request(3, "orvex/diagnostics", R"(["file:///a"])")) // still debounced: null
      .at(400ms, request(4, "orvex/diagnostics", R"(["file:///a"])"))
      .at(401ms, request(5, "orvex/diagnostics", R"({"uri":5})"))
      .at(402ms, request(6, "orvex/diagnostics", R"(["a","b"])"));
  EXPECT_EQ(s.run(), std::nullopt);
  // Findings keep the language's own numbers: lines count from 1 and the severities are the raw 30
  // and 5, not the protocol's 1 to 3.
  EXPECT_EQ(s.result(1), parse(R"([
      {"at":{"kind":"none"},"line":1,"column":0,"endLine":0,"endColumn":0,"severity":30,"id":"FAKE100","text":"first","help":""},
      {"at":{"kind":"none"},"line":2,"column":0,"endLine":0,"endColumn":0,"severity":5,"id":"FAKE100","text":"second","help":""}])"));
  // Null means that there is no current analysis, here because the document was never opened; an
  // analysis without findings gives an empty array, as for request 4.
  EXPECT_EQ(s.result(2), json::Value());
  EXPECT_EQ(s.result(3), json::Value());
  EXPECT_EQ(s.result(4), json::Value::array());
  EXPECT_EQ(s.error(5), parse(R"({"code":-32803,"message":"bad params: invalid type: integer `5`, expected a string"})"));
  EXPECT_EQ(s.error(6), parse(R"({"code":-32803,"message":"bad params: invalid length 2, expected fewer elements in array"})"));
}

} // namespace
