// RPG completion: the member context of the text before the cursor, the editor's member list
// with its 3 s wait (scripted editor and fake clock), and the names in scope at the cursor.
#include "lsp-rpgle/rpg_completion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp-common/annotated_source.hpp"
#include "lsp-common/json_compare.hpp"
#include "lsp-common/run.hpp"
#include "lsp-common/scripted_transport.hpp"
#include "lsp-rpgle/member_context.hpp"
#include "lsp-rpgle/member_item.hpp"
#include "lsp-rpgle/rpg_support.hpp"

namespace {

using namespace lsptest;
using lsprpgle::MemberContext;
using lsprpgle::MemberItem;

constexpr const char* kUri = "orvexmbr://dev/MYLIB/QRPGLESRC/PROG.rpgle";

TEST(MemberContext, TextBeforeTheCursor) {
  struct Case {
    std::string text;
    lsp::Position at;
    std::string before;
  } cases[] = {
      {"ab\r\n/copy x,y\r\n", {1, 8}, "/copy x,"},
      {"/copy x,y\r\n", {0, 40}, "/copy x,y"},   // clamped to the line, without its carriage return
      {"/copy x\n", {5, 0}, ""},                 // beyond the end of the document
      {"/copy x\n", {1, 3}, ""},                 // the empty last line
      {"é𝄞,ab\n", {0, 3}, "é𝄞"},                 // UTF-16 code units: one for é, two for 𝄞
      {"é𝄞,ab\n", {0, 2}, "é𝄞"},                 // inside a surrogate pair: after the character
  };
  for (const Case& c : cases) EXPECT_EQ(lsprpgle::text_before_cursor(c.text, c.at), c.before) << c.text;
}

TEST(MemberContext, Examples) {
  struct Case {
    std::string before;
    std::optional<MemberContext> context;
  } cases[] = {
      {"/COPY ", MemberContext{"*LIBL", "QRPGLESRC", ""}},
      {"/COPY MYLIB/QRPGLESRC,AB", MemberContext{"MYLIB", "QRPGLESRC", "AB"}},
      {"/INCLUDE QCPYSRC,", MemberContext{"*LIBL", "QCPYSRC", ""}},
      {"/COPY /QRPGLESRC,X", MemberContext{"*LIBL", "QRPGLESRC", "X"}},
      {"/COPY MYLIB/QRPGLESRC", std::nullopt},     // no comma, and a slash in the operand
      {"/COPY 'IFS/PATH.RPGLE", std::nullopt},     // apostrophe and full stop
      {"      /copy qcpysrc,", MemberContext{"*LIBL", "QCPYSRC", ""}}, // lower case, fixed-form margin
      {"/copy my_lib/q#src,m$@*", MemberContext{"MY_LIB", "Q#SRC", "M$@*"}},
      {"/COPY", std::nullopt},                     // the directive word itself
      {"/COPYX A,", std::nullopt},                 // no white space after the directive
      {"/COPY\tAB", MemberContext{"*LIBL", "QRPGLESRC", "AB"}},
      {"/COPY\u00a0AB", MemberContext{"*LIBL", "QRPGLESRC", "AB"}}, // a Unicode space
      {"/COPY A, B", std::nullopt},                // a second word
      {"/COPY A,B ", std::nullopt},
      {"/COPY \"A,B", std::nullopt},
      {"/COPY A/B/C,D", std::nullopt},             // a slash in the file
      {"/COPY A-B,C", std::nullopt},               // not a name character
      {"/COPY Q£SRC,AÑOS§", MemberContext{"*LIBL", "Q£SRC", "AÑOS§"}}, // national name characters
      {"/COPY QCPYSRC,CAFÉ", std::nullopt},        // a letter outside A-Z that no code page puts there
      {"/COPY QCPYSRC,año", std::nullopt},         // nor a lower-case one
      {"/COPY A,B,C", std::nullopt},               // the file part holds a comma
      {"/COPY X,Y /INCLUDE LIB/SRC,M", MemberContext{"LIB", "SRC", "M"}}, // the later directive wins
      {"/INCLUDE A,B /COPY ", MemberContext{"*LIBL", "QRPGLESRC", ""}},
      {"dcl-s x int(10);", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lsprpgle::member_context(c.before), c.context) << c.before;
}

TEST(MemberItems, Replies) {
  struct Case {
    std::string result;
    std::optional<std::vector<MemberItem>> items;
  } cases[] = {
      {R"([{"member":"ABC","type":"RPGLE","text":"Orders","other":1},{"member":"abd"}])",
       std::vector<MemberItem>{{"ABC", "RPGLE", "Orders"}, {"abd", "", ""}}},
      {R"([["A"],["B","SQLRPGLE"],["C","RPGLE","Text"]])",
       std::vector<MemberItem>{{"A", "", ""}, {"B", "SQLRPGLE", ""}, {"C", "RPGLE", "Text"}}},
      {"[]", std::vector<MemberItem>{}},
      {R"([{"member":"A"},{"type":"RPGLE"}])", std::nullopt}, // the second lacks its member
      {R"([{"member":"A","type":null}])", std::nullopt},
      {R"([{"member":5}])", std::nullopt},
      {R"([[]])", std::nullopt},
      {R"([["a","b","c","d"]])", std::nullopt},
      {R"([["a",1]])", std::nullopt},
      {R"(["A"])", std::nullopt},
      {R"({"member":"A"})", std::nullopt},
      {"null", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(lsprpgle::read_member_items(*json::parse(c.result)), c.items) << c.result;
}

TEST(MemberItems, PrefixFilterKeepsTheReplyOrderAndCase) {
  std::vector<MemberItem> members{{"ABC", "RPGLE", "Orders"}, {"XAB", "", ""}, {"abd", "", ""}};
  EXPECT_EQ(lsprpgle::member_completion_items(members, "AB"), parse(R"([
      {"label":"ABC","kind":17,"detail":"RPGLE","documentation":"Orders"},
      {"label":"abd","kind":17}])"));
  EXPECT_EQ(lsprpgle::member_completion_items(members, ""),
            parse(R"([{"label":"ABC","kind":17,"detail":"RPGLE","documentation":"Orders"},{"label":"XAB","kind":17},
                      {"label":"abd","kind":17}])"));
  EXPECT_EQ(lsprpgle::member_completion_items(members, "Q"), parse("[]"));
}

// The line and character of a marked point (the sources are ASCII).
std::string position_params(const AnnotatedSource& source, std::size_t point, const char* uri = kUri) {
  std::size_t offset = source.point(point);
  std::size_t start = source.text.rfind('\n', offset == 0 ? 0 : offset - 1);
  start = (start == std::string::npos || offset == 0) ? 0 : start + 1;
  std::size_t line = std::count(source.text.begin(), source.text.begin() + offset, '\n');
  return R"({"textDocument":{"uri":)" + quoted(uri) + R"(},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(offset - start) + "}}";
}

std::string completion(int id, const AnnotatedSource& source, std::size_t point, const char* uri = kUri) {
  return request(id, "textDocument/completion", position_params(source, point, uri));
}

std::string copy_answer(const json::Value& id, std::string_view text) {
  return R"({"jsonrpc":"2.0","id":)" + json::write(id) +
         R"(,"result":{"uri":"orvexmbr://dev/MYLIB/SRC/AB.rpgleinc","at":{"kind":"member","library":"MYLIB","file":"SRC","member":"AB"},"text":)" +
         quoted(text) + "}}";
}

std::string result_of(const json::Value& id, std::string_view result) {
  return R"({"jsonrpc":"2.0","id":)" + json::write(id) + R"(,"result":)" + std::string(result) + "}";
}

// A program that copies a member and has a procedure of its own.
const AnnotatedSource kProgram = annotate("**FREE\n"
                                          "dcl-s total int(10);\n"
                                          "/copy mylib/src,ab‸\n"
                                          "dcl-proc p;\n"
                                          "  dcl-s inner int(10);\n"
                                          "  ‸total = inner;\n"
                                          "end-proc;\n"
                                          "‸\n");

struct Server {
  FakeClock clock;
  ScriptedTransport transport{clock};
  lsprpgle::RpgSupport rpg;
  Server() {
    transport.at(0ms, initialize()).at(0ms, initialized()).at(0ms, did_open(kUri, kProgram.text));
    transport.answer("orvex/fetchInclude", 1ms, [](const json::Value& id, const json::Value&) {
      return copy_answer(id, "**FREE\ndcl-s fromcopy int(10);\n");
    });
  }
  std::optional<std::string> run() { return lsp::run_language_server(rpg, transport, clock); }
  json::Value result(int id) {
    auto answers = transport.answers_to(id);
    if (answers.size() != 1) return json::Value("answers: " + std::to_string(answers.size()));
    const json::Value* r = answers[0].find("result");
    return r ? *r : json::Value("error: " + json::write(answers[0]));
  }
  // The labels after the 216 words, or a description of what came.
  std::vector<std::string> names(int id) {
    json::Value items = result(id);
    std::vector<std::string> out;
    const json::Array* list = items.if_array();
    if (!list || list->size() < 216) return {json::write(items)};
    for (std::size_t i = 216; i < list->size(); ++i) out.push_back(*(*list)[i].find("label")->if_string());
    return out;
  }
  // Ids and methods of what the server sent after the handshake, in order.
  std::vector<std::string> sent_order() const {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < transport.sent.size(); ++i) {
      const json::Value& m = transport.sent[i].message;
      const json::Value* method = m.find("method");
      const json::Value* id = m.find("id");
      if (method && *method == json::Value("textDocument/publishDiagnostics")) continue;
      out.push_back((method ? *method->if_string() + " " : std::string("answer ")) + (id ? json::write(*id) : ""));
    }
    return out;
  }
};

// The request carries the operand's library and file and takes the next id after the include's
// fetch; what arrived meanwhile is handled afterwards, in order.
TEST(RpgCompletion, MembersFromTheEditor) {
  Server server;
  server.transport.answer("orvex/listMembers", 5ms, [](const json::Value& id, const json::Value&) {
    return result_of(id, R"([{"member":"ABC","type":"RPGLE","text":"Orders"},["abd"],{"member":"XAB"}])");
  });
  server.transport.at(10ms, completion(2, kProgram, 0))
      .at(11ms, request(3, "orvex/diagnostics", std::string("[\"") + kUri + "\"]"))
      .at(12ms, did_change(kUri, "**FREE\n", 2))
      .at(13ms, request(4, "orvex/diagnostics", std::string("[\"") + kUri + "\"]"));
  EXPECT_EQ(server.run(), std::nullopt);
  auto asked = server.transport.requests("orvex/listMembers");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], parse(R"({"jsonrpc":"2.0","id":2,"method":"orvex/listMembers",
      "params":{"uri":"orvexmbr://dev/MYLIB/QRPGLESRC/PROG.rpgle","library":"MYLIB","file":"SRC"}})"));
  EXPECT_EQ(server.result(2), parse(R"([{"label":"ABC","kind":17,"detail":"RPGLE","documentation":"Orders"},
                                        {"label":"abd","kind":17}])"));
  EXPECT_EQ(server.sent_order(), (std::vector<std::string>{"orvex/fetchInclude 1", "orvex/listMembers 2", "answer 2",
                                                           "answer 3", "answer 4"}));
  // Request 3 saw the analysis of the opened text, request 4 the change still waiting.
  EXPECT_EQ(server.result(3), parse("[]"));
  EXPECT_EQ(server.result(4), json::Value());
}

