// Names through the real program (`lsp rpgle`): declaration messages, hover, definition along
// qualified names, rename with its refusals, and the outline; long chains of uses and deeply
// nested structures on a 1 MiB stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::LspProcess;

// Checks how declared names are reported, hovered, followed, renamed and outlined, by sending
// requests to a server process and comparing its answers as text. A test opens a document, finds
// its positions by searching that text with place_of, and calls ask, result or messages, which
// read on until the answer with the wanted id arrives. Publications in between are dropped, so
// only the test that changes its document waits for one. Requests rely on being handled in the
// order sent, since open itself waits for nothing. end closes the session, and its exit status
// shows whether the server survived.
LspProcess small_stack_server() {
  testkit::Command command = testkit::with_small_stack(testkit::program_path(), {"lsp", "rpgle"});
  return LspProcess(command.path, command.args);
}

constexpr const char* kUri = "orvexmbr://dev/APPLIB/QRPGLESRC/NAMES.rpgle";

std::string js(std::string_view text) { return json::write(json::Value(text)); }

// Strings come back bare and other values in JSON form, so the number 5 gives "5". A missing
// member and an empty string both give an empty text.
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

// The 0-based position of the n-th occurrence (from 0) of a marker text in the source, so that
// positions are named by what stands there rather than counted by hand.
struct Place {
  int line = 0, character = 0;
};
// The search is by bytes and case, and finds the marker inside longer words too. In kProgram
// "calc" stands first in the prototype, then in the call, then in the procedure, so nth 2 is the
// procedure.
Place place_of(const std::string& text, std::string_view marker, int nth = 0) {
  std::size_t at = std::string::npos;
  for (int i = 0; i <= nth; ++i) at = text.find(marker, at == std::string::npos ? 0 : at + 1);
  EXPECT_NE(at, std::string::npos) << marker;
  Place p;
  for (std::size_t i = 0; i < at && at != std::string::npos; ++i) {
    if (text[i] == '\n') {
      ++p.line;
      p.character = 0;
    } else {
      // Bytes are counted, while the protocol counts UTF-16 units; the two agree as long as the
      // text before the marker on its line is ASCII.
      ++p.character;
    }
  }
  return p;
}
std::string position(const Place& p) {
  return R"({"textDocument":{"uri":)" + js(kUri) + R"(},"position":{"line":)" + std::to_string(p.line) +
         R"(,"character":)" + std::to_string(p.character) + "}}";
}
std::string written(const json::Value& v) { return json::write(v); }
// The range stays on one line and its end is exclusive: a name of 5 letters at character 6 runs
// from 6 to 11.
json::Value range(const Place& p, std::size_t length) {
  return json::parse(R"({"start":{"line":)" + std::to_string(p.line) + R"(,"character":)" +
                     std::to_string(p.character) + R"(},"end":{"line":)" + std::to_string(p.line) +
                     R"(,"character":)" + std::to_string(p.character + int(length)) + "}}")
      .value();
}

