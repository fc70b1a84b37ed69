// The server on real standard input and output, with the scripted fake language.
#include <gtest/gtest.h>

#include <algorithm>

#include "json_compare.hpp"
#include "support/json.hpp"
#include "testkit/run_program.hpp"

namespace {

// Frames each body separately and joins them, so a whole conversation is fixed before the server
// starts. A script can't react to what the server writes; answers to its requests have to be
// written in advance.
std::string frames(std::initializer_list<std::string> bodies) {
  std::string out;
  for (const auto& b : bodies) out += testkit::frame(b);
  return out;
}

const std::string kInitialize = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})";
const std::string kInitialized = R"({"jsonrpc":"2.0","method":"initialized","params":{}})";
// Id 1 is taken by this request and id 0 by initialize, so other requests in a script need
// different ids for their answers to be told apart.
const std::string kShutdown = R"({"jsonrpc":"2.0","id":1,"method":"shutdown"})";
const std::string kExit = R"({"jsonrpc":"2.0","method":"exit"})";

// Starts a new process for each call, so no state carries over from one case to the next.
testkit::RunResult run(const std::string& input) { return testkit::run_program(LSP_FAKE_SERVER_PATH, {}, input); }

// A body that isn't JSON fails the test but is left out of the list, so the list can be shorter
// than the number of frames. Tests that index into it check its size first.
std::vector<json::Value> output(const testkit::RunResult& r) {
  std::vector<json::Value> out;
  for (const auto& body : testkit::split_frames(r.out)) {
    auto v = json::parse(body);
    EXPECT_TRUE(v) << body;
    if (v) out.push_back(std::move(*v));
  }
  return out;
}

using lsptest::parse;

TEST(StdioServer, HandshakeShutdownAndExit) {
  auto r = run(frames({kInitialize, kInitialized, kShutdown, kExit}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "[info] orvex-fake language server started\n");
  auto out = output(r);
  // Four messages go in and two come out, since the initialized and exit notifications get no
  // answer.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], parse(R"({"jsonrpc":"2.0","id":0,"result":{"capabilities":{
      "completionProvider":{"triggerCharacters":["%","&"]},"definitionProvider":true,"documentSymbolProvider":true,
      "foldingRangeProvider":true,"hoverProvider":true,"renameProvider":{"prepareProvider":true},"textDocumentSync":1}}})"));
  EXPECT_EQ(out[1], parse(R"({"jsonrpc":"2.0","id":1,"result":null})"));
}

TEST(StdioServer, EndsAndStatuses) {
  struct Case {
    std::string input;
    int status;
    const char* err;
  };
  // The exit status follows from where the input stops: before initialize it is 1, after the
  // handshake 0, and after shutdown 1 again, because an exit notification is then still owed. The
  // start line comes first whenever the handshake was completed, even if the run fails later on a
  // malformed header.
  const Case cases[] = {
      {"", 1, "[error] language server fake: initialize: disconnected channel\n"},
      {frames({kInitialize, kInitialized}), 0, "[info] orvex-fake language server started\n"},
      {frames({kInitialize, kInitialized, kExit}), 0, "[info] orvex-fake language server started\n"},
      {frames({kInitialize, kInitialized, kShutdown, R"({"jsonrpc":"2.0","id":3,"method":"textDocument/hover","params":{}})"}), 1,
       "[info] orvex-fake language server started\n[error] language server fake: unexpected message during shutdown: "
       "Request { id: 3, method: \"textDocument/hover\" }\n"},
      {frames({kInitialize, kInitialized, kShutdown}), 1,
       "[info] orvex-fake language server started\n[error] language server fake: channel disconnected waiting for exit notification\n"},
      {frames({kInitialize, kInitialized}) + "Content-Length: abc\r\n\r\n", 1,
       "[info] orvex-fake language server started\n[error] language server fake: stdio: bad Content-Length: abc\n"},
  };
  for (const auto& c : cases) {
    auto r = run(c.input);
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_EQ(r.err, c.err) << c.input;
    // Tells a server that hangs apart from one that ends with the wrong status.
    EXPECT_FALSE(r.timed_out);
  }
}

