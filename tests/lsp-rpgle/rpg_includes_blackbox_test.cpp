// The RPG server reads documents with their copy members, asking the editor for each member with
// `orvex/fetchInclude`; the scripted editor here answers those requests (the real program, `lsp rpgle`).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lsp-common/json_compare.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

using lsptest::parse;
using testkit::LspProcess;

constexpr const char* kUri = "orvexmbr://dev/APPLIB/QRPGLESRC/ORDERS.rpgle";
constexpr const char* kDefsUri = "orvexmbr://dev/APPLIB/QCPYSRC/DEFS.rpgleinc";

std::string js(std::string_view text) { return json::write(json::Value(text)); }

// A member's text, or its JSON form when it is no string; empty when it is missing.
std::string member_text(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  if (!v) return "";
  if (const std::string* s = v->if_string()) return *s;
  return json::write(*v);
}

std::string request(int id, std::string_view method, std::string_view params) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":)" + js(method) + R"(,"params":)" +
         std::string(params) + "}";
}
std::string response(const json::Value& id, std::string_view result) {
  return R"({"jsonrpc":"2.0","id":)" + json::write(id) + R"(,"result":)" + std::string(result) + "}";
}
std::string did_open(std::string_view uri, std::string_view text) {
  return R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":)" + js(uri) +
         R"(,"languageId":"rpgle","version":1,"text":)" + js(text) + "}}}";
}
std::string position(std::string_view uri, int line, int character) {
  return R"({"textDocument":{"uri":)" + js(uri) + R"(},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}}";
}
std::string member_answer(std::string_view uri, std::string_view library, std::string_view file, std::string_view member,
                          std::string_view text) {
  return R"({"uri":)" + js(uri) + R"(,"at":{"kind":"member","library":)" + js(library) + R"(,"file":)" + js(file) +
         R"(,"member":)" + js(member) + R"(},"text":)" + js(text) + "}";
}