// The wait ends 3 s after the request: an answer at the limit still counts, a later one gives []
// and is then dropped like any unknown response; a change that came meanwhile is handled after.
TEST(RpgCompletion, TheMemberWaitEndsAfterThreeSeconds) {
  for (auto [delay, expected] : {std::pair{3000ms, R"([{"label":"ABC","kind":17}])"}, std::pair{3001ms, "[]"}}) {
    Server server;
    server.transport.answer("orvex/listMembers", delay,
                            [](const json::Value& id, const json::Value&) { return result_of(id, R"([["ABC"]])"); });
    server.transport.at(10ms, completion(2, kProgram, 0))
        .at(1000ms, did_change(kUri, kProgram.text + "dcl-s later int(10);\n", 2))
        .at(5000ms, completion(3, kProgram, 2));
    EXPECT_EQ(server.run(), std::nullopt);
    EXPECT_EQ(server.result(2), parse(expected)) << delay.count();
    // Answered when the reply came, or when the wait ran out.
    for (const auto& s : server.transport.sent) {
      if (s.message.find("id") && *s.message.find("id") == json::Value(2) && !s.message.find("method")) {
        EXPECT_EQ(s.time, 10ms + std::min(delay, std::chrono::milliseconds(3000)));
      }
    }
    EXPECT_EQ(server.names(3), (std::vector<std::string>{"total", "p", "later", "fromcopy"})) << delay.count();
    EXPECT_EQ(server.transport.stderr_text, "[info] orvex-rpgle language server started\n");
  }
}

