// The CL language server through standard input and output of the real program (`lsp cl`).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp-common/json_compare.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/lsp_session.hpp"
#include "testkit/published_diagnostics.hpp"
#include "testkit/run_program.hpp"
#include "valid_programs.hpp"

namespace {

using testkit::json_string;
using testkit::notification;
using testkit::request;
using lsptest::parse;

// Its path part, /home/me/prog.clle, comes back in the answers to orvex/diagnostics, so a change
// here has to be made there too.
constexpr const char* kUri = "file:///home/me/prog.clle";

// Line 10 uses &Y, which is not declared.
constexpr const char* kProgram = "PGM PARM(&IN)\n"
                                 "  DCL VAR(&IN) TYPE(*CHAR) LEN(10)\n"
                                 "  DCL VAR(&Count) TYPE(*DEC) LEN(5 0)\n"
                                 "LOOP:\n"
                                 "  CHGVAR VAR(&COUNT) VALUE(&COUNT + 1)\n"
                                 "  IF COND(&COUNT *LT 10) THEN(DO)\n"
                                 "    GOTO CMDLBL(LOOP)\n"
                                 "  ENDDO\n"
                                 "  CALLSUBR SUBR(S1)\n"
                                 "  CHGVAR VAR(&Y) VALUE(1)\n"
                                 "  SUBR SUBR(S1)\n"
                                 "    CHGVAR VAR(&IN) VALUE('X')\n"
                                 "  ENDSUBR\n"
                                 "ENDPGM\n";

// Expected twice for one CPD0727 error: as the message of relatedInformation in the published
// list, and as the help member in the answer to orvex/diagnostics. It is a std::string so that it
// can be joined to the literals around it.
const std::string kHelp = "Every variable a CL program uses must be declared with DCL or DCLF before it is used.";

// Opens the document as version 1; the changes sent later count on from there. The text goes
// through json_string because it holds line breaks, which must be escaped inside a JSON string,
// and that call also supplies the quotes, so none stand around it here.
std::string did_open(std::string_view text) {
  return notification("textDocument/didOpen", R"({"textDocument":{"uri":")" + std::string(kUri) +
                                                  R"(","languageId":"cl","version":1,"text":)" + json_string(text) + "}}");
}

// The one content change has no range, which in the protocol means that the text replaces the
// whole document. This fits the textDocumentSync value 1 that the server announces, full
// synchronisation.
std::string did_change(std::string_view text, int version) {
  return notification("textDocument/didChange", R"({"textDocument":{"uri":")" + std::string(kUri) + R"(","version":)" +
                                                    std::to_string(version) + R"(},"contentChanges":[{"text":)" +
                                                    json_string(text) + "}]}");
}

// Parameters for messages that concern the document as a whole: documentSymbol, foldingRange and
// didClose.
std::string document() { return R"({"textDocument":{"uri":")" + std::string(kUri) + R"("}})"; }

// Line and character count from 0, as the protocol does. The extra text is pasted in after the
// position object and so must begin with its own comma: at(4, 16, ...) with ,"newName":"N" gives
// an object with the members textDocument, position and newName.
std::string at(int line, int character, std::string extra = "") {
  return R"({"textDocument":{"uri":")" + std::string(kUri) + R"("},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}" + extra + "}";
}

// A server after the handshake, with its initialize answer checked.
struct ClServer : testkit::LspServer {
  // The second argument is the set of capabilities expected in the initialize answer, the same for
  // either spelling of the language. A new feature of the server has to be added here, or each
  // test that starts a ClServer is affected. The trigger characters % and & are those that begin a
  // built-in function and a variable.
  explicit ClServer(const char* language = "cl")
      : LspServer(language, R"({
          "completionProvider":{"triggerCharacters":["%","&"]},"definitionProvider":true,"documentSymbolProvider":true,
          "foldingRangeProvider":true,"hoverProvider":true,"renameProvider":{"prepareProvider":true},"textDocumentSync":1})") {}
  // The result of the next message, which must answer this request.
  json::Value answer(int id) {
    // Takes one message and does not search for the id, so answers must be read in the order in
    // which they arrive. A notification still waiting in front, such as published diagnostics,
    // would be taken instead and fail the id check.
    json::Value message = next();
    const json::Value* got = message.find("id");
    // A notification has no id, so the pointer is tested before it is followed. This is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(got && *got == json::Value(id)) << json::write(message);
    // A result of null counts as a result: the caller gets a null value, which is how the tests
    // recognise that nothing was found.
    if (const json::Value* result = message.find("result")) return *result;
    // An error becomes a string with "error: " in front, so that a test can compare it like any
    // result; the error code is left out. A message with neither member is returned whole, and a
    // failed comparison then shows it.
    if (const json::Value* error = message.find("error")) return json::Value("error: " + *error->find("message")->if_string());
    return message;
  }
};

TEST(ClServer, StartsAndEndsUnderEitherSpellingOfTheLanguage) {
  for (const char* language : {"cl", "CL"}) {
    ClServer server(language);
    // The server is ended before its error output is read, so the comparison below sees what it
    // wrote up to its exit.
    EXPECT_EQ(server.end(), 0) << language;
    // Compared as a whole, so any further line on standard error, a warning for instance, fails
    // the test too.
    EXPECT_EQ(server.process.err(), "[info] orvex-cl language server started\n") << language;
  }
}

