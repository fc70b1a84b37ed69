// Free-form statements get their syntax messages through the real program (`lsp rpgle`), with
// their texts and places; deep nesting and long chains are analysed on a 1 MiB stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::LspProcess;

// The command that with_small_stack builds from the program and its arguments replaces both: its
// path and its args start the process, so whatever wraps the program stays in force for the
// server's whole life.
LspProcess small_stack_server() {
  testkit::Command command = testkit::with_small_stack(testkit::program_path(), {"lsp", "rpgle"});
  // A prvalue, so under C++17 the process object is built directly in RpgServer's member, through
  // the conditional there as well.
  return LspProcess(command.path, command.args);
}

// Default document of messages(). Tests that keep to it send rising versions, so a later text
// replaces the earlier one in the same server.
constexpr const char* kUri = "orvexmbr://dev/APPLIB/QRPGLESRC/PARSE.rpgle";

// Gives a complete JSON string, with its quotes and escapes. RPG source full of line feeds,
// apostrophes and quotes can then be spliced into the hand-written requests, which therefore put
// no quotes of their own around it.
std::string js(std::string_view text) { return json::write(json::Value(text)); }

std::string member_text(const json::Value& object, std::string_view key) {
  const json::Value* v = object.find(key);
  if (!v) return "";
  if (const std::string* s = v->if_string()) return *s;
  return json::write(*v);
}