TEST(RpgCompletion, ABadMemberListGivesNothing) {
  for (std::string_view reply : {R"("error":{"code":-32001,"message":"no connection"})", R"("result":null)",
                                 R"("result":{"member":"ABC"})", R"("result":[{"member":"ABC"},{"type":"RPGLE"}])"}) {
    Server server;
    server.transport.answer("orvex/listMembers", 5ms, [reply](const json::Value& id, const json::Value&) {
      return R"({"jsonrpc":"2.0","id":)" + json::write(id) + "," + std::string(reply) + "}";
    });
    server.transport.at(10ms, completion(2, kProgram, 0));
    EXPECT_EQ(server.run(), std::nullopt);
    EXPECT_EQ(server.result(2), parse("[]")) << reply;
  }
}

// Responses with other ids and the end of the input during the wait.
TEST(RpgCompletion, OtherResponsesWaitAndTheEndOfInputGivesNothing) {
  Server server;
  server.transport.at(10ms, completion(2, kProgram, 0)).at(20ms, response(7, "[]")).at(21ms, R"({"jsonrpc":"2.0","id":"2","result":["A"]})");
  EXPECT_EQ(server.run(), std::nullopt);
  EXPECT_EQ(server.result(2), parse("[]"));
  ASSERT_EQ(server.transport.answers_to(2).size(), 1u);
}

