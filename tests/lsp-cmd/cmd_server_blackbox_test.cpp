// The command-definition language server through standard input and output of the real program
// (`lsp cmd`).
#include <gtest/gtest.h>

#include "lsp-common/json_compare.hpp"
#include "msgcat/system_messages.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/lsp_session.hpp"
#include "testkit/published_diagnostics.hpp"
#include "testkit/run_program.hpp"
#include "valid_definitions.hpp"

namespace {

using lsptest::parse;
using testkit::json_string;
using testkit::notification;
using testkit::request;

// The command takes its name from the file name: mycmd.cmd gives the MYCMD expected in the outline
// and in the completion list. The path without its scheme is expected in the location that
// orvex/diagnostics answers.
constexpr const char* kUri = "file:///home/me/src/mycmd.cmd";

// Line 4 (0-based 3) has a keyword PARM does not take.
constexpr const char* kSource = "CMD PROMPT('Test')\n"
                                "PARM KWD(NAME) TYPE(L1) +\n"
                                "     MAX(2)\n"
                                "  PARM KWD(OPT) TYPE(*CHAR) LEN(5) PMTCTL(P1) FOO(1)\n"
                                "L1: ELEM TYPE(*CHAR)\n"
                                "P1: PMTCTL CTL(NAME) COND(*SPCFD)\n";

// json_string supplies the quotes around the text as well as the escapes, which is why the literal
// before it ends at the colon. The version is fixed at 1 and comes back in the published
// diagnostics.
std::string did_open(std::string_view text) {
  return notification("textDocument/didOpen", R"({"textDocument":{"uri":")" + std::string(kUri) +
                                                  R"(","languageId":"cmd","version":1,"text":)" + json_string(text) + "}}");
}

// The parameters of requests that concern the document as a whole, such as the outline and the
// folding ranges.
std::string document() { return R"({"textDocument":{"uri":")" + std::string(kUri) + R"("}})"; }

// Line and character count from 0, as in the protocol. The extra text is put in as raw JSON after
// the position object, so it has to begin with its own comma, as the newName arguments below do.
std::string at(int line, int character, std::string extra = "") {
  return R"({"textDocument":{"uri":")" + std::string(kUri) + R"("},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}" + extra + "}";
}

// The end is exclusive: the keyword NAME on the second line of kSource starts at character 9 and
// has four letters, so its range is 9 to 13.
std::string range(int l0, int c0, int l1, int c1) {
  return R"({"start":{"line":)" + std::to_string(l0) + R"(,"character":)" + std::to_string(c0) + R"(},"end":{"line":)" +
         std::to_string(l1) + R"(,"character":)" + std::to_string(c1) + "}}";
}

// The base class gets the language word and the capabilities of this server as JSON. A feature
// that the server gains or drops belongs in that JSON too. A textDocumentSync of 1 means that a
// change sends the whole text, and no implementation provider is listed, in line with the unknown
// method answer tested below.
struct CmdServer : testkit::LspServer {
  explicit CmdServer(const char* language = "cmd")
      : LspServer(language, R"({
          "completionProvider":{},"definitionProvider":true,"documentSymbolProvider":true,
          "foldingRangeProvider":true,"hoverProvider":true,"renameProvider":{"prepareProvider":true},"textDocumentSync":1})") {}
};

// The id must be one that the catalogue holds, since the entry is used without a check for null.
// Reading the help from the catalogue keeps the expected answers equal to it when its wording is
// edited.
std::string help_of(std::string_view id) { return msgcat::system_messages().find(id)->help; }

// Both spellings must lead to the same server, and the start message names orvex-cmd in lower case
// either way. Standard error is read after the end and compared as a whole, so one more log line
// would fail here.
TEST(CmdServer, StartsAndEndsUnderEitherSpellingOfTheLanguage) {
  for (const char* language : {"cmd", "CMD"}) {
    CmdServer server(language);
    EXPECT_EQ(server.end(), 0) << language;
    EXPECT_EQ(server.process.err(), "[info] orvex-cmd language server started\n") << language;
  }
}