struct RpgServer {
  LspProcess process;
  // The process is chosen in the initializer, since the session needs it running before the first
  // message. Only the answer to initialize is read here; no document is open yet.
  explicit RpgServer(bool small_stack = false)
      : process(small_stack ? small_stack_server()
                            : LspProcess(testkit::program_path(), {"lsp", "rpgle"})) {
    process.send({R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{}}})",
                  R"({"jsonrpc":"2.0","method":"initialized","params":{}})"});
    EXPECT_TRUE(process.next());
  }
  // Returns without waiting: the publication that follows is left in the stream for response to
  // pass over.
  void open(const std::string& text) {
    process.send({R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":)" + js(kUri) +
                  R"(,"languageId":"rpgle","version":1,"text":)" + js(text) + "}}}"});
  }
  // The whole response to the request with this id; notifications before it are passed over.
  json::Value response(int id) {
    for (;;) {
      std::optional<json::Value> message = process.next(std::chrono::seconds(60));
      if (!message) return json::Value("(nothing)");
      const json::Value* got = message->find("id");
      // The server numbers its own requests too, so an id alone may belong to one of those; a
      // message that has a method is never the answer.
      if (got && *got == json::Value(id) && !message->find("method")) return *message;
    }
  }
  json::Value result(int id) {
    json::Value message = response(id);
    const json::Value* r = message.find("result");
    // An error answer fails here with its text, and the marker returned keeps the caller from
    // reading through a null pointer.
    EXPECT_TRUE(r) << json::write(message);
    return r ? *r : json::Value("(no result)");
  }
  // The whole message is returned so that a test can look for either a result or an error. It is
  // read before the next request goes out.
  json::Value ask(int id, std::string_view method, const Place& p, std::string extra = "") {
    std::string params = position(p);
    // The extra member goes in before the closing brace: {"position":...} with "newName":"sum"
    // becomes {"position":...,"newName":"sum"}.
    if (!extra.empty()) params.insert(params.size() - 1, "," + extra);
    process.send({request(id, method, params)});
    return response(id);
  }
  // Waits for the next publication of diagnostics.
  void published() {
    for (;;) {
      std::optional<json::Value> message = process.next(std::chrono::seconds(60));
      // ASSERT_TRUE needs a function that returns void, and it leaves just this one: the calling
      // test goes on after a failure.
      ASSERT_TRUE(message);
      if (member_text(*message, "method") == "textDocument/publishDiagnostics") return;
    }
  }
  std::vector<std::string> messages(int id) {
    // This request gives lines and columns counted from 1, unlike the protocol's positions: the
    // second line of a document is 2 here and 1 in a Place.
    process.send({request(id, "orvex/diagnostics", "[" + js(kUri) + "]")});
    json::Value answer = result(id);
    std::vector<std::string> rows;
    if (const auto* list = answer.if_array())
      for (const json::Value& d : *list)
        rows.push_back(member_text(d, "line") + ":" + member_text(d, "column") + " " + member_text(d, "id") + " " +
                       member_text(d, "severity") + " " + member_text(d, "text"));
    return rows;
  }
  // The answer to shutdown is awaited before finish, which gives the exit status that tests
  // compare with 0.
  int end() {
    process.send({R"({"jsonrpc":"2.0","id":99,"method":"shutdown"})", R"({"jsonrpc":"2.0","method":"exit"})"});
    response(99);
    return process.finish();
  }
};

TEST(RpgNames, DeclarationMessagesWithTheirTextsAndPlaces) {
  RpgServer server;
  server.open("**FREE\n"
              "dcl-s;\n"                // 2
              "end-ds;\n"               // 3
              "dcl-subf x char(1);\n"   // 4
              "dcl-ds d;\n"             // 5: ended by the DCL-C, without END-DS
              "  'x' char(1);\n"        // 6
              "dcl-c bad const(1 +);\n" // 7: the argument's last token, "+", is column 19
              "dcl-proc a;\n"           // 8: closed by the next DCL-PROC
              "dcl-proc b;\n"           // 9
              "  dcl-pi *n end-pi;\n"   // 10
              "  dcl-pi two end-pi;\n"  // 11
              "end-proc;\n"             // 12
              "end-proc;\n");           // 13
  EXPECT_EQ(server.messages(1),
            (std::vector<std::string>{
                "2:1 RNF5358 30 DCL-S is not expected here.",
                "3:1 RNF3551 20 END-DS has no group to end.",
                "4:1 RNF3703 20 A subfield or parameter appears outside any structure, prototype or interface.",
                "5:1 RNF3556 20 The group has no END-DS; one is assumed.",
                "6:3 RNF3401 20 The name is not valid; blanks are used.",
                "7:19 RNF0312 20 A right parenthesis is missing.",
                "7:19 RNF0607 0 The rest of the entry is skipped after the error.",
                "8:1 RNF1502 20 The procedure has no end; one is assumed.",
                "11:3 RNF3768 30 The procedure already has an interface; this one is ignored.",
                "13:1 RNF1509 30 END-PROC has no procedure to end.",
            }));
  EXPECT_EQ(server.end(), 0);
}