// A shutdown and exit during the wait end the server at once, cleanly.
TEST(RpgCompletion, ShutdownDuringTheMemberWait) {
  Server server;
  server.transport.at(10ms, completion(2, kProgram, 0))
      .at(20ms, request(9, "shutdown"))
      .at(21ms, notification("exit"));
  EXPECT_EQ(server.run(), std::nullopt);
  EXPECT_EQ(server.result(2), parse("[]"));
  EXPECT_EQ(server.result(9), json::Value());
  EXPECT_EQ(server.clock.elapsed(), 21ms);
  EXPECT_EQ(server.transport.stderr_text, "[info] orvex-rpgle language server started\n");
}

// A procedure's own names only inside its block; the document's names before the copied member's.
TEST(RpgCompletion, NamesInScope) {
  Server server;
  server.transport.at(10ms, completion(2, kProgram, 1)).at(11ms, completion(3, kProgram, 2));
  EXPECT_EQ(server.run(), std::nullopt);
  EXPECT_EQ(server.names(2), (std::vector<std::string>{"total", "p", "inner", "fromcopy"}));
  EXPECT_EQ(server.names(3), (std::vector<std::string>{"total", "p", "fromcopy"}));
  EXPECT_TRUE(server.transport.requests("orvex/listMembers").empty());
}

TEST(RpgCompletion, WithoutAnAnalysisOrADocument) {
  FakeClock clock;
  ScriptedTransport transport{clock};
  lsprpgle::RpgSupport rpg;
  // The include is never answered, so the document has no analysis yet.
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, kProgram.text))
      .at(10ms, completion(2, kProgram, 1))
      .at(11ms, completion(3, kProgram, 1, "file:///never/opened.rpgle"));
  EXPECT_EQ(lsp::run_language_server(rpg, transport, clock), std::nullopt);
  const json::Value answer = transport.answers_to(2).at(0);
  const json::Array& words = *answer.find("result")->if_array();
  ASSERT_EQ(words.size(), 216u);
  EXPECT_EQ(words.front(), parse(R"({"label":"ACQ","kind":14,"detail":"keyword"})"));
  EXPECT_EQ(words.back(), parse(R"({"label":"*END","kind":21,"detail":"special register"})"));
  EXPECT_EQ(*transport.answers_to(3).at(0).find("result"), json::Value());
}

} // namespace