TEST(CmdServer, PublishesTheDiagnosticsOnTheirLines) {
  CmdServer server;
  server.process.send({did_open(kSource)});
  // The statement begins after two blanks and its last character is at 51, so the range runs to
  // 52. The message itself has no end, as the zeros in endLine and endColumn below show; the
  // published range goes to the end of the record.
  std::string r = range(3, 2, 3, 52);
  EXPECT_EQ(server.next(), parse(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":")" +
                                 std::string(kUri) + R"(","version":1,"diagnostics":[{"range":)" + r +
                                 R"(,"severity":1,"code":"CPD0242","source":"orvex-cmd",
                                 "message":"Keyword FOO is not valid on a PARM statement.",
                                 "relatedInformation":[{"location":{"uri":")" + kUri + R"(","range":)" + r +
                                 R"(},"message":)" + json_string(help_of("CPD0242")) + R"(}]}]}})"));
  server.process.send({request(2, "orvex/diagnostics", R"([")" + std::string(kUri) + R"("])")});
  EXPECT_EQ(server.answer(2), parse(R"([{"at":{"kind":"path","path":"/home/me/src/mycmd.cmd"},"line":4,"column":3,
      "endLine":0,"endColumn":0,"severity":30,"id":"CPD0242","text":"Keyword FOO is not valid on a PARM statement.",
      "help":)" + json_string(help_of("CPD0242")) + "}]"));
  EXPECT_EQ(server.end(), 0);
}

TEST(CmdServer, LinesThatAreNotStatementsGetTheCatalogueTexts) {
  struct Case {
    std::string text, id;
  };
  const Case cases[] = {{"CMD\n  PARM KWD(A (\n", "CPD0014"},
                        {"CMD\n  PARM KWD(A) DFT(X'F')\n", "CPD0017"},
                        {"CMD\n  'X' KWD(A)\n", "CPD0030"}};
  CmdServer server;
  int n = 0;
  for (const Case& c : cases) {
    // A URI of its own makes each case a newly opened document, c1.cmd to c3.cmd, so one server
    // process can take them in turn.
    std::string uri = "file:///home/me/src/c" + std::to_string(++n) + ".cmd";
    server.process.send({notification("textDocument/didOpen", R"({"textDocument":{"uri":")" + uri +
                                                                  R"(","languageId":"cmd","version":1,"text":)" +
                                                                  json_string(c.text) + "}}")});
    // Kept in a local because list, d and related point into it for the rest of the pass.
    json::Value published = server.next();
    const json::Value* list = published.find("params")->find("diagnostics");
    ASSERT_EQ(list->if_array()->size(), 1u) << c.id;
    const json::Value& d = (*list->if_array())[0];
    // The entry is looked up just to show that the id exists in the catalogue. Its wording is not
    // compared, so the texts can be edited without touching this test.
    const msgcat::CatalogEntry* entry = msgcat::system_messages().find(c.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*d.find("code"), json::Value(c.id));
    EXPECT_EQ(*d.find("severity"), json::Value(1)) << c.id;
    EXPECT_EQ(*d.find("range")->find("start"), parse(R"({"line":1,"character":2})")) << c.id;
    EXPECT_FALSE(d.find("message")->if_string()->empty()) << c.id;
    // The sources of the cases hold no ampersand, so one in the message would have to come from
    // the catalogue text, such as a substitution field that was left unfilled.
    EXPECT_EQ(d.find("message")->if_string()->find('&'), std::string::npos) << c.id;
    const json::Value& related = (*d.find("relatedInformation")->if_array())[0];
    EXPECT_FALSE(related.find("message")->if_string()->empty()) << c.id;
  }
  EXPECT_EQ(server.end(), 0);
}

// The requests share one open document and one process, and each is answered before the next is
// sent. None of them changes the text, and the rename is refused, so the positions count against
// kSource to the end of the test.
TEST(CmdServer, AnswersTheFeatureRequests) {
  CmdServer server;
  server.process.send({did_open(kSource)});
  server.next(); // the diagnostics

  server.process.send({request(2, "textDocument/documentSymbol", document())});
  json::Value symbols = server.answer(2);
  ASSERT_TRUE(symbols.if_array());
  std::vector<std::string> names;
  for (const json::Value& s : *symbols.if_array()) names.push_back(*s.find("name")->if_string());
  // The command comes first, then the statements in source order: parameters by their keyword, the
  // ELEM and PMTCTL statements by their label.
  EXPECT_EQ(names, (std::vector<std::string>{"MYCMD", "NAME", "OPT", "L1", "P1"}));

  // Character 10 is inside NAME, and the range in the answer covers the whole word. The code block
  // shows the value of TYPE, here the label L1.
  server.process.send({request(3, "textDocument/hover", at(1, 10))});
  EXPECT_EQ(server.answer(3), parse(R"({"contents":{"kind":"markdown","value":"```orvex-cmd\nL1\n```\n\n**NAME** · keyword"},
                                        "range":)" + range(1, 9, 1, 13) + "}"));

  // The TYPE value names the label: definition goes to it.
  server.process.send({request(4, "textDocument/definition", at(1, 21))});
  EXPECT_EQ(server.answer(4), parse(R"({"uri":")" + std::string(kUri) + R"(","range":)" + range(4, 0, 4, 2) + "}"));

  server.process.send({request(5, "textDocument/foldingRange", document())});
  EXPECT_EQ(server.answer(5), parse(R"([{"startLine":1,"endLine":2,"kind":"region"}])"));

  server.process.send({request(6, "textDocument/completion", at(0, 0))});
  json::Value items = server.answer(6);
  ASSERT_TRUE(items.if_array());
  // The list holds 73 words of the language and then the five names of the outline, so the first
  // name of the document is at index 73. A word added to the language moves both numbers.
  ASSERT_EQ(items.if_array()->size(), 73u + 5u);
  EXPECT_EQ(*(*items.if_array())[0].find("label"), json::Value("CMD"));
  EXPECT_EQ(*(*items.if_array())[73].find("label"), json::Value("MYCMD"));

  // The cursor is on NAME in CTL(NAME) of the PMTCTL statement, a use of the keyword and not its
  // definition. A rename can start from there, and the range is that of the use.
  server.process.send({request(7, "textDocument/prepareRename", at(5, 16))});
  EXPECT_EQ(server.answer(7), parse(range(5, 15, 5, 19)));

  // The blanks around the new name are dropped before the check, as the message quotes the name
  // without them; the blank inside is what makes it no name. answer() gives an error response as a
  // string with its code and text.
  server.process.send({request(8, "textDocument/rename", at(5, 16, R"(,"newName":" two words ")"))});
  EXPECT_EQ(server.answer(8), json::Value("error -32803: \"two words\" is not a name"));

  // Both the URI and the position are left out, so the parameters cannot be read.
  server.process.send({request(9, "textDocument/hover", R"({"textDocument":{}})")});
  json::Value bad = server.answer(9);
  ASSERT_TRUE(bad.if_string());
  // rfind from position 0 is a test of the beginning: the code and the fixed start of the message
  // must match, and the detail after them is left open.
  EXPECT_EQ(bad.if_string()->rfind("error -32803: bad params: ", 0), 0u) << *bad.if_string();

  // The server has to go on answering after the malformed request. In the protocol -32601 stands
  // for a method that is not found, while the refusals above carry -32803, a request that failed.
  server.process.send({request(10, "textDocument/implementation", at(0, 0))});
  EXPECT_EQ(server.answer(10), json::Value("error -32601: unknown method textDocument/implementation"));
  EXPECT_EQ(server.end(), 0);
}