// Tests pick names in this source by their occurrence number, so a line added with total, calc,
// name or amount in it can shift those numbers. calc and amount are each declared twice: in the
// prototype and in the procedure.
const std::string kProgram = "**FREE\n"
                             "dcl-ds cust qualified;\n"
                             "  name char(10);\n"
                             "end-ds;\n"
                             "dcl-s total packed(7:2);\n"
                             "dcl-pr calc int(10);\n"
                             "  amount packed(7:2) const;\n"
                             "end-pr;\n"
                             "cust.name = 'x';\n"
                             "total = calc(total);\n"
                             "dcl-proc calc;\n"
                             "  dcl-pi *n int(10);\n"
                             "    amount packed(7:2) const;\n"
                             "  end-pi;\n"
                             "  dcl-s local char(1);\n"
                             "  local = 'a';\n"
                             "  return amount;\n"
                             "end-proc;\n";

// Without contents the whole answer is returned, so that a failed comparison shows what the server
// said instead.
std::string hover_text(const json::Value& answer) {
  const json::Value* result = answer.find("result");
  const json::Value* contents = result ? result->find("contents") : nullptr;
  return contents ? member_text(*contents, "value") : json::write(answer);
}

TEST(RpgNames, HoverAndDefinition) {
  RpgServer server;
  server.open(kProgram);
  EXPECT_EQ(hover_text(server.ask(1, "textDocument/hover", place_of(kProgram, "total"))),
            "```orvex-rpgle\nS PACKED\n```\n\n**total** · variable");
  // Occurrence 1 is the use in cust.name. The name keeps the spelling of the source while its
  // owner is shown in capitals.
  EXPECT_EQ(hover_text(server.ask(2, "textDocument/hover", place_of(kProgram, "name", 1))),
            "```orvex-rpgle\nsubfield CHAR of CUST\n```\n\n**name** · subfield");
  EXPECT_EQ(hover_text(server.ask(3, "textDocument/hover", place_of(kProgram, "local = "))),
            "```orvex-rpgle\nS CHAR\n```\n\n**local** · variable in CALC");
  EXPECT_EQ(hover_text(server.ask(4, "textDocument/hover", place_of(kProgram, "calc", 2))),
            "```orvex-rpgle\nprocedure\n```\n\n**calc** · procedure");
  // The qualified name leads to the subfield.
  json::Value location = server.result(
      (server.process.send({request(5, "textDocument/definition", position(place_of(kProgram, "name = ")))}), 5));
  EXPECT_EQ(written(location),
            written(json::Value::object({{"range", range(place_of(kProgram, "name"), 4)}, {"uri", json::Value(kUri)}})));
  EXPECT_EQ(server.end(), 0);
}

TEST(RpgNames, RenameEditsTheDefinitionAndEveryUse) {
  RpgServer server;
  server.open(kProgram);
  // The blanks around the new name must be gone from the edits, which are expected to insert plain
  // "sum".
  json::Value answer = server.ask(1, "textDocument/rename", place_of(kProgram, "total", 1), R"("newName":" sum ")");
  json::Value edits = json::Value::array();
  // The three places are 4:6, 9:0 and 9:13, and the edits are expected in that order.
  for (int nth : {0, 1, 2}) {
    json::Value edit =
        json::Value::object({{"newText", json::Value("sum")}, {"range", range(place_of(kProgram, "total", nth), 5)}});
    edits.if_array()->push_back(edit);
  }
  json::Value changes = json::Value::object();
  changes.set(kUri, edits);
  EXPECT_EQ(written(answer.find("result") ? *answer.find("result") : answer),
            written(json::Value::object({{"changes", changes}})));
  EXPECT_EQ(server.end(), 0);
}

