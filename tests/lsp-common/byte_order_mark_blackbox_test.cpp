// A document that begins with a byte order mark, through the real program (`lsp LANGUAGE`) for
// every language: it is read as if the mark were not there, and every position on its first line
// still counts the mark, as the editor's text does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testkit/lsp_process.hpp"
#include "testkit/lsp_session.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::json_string;
using testkit::notification;
using testkit::request;

constexpr std::string_view kMark = "\xEF\xBB\xBF";

// The value with one more character in every position on line 0: where the mark puts them.
json::Value moved_by_the_mark(json::Value value) {
  if (json::Array* items = value.if_array())
    for (json::Value& item : *items) item = moved_by_the_mark(std::move(item));
  if (json::Object* members = value.if_object()) {
    const json::Value* line = value.find("line");
    json::Value* character = value.find("character");
    if (line && character && line->as_u64() == 0u && character->as_u64())
      *character = json::Value(*character->as_u64() + 1);
    for (json::Member& m : *members)
      if (m.name != "character") m.value = moved_by_the_mark(std::move(m.value));
  }
  return value;
}

// The same name in another folder: a command definition is named by its document.
std::string marked_uri(const std::string& uri) { return uri.substr(0, uri.rfind('/')) + "/marked" + uri.substr(uri.rfind('/')); }

// A server of the language after the handshake; its capabilities are the language's own tests'.
struct Server {
  testkit::LspProcess process;
  explicit Server(const char* language) : process(testkit::program_path(), {"lsp", language}) {
    process.send({R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})",
                  R"({"jsonrpc":"2.0","method":"initialized","params":{}})"});
    process.next();
  }
};

struct Answers {
  json::Value diagnostics;
  json::Value symbols;
};

// Opens the text and gives what the server publishes for it and its outline.
Answers analysed(testkit::LspProcess& server, int id, const std::string& uri, const std::string& language,
                 const std::string& text) {
  server.send({notification("textDocument/didOpen", R"({"textDocument":{"uri":)" + json_string(uri) +
                                                        R"(,"version":1,"languageId":)" + json_string(language) +
                                                        R"(,"text":)" + json_string(text) + "}}")});
  Answers out;
  json::Value published = server.next().value_or(json::Value("(nothing)"));
  const json::Value* params = published.find("params");
  if (params && params->find("diagnostics")) out.diagnostics = *params->find("diagnostics");
  server.send({request(id, "textDocument/documentSymbol", R"({"textDocument":{"uri":)" + json_string(uri) + "}}")});
  json::Value answer = server.next().value_or(json::Value("(nothing)"));
  if (const json::Value* result = answer.find("result")) out.symbols = *result;
  return out;
}

TEST(ByteOrderMark, IsReadAsNothingAndCountedInThePositionsOfTheFirstLine) {
  struct Row {
    const char* language;
    const char* extension;
    const char* text; // with a fault and a declaration on its first line
  };
  const Row rows[] = {
      {"sql", "sql", "CREATE TABLE T (A INT) X;\nfoo;\n"},
      {"cl", "clle", "START: PGM PARM(&A &X)\n  DCL VAR(&A) TYPE(*CHAR) LEN(10)\n  SNDPGMMSG MSG(&B)\nENDPGM\n"},
      {"cmd", "cmd", "             CMD        PROMPT(XYZ) BOGUS(1)\n             PARM       KWD(A) TYPE(*CHAR) LEN(10)\n"},
      // Fixed columns are read from the first character after the mark.
      {"dds", "pf", "     A          R CUSTREC                   TEXT(XCustomer)\n     A            CUSTNO         5S 0\n"
                    "     A          K CUSTNO\n     A          K NOPE\n"},
      {"rpgle", "rpgle", "     D a               S              1  0 INZ(\n     D b               S              1\n"},
      // The free-form directive stands in column 1 after the mark.
      {"rpgle", "rpgle", "**free\ndcl-s a int(10);\na = ;\n"},
  };
  int n = 0;
  for (const Row& row : rows) {
    Server server(row.language);
    const std::string uri = "file:///home/me/doc" + std::to_string(++n) + "." + row.extension;
    const Answers plain = analysed(server.process, 1, uri, row.language, row.text);
    const Answers marked = analysed(server.process, 2, marked_uri(uri), row.language, std::string(kMark) + row.text);
    ASSERT_TRUE(plain.diagnostics.if_array()) << row.text;
    EXPECT_FALSE(plain.diagnostics.if_array()->empty()) << row.text;
    // The diagnostics may name their document.
    std::string expected = json::write(moved_by_the_mark(plain.diagnostics));
    for (std::size_t at = expected.find(uri); at != std::string::npos; at = expected.find(uri, at + 1))
      expected.replace(at, uri.size(), marked_uri(uri));
    EXPECT_EQ(json::write(marked.diagnostics), expected) << row.text;
    ASSERT_TRUE(plain.symbols.if_array()) << row.text;
    EXPECT_EQ(json::write(marked.symbols), json::write(moved_by_the_mark(plain.symbols))) << row.text;
    EXPECT_EQ(testkit::shut_down(server.process), 0) << row.language;
  }
}

// The first fault of this text stands right after the mark: at character 1 of line 0.
TEST(ByteOrderMark, APositionRightAfterTheMarkIsCharacterOne) {
  Server server("sql");
  const Answers a = analysed(server.process, 1, "file:///home/me/q.sql", "sql", std::string(kMark) + "foo;\nCOMMIT");
  ASSERT_TRUE(a.diagnostics.if_array() && a.diagnostics.if_array()->size() == 1u) << json::write(a.diagnostics);
  EXPECT_EQ(json::write(*a.diagnostics.if_array()->at(0).find("range")),
            R"({"end":{"character":5,"line":0},"start":{"character":1,"line":0}})");
  EXPECT_EQ(*a.diagnostics.if_array()->at(0).find("message"), json::Value("syntax error at line 1 column 1: FOO; expected a statement"));
  EXPECT_EQ(testkit::shut_down(server.process), 0);
}

} // namespace