// X is both a keyword and a label here, so a rename has to go by the role of the word under the
// cursor and not by its spelling. The two renames together touch all five places where X stands,
// and no place twice.
TEST(CmdServer, RenamingALabelLeavesTheKeywordOfTheSameName) {
  CmdServer server;
  server.process.send({did_open("CMD\nPARM KWD(X) TYPE(X)\nX: ELEM TYPE(*CHAR)\nDEP CTL(&X) PARM(&X)\n")});
  EXPECT_EQ(*server.next().find("params")->find("diagnostics"), parse("[]"));
  server.process.send({request(2, "textDocument/rename", at(2, 0, R"(,"newName":"LBL")"))});
  EXPECT_EQ(server.answer(2), parse(R"({"changes":{")" + std::string(kUri) + R"(":[
      {"range":)" + range(2, 0, 2, 1) + R"(,"newText":"LBL"},{"range":)" + range(1, 17, 1, 18) + R"(,"newText":"LBL"}]}})"));
  // The first answer was not applied: no change was sent, so the server still holds the original
  // text and the columns count against that. The cursor is on the X after the ampersand at 8, and
  // the ampersand stays outside the edited ranges.
  server.process.send({request(3, "textDocument/rename", at(3, 9, R"(,"newName":"KEY")"))});
  EXPECT_EQ(server.answer(3), parse(R"({"changes":{")" + std::string(kUri) + R"(":[
      {"range":)" + range(1, 9, 1, 10) + R"(,"newText":"KEY"},{"range":)" + range(3, 9, 3, 10) +
                                        R"(,"newText":"KEY"},{"range":)" + range(3, 18, 3, 19) + R"(,"newText":"KEY"}]}})"));
  EXPECT_EQ(server.end(), 0);
}

// Five groups of 30 elements, where the elements of the first four name the next group, come to 30
// to the fifth power, 24,300,000 elements when written out in full, from 150 ELEM statements. No
// time is measured; a server that expanded them would keep the reads below waiting.
TEST(CmdServer, ADefinitionThatWouldExpandIntoMillionsIsAnsweredAtOnce) {
  std::string source = "CMD\nPARM KWD(P) TYPE(G1)\n";
  // Only the first ELEM of a group carries the label, since the unlabelled ones after it belong to
  // the same group. The elements of G5 are *CHAR, which ends the nesting.
  for (int g = 1; g <= 5; ++g)
    for (int e = 0; e < 30; ++e)
      source += (e == 0 ? "G" + std::to_string(g) + ": " : std::string()) + "ELEM TYPE(" +
                (g == 5 ? std::string("*CHAR") : "G" + std::to_string(g + 1)) + ")\n";
  CmdServer server;
  // Both messages go out together, so the outline is asked for before the diagnostics have been
  // read, and it must be answered although the definition is in error.
  server.process.send({did_open(source), request(2, "textDocument/documentSymbol", document())});
  json::Value published = server.next();
  json::Value diagnostics = *published.find("params")->find("diagnostics");
  // One message stands for the whole nest, though the groups below G1 would pass 300 elements too
  // when written out: G4 alone comes to 30 * 30 = 900.
  ASSERT_EQ(diagnostics.if_array()->size(), 1u);
  EXPECT_EQ(*(*diagnostics.if_array())[0].find("message"), json::Value("A list has at most 300 elements; G1 has more."));
  EXPECT_EQ(server.answer(2).if_array()->size(), 7u); // the command, P, G1 to G5
  EXPECT_EQ(server.end(), 0);
}