TEST(StdioServer, RefusalsBeforeInitializeUnknownMethodsAndBodiesThatAreNoMessages) {
  // The refused request has a string id, which must come back as a string. The body that isn't
  // JSON has no id to return, so its error carries null, and the session goes on to a normal
  // shutdown.
  auto r = run(frames({R"({"jsonrpc":"2.0","id":"s","method":"shutdown"})", kInitialize, kInitialized, "{not json",
                       R"({"jsonrpc":"2.0","id":4,"method":"textDocument/unknown","params":{}})", kShutdown, kExit}));
  EXPECT_EQ(r.status, 0);
  // The reader answers a body that is no message itself, so that answer may come earlier.
  std::vector<std::string> out;
  // Reading the id without a check relies on this script producing only responses; opening a
  // document here could bring notifications, which have none.
  for (const auto& v : output(r))
    if (*v.find("id") != json::Value(0)) out.push_back(json::write(v)); // the initialize answer is tested above
  std::sort(out.begin(), out.end());
  std::vector<std::string> expected{
      parse(R"({"jsonrpc":"2.0","id":"s","error":{"code":-32002,
          "message":"expected initialize request, got Request { id: \"s\", method: \"shutdown\" }"}})").text,
      parse(R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"syntax error at line 1 column 2"}})").text,
      parse(R"({"jsonrpc":"2.0","id":4,"error":{"code":-32601,"message":"unknown method textDocument/unknown"}})").text,
      parse(R"({"jsonrpc":"2.0","id":1,"result":null})").text};
  // Both lists are sorted as text, so the comparison covers which answers came and how often, but
  // not their order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(out, expected);
}

TEST(StdioServer, AnIncludeIsFetchedFromTheEditor) {
  const std::string uri = "orvexmbr://dev/MYLIB/QRPGLESRC/A.rpgle";
  // The response with id 1 answers the server's own fetch request, so it counts on the server
  // numbering its requests from 1. The shutdown request also has id 1 without a clash, because
  // each side numbers its own requests.
  auto r = run(frames({kInitialize, kInitialized,
                       R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" + uri +
                           R"J(","languageId":"rpgle","version":1,"text":"include QGPL/QRPGLESRC(INC1)"}}})J",
                       R"({"jsonrpc":"2.0","id":1,"result":{"uri":"orvexmbr://dev/QGPL/QRPGLESRC/INC1.rpgle",
                           "at":{"kind":"member","library":"QGPL","file":"QRPGLESRC","member":"INC1"},"text":"copied"}})",
                       R"({"jsonrpc":"2.0","id":2,"method":"orvex/diagnostics","params":[")" + uri + R"("]})", kShutdown, kExit}));
  EXPECT_EQ(r.status, 0);
  // The document is analysed twice: once when it is opened, which finds the include missing, and
  // again when its text has arrived.
  EXPECT_EQ(r.err, "[info] orvex-fake language server started\n[test] analysed MYLIB/QRPGLESRC(A)\n[test] analysed MYLIB/QRPGLESRC(A)\n");
  auto out = output(r);
  // The five messages are the initialize answer, the fetch request, the published diagnostics, the
  // answer to the diagnostics request and the shutdown answer.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[1], parse(R"({"jsonrpc":"2.0","id":1,"method":"orvex/fetchInclude",
      "params":{"file":"QRPGLESRC","library":"QGPL","member":"INC1","uri":"orvexmbr://dev"}})"));
  // Nothing is published while the document waits; the analysis with the include is.
  EXPECT_EQ(out[2], parse(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":")" + uri +
                          R"(","version":1,"diagnostics":[{"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":28}},
                          "severity":3,"code":"FAKE001","source":"orvex-fake",
                          "message":"included orvexmbr://dev/QGPL/QRPGLESRC/INC1.rpgle: copied"}]}})"));
  EXPECT_EQ(out[3], parse(R"({"jsonrpc":"2.0","id":2,"result":[{"at":{"kind":"none"},"column":0,"endColumn":0,"endLine":0,"help":"",
      "id":"FAKE001","line":1,"severity":0,"text":"included orvexmbr://dev/QGPL/QRPGLESRC/INC1.rpgle: copied"}]})"));
}

} // namespace