struct RpgServer {
  LspProcess process{testkit::program_path(), {"lsp", "rpgle"}};
  RpgServer() {
    process.send({R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})",
                  R"({"jsonrpc":"2.0","method":"initialized","params":{}})"});
    EXPECT_TRUE(process.next());
  }
  json::Value next() { return process.next().value_or(json::Value("(nothing)")); }
  // The next message, which must be a fetchInclude request; its params.
  json::Value fetch_request(json::Value* id) {
    json::Value message = next();
    EXPECT_EQ(message.find("method") ? *message.find("method") : json::Value(), json::Value("orvex/fetchInclude"))
        << json::write(message);
    if (id && message.find("id")) *id = *message.find("id");
    return message.find("params") ? *message.find("params") : json::Value();
  }
  json::Value result(int id) {
    json::Value message = next();
    EXPECT_EQ(message.find("id") ? *message.find("id") : json::Value(), json::Value(id)) << json::write(message);
    return message.find("result") ? *message.find("result") : message;
  }
  int end() {
    process.send({R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
    EXPECT_EQ(result(99), json::Value());
    return process.finish();
  }
};

// The directive messages with their texts and places; the copied member's own message is
// summed up on its directive line in the published list and given raw by orvex/diagnostics.
TEST(RpgIncludes, DirectiveMessagesFetchesAndSummaries) {
  RpgServer server;
  const std::string text = "      /DEFINE\n"             // 1: RNF0702
                           "      /BOGUS\n"              // 2: RNF0274
                           "      /COPY\n"               // 3: RNF0272
                           "      /ELSE\n"               // 4: RNF0706
                           "      /IF BAD\n"             // 5: RNF0701, and RNF0705 at column 0
                           "      /ELSE\n"               // 6
                           "      /COPY QCPYSRC,DEFS\n"  // 7: fetched; its member copies itself
                           "      /COPY QCPYSRC,GONE\n"  // 8: answered null: RNF0273
                           "      /IF DEFINED(NEVER)\n"  // 9
                           "      /COPY QCPYSRC,NOTREAD\n" // 10: a branch not taken is never fetched
                           "      /ENDIF\n";             // 11
  server.process.send({did_open(kUri, text)});
  json::Value defs_id, gone_id;
  EXPECT_EQ(server.fetch_request(&defs_id),
            parse(R"({"uri":"orvexmbr://dev","library":"*LIBL","file":"QCPYSRC","member":"DEFS"})"));
  EXPECT_EQ(server.fetch_request(&gone_id),
            parse(R"({"uri":"orvexmbr://dev","library":"*LIBL","file":"QCPYSRC","member":"GONE"})"));
  // Nothing is published while the members are on their way.
  server.process.send({request(1, "orvex/diagnostics", "[" + js(kUri) + "]")});
  EXPECT_EQ(server.result(1), json::Value());

  server.process.send({response(defs_id, member_answer(kDefsUri, "APPLIB", "QCPYSRC", "DEFS", "      /COPY QCPYSRC,DEFS\n")),
                       response(gone_id, "null")});
  json::Value published = server.next();
  ASSERT_NE(published.find("params"), nullptr) << json::write(published);
  std::vector<std::string> listed;
  for (const json::Value& d : *published.find("params")->find("diagnostics")->if_array())
    listed.push_back(member_text(*d.find("range"), "start") + " " + member_text(d, "code") + " " + member_text(d, "message"));
  EXPECT_EQ(listed, (std::vector<std::string>{
                        R"({"character":6,"line":0} RNF0702 /DEFINE and /UNDEFINE need a condition name.)",
                        R"({"character":6,"line":1} RNF0274 The directive is not recognized; it is ignored.)",
                        R"({"character":6,"line":2} RNF0272 The /COPY or /INCLUDE directive names no member; it is ignored.)",
                        R"({"character":6,"line":3} RNF0706 /ELSE, /ELSEIF or /ENDIF has no matching /IF.)",
                        R"({"character":0,"line":4} RNF0705 A conditional group has no /ENDIF.)",
                        R"({"character":6,"line":4} RNF0701 The condition of the directive is not valid.)",
                        R"({"character":6,"line":7} RNF0273 Copy member *LIBL/QCPYSRC,GONE cannot be opened; the directive is ignored.)",
                        R"({"character":0,"line":6}  1 message in APPLIB/QCPYSRC(DEFS))",
                    }));

  server.process.send({request(2, "orvex/diagnostics", "[" + js(kUri) + "]")});
  json::Value raw = server.result(2);
  std::vector<std::string> rows;
  for (const json::Value& d : *raw.if_array())
    rows.push_back(member_text(d, "at") + " " + member_text(d, "line") + ":" + member_text(d, "column") + " " +
                   member_text(d, "id") + " " + member_text(d, "severity"));
  const std::string doc = R"({"file":"QRPGLESRC","kind":"member","library":"APPLIB","member":"ORDERS"})";
  EXPECT_EQ(rows, (std::vector<std::string>{
                      doc + " 1:7 RNF0702 30", doc + " 2:7 RNF0274 30", doc + " 3:7 RNF0272 30", doc + " 4:7 RNF0706 30",
                      doc + " 5:0 RNF0705 30", doc + " 5:7 RNF0701 30",
                      R"({"file":"QCPYSRC","kind":"member","library":"APPLIB","member":"DEFS"} 1:7 RNF0024 40)",
                      doc + " 8:7 RNF0273 40"}));
  EXPECT_EQ(server.end(), 0);
}

TEST(RpgIncludes, HoverAndDefinitionOnADirectiveLine) {
  RpgServer server;
  server.process.send({did_open(kUri, "      /COPY QCPYSRC,DEFS\n      /COPY QCPYSRC,GONE\n")});
  json::Value defs_id, gone_id;
  server.fetch_request(&defs_id);
  server.fetch_request(&gone_id);
  server.process.send({response(defs_id, member_answer(kDefsUri, "APPLIB", "QCPYSRC", "DEFS", "     D a               S              1\n")),
                       response(gone_id, "null")});
  server.next(); // published
  server.process.send({request(3, "textDocument/hover", position(kUri, 0, 10)),
                       request(4, "textDocument/definition", position(kUri, 0, 10)),
                       request(5, "textDocument/hover", position(kUri, 1, 10)),
                       request(6, "textDocument/definition", position(kUri, 1, 10))});
  EXPECT_EQ(server.result(3), parse(R"J({"contents":{"kind":"markdown","value":"```orvex-rpgle\n/COPY QCPYSRC,DEFS\n```\n\nAPPLIB/QCPYSRC(DEFS)"}})J"));
  EXPECT_EQ(server.result(4), parse(R"({"uri":")" + std::string(kDefsUri) +
                                    R"(","range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}}})"));
  EXPECT_EQ(server.result(5), parse(R"J({"contents":{"kind":"markdown","value":"```orvex-rpgle\n/COPY QCPYSRC,GONE\n```\n\nnot found"}})J"));
  EXPECT_EQ(server.result(6), json::Value());
  EXPECT_EQ(server.end(), 0);
}

// A stream-file document asks for its includes by base directory and path; definition answers the
// URI under which the editor supplied the file.
TEST(RpgIncludes, StreamFileIncludes) {
  RpgServer server;
  const char* uri = "orvexifs://dev/home/me/src/prog.rpgle";
  const char* inc_uri = "orvexifs://dev/home/me/src/inc/defs.rpgle";
  server.process.send({did_open(uri, "      /COPY inc/defs.rpgle\n      /INCLUDE '/home/me/x.rpgle'\n")});
  json::Value first, second;
  EXPECT_EQ(server.fetch_request(&first),
            parse(R"({"uri":"orvexifs://dev","library":"","file":"/home/me/src","member":"","path":"inc/defs.rpgle"})"));
  EXPECT_EQ(server.fetch_request(&second),
            parse(R"({"uri":"orvexifs://dev","library":"","file":"/home/me/src","member":"","path":"/home/me/x.rpgle"})"));
  server.process.send({response(first, R"({"uri":")" + std::string(inc_uri) +
                                           R"(","at":{"kind":"path","path":"/home/me/src/inc/defs.rpgle"},"text":"       x;\n"})"),
                       response(second, "null")});
  json::Value published = server.next();
  EXPECT_EQ(*published.find("method"), json::Value("textDocument/publishDiagnostics"));
  server.process.send({request(7, "textDocument/definition", position(uri, 0, 8))});
  EXPECT_EQ(server.result(7), parse(R"({"uri":")" + std::string(inc_uri) +
                                    R"(","range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}}})"));
  EXPECT_EQ(server.end(), 0);
}

// A copied member that is open in the editor gets its own messages under its own URI; the
// document's list then holds no summary for it.
TEST(RpgIncludes, MessagesOfAnOpenMemberGoToItsOwnUri) {
  RpgServer server;
  const std::string member_text = "      /ENDIF\n";
  server.process.send({did_open(kDefsUri, member_text)});
  json::Value own = server.next(); // the member analysed as a document of its own
  EXPECT_EQ(*own.find("params")->find("uri"), json::Value(kDefsUri));
  server.process.send({did_open(kUri, "      /COPY QCPYSRC,DEFS\n")});
  json::Value id;
  server.fetch_request(&id);
  server.process.send({response(id, member_answer(kDefsUri, "APPLIB", "QCPYSRC", "DEFS", member_text))});
  // The document's list is empty; the member's own list keeps its one message.
  json::Value published = server.next();
  EXPECT_EQ(*published.find("params")->find("uri"), json::Value(kUri)) << json::write(published);
  EXPECT_EQ(published.find("params")->find("diagnostics")->if_array()->size(), 0u) << json::write(published);
  server.process.send({request(2, "orvex/diagnostics", "[" + js(kUri) + "]")});
  json::Value raw = server.result(2);
  ASSERT_EQ(raw.if_array()->size(), 1u);
  EXPECT_EQ(*(*raw.if_array())[0].find("at"),
            parse(R"({"kind":"member","library":"APPLIB","file":"QCPYSRC","member":"DEFS"})"));
  EXPECT_EQ(server.end(), 0);
}

// Members that copy one another many times each would multiply the lines read past any memory;
// the analysis refuses further copies after its bound, and the server goes on answering.
TEST(RpgIncludes, ACopyTreeIsRefusedPastTheLineBound) {
  RpgServer server;
  server.process.send({did_open(kUri, "      /COPY T0\n")});
  // T0 copies T1 1,100 times, and T1 has 1,100 lines: 1,210,000 lines in all. The lines are
  // comments: what is bounded is the lines read, whatever they hold.
  std::string copies, lines;
  for (int i = 0; i < 1100; ++i) copies += "      /COPY T1\n";
  for (int i = 0; i < 1100; ++i) lines += "      * line " + std::to_string(i) + " of T1\n";
  const std::string bodies[2] = {copies, lines};
  for (int level = 0; level < 2; ++level) {
    json::Value id;
    json::Value params = server.fetch_request(&id);
    std::string member = "T" + std::to_string(level);
    ASSERT_EQ(params, parse(R"({"uri":"orvexmbr://dev","library":"*LIBL","file":"QRPGLESRC","member":")" + member + R"("})"));
    server.process.send({response(id, member_answer("orvexmbr://dev/APPLIB/QRPGLESRC/" + member + ".rpgle", "APPLIB",
                                                    "QRPGLESRC", member, bodies[level]))});
  }
  json::Value published = server.process.next(std::chrono::seconds(60)).value_or(json::Value());
  ASSERT_NE(published.find("params"), nullptr) << json::write(published);
  const json::Array& list = *published.find("params")->find("diagnostics")->if_array();
  ASSERT_EQ(list.size(), 1u) << json::write(published);
  EXPECT_NE(json::write(list[0]).find(" messages in APPLIB/QRPGLESRC(T0)"), std::string::npos) << json::write(list[0]);
  server.process.send({request(8, "orvex/diagnostics", "[" + js(kUri) + "]")});
  json::Value raw = server.process.next(std::chrono::seconds(60)).value_or(json::Value());
  ASSERT_NE(raw.find("result"), nullptr);
  const json::Array& messages = *raw.find("result")->if_array();
  ASSERT_FALSE(messages.empty());
  for (const json::Value& m : messages) ASSERT_EQ(*m.find("id"), json::Value("RNF0024"));
  server.process.send({request(9, "orvex/specForms", "null")});
  EXPECT_EQ(server.result(9).if_array()->size(), 12u);
  EXPECT_EQ(server.end(), 0);
}

// The members of the valid-source suite, as the editor holds them (tests/lsp-rpgle/valid).
std::string valid_member(const std::string& file) {
  std::ifstream in(std::string(ORVEX_RPG_VALID_DIR) + "/" + file);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << file;
  return text.str();
}

// Realistic members in free, fixed and mixed form, whose copy members the editor supplies:
// the host's compiler takes each without an error, and so does the server.
TEST(RpgIncludes, ValidMembersPublishNoError) {
  struct Member {
    const char* name;
    std::vector<std::string> copies; // the members it asks for, in order
  };
  const Member members[] = {
      {"ORDERS", {"ORDERDEFS", "ERRPROTO"}},
      {"CUSTRPT", {"RPTDEFS"}},
      {"SRVUTIL", {"MIXDEFS"}},
  };
  RpgServer server;
  for (const Member& m : members) {
    const std::string uri = std::string("orvexmbr://dev/APPLIB/QRPGLESRC/") + m.name + ".rpgle";
    server.process.send({did_open(uri, valid_member(std::string(m.name) + ".rpgle"))});
    for (const std::string& copy : m.copies) {
      json::Value id;
      json::Value params = server.fetch_request(&id);
      ASSERT_EQ(member_text(params, "member"), copy) << m.name;
      server.process.send({response(id, member_answer("orvexmbr://dev/APPLIB/QCPYSRC/" + copy + ".rpgleinc", "APPLIB",
                                                      "QCPYSRC", copy, valid_member(copy + ".rpgleinc")))});
    }
    json::Value published = server.next();
    ASSERT_NE(published.find("params"), nullptr) << m.name << " " << json::write(published);
    EXPECT_EQ(*published.find("params")->find("uri"), json::Value(uri));
    EXPECT_EQ(json::write(*published.find("params")->find("diagnostics")), "[]") << m.name;
    // Nor has any member a message of its own, not even a warning.
    server.process.send({request(1, "orvex/diagnostics", "[" + js(uri) + "]")});
    EXPECT_EQ(json::write(server.result(1)), "[]") << m.name;
  }
  EXPECT_EQ(server.end(), 0);
}

} // namespace