// The diagnostics published for the text opened as a document of its own.
std::vector<std::string> published(CmdServer& server, const std::string& uri, std::string_view text) {
  // A string holds the line counted from 1, the severity, the id and the text, as the expected
  // messages below are written. An empty vector means that nothing was published against the text.
  return testkit::published_diagnostics(server, uri, "cmd", text);
}

using Form = testkit::PublishedCase;

// Each form the host accepts publishes nothing; beside it, a near form that is really wrong
// keeps its error, with its text and on the line of its statement.
TEST(CmdServer, ValidFormsPublishNothingAndTheirNearWrongFormsKeepTheirErrors) {
  const Form forms[] = {
      {"D1 leading values by position on PARM, QUAL and ELEM",
       "CMD PROMPT('Positional')\n"
       "PARM A *CHAR 8\n"
       "Q1: QUAL *NAME 10\n"
       "QUAL *NAME 10 DFT(*LIBL)\n"
       "PARM KWD(F) TYPE(Q1)\n"
       "PARM N E1\n"
       "E1: ELEM *DEC (5 0)\n"
       "ELEM *CHAR\n",
       {}},
      {"D1 near: four values by position", "CMD\nPARM A *CHAR 8 X\n",
       {"2 error CPD0244 Value X is not valid for PARM."}},
      {"D1 near: a value by position after a keyword", "CMD\nPARM KWD(A) TYPE(*CHAR) 10\n",
       {"2 error CPD0244 Value 10 is not valid for PARM."}},
      {"D1 near: a value by position is checked as its keyword", "CMD\nQ1: QUAL *NAMES 10\nPARM A Q1\n",
       {"2 error CPD0244 Value *NAMES is not valid for TYPE."}},
      {"D2 a hexadecimal parameter", "CMD\nPARM KWD(H) TYPE(*HEX) LEN(4) DFT(X'00FF')\n", {}},
      {"D2 near: longer than 256", "CMD\nPARM KWD(H) TYPE(*HEX) LEN(257)\n",
       {"2 error CPD0222 LEN(257) is not valid for TYPE(*HEX)."}},
      {"D3 return variables of the integer types and *X",
       "CMD\nPARM KWD(N) TYPE(*INT4) RTNVAL(*YES)\nPARM KWD(U) TYPE(*UINT2) RTNVAL(*YES)\n"
       "PARM KWD(X) TYPE(*X) LEN(12) RTNVAL(*YES)\n",
       {}},
      {"D3 near: a date cannot return a value", "CMD\nPARM KWD(N) TYPE(*DATE) RTNVAL(*YES)\n",
       {"2 error CPD0224 RTNVAL(*YES) needs TYPE *CHAR, *DEC, *LGL, *INT2, *INT4, *UINT2, *UINT4 or *X; N is *DATE."}},
      {"D4 a constant with MIN, a long varying *CHAR",
       "CMD\nPARM KWD(L) TYPE(*INT4) CONSTANT(80) MIN(1)\nPARM KWD(S) TYPE(*CHAR) LEN(8192) VARY(*YES *INT2)\n", {}},
      {"D4 near: a constant with a default, on its own line",
       "CMD\nPARM KWD(A)\n  PARM KWD(L) TYPE(*INT4) CONSTANT(80) DFT(1)\n",
       {"3 error CPD0239 CONSTANT on L allows no DFT, RSTD, VALUES or RTNVAL."}},
      {"D4 near: a *CHAR longer than 32767, on its PARM, not on line 1",
       "CMD\nPARM KWD(A)\n  PARM KWD(S) TYPE(*CHAR) LEN(40000) VARY(*YES *INT2)\n",
       {"3 error CPD0222 LEN(40000) is not valid for TYPE(*CHAR)."}},
      {"a prompt message in a qualified prompt file read when prompted",
       "CMD PMTFILE(MYLIB/PROMPTS *DYNAMIC)\nPARM KWD(A) PROMPT(USR0001)\n", {}},
      {"a prompt message in a prompt file read when created", "CMD PMTFILE(PROMPTS *STATIC)\nPARM KWD(B) PROMPT(USR0002)\n", {}},
      {"a prompt message when the prompt file is none: the identifier is the text",
       "CMD PMTFILE(*NONE *DYNAMIC)\nPARM KWD(A) PROMPT(USR0001)\n", {}},
      {"the creation parameters the CMD statement overrides, with their values",
       "CMD PROMPT('Send a reminder') ALWLMTUSR(*YES) AUT(*USE) THDSAFE(*YES) MLTTHDACN(*RUN) +\n"
       "      MAXPOS(*NOMAX) ALLOW(*INTERACT *IPGM) MODE(*ALL) TEXT(*CMDPMT) MSGF(MYLIB/MSGS) +\n"
       "      VLDCKR(MYLIB/REMINDV) PMTOVRPGM(*NONE) HLPID(*CMD) HLPPNLGRP(MYLIB/REMINDH) +\n"
       "      HLPSCHIDX(*NONE) CURLIB(*NOCHG) PRDLIB(MYLIB)\n"
       "PARM KWD(A) TYPE(*CHAR) LEN(10)\n",
       {}},
      {"a prompt message, an authorization list",
       "CMD PROMPT(CMD0000) PMTFILE(MYLIB/MSGS) ALWLMTUSR(*NO) AUT(MYAUTL) MLTTHDACN(*NORUN)\n", {}},
      {"creation parameters near: a keyword that is none, and values that are none",
       "CMD FOOBAR(1) ALWLMTUSR(*MAYBE) AUT(*READ) MLTTHDACN(*SYSVAL *RUN)\n",
       {"1 error CPD0242 Keyword FOOBAR is not valid on a CMD statement.",
        "1 error CPD0244 Value *MAYBE is not valid for ALWLMTUSR.", "1 error CPD0244 Value *READ is not valid for AUT.",
        "1 error CPD0244 Value *SYSVAL *RUN is not valid for MLTTHDACN."}},
      {"message identifiers as prompts with no prompt file: on CMD, PARM, ELEM and QUAL",
       "CMD PROMPT(ORD0001)\n"
       "PARM KWD(ITEM) TYPE(Q1) PROMPT(ORD0002)\n"
       "PARM KWD(RANGE) TYPE(E1) PROMPT(ORD0003 2)\n"
       "Q1: QUAL TYPE(*NAME) PROMPT(ORD0004)\n"
       "QUAL TYPE(*NAME) DFT(*LIBL) SPCVAL((*LIBL)) PROMPT(ORD0005)\n"
       "E1: ELEM TYPE(*DEC) LEN(5 0) PROMPT(ORD0006)\n"
       "ELEM TYPE(*DEC) LEN(5 0) PROMPT('Last')\n",
       {}},
      {"prompts near: a name that is no message identifier",
       "CMD PROMPT(ORD0001)\nPARM KWD(ITEM) TYPE(*NAME) PROMPT(ORDERS)\n",
       {"2 error CPD0244 Value ORDERS is not valid for PROMPT."}},
      {"DEP naming parameters by their keywords, bare or in parentheses",
       "CMD PROMPT('Move stock')\n"
       "PARM KWD(FROMWHS) TYPE(*CHAR) LEN(3)\n"
       "PARM KWD(TOWHS) TYPE(*CHAR) LEN(3)\n"
       "PARM KWD(ORDER) TYPE(*CHAR) LEN(2)\n"
       "PARM KWD(KEYLEN) TYPE(*DEC) LEN(3 0)\n"
       "PARM KWD(KEY) TYPE(*CHAR) LEN(10)\n"
       "DEP CTL(FROMWHS) PARM(TOWHS)\n"
       "DEP CTL(&ORDER *EQ ' ') PARM((KEYLEN) (KEY)) NBRTRUE(*EQ 0)\n"
       "DEP CTL((KEY)) PARM((&KEYLEN *GT 0) ORDER) MSGID(CPD9999)\n",
       {}},
      {"DEP near: a keyword that no parameter has",
       "CMD\nPARM KWD(TOWHS) TYPE(*CHAR) LEN(3)\nDEP CTL(NOSUCH) PARM((TOWHS))\n",
       {"3 error CPD0236 DEP names parameter NOSUCH, which is not defined."}},
      {"DEP near: a special value is no keyword",
       "CMD\nPARM KWD(TOWHS) TYPE(*CHAR) LEN(3)\nDEP CTL(*NOSUCH) PARM((*TOWHS))\n",
       {"3 error CPD0244 Value *NOSUCH is not valid for CTL.", "3 error CPD0244 Value (*TOWHS) is not valid for PARM."}},
      {"a varying length on the name types",
       "CMD\nPARM SSNID *NAME 10 MIN(1) VARY(*YES) PROMPT('Session')\nPARM KWD(OBJ) TYPE(*SNAME) VARY(*YES *INT4)\n"
       "PARM KWD(GEN) TYPE(*GENERIC) LEN(10) VARY(*YES)\n",
       {}},
      {"varying length near: a number has none", "CMD\nPARM KWD(N) TYPE(*DEC) LEN(5 0) VARY(*YES)\n",
       {"2 error CPD0240 VARY on N needs TYPE *CHAR, *NAME, *GENERIC, *PNAME, *SNAME or *CNAME."}},
      {"a constant among the restricted values",
       "CMD\n"
       "PARM KWD(SESSCOOK) TYPE(*CHAR) LEN(4) RSTD(*YES) CONSTANT(*NO) SPCVAL((*NO))\n"
       "PARM KWD(ACTION) TYPE(*CHAR) LEN(4) RSTD(*YES) VALUES(*ADD *DLT) CONSTANT(*ADD)\n",
       {}},
      {"constant near: one that the restricted values do not hold",
       "CMD\nPARM KWD(SESSCOOK) TYPE(*CHAR) LEN(4) RSTD(*YES) CONSTANT(*YES) SPCVAL((*NO))\n",
       {"2 error CPD0239 CONSTANT on SESSCOOK allows no DFT, RSTD, VALUES or RTNVAL."}},
      {"constant near: a return value",
       "CMD\nPARM KWD(R) TYPE(*CHAR) LEN(4) RTNVAL(*YES) CONSTANT(X)\n",
       {"2 error CPD0239 CONSTANT on R allows no DFT, RSTD, VALUES or RTNVAL."}},
      {"a blank record ends the statement before it, though that one ends in a plus",
       "CMD PROMPT('Work with a file')\n"
       "PARM KWD(FILE) TYPE(QUAL1) MIN(1) PROMPT('File')\n"
       "PARM KWD(MODE) TYPE(*CHAR) LEN(4) CONSTANT(*DSP) +\n"
       "\n"
       "QUAL1:  QUAL TYPE(*NAME)\n"
       "        QUAL TYPE(*NAME) DFT(*LIBL) SPCVAL((*LIBL)) PROMPT('Library')\n",
       {}},
      {"blank record near: a plus before a record that is not blank still continues",
       "CMD PROMPT('Work with a file')\n"
       "PARM KWD(FILE) TYPE(QUAL1) MIN(1)\n"
       "PARM KWD(MODE) TYPE(*CHAR) LEN(4) CONSTANT(*DSP) +\n"
       "QUAL1:  QUAL TYPE(*NAME)\n",
       {"3 error CPD0244 Value QUAL1: is not valid for PARM.", "3 error CPD0244 Value QUAL is not valid for PARM."}},
      {"a comment over records after a string continued by a plus, with a plus inside it",
       "CMD PROMPT('Lock a file')\n"
       "PARM KWD(FILE) TYPE(*CHAR) LEN(1) RSTD(*YES) VALUES(Y N) CHOICE('Y=Yes, +\n"
       "       N=No') PROMPT('KEYWORD') /* 'Reset Lock +\n"
       "       Flag' */\n"
       "PARM KWD(WAIT) TYPE(*DEC) LEN(3 0) DFT(30)\n",
       {}},
      {"comment near: the same text without its comment marks is values by position",
       "CMD PROMPT('Lock a file')\n"
       "PARM KWD(FILE) TYPE(*CHAR) LEN(1) PROMPT('KEYWORD') 'Reset Lock +\n"
       "       Flag'\n",
       {"2 error CPD0244 Value 'Reset Lock Flag' is not valid for PARM."}},
      {"comment near: a comment that is never closed keeps its error",
       "CMD PROMPT('Lock a file')\n"
       "PARM KWD(FILE) TYPE(*CHAR) LEN(1) PROMPT('KEYWORD') /* 'Reset Lock +\n"
       "       Flag'\n",
       {"2 error CPD0013 A comment is not closed."}},
      {"keywords, labels and values with the national characters that code pages put where others have #, @ and $",
       "CMD PROMPT('Cierre del a\u00f1o')\n"
       "PARM KWD(A\u00d1O) TYPE(FECHA\u00d1) MIN(1) PROMPT('A\u00f1o')\n"
       "PARM KWD(MES\u00a7\u00c6\u00d8\u00c5\u00c4\u00d6) TYPE(*CHAR) LEN(2) PMTCTL(P\u00d1)\n"
       "PARM KWD(ARCH\u00a3\u00e0\u00d0) TYPE(Q\u00d1) DFT(ARCH\u00d1)\n"
       "FECHA\u00d1: ELEM TYPE(*DEC) LEN(4 0)\n"
       "ELEM TYPE(*NAME)\n"
       "Q\u00d1: QUAL TYPE(*NAME)\n"
       "QUAL TYPE(*NAME) DFT(LIB\u00d1) SPCVAL((*LIBL))\n"
       "P\u00d1: PMTCTL CTL(A\u00d1O) COND((*SPCFD))\n"
       "DEP CTL(&A\u00d1O) PARM(MES\u00a7\u00c6\u00d8\u00c5\u00c4\u00d6)\n",
       {}},
      {"national characters near: a keyword that begins with one, or holds another letter outside A-Z",
       "CMD\nPARM KWD(\u00d1A) TYPE(*CHAR)\nPARM KWD(A\u00c9O) TYPE(*CHAR)\n",
       {"2 error CPD0213 Keyword \u00d1A must be 1 to 10 characters: a letter, then letters, digits, $, # or @.",
        "3 error CPD0213 Keyword A\u00c9O must be 1 to 10 characters: a letter, then letters, digits, $, # or @."}},
      {"national characters near: more than 10 characters, though fewer than 20 bytes",
       "CMD\nPARM KWD(A\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1) TYPE(*CHAR)\n",
       {"2 error CPD0213 Keyword A\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1\u00d1 must be 1 to 10 characters: a letter, "
        "then letters, digits, $, # or @."}},
  };
  // One process takes the forms in turn, so a form must leave nothing behind that changes the
  // result of the next. The exit code at the end shows that none of them brought the server down.
  CmdServer server;
  testkit::expect_published_cases(server, "cmd", "file:///home/me/src/form", ".cmd", forms);
  EXPECT_EQ(server.end(), 0);
}