TEST(RpgNames, APrototypeAndItsProcedureOfOneNameAreNotRenamed) {
  RpgServer server;
  server.open(kProgram);
  // Refusal must not depend on which of the places the request starts from.
  for (int nth : {0, 1, 2}) { // the prototype, the call, the procedure
    Place at = place_of(kProgram, "calc", nth);
    for (const char* method : {"textDocument/prepareRename", "textDocument/rename"}) {
      bool rename = std::string_view(method) == "textDocument/rename";
      // Both methods share an id for a given nth; that works because the first answer is read
      // before the second request goes out. prepareRename is asked without a new name.
      json::Value answer = server.ask(10 + nth, method, at, rename ? R"("newName":"other")" : "");
      const json::Value* error = answer.find("error");
      ASSERT_TRUE(error) << method << " " << json::write(answer);
      EXPECT_EQ(member_text(*error, "code"), "-32803");
      EXPECT_EQ(member_text(*error, "message"), "calc is declared more than once; rename it by hand.");
    }
  }
  // Names of one spelling in different procedures are distinct: the parameter of the interface
  // can be renamed (the prototype's parameter is unscoped).
  json::Value prepared = server.ask(20, "textDocument/prepareRename", place_of(kProgram, "amount", 1));
  EXPECT_EQ(written(prepared.find("result") ? *prepared.find("result") : prepared),
            written(range(place_of(kProgram, "amount", 1), 6)));
  EXPECT_EQ(server.end(), 0);
}

// The outline as "name line:character-line:character" (the name alone without `ranges`),
// children indented under their parent.
std::vector<std::string> outline_of(const std::string& text, bool ranges = true) {
  RpgServer server;
  server.open(text);
  server.process.send({request(1, "textDocument/documentSymbol", R"({"textDocument":{"uri":)" + js(kUri) + "}}")});
  json::Value list = server.result(1);
  std::vector<std::string> shown;
  // A lambda cannot name itself, so it is handed to itself as self to go down into the children.
  auto show = [&](const json::Value& symbols, const std::string& indent, auto& self) -> void {
    if (!symbols.if_array()) return;
    for (const json::Value& s : *symbols.if_array()) {
      const json::Value& r = *s.find("range");
      auto at = [](const json::Value& p) { return member_text(p, "line") + ":" + member_text(p, "character"); };
      // The range printed is the full one, not the selection range; its end is exclusive.
      shown.push_back(indent + member_text(s, "name") + (ranges ? " " + at(*r.find("start")) + "-" + at(*r.find("end")) : ""));
      if (const json::Value* children = s.find("children")) self(*children, indent + "  ", self);
    }
  };
  show(list, "", show);
  EXPECT_EQ(server.end(), 0);
  return shown;
}

TEST(RpgNames, TheOutlineNestsAProceduresNamesUnderIt) {
  // The two calc entries are the prototype and the procedure; the call between them is a use and
  // adds no entry.
  EXPECT_EQ(outline_of(kProgram, false),
            (std::vector<std::string>{"cust", "  name", "total", "calc", "  amount", "calc", "  amount", "  local"}));
}

// Subfields under their structure (a nested structure's own under the subfield that stands for
// it), parameters under their prototype, values under their enumeration, a procedure's names
// under it; a procedure's range runs from its first line to the end of its last.
TEST(RpgNames, TheOutlineShowsTheStructureOfAFreeFormProgram) {
  const std::string text = "**FREE\n"
                           "dcl-ds order qualified;\n"   // 1
                           "  id char(10);\n"
                           "  dcl-ds line dim(5);\n"     // 3: a nested structure
                           "    item char(15);\n"
                           "    qty int(10);\n"
                           "  end-ds;\n"
                           "end-ds;\n"
                           "dcl-ds copy likeds(order);\n" // 8: no subfields of its own
                           "dcl-pr send ind;\n"          // 9
                           "  to char(64) const;\n"
                           "  subject varchar(80) const;\n"
                           "end-pr;\n"
                           "dcl-enum colour;\n"          // 13
                           "  red 1;\n"
                           "  green 2;\n"
                           "end-enum;\n"
                           "dcl-proc main;\n"            // 17
                           "  dcl-pi *n;\n"
                           "    mode char(1) const;\n"
                           "  end-pi;\n"
                           "  dcl-ds local;\n"
                           "    a int(10);\n"
                           "  end-ds;\n"
                           "  send('x' : 'y');\n"
                           "end-proc;\n";                // 25
  // A structure runs from its name to the end of the last name inside it, not to its END-DS: order
  // starts at 1:7, after "dcl-ds ", and ends at 5:7, behind qty. A procedure takes whole lines
  // instead, so main starts at column 0 and ends at 25:9, after the semicolon of END-PROC.
  EXPECT_EQ(outline_of(text), (std::vector<std::string>{
                                  "order 1:7-5:7", "  id 2:2-2:4", "  line 3:9-5:7", "    item 4:4-4:8", "    qty 5:4-5:7",
                                  "copy 8:7-8:11",
                                  "send 9:7-11:9", "  to 10:2-10:4", "  subject 11:2-11:9",
                                  "colour 13:9-15:7", "  red 14:2-14:5", "  green 15:2-15:7",
                                  "main 17:0-25:9", "  mode 19:4-19:8", "  local 21:9-22:5", "    a 22:4-22:5"}));
  // A procedure named on the line after its DCL-PROC and left without its end covers both lines.
  EXPECT_EQ(outline_of("**FREE\ndcl-proc\n  late;\n"), (std::vector<std::string>{"late 1:0-2:7"}));
}

