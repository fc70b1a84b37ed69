// Folding and completion of the RPG server through the real program (`lsp rpgle`), with a scripted
// editor that answers `orvex/fetchInclude` and `orvex/listMembers`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp-common/json_compare.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

using lsptest::parse;
using testkit::LspProcess;

// Starts the server as a child process and plays the editor's side of the conversation, one JSON
// message at a time. Each test builds an RpgServer, whose constructor makes the handshake, opens
// kText, answers the fetch of its first copy member and reads the publication. After that the next
// message read is the one the test's own request brings about. Messages are taken strictly in
// order, so one left unread would be mistaken for the answer that follows it.
constexpr const char* kUri = "orvexmbr://dev/APPLIB/QRPGLESRC/ORDERS.rpgle";

// The text comes back with its quotes and with line ends escaped, so callers splice it into a
// message without quotes of their own.
std::string js(std::string_view text) { return json::write(json::Value(text)); }

std::string request(int id, std::string_view method, std::string_view params) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":)" + js(method) + R"(,"params":)" +
         std::string(params) + "}";
}
// The id is echoed just as the server wrote it, since that is how the server matches an answer to
// the request it made.
std::string response(const json::Value& id, std::string_view result) {
  return R"({"jsonrpc":"2.0","id":)" + json::write(id) + R"(,"result":)" + std::string(result) + "}";
}
std::string position(int line, int character) {
  return R"({"textDocument":{"uri":)" + js(kUri) + R"(},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}}";
}

// The document copies a member that ends early with /EOF; the blocks after it are still on their
// own lines.
const std::string kText = "**FREE\n"                      // 0
                          "dcl-ds cust;\n"                // 1
                          "  name char(10);\n"            // 2
                          "/copy qcpysrc,short\n"         // 3
                          "  id int(10);\n"               // 4
                          "end-ds;\n"                     // 5
                          "dcl-proc show;\n"              // 6
                          "  dcl-s n int(10);\n"          // 7
                          "  if n = 1;\n"                 // 8
                          "    n = 2;\n"                  // 9
                          "  endif;\n"                    // 10
                          "end-proc;\n"                   // 11
                          "/copy qcpysrc,\n";             // 12
// What follows /eof here must not end the reading of the document itself: the folds expected below
// begin and end on kText's own lines.
const std::string kShort = "**FREE\n  code char(2);\n/eof\n  never char(1);\n  read char(1);\n";

struct RpgServer {
  LspProcess process{testkit::program_path(), {"lsp", "rpgle"}};
  RpgServer() {
    process.send({R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})",
                  R"({"jsonrpc":"2.0","method":"initialized","params":{}})"});
    // The answer to initialize has to be taken off the stream, or the next read would return it in
    // place of the fetch.
    EXPECT_TRUE(process.next());
    // Opened, its member fetched and answered; the publication follows.
    process.send({R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":)" + js(kUri) +
                  R"(,"languageId":"rpgle","version":1,"text":)" + js(kText) + "}}}"});
    json::Value fetch = next();
    EXPECT_EQ(*fetch.find("method"), json::Value("orvex/fetchInclude")) << json::write(fetch);
    process.send({response(*fetch.find("id"), R"({"uri":"orvexmbr://dev/APPLIB/QCPYSRC/SHORT.rpgleinc","at":{"kind":"member",
        "library":"APPLIB","file":"QCPYSRC","member":"SHORT"},"text":)" + js(kShort) + "}")});
    json::Value published = next();
    EXPECT_EQ(*published.find("method"), json::Value("textDocument/publishDiagnostics")) << json::write(published);
  }
  json::Value next() { return process.next().value_or(json::Value("(nothing)")); }
  json::Value result(int id) {
    json::Value message = next();
    EXPECT_EQ(message.find("id") ? *message.find("id") : json::Value(), json::Value(id)) << json::write(message);
    // An error answer has no result, so the whole message is returned and the comparison in the
    // test prints it.
    return message.find("result") ? *message.find("result") : message;
  }
};

TEST(RpgFolding, BlocksAfterACopiedMemberThatEndsWithEof) {
  RpgServer server;
  server.process.send({request(1, "textDocument/foldingRange", R"({"textDocument":{"uri":)" + js(kUri) + "}}")});
  EXPECT_EQ(server.result(1), parse(R"([{"startLine":1,"endLine":4,"kind":"region"},
                                        {"startLine":6,"endLine":11,"kind":"region"},
                                        {"startLine":8,"endLine":10,"kind":"region"}])"));
  server.process.send({R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
  EXPECT_EQ(server.result(99), json::Value());
  EXPECT_EQ(server.process.finish(), 0);
}

// The member list of the operand's file, filtered by what was typed; the request shares its ids
// with the fetch before it.
TEST(RpgFolding, MemberCompletion) {
  RpgServer server;
  // Column 14 is just past the comma of "/copy qcpysrc," (6 + 7 + 1 characters), so no part of a
  // member name is typed and neither entry is filtered out.
  server.process.send({request(2, "textDocument/completion", position(12, 14))});
  json::Value asked = server.next();
  EXPECT_EQ(asked, parse(R"({"jsonrpc":"2.0","id":2,"method":"orvex/listMembers",
      "params":{"uri":"orvexmbr://dev/APPLIB/QRPGLESRC/ORDERS.rpgle","library":"*LIBL","file":"QCPYSRC"}})"));
  // The two entries have different shapes: an object with type and text, and an array holding just
  // a name, which yields a label without detail or documentation.
  server.process.send({response(json::Value(2), R"([{"member":"Short","type":"RPGLE","text":"Codes"},["LONG"]])")});
  EXPECT_EQ(server.result(2), parse(R"([{"label":"Short","kind":17,"detail":"RPGLE","documentation":"Codes"},
                                        {"label":"LONG","kind":17}])"));
  server.process.send({R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
  EXPECT_EQ(server.result(99), json::Value());
  EXPECT_EQ(server.process.finish(), 0);
}

// The editor ends the session while the server waits for the member list: it ends at once, with
// status 0 and nothing on stderr after its start line.
TEST(RpgFolding, ShutdownDuringTheMemberWait) {
  RpgServer server;
  server.process.send({request(3, "textDocument/completion", position(12, 14))});
  // Reading this request first makes sure the server is already waiting for the list when the
  // shutdown arrives.
  EXPECT_EQ(*server.next().find("method"), json::Value("orvex/listMembers"));
  server.process.send({R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
  // The waiting completion is still answered, with an empty list, before the shutdown is.
  EXPECT_EQ(server.result(3), parse("[]"));
  EXPECT_EQ(server.result(99), json::Value());
  EXPECT_EQ(server.process.finish(std::chrono::seconds(10), false), 0);
  EXPECT_EQ(server.process.err(), "[info] orvex-rpgle language server started\n");
}

} // namespace