// One fault is published once, where it is: a statement of an ELEM or QUAL group that two
// parameters share (or that a group names twice) is checked for each use, and a DEP may name one
// keyword twice; the same fault on two statements is published on each.
TEST(CmdServer, OneFaultIsPublishedOnceWhereItIs) {
  // LEN(40 2) breaks the second half of this rule, as 40 digits are more than 24, while its 2
  // decimals are within the digits. The text is the same wherever the length stands, since it
  // names no parameter.
  const std::string dec_len = "LEN(40 2): decimal positions must not exceed the digits, and the digits must not exceed 24.";
  const Form forms[] = {
      {"a member of an ELEM group that two parameters share",
       "CMD\nPARM KWD(A) TYPE(L)\nPARM KWD(B) TYPE(L)\nL: ELEM TYPE(*CHAR)\nELEM TYPE(*DEC) LEN(40 2)\n",
       {"5 error CPD0223 " + dec_len}},
      {"a member's message that names its parameter, told for the first that uses the group",
       "CMD\nPARM KWD(A) TYPE(L)\nPARM KWD(B) TYPE(L) MAX(2)\nL: ELEM TYPE(*CHAR) RSTD(*YES)\nELEM TYPE(*DEC) MIN(3) MAX(2)\n",
       {"4 error CPD0230 RSTD(*YES) on A element 1 needs VALUES, SPCVAL or SNGVAL.",
        "5 error CPD0228 MIN(3) and MAX(2) on A element 2: MIN must not exceed MAX, and MAX is at most 300."}},
      {"a member of a QUAL group that two parameters share",
       "CMD\nPARM KWD(A) TYPE(Q)\nPARM KWD(B) TYPE(Q)\nQ: QUAL TYPE(*NAME) RSTD(*YES)\nQUAL TYPE(*NAME) LEN(300)\n",
       {"4 error CPD0230 RSTD(*YES) on A qualifier needs VALUES, SPCVAL or SNGVAL.",
        "5 error CPD0222 LEN(300) is not valid for TYPE(*NAME)."}},
      {"a group that a group names twice",
       "CMD\nPARM KWD(A) TYPE(L1)\nL1: ELEM TYPE(L2)\nELEM TYPE(L2)\nL2: ELEM TYPE(*CHAR) RSTD(*YES)\n",
       {"5 error CPD0230 RSTD(*YES) on A element 1 element 1 needs VALUES, SPCVAL or SNGVAL."}},
      {"a label that a shared group's member names and no statement has",
       "CMD\nPARM KWD(X) TYPE(G)\nPARM KWD(Y) TYPE(G)\nG: ELEM TYPE(*CHAR)\nELEM TYPE(GONE)\n",
       {"5 error CPD0217 TYPE(GONE) names no ELEM or QUAL statement."}},
      {"a DEP that names a missing keyword twice", "CMD\nPARM KWD(A)\nDEP CTL(&X) PARM(&Y &Y)\n",
       {"3 error CPD0236 DEP names parameter X, which is not defined.",
        "3 error CPD0236 DEP names parameter Y, which is not defined."}},
      {"near: the same fault on two parameters is published on each",
       "CMD\nPARM KWD(A) TYPE(*DEC) LEN(40 2) RSTD(*YES)\nPARM KWD(B) TYPE(*DEC) LEN(40 2) RSTD(*YES)\n",
       {"2 error CPD0223 " + dec_len, "2 error CPD0230 RSTD(*YES) on A needs VALUES, SPCVAL or SNGVAL.",
        "3 error CPD0223 " + dec_len, "3 error CPD0230 RSTD(*YES) on B needs VALUES, SPCVAL or SNGVAL."}},
      {"near: a parameter's own fault beside its shared group's",
       "CMD\nPARM KWD(A) TYPE(L)\nPARM KWD(B) TYPE(L) RSTD(*YES)\nL: ELEM TYPE(*CHAR) RSTD(*YES)\n",
       {"4 error CPD0230 RSTD(*YES) on A element 1 needs VALUES, SPCVAL or SNGVAL.",
        "3 error CPD0230 RSTD(*YES) on B needs VALUES, SPCVAL or SNGVAL."}},
  };
  CmdServer server;
  testkit::expect_published_cases(server, "cmd", "file:///home/me/src/once", ".cmd", forms);
  EXPECT_EQ(server.end(), 0);
}