TEST(RpgNames, TheOutlineShowsTheStructureOfAFixedFormProgram) {
  // Definitions here have no closing line, so a structure or prototype ends where the next
  // definition begins.
  const std::string text = "     D Order           DS                  QUALIFIED\n"   // 0
                           "     D  id                           10A\n"
                           "     D  qty                          10I 0\n"
                           "     D Send            PR              N\n"               // 3
                           "     D  to                           64A   CONST\n"
                           "     D Total           S             11P 2\n"             // 5
                           "     P Send            B\n"                               // 6
                           "     D Send            PI              N\n"
                           "     D  to                           64A   CONST\n"
                           "     D sent            S               N\n"
                           "     C                   EVAL      sent = *ON\n"
                           "     C                   RETURN    sent\n"
                           "     P Send            E\n";                              // 12
  EXPECT_EQ(outline_of(text), (std::vector<std::string>{
                                  "Order 0:7-2:11", "  id 1:8-1:10", "  qty 2:8-2:11",
                                  "Send 3:7-4:10", "  to 4:8-4:10",
                                  "Total 5:7-5:12",
                                  "Send 6:0-12:24", "  to 8:8-8:10", "  sent 9:7-9:11"}));
}

// A fixed-form name continued with "..." stands where it is written: the outline selects it on
// its own line, a procedure's range starts there, and rename edits it there. A name continued
// over two lines stands nowhere as one word: its rename is refused rather than made over the
// specification's columns.
TEST(RpgNames, AFixedFormNameContinuedOnALineOfItsOwn) {
  const std::string text = "     D CustomerAddressRecord...\n"                     // 0
                           "     D                 DS                  QUALIFIED\n"
                           "     D  street                       40A\n"
                           "     D Very...\n"                                     // 3
                           "     D LongName        S             10A\n"
                           "     P ProcedureWithALongName...\n"                   // 5
                           "     P                 B\n"
                           "     C                   EVAL      CustomerAddressRecord.street = VeryLongName\n"
                           "     P                 E\n";                           // 8
  // The name split over two lines appears joined and in capitals, and its range covers only its
  // first piece with the dots: "Very..." is 7 characters, from 3:7 to 3:14.
  EXPECT_EQ(outline_of(text), (std::vector<std::string>{"CustomerAddressRecord 0:7-2:14", "  street 2:8-2:14",
                                                        "VERYLONGNAME 3:7-3:14", "ProcedureWithALongName 5:0-8:24"}));
  RpgServer server;
  server.open(text);
  // The request starts from the use in the EVAL, so the edit of the continued definition shows
  // that the two are linked.
  json::Value edits = server.ask(1, "textDocument/rename", place_of(text, "CustomerAddressRecord", 1), R"("newName":"Addr")");
  // The first edit covers the 21 letters of the name and leaves the "..." behind it in place;
  // otherwise the continuation would be lost.
  EXPECT_EQ(written(edits), written(json::parse(R"({"id":1,"jsonrpc":"2.0","result":{"changes":{")" + std::string(kUri) +
                                                R"(":[{"newText":"Addr","range":)" +
                                                written(range(place_of(text, "CustomerAddressRecord"), 21)) +
                                                R"(},{"newText":"Addr","range":)" +
                                                written(range(place_of(text, "CustomerAddressRecord", 1), 21)) + "}]}}}")
                                        .value()));
  // The marker can match the EVAL alone, because the definition does not have the name in one
  // piece.
  json::Value refused = server.ask(2, "textDocument/rename", place_of(text, "VeryLongName"), R"("newName":"Short")");
  const json::Value* error = refused.find("error");
  ASSERT_TRUE(error) << written(refused);
  EXPECT_EQ(member_text(*error, "message"), "VERYLONGNAME is written over more than one line; rename it by hand.");
  EXPECT_EQ(server.end(), 0);
}