// The steps build on each other in one session: open, the same text again, another text, close.
// The versions 1, 2 and 3 show which of them a published list belongs to.
TEST(ClServer, PublishesEachChangedListOnce) {
  ClServer server;
  server.process.send({did_open(kProgram)});
  std::string range = R"({"start":{"line":9,"character":2},"end":{"line":9,"character":25}})";
  EXPECT_EQ(server.next(), parse(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":")" +
                                 std::string(kUri) + R"(","version":1,"diagnostics":[{"range":)" + range +
                                 R"(,"severity":1,"code":"CPD0727","source":"orvex-cl","message":"&Y is not declared",
                                 "relatedInformation":[{"location":{"uri":")" + kUri + R"(","range":)" + range +
                                 R"(},"message":")" + kHelp + R"("}]}]}})"));

  // The same text again: analysed at once for the request, and nothing is published.
  server.process.send({did_change(kProgram, 2), request(2, "textDocument/documentSymbol", document())});
  // The four symbols are IN, Count, LOOP and S1. This read also guards against a second
  // publication: one sent before the answer would fail the id check in answer, and one sent later
  // would turn up among the two messages read below.
  EXPECT_EQ(server.answer(2).if_array()->size(), 4u);

  // Another text: published with its version once the debounce has run. (That the diagnostics
  // request answers null while the change waits depends on time, so it is checked on the injected
  // clock in cl_support_test, not here.)
  std::string changed = kProgram;
  // &Y occurs once in the program, and the new name is as long as the old one, so the line and
  // column of the error stay the same and just the name in its text changes.
  changed.replace(changed.find("&Y"), 2, "&Z");
  std::string diagnostics = request(3, "orvex/diagnostics", R"([")" + std::string(kUri) + R"("])");
  // Change and request go out together, so the request can reach the server while the change is
  // still waiting for its debounce.
  server.process.send({did_change(changed, 3), diagnostics});
  // The publication and the answer may come in either order, so both are read before either is
  // judged. Declarators are evaluated from left to right, which makes first the message that
  // arrived earlier.
  json::Value first = server.next(), second = server.next();
  // A notification has a method and an answer has none, and that tells the two apart. What the
  // answer holds is not checked, only its id.
  bool first_is_publish = first.find("method") != nullptr;
  const json::Value& published = first_is_publish ? first : second;
  EXPECT_EQ(*(first_is_publish ? second : first).find("id"), json::Value(3));
  EXPECT_EQ(*published.find("method"), json::Value("textDocument/publishDiagnostics"));
  EXPECT_EQ(*published.find("params")->find("version"), json::Value(3));
  // Asked again after the publication has been read, so the change has been analysed and the list
  // must be there.
  server.process.send({request(4, "orvex/diagnostics", R"([")" + std::string(kUri) + R"("])")});
  EXPECT_EQ(server.answer(4), parse(R"([{"at":{"kind":"path","path":"/home/me/prog.clle"},"line":10,"column":3,"endLine":0,
      "endColumn":0,"severity":30,"id":"CPD0727","text":"&Z is not declared","help":")" + kHelp + R"("}])"));

  // Closing clears the list, without a version.
  server.process.send({notification("textDocument/didClose", document())});
  // A published list replaces the one before it, so the empty array is what makes a client drop
  // the error of the closed document.
  EXPECT_EQ(server.next(), parse(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics",
                                     "params":{"uri":")" + std::string(kUri) + R"(","diagnostics":[]}})"));
  EXPECT_EQ(server.end(), 0);
}

TEST(ClServer, AnswersTheFeatureRequests) {
  ClServer server;
  server.process.send({did_open(kProgram)});
  // Has to be read here, since answer(2) below takes whatever message comes next. The ten requests
  // are then sent in one go and their answers read in the order of their ids.
  server.next(); // the diagnostics
  // Line 4 character 16 is inside &COUNT of CHGVAR VAR(&COUNT); line 6 character 17 inside GOTO's LOOP.
  server.process.send({
      request(2, "textDocument/hover", at(4, 16)),
      request(3, "textDocument/definition", at(6, 17)),
      request(4, "textDocument/prepareRename", at(4, 16)),
      request(5, "textDocument/rename", at(4, 16, R"(,"newName":" N ")")),
      request(6, "textDocument/rename", at(4, 16, R"(,"newName":"A B")")),
      request(7, "textDocument/rename", at(0, 0, R"(,"newName":"N")")),
      request(8, "textDocument/prepareRename", at(0, 0)),
      request(9, "textDocument/documentSymbol", document()),
      request(10, "textDocument/foldingRange", document()),
      request(11, "textDocument/completion", at(4, 13)),
  });
  // A range within one line, the end exclusive: range(4, 14, 19) covers the five letters of COUNT
  // and leaves out the & at character 13.
  auto range = [](int line, int from, int to) {
    return R"({"start":{"line":)" + std::to_string(line) + R"(,"character":)" + std::to_string(from) + R"(},"end":{"line":)" +
           std::to_string(line) + R"(,"character":)" + std::to_string(to) + "}}";
  };
  EXPECT_EQ(server.answer(2), parse(R"({"contents":{"kind":"markdown","value":"```orvex-cl\n*DEC (5 0)\n```\n\n**Count** \u00B7 variable"},
                                        "range":)" + range(4, 14, 19) + "}"));
  EXPECT_EQ(server.answer(3), parse(R"({"uri":")" + std::string(kUri) + R"(","range":)" + range(3, 0, 4) + "}"));
  EXPECT_EQ(server.answer(4), parse(range(4, 14, 19)));
  // The request gave the new name as " N " with blanks around it, and the edits must hold it
  // without them.
  auto edit = [&](int line, int from, int to) { return R"({"newText":"N","range":)" + range(line, from, to) + "}"; };
  // The declaration and three uses, in the order of the text. Count and COUNT are one variable, so
  // both spellings are replaced, and the & before each stays because the ranges begin after it.
  EXPECT_EQ(server.answer(5), parse(R"({"changes":{")" + std::string(kUri) + R"(":[)" + edit(2, 11, 16) + "," + edit(4, 14, 19) +
                                    "," + edit(4, 28, 33) + "," + edit(5, 11, 16) + "]}}"));
  // Blanks around a name are dropped, but one inside it makes the name invalid, and the request is
  // answered with an error instead of edits.
  EXPECT_EQ(server.answer(6), json::Value("error: A B is not a name"));
  // Position 0, 0 is on the command PGM, which is not a name of the program. The two requests
  // differ there: rename answers with an error, prepareRename with null.
  EXPECT_EQ(server.answer(7), json::Value("error: No name to rename here."));
  EXPECT_EQ(server.answer(8), json::Value());
  // Expects selectionRange to equal range: a symbol covers its name, not the statement that
  // declares it.
  auto symbol = [&](const char* name, const char* detail, int kind, int line, int from, int to) {
    return R"({"name":")" + std::string(name) + R"(","detail":")" + detail + R"(","kind":)" + std::to_string(kind) +
           R"(,"range":)" + range(line, from, to) + R"(,"selectionRange":)" + range(line, from, to) + "}";
  };
  EXPECT_EQ(server.answer(9), parse("[" + symbol("IN", "*CHAR 10 parameter", 13, 1, 11, 13) + "," +
                                    symbol("Count", "*DEC (5 0)", 13, 2, 11, 16) + "," + symbol("LOOP", "label", 20, 3, 0, 4) +
                                    "," + symbol("S1", "subroutine", 6, 10, 12, 14) + "]"));
  // Three blocks: PGM to ENDPGM, the IF whose THEN opens a DO to its ENDDO, and SUBR to ENDSUBR.
  // Lines count from 0, so the 14 lines of the program end at 13.
  EXPECT_EQ(server.answer(10), parse(R"([{"startLine":0,"endLine":13,"kind":"region"},{"startLine":5,"endLine":7,"kind":"region"},
                                         {"startLine":10,"endLine":12,"kind":"region"}])"));
  // Kept in a variable of its own because items below refers into it.
  json::Value completion = server.answer(11);
  const json::Array& items = *completion.if_array();
  // 103 fixed entries and the four names of this program. An ASSERT, because the indexes below
  // need a list of this length.
  ASSERT_EQ(items.size(), 107u);
  // Samples from the fixed part: a command, a built-in function and a special register, the last
  // at index 102, just before the program's own names. An entry added to that part moves these
  // indexes, the count above and the offset 103 below.
  EXPECT_EQ(items[0], parse(R"({"label":"PGM","kind":9,"detail":"command"})"));
  EXPECT_EQ(items[61], parse(R"({"label":"%SST","kind":3,"detail":"built-in function"})"));
  EXPECT_EQ(items[102], parse(R"({"label":"*TCAT","kind":21,"detail":"special register"})"));
  // The names of the program, compared as written JSON. The sortText is a 0 and the name in upper
  // case, so Count gives 0COUNT. The literal uses the delimiter J because "*DEC (5 0)" holds a
  // parenthesis followed by a quote, which would end a plain raw literal.
  EXPECT_EQ(json::write(json::Value(json::Array(items.begin() + 103, items.end()))),
            parse(R"J([{"label":"IN","kind":6,"detail":"*CHAR 10 parameter","sortText":"0IN"},
                       {"label":"Count","kind":6,"detail":"*DEC (5 0)","sortText":"0COUNT"},
                       {"label":"LOOP","kind":6,"detail":"label","sortText":"0LOOP"},
                       {"label":"S1","kind":2,"detail":"subroutine","sortText":"0S1"}])J").text);
  EXPECT_EQ(server.end(), 0);
}

// The diagnostics published for the text opened as a document of its own.
std::vector<std::string> published(ClServer& server, const std::string& uri, std::string_view text) {
  return testkit::published_diagnostics(server, uri, "cl", text);
}

using Form = testkit::PublishedCase;

// Each form the host accepts publishes nothing; beside it, a near form that is really wrong
// keeps its error, with its text and line.
TEST(ClServer, ValidFormsPublishNothingAndTheirNearWrongFormsKeepTheirErrors) {
  // An entry holds a title, a program and the expected messages, each written as line, severity,
  // code and text; an empty list means that nothing is reported. Lines count from 1: "3 error
  // CPD0735 label NOWHERE is not defined" is about the third line, with PGM as the first. Inside a
  // program \n ends a record, so a line that is just \n is a blank record, and its place matters
  // in the continuation cases. A new form is best added with a near form that must still fail, or
  // a check that became too lax would go unnoticed.
  const Form forms[] = {
      {"C1 a data area with a substring of *ALL or (start length)",
       "PGM\n"
       "  DCL &X *CHAR 10\n"
       "  CHGDTAARA DTAARA(QTEMP/MYDTA *ALL) VALUE(&X)\n"
       "  RTVDTAARA DTAARA(MYLIB/MYDTA (1 10)) RTNVAR(&X)\n"
       "  RTVDTAARA DTAARA(*GDA (5 2)) RTNVAR(&X)\n"
       "  CHGDTAARA DTAARA(*LDA *ALL) VALUE('Y')\n"
       "ENDPGM\n",
       {}},
      {"C1 near: a data area followed by a word that is no substring",
       "PGM\n  DCL &X *CHAR 10\n  CHGDTAARA DTAARA(A/B C) VALUE(&X)\nENDPGM\n",
       {"3 error CPD0744 A/B C is not a data area"}},
      {"C1 another element list: a CALL parameter with its type and length",
       "PGM\n  DCL &N *DEC (15 5)\n  CALL PGM(MYLIB/CALC) PARM(('ABC' (*CHAR 10)) (&N (*DEC 15 5)))\nENDPGM\n", {}},
      {"C1 near: a type that is none",
       "PGM\n  CALL PGM(CALC) PARM(('ABC' (*TEXT 10)))\nENDPGM\n",
       {"2 error CPD0744 unexpected (*TEXT 10) in the expression"}},
      {"C2 a *CHAR variable longer than 5000", "PGM\n  DCL VAR(&CMD) TYPE(*CHAR) LEN(9999)\nENDPGM\n", {}},
      {"C2 near: longer than 32767", "PGM\n  DCL VAR(&CMD) TYPE(*CHAR) LEN(40000)\nENDPGM\n",
       {"2 error CPD0744 &CMD: a *CHAR variable is 1 to 32767 long"}},
      {"C3 a *DEC length without decimal positions",
       "PGM\n  DCL VAR(&N) TYPE(*DEC) LEN(3)\n  CHGVAR &N 999\nENDPGM\n", {}},
      {"C3 near: more than 15 digits", "PGM\n  DCL VAR(&N) TYPE(*DEC) LEN(16)\nENDPGM\n",
       {"2 error CPD0744 &N: a *DEC variable has up to 15 digits and 9 positions"}},
      {"C4 the built-ins that completion offers, short names included",
       "PGM\n"
       "  DCL &P *PTR\n"
       "  DCL &S *CHAR 10\n"
       "  DCL &O *UINT 4\n"
       "  CHGVAR VAR(&P) VALUE(%ADDR(&S))\n"
       "  CHGVAR &P %ADDRESS(&S)\n"
       "  CHGVAR &O %OFS(&P)\n"
       "  CHGVAR &O %OFFSET(&P)\n"
       "  CHGVAR %OFS(&P) &O\n"
       "ENDPGM\n",
       {}},
      {"C4 near: a name that is no built-in",
       "PGM\n  DCL &P *PTR\n  DCL &O *UINT 4\n  CHGVAR &O %OFSET(&P)\nENDPGM\n",
       {"4 error CPD0744 %OFSET is not a built-in function"}},
      {"C5 operators written against a variable",
       "PGM\n"
       "  DCL &S *CHAR 1\n"
       "  DCL &A *CHAR 20\n"
       "  DCL &B *CHAR 10\n"
       "  DCL &C *CHAR 10\n"
       "  DCL &N *DEC (5 0)\n"
       "  IF (&S='A') THEN(RETURN)\n"
       "  CHGVAR &A (&B||&C)\n"
       "  CHGVAR &N (&N*2 + 1)\n"
       "  CHGVAR &N (%LEN(&B)-1)\n"
       "ENDPGM\n",
       {}},
      {"C5 near: two operands without an operator",
       "PGM\n  DCL &A *CHAR 20\n  DCL &B *CHAR 10\n  DCL &C *CHAR 10\n  CHGVAR &A (&B &C)\nENDPGM\n",
       {"5 error CPD0744 unexpected &C in the expression"}},
      {"C6 a variable as a part of a qualified name",
       "PGM\n"
       "  DCL &LIB *CHAR 10\n"
       "  DCL &PGM *CHAR 10\n"
       "  DCL &X *CHAR 10\n"
       "  RTVDTAARA DTAARA(&LIB/MYDTA) RTNVAR(&X)\n"
       "  CALL PGM(&LIB/&PGM)\n"
       "  CHGDTAARA DTAARA(MYLIB/&PGM) VALUE(&X)\n"
       "ENDPGM\n",
       {}},
      {"C6 near: the variable of a qualified name must be declared",
       "PGM\n  DCL &X *CHAR 10\n  RTVDTAARA DTAARA(&NOLIB/MYDTA) RTNVAR(&X)\nENDPGM\n",
       {"3 error CPD0727 &NOLIB is not declared"}},
      {"C7 THEN and CMD given by position",
       "PGM\n  DCL &A *DEC (1 0)\n  IF (&A *EQ 1) (GOTO END)\n  ELSE (CHGVAR &A 0)\nEND: ENDPGM\n", {}},
      {"C7 near: the label must exist", "PGM\n  DCL &A *DEC (1 0)\n  IF (&A *EQ 1) (GOTO NOWHERE)\nENDPGM\n",
       {"3 error CPD0735 label NOWHERE is not defined"}},
      {"C7 near: a nested command that is none is told in words",
       "PGM\n  DCL &A *DEC (1 0)\n  IF (&A *EQ 1) ('X')\nENDPGM\n",
       {"3 error CPD0744 Command 'X' in library *LIBL was not found."}},
      {"C7 the tokenizer's identifiers in the catalogue's words",
       "PGM\n  DCL &A *CHAR 1\n  CHGVAR &A (1\n  CHGVAR &A X'F'\nENDPGM\n",
       {"3 error CPD0014 Parentheses are not balanced.",
        "4 error CPD0017 A hexadecimal string must hold pairs of hexadecimal digits."}},
      {"C8 a qualifier before a special value opens no comment",
       "PGM\n"
       "  DCL &USR *CHAR 10\n"
       "  GRTOBJAUT OBJ(MYLIB/*ALL) OBJTYPE(*ALL) USER(&USR) AUT(*USE)\n"
       "  MYLIB/MYCMD SELECT((*INCLUDE *ALL/*ALL *ALL *ALL *ALL))\n"
       "  CHGVAR &USR 'QPGMR' /* a comment after a blank */\n"
       "ENDPGM\n",
       {}},
      {"C8 near: the statements after a qualified special value are read",
       "PGM\n  GRTOBJAUT OBJ(MYLIB/*ALL) OBJTYPE(*ALL) USER(&NOBODY)\n  CHGVAR &LATER 1\nENDPGM\n",
       {"2 error CPD0727 &NOBODY is not declared", "3 error CPD0727 &LATER is not declared"}},
      {"C8 near: after a blank it is a comment, which never closes: once, where it opens",
       "PGM\n  CHGVAR &EARLY 1\n  CHKOBJ OBJ(MYLIB /*ALL) OBJTYPE(*FILE)\n  CHGVAR &LATER 1\nENDPGM\n",
       {"2 error CPD0727 &EARLY is not declared", "3 error CPD0013 A comment is not closed."}},
      {"DCLF: the file is reported once where it is declared, and the names of its fields not at all",
       "PGM\n"
       "  DCLF FILE(MYLIB/ORDERS)\n"
       "  RCVF\n"
       "  DOWHILE (&IN03 *EQ '0')\n"
       "    IF (&ORDSTS *EQ 'H') THEN(CHGVAR &ORDSTS 'R')\n"
       "    RCVF\n"
       "    MONMSG CPF0864 EXEC(LEAVE)\n"
       "  ENDDO\n"
       "ENDPGM\n",
       {"2 error CPD0744 file MYLIB/ORDERS was not found"}},
      {"DCLF near: with OPNID(F1) the file gives only names that begin with F1_",
       "PGM\n  DCLF FILE(A) OPNID(F1)\n  RCVF OPNID(F1)\n  CHGVAR &F1_NAME 'X'\n  CHGVAR &TYPO 'Y'\nENDPGM\n",
       {"2 error CPD0744 file *LIBL/A was not found", "5 error CPD0727 &TYPO is not declared"}},
      {"DCLF near: without DCLF an undeclared name is reported", "PGM\n  CHGVAR &ORDSTS 'R'\nENDPGM\n",
       {"2 error CPD0727 &ORDSTS is not declared"}},
      {"a command given by position without parentheses: MONMSG's EXEC, IF's THEN, ELSE's and OTHERWISE's CMD",
       "PGM\n"
       "  DCL &A *CHAR 1\n"
       "  MONMSG CPF0000 *N GOTO ERROR\n"
       "  MonMsg CPF9999 *N GoTo Error\n"
       "  CHKOBJ OBJ(QTEMP/WORK) OBJTYPE(*FILE)\n"
       "  MONMSG (CPF9801 CPF9810) *N CHGVAR &A '1'\n"
       "  IF (&A = '1') CHGVAR &A '0'\n"
       "  ELSE CHGVAR &A '1'\n"
       "  SELECT\n"
       "  WHEN (&A *EQ '0') GOTO ERROR\n"
       "  OTHERWISE CHGVAR &A '2'\n"
       "  ENDSELECT\n"
       "ERROR: ENDPGM\n",
       {}},
      {"positional command near: a GOTO without its label",
       "PGM\n  MONMSG CPF0000 *N GOTO\nENDPGM\n", {"2 error CPD0744 GOTO needs a label"}},
      {"positional command near: the label must exist",
       "PGM\n  MONMSG CPF0000 *N GOTO NOWHERE\nENDPGM\n", {"2 error CPD0735 label NOWHERE is not defined"}},
      {"a command given by position takes its keyword parameters along: IF's THEN, ELSE's and OTHERWISE's CMD, "
       "WHEN's THEN and MONMSG's EXEC",
       "PGM\n"
       "  DCL &PLKBN *CHAR 1\n"
       "  DCL &IN02 *LGL\n"
       "  DCL &B *CHAR 1\n"
       "  DCL &PageStr *CHAR 10\n"
       "  DCL &PageStr10 *CHAR 10\n"
       "  IF (&PLKBN *EQ '1') CHGVAR VAR(&IN02) VALUE('1')\n"
       "  ELSE CHGVAR VAR(&B) VALUE('2')\n"
       "  SELECT\n"
       "  WHEN (&PLKBN *EQ '1') CHGVAR VAR(&B) VALUE('1')\n"
       "  OTHERWISE CHGVAR VAR(&PageStr) VALUE(&PageStr10)\n"
       "  ENDSELECT\n"
       "  IF (&B *EQ '2') SBMJOB CMD(CALL PGM(MYLIB/NIGHTLY)) JOB(NIGHTLY)\n"
       "  ELSE IF (&B *EQ '3') CHGVAR VAR(&IN02) VALUE('0')\n"
       "  ELSE SBMJOB CMD(CALL PGM(MYLIB/DAILY)) JOB(DAILY)\n"
       "  MONMSG CPF0000 *N CHGVAR VAR(&B) VALUE('3')\n"
       "ENDPGM\n",
       {}},
      {"command by position near: a CHGVAR with nothing after it",
       "PGM\n  DCL &A *CHAR 1\n  IF (&A *EQ '1') CHGVAR\nENDPGM\n", {"3 error CPD0744 CHGVAR needs VAR"}},
      {"command by position near: its keyword parameters are read, and an undeclared name in them is reported",
       "PGM\n  DCL &A *CHAR 1\n  ELSE CHGVAR VAR(&NOSUCH) VALUE('2')\n  WHEN (&A *EQ '1') CHGVAR VAR(&A)\nENDPGM\n",
       {"3 error CPD0727 &NOSUCH is not declared", "4 error CPD0744 CHGVAR needs VALUE"}},
      {"command by position near: a label named in its keyword parameter must exist",
       "PGM\n  DCL &A *CHAR 1\n  IF (&A *EQ '1') GOTO CMDLBL(NOWHERE)\nENDPGM\n",
       {"3 error CPD0735 label NOWHERE is not defined"}},
      {"names with the national characters that code pages put where others have #, @ and $",
       "PGM PARM(&A\u00d1O)\n"
       "  DCL VAR(&A\u00d1O) TYPE(*CHAR) LEN(4)\n"
       "  DCL VAR(&\u00a7RESTO) TYPE(*CHAR) LEN(10)\n"
       "  DCL &K\u00c6\u00d8\u00c5\u00c4\u00d6\u00a3\u00e0\u00d0 *CHAR 14\n"
       "  CHGVAR VAR(&A\u00d1O) VALUE('2024')\n"
       "  CHGVAR &K\u00c6\u00d8\u00c5\u00c4\u00d6\u00a3\u00e0\u00d0 (&A\u00d1O *CAT &\u00a7RESTO)\n"
       "  CALL PGM(MILIB\u00d1/PGM\u00d1) PARM(&A\u00d1O)\n"
       "  CHKOBJ OBJ(LIB\u00d1/*ALL) OBJTYPE(*FILE)\n"
       "  MONMSG CPF9801 EXEC(GOTO CMDLBL(FIN\u00d1))\n"
       "  CALLSUBR SUBR(C\u00c4LC)\n"
       "  SUBR SUBR(C\u00c4LC)\n"
       "  ENDSUBR\n"
       "FIN\u00d1: ENDPGM\n",
       {}},
      {"national characters near: other letters outside A-Z end a variable's name",
       "PGM\n  DCL VAR(&A\u00c9O) TYPE(*CHAR) LEN(4)\n  CHGVAR &A\u00f1O '2024'\nENDPGM\n",
       {"2 error CPD0744 &A \u00c9O is not a CL variable", "3 error CPD0727 &A is not declared"}},
      {"national characters near: a name spelt with another national character is another name",
       "PGM\n  DCL VAR(&A\u00d1O) TYPE(*CHAR) LEN(4)\n  CHGVAR &A\u00a3O '2024'\n  GOTO FIN\u00d1\nFIN\u00d0: ENDPGM\n",
       {"3 error CPD0727 &A\u00a3O is not declared", "4 error CPD0735 label FIN\u00d1 is not defined"}},
      {"declarations among the program's options, its copyright and an INCLUDE, whose member is reported once",
       "PGM        PARM(&MODE)\n"
       "  DCLPRCOPT  DFTACTGRP(*NO) ACTGRP(*CALLER) +\n"
       "               USRPRF(*OWNER)\n"
       "  COPYRIGHT  TEXT('Copyright 2024 the authors of this +\n"
       "               program')\n"
       "  DCL        VAR(&MODE) TYPE(*CHAR) LEN(1)\n"
       "  INCLUDE    SRCMBR(STDDCL) SRCFILE(MYLIB/QCLSRC)\n"
       "  DCL        VAR(&COUNT) TYPE(*DEC) LEN(5 0)\n"
       "  CHGVAR     &COUNT &STDCOUNT\n"
       "ENDPGM\n",
       {"7 error CPD0744 member STDDCL of file MYLIB/QCLSRC was not found"}},
      {"declarations near: a DCL after the first real command",
       "PGM\n  COPYRIGHT TEXT('X')\n  DCL &A *CHAR 1\n  CHGVAR &A 'Y'\n  DCL &B *CHAR 1\nENDPGM\n",
       {"5 error CPD0756 declarations come before the first command"}},
      {"a blank record ends the command before it, though that one ends in a plus",
       "PGM\n"
       "  DCL VAR(&X) TYPE(*CHAR) LEN(10) +\n"
       "\n"
       "  DCL VAR(&Y) TYPE(*CHAR) LEN(10)\n"
       "  CRTBNDDIR BNDDIR(QTEMP/MYDIR) TEXT('Service programs of the shop') +\n"
       "\n"
       "  ADDBNDDIRE BNDDIR(QTEMP/MYDIR) OBJ((MYLIB/MYSRV *SRVPGM))\n"
       "  CHGVAR &Y &X +\n"
       "    \t\n"
       "ENDPGM\n",
       {}},
      {"blank record near: a CALL whose parameter list a blank record cuts",
       "PGM\n"
       "  DCL &SIZE *CHAR 4\n"
       "  CALL PGM(QUSCRTUS) PARM('SPACE     QTEMP' /* name */ +\n"
       "\n"
       "                           X'0000FFFF')\n"
       "  CHGVAR &SIZE X'00000001'\n"
       "ENDPGM\n",
       {"3 error CPD0014 Parentheses are not balanced.", "5 error CPD0014 Parentheses are not balanced."}},
      {"blank record near: a plus before a record that is not blank still continues",
       "PGM\n  DCL VAR(&X) TYPE(*CHAR) LEN(10) +\n  DCL VAR(&Y) TYPE(*CHAR) LEN(10)\n  CHGVAR &Y &X\nENDPGM\n",
       {"3 error CPD0727 &Y is not declared", "4 error CPD0727 &Y is not declared"}},
      {"continuation near: without the plus the blank line ends the statement",
       "PGM\n  CALL PGM(QUSCRTUS) PARM('SPACE     QTEMP'\n\n  X'0000FFFF')\nENDPGM\n",
       {"2 error CPD0014 Parentheses are not balanced.", "4 error CPD0014 Parentheses are not balanced."}},
      {"a comment over records after a string continued by a plus",
       "PGM\n"
       "  DCL &MSG *CHAR 80\n"
       "  CHGVAR &MSG ('The lock is +\n"
       "    reset') /* 'Reset Lock +\n"
       "    Flag' */\n"
       "  SNDPGMMSG MSG(&MSG)\n"
       "ENDPGM\n",
       {}},
      {"comment near: a comment that is never closed keeps its error",
       "PGM\n  DCL &MSG *CHAR 80\n  CHGVAR &MSG ('The lock is +\n    reset') /* 'Reset Lock +\n    Flag'\nENDPGM\n",
       {"4 error CPD0013 A comment is not closed."}},
      {"numbers written against operators",
       "PGM\n"
       "  DCL &X *DEC (5 0)\n"
       "  DCL &N *DEC (5 0)\n"
       "  DCL &S *CHAR 10\n"
       "  CHGVAR &X (2+1)\n"
       "  CHGVAR &X (10*&N)\n"
       "  CHGVAR &X (&N*2+1)\n"
       "  CHGVAR &X (&N-1)\n"
       "  CHGVAR &X (1+&N)\n"
       "  CHGVAR &X (-1+&N*-2)\n"
       "  CHGVAR &X (&N/2+%LEN(&S))\n"
       "  IF (1=&N) THEN(CHGVAR %SST(&S 1 2) 'AB')\n"
       "  CALL PGM(MYLIB/CALC) PARM((&N+1) 'X')\n"
       "ENDPGM\n",
       {}},
      {"numbers near: an operator without its operand",
       "PGM\n  DCL &X *DEC (5 0)\n  CHGVAR &X (2+)\nENDPGM\n", {"3 error CPD0744 an operand is missing"}},
      {"numbers near: two numbers without an operator",
       "PGM\n  DCL &X *DEC (5 0)\n  CHGVAR &X (2 3+1)\nENDPGM\n", {"3 error CPD0744 unexpected 3 in the expression"}},
      {"relational and logical operator words written against an operand",
       "PGM\n"
       "  DCL &X *DEC (5 0)\n"
       "  DCL &A *CHAR 1\n"
       "  DCL &B *CHAR 1\n"
       "  IF (&X*GT 5) THEN(RETURN)\n"
       "  IF (&A*EQ&B) THEN(RETURN)\n"
       "  IF (&A *EQ 'X'*AND&B *NE 1) THEN(RETURN)\n"
       "  CHGVAR &A ('Q'*CAT&B)\n"
       "  CHGVAR &X (&X*2)\n"
       "ENDPGM\n",
       {}},
      {"operator words near: a comparison without its right side",
       "PGM\n  DCL &X *DEC (5 0)\n  IF (&X*GT) THEN(RETURN)\nENDPGM\n", {"3 error CPD0744 an operand is missing"}},
      {"operator words near: comparisons do not chain",
       "PGM\n  DCL &X *DEC (5 0)\n  IF (&X*GT 5*EQ 1) THEN(RETURN)\nENDPGM\n",
       {"3 error CPD0744 unexpected *EQ in the expression"}},
  };
  // One process takes the whole table, the wrong programs among the valid ones, so it also has to
  // keep working after each error it reports.
  ClServer server;
  testkit::expect_published_cases(server, "cl", "file:///home/me/form", ".clle", forms);
  EXPECT_EQ(server.end(), 0);
}

// A name that may be a field of a DCLF file is no declared variable: hover, definition and
// rename find nothing there, and a declared variable beside it still answers.
TEST(ClServer, NamesThatMayBeFieldsOfAFileAnswerNoFeature) {
  ClServer server;
  // OPNID(F1) makes any name that begins with F1_ a possible field of file A. The file is not
  // found, so its fields are unknown and &F1_QTY can be neither confirmed nor refused.
  const std::string program = "PGM\n"
                              "  DCLF FILE(A) OPNID(F1)\n"
                              "  DCL &N *DEC (5 0)\n"
                              "  CHGVAR &N (&F1_QTY+1)\n"
                              "ENDPGM\n";
  // The comparison is exact: the missing file is reported, and no CPD0727 for &F1_QTY may stand
  // beside it. The same program is then used for the requests below.
  EXPECT_EQ(published(server, kUri, program), std::vector<std::string>{"2 error CPD0744 file *LIBL/A was not found"});
  // Line 3 character 15 is inside &F1_QTY, character 10 inside &N.
  server.process.send({
      request(2, "textDocument/hover", at(3, 15)),
      request(3, "textDocument/definition", at(3, 15)),
      request(4, "textDocument/prepareRename", at(3, 15)),
      request(5, "textDocument/rename", at(3, 15, R"(,"newName":"F1_AMT")")),
      request(6, "textDocument/definition", at(3, 10)),
  });
  // Null and not an error: for hover, definition and prepareRename it is a normal answer that
  // nothing is there.
  EXPECT_EQ(server.answer(2), json::Value());
  EXPECT_EQ(server.answer(3), json::Value());
  EXPECT_EQ(server.answer(4), json::Value());
  // F1_AMT would be a good name, so the refusal comes from the position and not from the new name.
  EXPECT_EQ(server.answer(5), json::Value("error: No name to rename here."));
  EXPECT_EQ(server.answer(6), parse(R"({"uri":")" + std::string(kUri) +
                                    R"(","range":{"start":{"line":2,"character":7},"end":{"line":2,"character":8}}})"));
  EXPECT_EQ(server.end(), 0);
}