// Realistic definitions written for these tests, mixing the forms above with ordinary ones.
TEST(CmdServer, ValidDefinitionsPublishNoError) {
  CmdServer server;
  int n = 0;
  // Each definition is opened under its own URI, valid1.cmd and so on, in the same process.
  // Comparing with an empty list makes a failure print the messages themselves beside the name of
  // the definition.
  for (const cmdtest::ValidDefinition& d : cmdtest::kValidDefinitions)
    EXPECT_EQ(published(server, "file:///home/me/src/valid" + std::to_string(++n) + ".cmd", d.text),
              std::vector<std::string>{})
        << d.name;
  EXPECT_EQ(server.end(), 0);
}

// Each entry as "NAME KIND DETAIL LINE".
std::vector<std::string> outline(CmdServer& server, const std::string& uri, int id) {
  // The id comes from the caller and must not repeat one used before with the same server, so that
  // the answer read next is the one to this request.
  server.process.send({request(id, "textDocument/documentSymbol", R"({"textDocument":{"uri":")" + uri + R"("}})")});
  json::Value symbols = server.answer(id);
  std::vector<std::string> out;
  // An error answer is a string and not an array. It is returned as the single line, so a failed
  // comparison shows it and the loop below does not dereference null.
  if (!symbols.if_array()) return {json::write(symbols)};
  // The detail can hold blanks itself, so the strings are for comparing and not for splitting: in
  // "SIZE 7 *DEC 5 0 2" the detail is *DEC 5 0 and the line is 2, counted from 0.
  for (const json::Value& s : *symbols.if_array())
    out.push_back(*s.find("name")->if_string() + " " + json::write(*s.find("kind")) + " " +
                  *s.find("detail")->if_string() + " " + json::write(*s.find("range")->find("start")->find("line")));
  return out;
}