// One server process for the length of a test. The constructor does the handshake, messages() may
// then run as often as needed, and end() comes last. Each read takes the next message in the
// stream, so every method has to consume exactly the messages its own requests bring; one left
// over would be taken for the answer to a later request.
struct RpgServer {
  LspProcess process;
  explicit RpgServer(bool small_stack = false)
      : process(small_stack ? small_stack_server()
                            : LspProcess(testkit::program_path(), {"lsp", "rpgle"})) {
    // Only initialize carries an id and so gets an answer; initialized is a notification. That is
    // why two messages are sent and one is read.
    process.send({R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})",
                  R"({"jsonrpc":"2.0","method":"initialized","params":{}})"});
    // EXPECT records a failure but does not stop the constructor, so a test whose handshake failed
    // still goes on to its own checks.
    EXPECT_TRUE(process.next());
  }
  // Waits up to a minute, which leaves room for the very long statements. If no message comes, the
  // string "(nothing)" stands in for it, so the failure text printed by the callers says what
  // happened.
  json::Value next() { return process.next(std::chrono::seconds(60)).value_or(json::Value("(nothing)")); }
  // Opens (or replaces) the document, waits for its publication and gives its messages as
  // "line:column ID severity text". A list that did not change is not published again: a text
  // whose list may equal the last one goes to a document of its own (version 1 of another uri).
  std::vector<std::string> messages(const std::string& text, int version, const std::string& uri = kUri) {
    // Version 1 means open and any other version means change, so the first call for a uri has to
    // pass 1 and later calls for that uri higher numbers.
    std::string method = version == 1 ? "textDocument/didOpen" : "textDocument/didChange";
    // The two methods take different shapes: didOpen carries the language and the text inside
    // textDocument, while didChange carries a list of changes. Its one change has no range, which
    // in the protocol means that the text replaces the whole document.
    std::string params = version == 1
                             ? R"({"textDocument":{"uri":)" + js(uri) + R"(,"languageId":"rpgle","version":1,"text":)" +
                                   js(text) + "}}"
                             : R"({"textDocument":{"uri":)" + js(uri) + R"(,"version":)" + std::to_string(version) +
                                   R"(},"contentChanges":[{"text":)" + js(text) + "}]}";
    process.send({R"({"jsonrpc":"2.0","method":")" + method + R"(","params":)" + params + "}"});
    // The publication is read before anything else is sent, so the message after the request below
    // is its answer. Only the method of the publication is checked; the rows come from that
    // answer.
    json::Value published = next();
    EXPECT_EQ(member_text(published, "method"), "textDocument/publishDiagnostics") << json::write(published);
    // The version doubles as the request id, which keeps it apart from 0 for initialize and 99 for
    // shutdown as long as versions stay between them. Documents that all use version 1 repeat the
    // id 1, but each answer is read before the next request goes out.
    process.send({R"({"jsonrpc":"2.0","id":)" + std::to_string(version) + R"(,"method":"orvex/diagnostics","params":[)" +
                  js(uri) + "]}"});
    json::Value answer = next();
    std::vector<std::string> rows;
    const json::Value* result = answer.find("result");
    // An error answer has no result. The failure is recorded here because the empty list returned
    // next would otherwise equal the expectation of a row that wants no messages.
    if (!result || !result->if_array()) {
      ADD_FAILURE() << json::write(answer);
      return rows;
    }
    // Rows keep the order of the answer and are not sorted, so the comparisons in the tests fix
    // the order of the messages as well as their content. Lines and columns are the server's own
    // and count from 1.
    for (const json::Value& d : *result->if_array())
      rows.push_back(member_text(d, "line") + ":" + member_text(d, "column") + " " + member_text(d, "id") + " " +
                     member_text(d, "severity") + " " + member_text(d, "text"));
    return rows;
  }
  // Gives the result of finish(), which the tests compare with 0.
  int end() {
    // shutdown is a request and exit a notification, so one answer is due; it is read before
    // waiting for the process to finish.
    process.send({R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
    next();
    return process.finish();
  }
};

// Repeats a piece of any length, such as "NOT ", where std::string's fill constructor repeats only
// a single character. Zero times gives an empty string.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Nearly every statement holds one mistake, and all stand in one document, so the test also shows
// that the parser recovers: a mistake that swallowed the following statement would lose or move
// the rows after it.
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

// Forms the host's compiler accepts publish no message; beside each, the near form that is
// really wrong keeps its message, text and place.
TEST(RpgParse, ValidFormsPublishNothingAndTheirNearFormsKeepTheirMessages) {
  // One server takes all the rows below, each as a document of its own.
  RpgServer server;
  // Column n of a fixed-form line, then the text.
  auto at = [](std::size_t column, std::string_view text) { return std::string(column - 1, ' ') + std::string(text); };
  // A fixed-form line with each entry starting in its column (columns count characters, not
  // bytes), ended by a line feed.
  auto spec = [](std::initializer_list<std::pair<std::size_t, std::string_view>> entries) {
    std::string line;
    // The next column to be written, counted from 1. It is kept apart from line.size(), which
    // counts bytes.
    std::size_t column = 1;
    for (const auto& [from, text] : entries) {
      // Entries have to be listed from left to right. One that starts left of the current column
      // gets no padding and simply follows the text before it, in the wrong column.
      for (; column < from; ++column) line += ' ';
      line += text;
      // Bytes of the form 10xxxxxx continue a UTF-8 character and do not advance the column.
      // "AÑOSYS" from column 7 has seven bytes but six characters, so the column becomes 13, and
      // eleven blanks bring an entry meant for column 24 to its place.
      for (unsigned char c : text) column += (c & 0xC0) != 0x80;
    }
    return line + "\n";
  };
  // Used twice in a row to carry a comment beyond column 80: one that has reached column 38 then
  // ends in column 118.
  const std::string past_80(40, '-');
  struct Row {
    // Says in words what the row tries; it is printed when the row fails.
    const char* form;
    std::string text;
    // An empty list means that the form is accepted without any message.
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows = {
      {"// from column 7, outside and inside /free",
       at(6, "H DFTACTGRP(*NO)\n") + at(7, "// a comment from column 7\n") + at(7, "/free\n") +
           at(7, "// and one inside /free\n") + at(8, "x = 1;\n") + at(7, "/end-free\n"),
       {}},
      {"// from column 6", at(6, "// a comment from column 6\n") + at(6, "H DFTACTGRP(*NO)\n"), {}},
      {"a directive word that is not one", at(7, "/foo bar\n"),
       {"1:7 RNF0274 30 The directive is not recognized; it is ignored."}},
      {"// after a specification letter in column 6", at(6, "C// not a comment\n"),
       {"1:7 RNF0274 30 The directive is not recognized; it is ignored."}},
      {"a // comment that runs past column 80 in /free",
       at(7, "/free\n") + at(8, "x = 1;   // the comment runs on" + past_80 + past_80 + "\n") +
           at(8, "// a whole line of comment " + past_80 + past_80 + "\n") + at(7, "/end-free\n"),
       {}},
      {"statement text past column 80 in /free",
       at(7, "/free\n") + at(8, "x = 1;") + std::string(67, ' ') + "y = 2;\n" + at(7, "/end-free\n"),
       {"2:81 RNF5501 20 Free-form specifications do not take a comment area."}},
      {"calls of procedures named like fixed-form operation codes",
       "**FREE\ndcl-pr add int(10);\n  n int(10) const options(*nopass);\nend-pr;\n"
       "add();\nadd(1);\nscan(x);\nmove(a : b);\n",
       {}},
      {"a fixed-form operation with its operands", "**FREE\nadd x y;\n",
       {"2:1 RNF5346 30 Operation ADD is not allowed in free form."}},
      {"a prototype with OVERLOAD and no END-PR", "**FREE\ndcl-pr fmt varchar(10) overload(fmtA : fmtB);\ndcl-s x int(10);\n", {}},
      {"a prototype with OVERLOAD and END-PR on its line", "**FREE\ndcl-pr fmt varchar(10) overload(fmtA : fmtB) end-pr;\n", {}},
      {"a prototype with OVERLOAD and END-PR after it", "**FREE\ndcl-pr fmt varchar(10) overload(fmtA : fmtB);\nend-pr;\n", {}},
      {"a prototype with parameters and no END-PR", "**FREE\ndcl-pr bad varchar(10);\n  p int(10);\ndcl-s y int(10);\n",
       {"2:1 RNF3556 20 The group has no END-PR; one is assumed."}},
      {"a prototype with OVERLOAD given a parameter",
       "**FREE\ndcl-pr fmt varchar(10) overload(fmtA : fmtB);\n  p int(10);\nend-pr;\n",
       {"3:5 RNF5377 20 The expression should end here.", "4:1 RNF3551 20 END-PR has no group to end."}},
      {"embedded SQL with delimited names, SQL literals, comments and marks",
       "**FREE\ndcl-s n int(10);\ndcl-s x varchar(100);\n"
       "exec sql select count(*) into :n from mylib.t as \"tbl\";\n"
       "exec sql select r.\"text\" into :x\n"
       "  from xmltable('$d/item' passing xmlparse(document :x) as \"result\"\n"
       "       columns \"text\" varchar(50) path 'it''s', \"a;b\"\"c\" int path 'n') as r\n"
       "  where r.\"text\" || 'x;' != ? -- isn't it\n"
       "    and 1 = 1 /* it's ; a comment\n"
       "    that runs on */ ;\n",
       {}},
      {"a delimited name left open in embedded SQL", "**FREE\ndcl-s n int(10);\nexec sql select count(*) into :n from t as \"tbl;\n",
       {"3:44 RNF0201 30 \" is not valid here."}},
      {"embedded SQL in column-limited free form and in fixed form",
       at(8, "exec sql select count(*) into :n from t as \"tbl\";\n") + at(6, "C/EXEC SQL\n") +
           at(6, "C+ SELECT XMLPARSE(DOCUMENT :X) AS \"result\"\n") + at(6, "C+   INTO :N FROM T WHERE A = 'it''s'\n") +
           at(6, "C/END-EXEC\n"),
       {}},
      {"empty statements after a statement", "**FREE\ndcl-ds config likeds(il_config) inz(*likeds);;\nx = 1;;\n;\n", {}},
      {"a statement after the end of one on its line", "**FREE\nx = 1; y\n",
       {"2:8 RNF5508 30 Something follows the end of the free-form statement."}},
      {"multiplication by a number written against the *",
       "**FREE\nsecs = (mins - secs) *60;\nts = (ms + OFFSET) *10000;\nif *in60 = *on;\nendif;\n", {}},
      {"the same in an extended factor 2", at(6, "C") + at(20, "eval      secs = (mins - secs) *60\n"), {}},
      {"a * with no operand after it", "**FREE\nx = a *;\n",
       {"2:8 RNF0637 30 An operand is missing; the statement is ignored."}},
      {"subfields named like FOR's words",
       "**FREE\nfor idx = 1 to ds.To.Count;\nendfor;\nfor i = ds.by by ds.downto downto x.to;\nendfor;\n"
       "for i = to(1) to by;\nendfor;\n",
       {}},
      {"a FOR limit without its TO", "**FREE\nfor idx = 1 ds.To.Count;\nendfor;\n",
       {"2:13 RNF5377 20 The expression should end here."}},
      {"FOR without a start value, its clauses in either order",
       "**FREE\nfor idx to 10;\nendfor;\nfor ds.idx by 2 downto 0;\nendfor;\n", {}},
      {"a FOR index followed by a value without =", "**FREE\nfor idx 1 to 10;\nendfor;\n",
       {"2:9 RNF5377 20 The expression should end here."}},
      // Column-limited source padded so that a // comment begins in column 80, the last of the
      // statement: the comment runs on into the comment area.
      {"a // comment from column 80, inside and outside /free",
       spec({{8, "dcl-pr getFile;"}}) + spec({{13, "ParIFSFile  VarChar(1024)   Const;"}, {80, "//IFS File Name"}}) +
           spec({{8, "end-pr;"}}) + spec({{7, "/free"}}) + spec({{8, "x = 1;"}, {80, "//a comment"}}) + spec({{7, "/end-free"}}),
       {}},
      {"a single / in column 80 before a blank",
       spec({{8, "dcl-pr getFile;"}}) + spec({{13, "ParIFSFile  VarChar(1024)   Const;"}, {80, "/ IFS File Name"}}) +
           spec({{8, "end-pr;"}}),
       {"2:80 RNF5508 30 Something follows the end of the free-form statement."}},
      {"the same inside /free", spec({{7, "/free"}}) + spec({{8, "x = 1;"}, {80, "/ a"}}) + spec({{7, "/end-free"}}),
       {"2:80 RNF5508 30 Something follows the end of the free-form statement.",
        "2:81 RNF5501 20 Free-form specifications do not take a comment area."}},
      // An extender is written against its operation code; after a blank, a parenthesised list is
      // the first operand.
      {"a search argument in parentheses after a blank",
       "**FREE\ndcl-s AppName char(10);\nSETLL (AppName) RSECP01003;\nREADE (AppName) RSECP01003;\n"
       "dsply (AppName);\nchain (AppName : 1) file;\nif (e);\nendif;\nif (amt);\nendif;\nreturn (rtn);\n",
       {}},
      {"the same inside /free of column-limited source",
       at(7, "/free\n") + at(8, "setll (AppName) RSECP01003;\n") + at(8, "dsply (name);\n") + at(7, "/end-free\n"), {}},
      {"a parenthesised name against the operation code", "**FREE\nSETLL(AppName) file;\ndsply(name);\n",
       {"2:7 RNF5049 20 The extender is not one this operation takes; it is ignored.",
        "3:7 RNF5049 20 The extender is not one this operation takes; it is ignored."}},
      // A specification that holds nothing but its form type is a blank line.
      {"specifications that hold only their form type",
       spec({{6, "FMYFILE    IF   E           K DISK"}}) + spec({{6, "D"}}) + spec({{6, "D"}, {7, "X"}, {24, "S"}, {38, "10I 0"}}) +
           spec({{6, "d"}}) + spec({{6, "D"}, {7, "DS1"}, {24, "DS"}}) + spec({{6, "D"}}) +
           spec({{6, "D"}, {8, "SUB1"}, {39, "5A"}}) + spec({{6, "C"}}) + spec({{6, "C"}, {26, "EVAL"}, {36, "X = 1"}}) +
           spec({{6, "O"}}) + spec({{6, "P"}}),
       {}},
      {"a D continuation with keywords and no definition before it",
       spec({{6, "FMYFILE    IF   E           K DISK"}}) + spec({{6, "D"}}) + spec({{6, "D"}, {16, "INZ(1)"}}),
       {"3:7 RNF3703 20 A subfield or parameter appears outside any structure, prototype or interface."}},
      // TEST's date or time format may carry its separator directly, the field after it.
      {"TEST's format with its separator",
       "**FREE\ntest(de) *ymd. A_YMD;\ntest(de) *iso- fld;\ntest(de) *dmy/ fld;\ntest(de) *mdy& fld;\n"
       "test(te) *hms: fld;\ntest(de) *ymd fld;\n",
       {}},
      {"TEST's format with a separator and no field", "**FREE\ntest(de) *ymd.;\n",
       {"2:14 RNF5358 30 . is not expected here."}},
      // An extended factor 2 continued on the next calculation reads as it would on one line.
      {"an extended factor 2 continued with an indicator",
       spec({{6, "C"}, {26, "IF"}, {36, "*INKC = '1' OR"}}) + spec({{6, "C"}, {36, "*INKL = '1'"}}) +
           spec({{6, "C"}, {26, "ENDIF"}}) + spec({{6, "C"}, {26, "EVAL"}, {36, "X = Y *"}}) + spec({{6, "C"}, {36, "*ON"}}),
       {}},
      {"the same in free form, the indicator at the line's start", "**FREE\nif *inkc = '1' or\n*inkl = '1';\nendif;\n", {}},
      {"an extended factor 2 continued with nothing after the operator",
       spec({{6, "C"}, {26, "IF"}, {36, "*INKC = '1' OR"}}) + spec({{6, "C"}, {36, "*INKL ="}}) + spec({{6, "C"}, {26, "ENDIF"}}),
       {"2:80 RNF0637 30 An operand is missing; the statement is ignored."}},
      // The characters that national code pages put where others have #, @ and $ are name
      // characters wherever those three are.
      {"names with national characters",
       spec({{6, "D"}, {7, "AÑOSYS"}, {24, "S"}, {39, "4S 0"}}) + spec({{6, "C"}, {26, "MOVEL"}, {36, "AÑOSYS"}, {50, "AMDSYS"}}) +
           spec({{6, "C"}, {26, "EVAL"}, {36, "§X£ = ÄÖÅ + ÆØ + àÐ"}}) + spec({{8, "WRITE ENGAÑO;"}}) +
           spec({{8, "exec sql select AÑINGE, ACLAVE into :AÑOSYS, :x from AÑOS;"}}) + spec({{6, "C/EXEC SQL"}}) +
           spec({{6, "C+ SELECT AÑINGE INTO :AÑOSYS FROM T"}}) + spec({{6, "C/END-EXEC"}}),
       {}},
      {"other letters outside A-Z in names", "**FREE\nWRITE CAFÉ;\nWRITE engaño;\n",
       {"2:10 RNF0201 30 É is not valid here.", "3:11 RNF0201 30 ñ is not valid here."}},
      // An array of data structures is sorted by the subfields %FIELDS lists, in that order.
      {"SORTA by subfields, of the array or of %SUBARR of it",
       "**FREE\ndcl-ds films qualified dim(50);\n  titre char(40);\n  annee int(5);\n  duree int(5);\nend-ds;\n"
       "dcl-ds array likeds(films) dim(50);\n"
       "sorta(a) films %fields(annee:duree);\nsorta array %fields(titre);\nsorta(d) %subarr(films : 1 : 10) %fields(duree);\n",
       {}},
      {"the same in an extended factor 2, continued on the next line",
       spec({{6, "C"}, {26, "SORTA(A)"}, {36, "films %FIELDS(annee : duree)"}}) +
           spec({{6, "C"}, {26, "SORTA(D)"}, {36, "%SUBARR(films : 1 : 10)"}}) + spec({{6, "C"}, {36, "%FIELDS(duree)"}}),
       {}},
      {"an empty %FIELDS", "**FREE\nsorta films %fields();\n", {"2:13 RNF5377 20 The expression should end here."}},
      {"a built-in other than %FIELDS after the array", "**FREE\nsorta films %trim(annee);\n",
       {"2:13 RNF5377 20 The expression should end here."}},
      {"the same in an extended factor 2",
       spec({{6, "C"}, {26, "SORTA"}, {36, "films %FIELDS()"}}) + spec({{6, "C"}, {26, "SORTA"}, {36, "films %TRIM(annee)"}}),
       {"1:42 RNF5377 20 The expression should end here.", "2:42 RNF5377 20 The expression should end here."}},
  };
  // Raised before use, so the documents are FORM1, FORM2 and so on.
  int document = 0;
  for (const Row& row : rows) {
    // Many neighbouring rows expect an empty list. On a shared uri the second of them would bring
    // no publication, and messages() would wait out its minute; a new uri opened as version 1 gets
    // one each time.
    std::string uri = "orvexmbr://dev/APPLIB/QRPGLESRC/FORM" + std::to_string(++document) + ".rpgle";
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
    EXPECT_EQ(server.messages(row.text, 1, uri), row.expected) << row.form;
  }
  // Also shows that the process got through all the rows and ended normally.
  EXPECT_EQ(server.end(), 0);
}

// Code that used a stack frame for each level or each term would run out of stack on these
// statements. The server has to answer every one of them and still exit with 0.
TEST(RpgParse, DeepNestingAndLongChainsOnASmallStack) {
  RpgServer server(true);
  // The number of RNF0386 messages expected also serves as the number of all messages expected.
  struct Case {
    const char* what;
    std::string statement;
    int nesting;
  };
  // Parentheses, signs and NOT count as nesting, and 100,000 of them give one message, not one for
  // each level past the limit. The chain is "1" and 49,999 times " + 1", so 50,000 terms; it is
  // long but not nested and must give none. The cases share one document, so each list has to
  // differ from the one before it: the chain's empty list is published because the case ahead of
  // it leaves a message. Keep to this when adding or reordering cases.
  const std::vector<Case> cases = {
      {"100,000 levels of parentheses", "x = " + repeat("(", 100000) + "1" + repeat(")", 100000) + ";", 1},
      {"a run of 100,000 signs", "x = " + repeat("- ", 100000) + "1;", 1},
      {"a run of 100,000 NOT", "x = " + repeat("NOT ", 100000) + "a;", 1},
      {"a chain of 50,000 terms", "x = 1" + repeat(" + 1", 49999) + ";", 0},
  };
  // The first case opens the document with version 1 and the others replace its text.
  int version = 1;
  for (const Case& c : cases) {
    std::vector<std::string> rows = server.messages("**FREE\n" + c.statement + "\n", version++);
    int nesting = 0;
    // The id stands between blanks in a row, so the search includes them. Each comparison adds 0
    // or 1.
    for (const std::string& row : rows) nesting += row.find(" RNF0386 ") != std::string::npos;
    EXPECT_EQ(nesting, c.nesting) << c.what;
    // With the count above, this shows that no other message came along. Only numbers are
    // compared; the exact place of the message is covered by the 65 parentheses of the first test.
    EXPECT_EQ(rows.size(), std::size_t(c.nesting)) << c.what;
  }
  // A server that had died on one of the cases could not give this result after answering
  // shutdown.
  EXPECT_EQ(server.end(), 0);
}

} // namespace