// A name with a national character is one name: hover, definition and rename take it whole, and
// its ranges count that character as one.
TEST(ClServer, ANameWithANationalCharacterIsOneName) {
  ClServer server;
  const std::string program = "PGM\n"
                              "  DCL &A\u00d1O *CHAR 4\n"
                              "  CHGVAR &A\u00d1O ('2024' *TCAT &A\u00d1O)\n"
                              "ENDPGM\n";
  // No message at all: the name is accepted in its declaration and in both uses.
  EXPECT_EQ(published(server, kUri, program), std::vector<std::string>{});
  // Line 2 character 11 is inside the first &AÑO of CHGVAR.
  server.process.send({
      request(2, "textDocument/definition", at(2, 11)),
      request(3, "textDocument/rename", at(2, 11, R"(,"newName":"YEAR")")),
  });
  auto range = [](int line, int from, int to) {
    return R"({"start":{"line":)" + std::to_string(line) + R"(,"character":)" + std::to_string(from) + R"(},"end":{"line":)" +
           std::to_string(line) + R"(,"character":)" + std::to_string(to) + "}}";
  };
  // Characters 7 to 10 are the three letters after the &; counted in bytes the end would be 11.
  EXPECT_EQ(server.answer(2), parse(R"({"uri":")" + std::string(kUri) + R"(","range":)" + range(1, 7, 10) + "}"));
  // The new name goes in without an &, since the ranges start after the one already in the text.
  auto edit = [&](int line, int from, int to) { return R"({"newText":"YEAR","range":)" + range(line, from, to) + "}"; };
  EXPECT_EQ(server.answer(3), parse(R"({"changes":{")" + std::string(kUri) + R"(":[)" + edit(1, 7, 10) + "," +
                                    edit(2, 10, 13) + "," + edit(2, 29, 32) + "]}}"));
  EXPECT_EQ(server.end(), 0);
}

// Realistic programs written for these tests, mixing the forms above with ordinary ones: none
// publishes an error but the one that says a DCLF file was not found.
TEST(ClServer, ValidProgramsPublishNoErrorButTheirFilesAsNotFound) {
  ClServer server;
  // Numbers the documents, valid1.clle, valid2.clle and so on, so that each program has a URI of
  // its own in the shared server.
  int n = 0;
  for (const cltest::ValidProgram& p : cltest::kValidPrograms) {
    // The messages expected for this program, in the order of publication. Empty entries in
    // p.files stand for no message and are left out; kept, they would never match a published one.
    std::vector<std::string> files;
    for (std::string_view f : p.files)
      if (!f.empty()) files.emplace_back(f);
    // The lists are compared whole, so an error that is not expected fails just as a missing one
    // does, and p.name tells which program it was.
    EXPECT_EQ(published(server, "file:///home/me/valid" + std::to_string(++n) + ".clle", p.text), files) << p.name;
  }
  // An exit code of 0 after the last program shows that the one process got through the entire
  // list.
  EXPECT_EQ(server.end(), 0);
}

} // namespace