// The two texts have the same statements on the same lines, written by position and by keyword, so
// one expected outline serves both. Their columns differ, which is why the outline strings carry
// line numbers alone.
TEST(CmdServer, TheOutlineOfPositionalParametersIsThatOfTheKeywordForm) {
  // A PARM takes its keyword, type and length in that order, and a QUAL, which has no keyword,
  // starts with its type. MIN(1) keeps its keyword form, as a value beyond those places must.
  const std::string positional = "CMD PROMPT('Both')\nPARM NAME *CHAR 8\nPARM SIZE *DEC (5 0)\nPARM FILE Q1 MIN(1)\n"
                                 "Q1: QUAL *NAME 10\n";
  const std::string keyword = "CMD PROMPT('Both')\nPARM KWD(NAME) TYPE(*CHAR) LEN(8)\nPARM KWD(SIZE) TYPE(*DEC) LEN(5 0)\n"
                              "PARM KWD(FILE) TYPE(Q1) MIN(1)\nQ1: QUAL TYPE(*NAME) LEN(10)\n";
  CmdServer server;
  // The command is named after the file, so both files are called both.cmd and a separate
  // directory keeps their URIs apart. Another file name would change the first entry of the
  // outline.
  EXPECT_EQ(published(server, "file:///home/me/src/both.cmd", positional), std::vector<std::string>{});
  EXPECT_EQ(published(server, "file:///home/me/src/kwd/both.cmd", keyword), std::vector<std::string>{});
  // The numbers after the names are the protocol's symbol kinds: 2 is a module, 7 a property and
  // 20 a key. The detail of the command is its prompt text, that of a parameter its type with the
  // length, if it has one.
  std::vector<std::string> expected{"BOTH 2 Both 0", "NAME 7 *CHAR 8 1", "SIZE 7 *DEC 5 0 2", "FILE 7 Q1 3",
                                    "Q1 20 QUAL list 4"};
  EXPECT_EQ(outline(server, "file:///home/me/src/both.cmd", 2), expected);
  EXPECT_EQ(outline(server, "file:///home/me/src/kwd/both.cmd", 3), expected);
  // The TYPE written by position names the label: definition goes to it.
  server.process.send({request(4, "textDocument/definition",
                               R"({"textDocument":{"uri":"file:///home/me/src/both.cmd"},"position":{"line":3,"character":11}})")});
  EXPECT_EQ(server.answer(4), parse(R"({"uri":"file:///home/me/src/both.cmd","range":)" + range(4, 0, 4, 2) + "}"));
  EXPECT_EQ(server.end(), 0);
}

} // namespace
