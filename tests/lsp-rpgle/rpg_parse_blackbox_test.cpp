// Free-form statements get their syntax messages through the real program (`lsp rpgle`), with
// their texts and places; deep nesting and long chains are analysed on a 1 MiB stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::LspProcess;

LspProcess small_stack_server() {
  testkit::Command command = testkit::with_small_stack(testkit::program_path(), {"lsp", "rpgle"});
  return LspProcess(command.path, command.args);
}

constexpr const char* kUri = "orvexmbr://dev/APPLIB/QRPGLESRC/PARSE.rpgle";

std::string js(std::string_view text) { return json::write(json::Value(text)); }

std::string member_text(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  if (!v) return "";
  if (const std::string* s = v->if_string()) return *s;
  return json::write(*v);
}

struct RpgServer {
  LspProcess process;
  explicit RpgServer(bool small_stack = false)
      : process(small_stack ? small_stack_server()
                            : LspProcess(testkit::program_path(), {"lsp", "rpgle"})) {
    process.send({R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})",
                  R"({"jsonrpc":"2.0","method":"initialized","params":{}})"});
    EXPECT_TRUE(process.next());
  }
  json::Value next() { return process.next(std::chrono::seconds(60)).value_or(json::Value("(nothing)")); }
  // Opens (or replaces) the document, waits for its publication and gives its messages as
  // "line:column ID severity text".
  std::vector<std::string> messages(const std::string& text, int version) {
    std::string method = version == 1 ? "textDocument/didOpen" : "textDocument/didChange";
    std::string params = version == 1
                             ? R"({"textDocument":{"uri":)" + js(kUri) + R"(,"languageId":"rpgle","version":1,"text":)" +
                                   js(text) + "}}"
                             : R"({"textDocument":{"uri":)" + js(kUri) + R"(,"version":)" + std::to_string(version) +
                                   R"(},"contentChanges":[{"text":)" + js(text) + "}]}";
    process.send({R"({"jsonrpc":"2.0","method":")" + method + R"(","params":)" + params + "}"});
    json::Value published = next();
    EXPECT_EQ(member_text(published, "method"), "textDocument/publishDiagnostics") << json::write(published);
    process.send({R"({"jsonrpc":"2.0","id":)" + std::to_string(version) + R"(,"method":"orvex/diagnostics","params":[)" +
                  js(kUri) + "]}"});
    json::Value answer = next();
    std::vector<std::string> rows;
    const json::Value* result = answer.find("result");
    if (!result || !result->if_array()) {
      ADD_FAILURE() << json::write(answer);
      return rows;
    }
    for (const json::Value& d : *result->if_array())
      rows.push_back(member_text(d, "line") + ":" + member_text(d, "column") + " " + member_text(d, "id") + " " +
                     member_text(d, "severity") + " " + member_text(d, "text"));
    return rows;
  }
  int end() {
    process.send({R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
    next();
    return process.finish();
  }
};

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(RpgParse, FreeFormMessagesWithTheirTextsAndPlaces) {
  RpgServer server;
  const std::string text = "**FREE\n"
                           "x = 'abc\n"            // 2: RNF0267 at the apostrophe
                           ";\n"                   // 3
                           "y = x'C1\n"            // 4: RNF0301
                           ";\n"                   // 5
                           "z = 1 !;\n"            // 6: RNF0201 at the "!"
                           "s = 'con+\n"           // 7: continued
                           "     tinued';\n"       // 8
                           "x = 1; y = 2;\n"       // 9: RNF5508 at y
                           "move a b;\n"           // 10: RNF5346
                           "dsply(h) x;\n"         // 11: RNF5049 at H
                           "eval(x) a = b;\n"      // 12: RNF5048 at X
                           "proc x;\n"             // 13: RNF5377 at the second X
                           "proc);\n"              // 14: RNF0633
                           "1 + 2;\n"              // 15: RNF0955
                           "eval x y;\n"           // 16: RNF5347 and RNF5377 at Y
                           "x = ;\n"               // 17: RNF0637 at the semicolon
                           "x = * 2;\n"            // 18: RNF7421
                           "x = . 2;\n"            // 19: RNF5358
                           "x = (1;\n"             // 20: RNF0312 at the semicolon
                           "x = 1,5E3;\n"          // 21: RNF0308
                           "x = " + repeat("(", 65) + "1" + repeat(")", 65) + ";\n" // 22: RNF0386 at the 65th "("
                           "y = 1\n";              // 23: RNF5507 at the 1
  EXPECT_EQ(server.messages(text, 1),
            (std::vector<std::string>{
                "2:5 RNF0267 20 A character literal has no closing apostrophe; one is assumed.",
                "4:5 RNF0301 20 A hexadecimal literal has no closing apostrophe; one is assumed.",
                "6:7 RNF0201 30 ! is not valid here.",
                "9:8 RNF5508 30 Something follows the end of the free-form statement.",
                "10:1 RNF5346 30 Operation MOVE is not allowed in free form.",
                "11:7 RNF5049 20 The extender is not one this operation takes; it is ignored.",
                "12:6 RNF5048 20 The operation extender is not valid; it is ignored.",
                "13:6 RNF5377 20 The expression should end here.",
                "14:5 RNF0633 20 A right parenthesis closes nothing; it is ignored.",
                "15:1 RNF0955 30 This item cannot be the target of an assignment.",
                "16:8 RNF5347 30 An assignment operator is expected.",
                "16:8 RNF5377 30 The expression should end here.",
                "17:5 RNF0637 30 An operand is missing; the statement is ignored.",
                "18:5 RNF7421 30 The types of the operands do not match.",
                "19:5 RNF5358 30 . is not expected here.",
                "20:7 RNF0312 20 A right parenthesis is missing.",
                "21:5 RNF0308 20 The float literal is not valid.",
                "22:69 RNF0386 30 The nesting is too deep; the nested part is ignored.",
                "23:5 RNF5507 30 The free-form statement has no ending semicolon.",
            }));

  // Fixed form: the order of the specification types, and the comment area of a free-form line.
  const std::string fixed = "     C                   ADD\n"
                            "     FFILE\n"
                            "       x =" + std::string(70, ' ') + "note\n"
                            "         1;\n";
  EXPECT_EQ(server.messages(fixed, 2),
            (std::vector<std::string>{"2:6 RNF0257 30 The specification type is out of sequence or not valid.",
                                      "3:81 RNF5501 20 Free-form specifications do not take a comment area."}));

  // A statement that starts past column 65535 is reported at column 65535.
  EXPECT_EQ(server.messages("**FREE\n" + std::string(70000, ' ') + "1 + 2;\n", 3),
            (std::vector<std::string>{"2:65535 RNF0955 30 This item cannot be the target of an assignment."}));
  EXPECT_EQ(server.end(), 0);
}

TEST(RpgParse, DeepNestingAndLongChainsOnASmallStack) {
  RpgServer server(true);
  struct Case {
    const char* what;
    std::string statement;
    int nesting;
  };
  const std::vector<Case> cases = {
      {"100,000 levels of parentheses", "x = " + repeat("(", 100000) + "1" + repeat(")", 100000) + ";", 1},
      {"a run of 100,000 signs", "x = " + repeat("- ", 100000) + "1;", 1},
      {"a run of 100,000 NOT", "x = " + repeat("NOT ", 100000) + "a;", 1},
      {"a chain of 50,000 terms", "x = 1" + repeat(" + 1", 49999) + ";", 0},
  };
  int version = 1;
  for (const Case& c : cases) {
    std::vector<std::string> rows = server.messages("**FREE\n" + c.statement + "\n", version++);
    int nesting = 0;
    for (const std::string& row : rows) nesting += row.find(" RNF0386 ") != std::string::npos;
    EXPECT_EQ(nesting, c.nesting) << c.what;
    EXPECT_EQ(rows.size(), std::size_t(c.nesting)) << c.what;
  }
  EXPECT_EQ(server.end(), 0);
}

} // namespace