// A name that holds a national character (Ñ where others write #) is one word wherever it is
// written: hover finds it in a fixed-form factor, and rename edits the definition and each use.
// (Every marker stands after ASCII text on its line, so its byte count is its UTF-16 count.)
TEST(RpgNames, ANameWithANationalCharacter) {
  const std::string text = "     D AÑOSYS          S              4S 0\n"
                           "     C                   EVAL      AÑOSYS = 1\n"
                           "       x = aÑosys + 1;\n";
  RpgServer server;
  server.open(text);
  EXPECT_EQ(hover_text(server.ask(1, "textDocument/hover", place_of(text, "AÑOSYS", 1))),
            "```orvex-rpgle\nS 4S0\n```\n\n**AÑOSYS** · variable");
  // The request starts from the use spelled with small letters, so the lookup has to ignore case
  // for the whole word.
  json::Value answer = server.ask(2, "textDocument/rename", place_of(text, "aÑosys"), R"("newName":"AÑO")");
  json::Value edits = json::Value::array();
  // The length is 6 UTF-16 units although the name takes 7 bytes in UTF-8, where Ñ needs two.
  for (const Place& at : {place_of(text, "AÑOSYS"), place_of(text, "AÑOSYS", 1), place_of(text, "aÑosys")})
    edits.if_array()->push_back(json::Value::object({{"newText", json::Value("AÑO")}, {"range", range(at, 6)}}));
  json::Value changes = json::Value::object();
  changes.set(kUri, edits);
  EXPECT_EQ(written(answer.find("result") ? *answer.find("result") : answer),
            written(json::Value::object({{"changes", changes}})));
  EXPECT_EQ(server.end(), 0);
}

// The names SORTA's %FIELDS lists are the subfields of the sorted structure, in free form and in
// an extended factor 2 alike: hover and definition find the subfield, and rename edits them with
// the subfield's other uses.
TEST(RpgNames, TheSubfieldsThatSortAnArray) {
  const std::string text = "       dcl-ds films qualified dim(50);\n"
                           "         annee int(5);\n"
                           "         duree int(5);\n"
                           "       end-ds;\n"
                           "       films(1).annee = 1990;\n"
                           "       sorta(a) films %fields(annee : duree);\n"
                           "     C                   SORTA(D)  films %FIELDS(duree : annee)\n";
  RpgServer server;
  server.open(text);
  // annee stands in the declaration, the assignment and the two %FIELDS lists, numbered 0 to 3, so
  // 2 and 3 are the sort lists. The structure is qualified, yet the names there stand alone and
  // are looked up in the array being sorted.
  for (int nth : {2, 3})
    EXPECT_EQ(hover_text(server.ask(nth, "textDocument/hover", place_of(text, "annee", nth))),
              "```orvex-rpgle\nsubfield INT of FILMS\n```\n\n**annee** · subfield")
        << nth;
  json::Value location = server.result(
      (server.process.send({request(4, "textDocument/definition", position(place_of(text, "annee", 3)))}), 4));
  EXPECT_EQ(written(location),
            written(json::Value::object({{"range", range(place_of(text, "annee"), 5)}, {"uri", json::Value(kUri)}})));
  json::Value answer = server.ask(5, "textDocument/rename", place_of(text, "annee", 2), R"("newName":"year")");
  json::Value edits = json::Value::array();
  for (int nth : {0, 1, 2, 3})
    edits.if_array()->push_back(
        json::Value::object({{"newText", json::Value("year")}, {"range", range(place_of(text, "annee", nth), 5)}}));
  json::Value changes = json::Value::object();
  changes.set(kUri, edits);
  EXPECT_EQ(written(answer.find("result") ? *answer.find("result") : answer),
            written(json::Value::object({{"changes", changes}})));
  EXPECT_EQ(server.end(), 0);
}

TEST(RpgNames, RenameWhileTheDocumentWaitsForAnInclude) {
  RpgServer server;
  // The copy directive is what holds the analysis back: total is declared and used without it, yet
  // no rename is made from a partial reading.
  std::string text = "**FREE\ndcl-s total int(10);\n/copy qcpysrc,defs\ntotal = 1;\n";
  server.open(text);
  // The server asks the editor for the member; the document is not analysed until it answers.
  std::optional<json::Value> asked = server.process.next(std::chrono::seconds(60));
  ASSERT_TRUE(asked);
  EXPECT_EQ(member_text(*asked, "method"), "orvex/fetchInclude");
  // The fetch stays unanswered for the rest of the test, so this answer must come without it, and
  // the session must still end with status 0.
  json::Value answer = server.ask(1, "textDocument/rename", place_of(text, "total"), R"("newName":"sum")");
  const json::Value* error = answer.find("error");
  ASSERT_TRUE(error) << json::write(answer);
  EXPECT_EQ(member_text(*error, "message"), "the document is not analyzed yet");
  EXPECT_EQ(server.end(), 0);
}

// On a 1 MiB stack: a chain of uses 50,000 lines long is walked and every use is resolved (the
// rename edits all of them); 10,000 nested structures are refused past the nesting limit.
TEST(RpgNames, LongChainsAndDeepStructuresOnASmallStack) {
  RpgServer server(true);
  std::string text = "**FREE\ndcl-s a int(10);\nx = a\n";
  // All these lines belong to one statement that ends at the semicolon, so the chain is a single
  // expression of 50,001 operands.
  for (int i = 0; i < 50000; ++i) text += " + a\n";
  text += ";\n";
  server.open(text);
  json::Value answer = server.ask(1, "textDocument/rename", place_of(text, "a int"), R"("newName":"b")");
  const json::Value* result = answer.find("result");
  ASSERT_TRUE(result) << json::write(answer).substr(0, 300);
  const json::Value* edits = result->find("changes") ? result->find("changes")->find(kUri) : nullptr;
  ASSERT_TRUE(edits && edits->if_array());
  // The declaration, the a after the equals sign and the 50,000 added lines make 50,002.
  EXPECT_EQ(edits->if_array()->size(), 50002u);

  std::string nested = "**FREE\n";
  for (int i = 0; i < 10000; ++i) nested += "dcl-ds d" + std::to_string(i) + ";\n";
  // A change without a range replaces the whole text, so nothing of the long chain is left in the
  // document.
  server.process.send({R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":)" +
                       js(kUri) + R"(,"version":2},"contentChanges":[{"text":)" + js(nested) + "}]}}"});
  server.published();
  std::vector<std::string> messages = server.messages(2);
  // Every structure lacks its END-DS; the 65th (line 66) is the first past the limit.
  EXPECT_NE(std::find(messages.begin(), messages.end(), "66:1 RNF0386 30 The nesting is too deep; the nested part is ignored."),
            messages.end());
  EXPECT_EQ(std::find(messages.begin(), messages.end(), "65:1 RNF0386 30 The nesting is too deep; the nested part is ignored."),
            messages.end());
  // A stack overflow would have killed the process, so status 0 shows that both sources were
  // handled within the small stack.
  EXPECT_EQ(server.end(), 0);
}

} // namespace
