// The DDS language server through standard input and output of the real program (`lsp dds`).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lsp-common/json_compare.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/lsp_session.hpp"
#include "testkit/run_program.hpp"

namespace {

using lsptest::parse;
using testkit::LspProcess;

// The default document address of document() and at(). Its .pf suffix matters: the server picks
// the kind of source from the suffix, so kSource is compiled as a physical file under it. No test
// creates a file there, because the text travels inside the didOpen message.
constexpr const char* kUri = "file:///home/me/src/cust.pf";

// A physical file: its record format on line 0, two fields, a key on line 3.
//                                 column 19 v           column 45 v
constexpr const char* kSource = "     A          R CUSTREC                   TEXT('Customer')\n"
                                "     A            CUSTNO         5S 0\n"
                                "     A            NAME          30A\n"
                                "     A          K CUSTNO\n";

// Gives a complete JSON string, quotes included, with line ends and quotes inside the text
// escaped. DDS source needs this because it holds a line end after each specification and may hold
// quotes, which would break a message if pasted in raw.
std::string json_text(std::string_view text) { return json::write(json::Value(text)); }

// The params text is pasted in as it stands, so it must already be one complete JSON value. A
// notification carries no id, so under JSON-RPC the server sends no answer that a test could wait
// for by number.
std::string notification(std::string_view method, std::string_view params) {
  return R"({"jsonrpc":"2.0","method":)" + json_text(method) + R"(,"params":)" + std::string(params) + "}";
}

// As with notification(), params must be finished JSON. The id is chosen by the caller and is what
// answer(id) later looks for, so the tests use a new number for each request whose answer they
// tell apart.
std::string request(int id, std::string_view method, std::string_view params) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":)" + json_text(method) + R"(,"params":)" +
         std::string(params) + "}";
}

// The text goes through json_text, but the uri is pasted between quotes unescaped, so it must hold
// no quote or backslash. The language id and version are the same for every document; what differs
// between a physical, logical and printer file is the suffix of the uri.
std::string did_open(std::string_view uri, std::string_view text) {
  return notification("textDocument/didOpen", R"({"textDocument":{"uri":")" + std::string(uri) +
                                                  R"(","languageId":"dds","version":1,"text":)" + json_text(text) + "}}");
}

// The params of requests that concern a whole document, such as the outline and the folding
// ranges. The uri is pasted in unescaped, as in did_open.
std::string document(std::string_view uri = kUri) { return R"({"textDocument":{"uri":")" + std::string(uri) + R"("}})"; }

// Line and character count from 0, as the protocol does, while DDS positions count from 1: at(3,
// 20) is position 21 of the fourth line. The extra text lands after the closing brace of the
// position and inside the outer object, so it must begin with a comma, as in ,"newName":"CUSTID".
std::string at(int line, int character, std::string extra = "", std::string_view uri = kUri) {
  return R"({"textDocument":{"uri":")" + std::string(uri) + R"("},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}" + extra + "}";
}

// The end is exclusive, as in the protocol. A name in positions 19-24 is therefore characters 18
// to 24: the start is the position less one, and the end is the last position unchanged.
std::string range(int l0, int c0, int l1, int c1) {
  return R"({"start":{"line":)" + std::to_string(l0) + R"(,"character":)" + std::to_string(c0) + R"(},"end":{"line":)" +
         std::to_string(l1) + R"(,"character":)" + std::to_string(c1) + "}}";
}

// An edit within one line. c1 is the end of the old text that is replaced, not of the new text, so
// the two lengths may differ: replacing 18-28 with a ten-character name also uses up four blanks
// after a six-character one.
std::string edit(int line, int c0, int c1, std::string_view text) {
  return R"({"range":)" + range(line, c0, line, c1) + R"(,"newText":)" + json_text(text) + "}";
}

// A server after the handshake, with its initialize answer checked.
struct DdsServer : testkit::LspServer {
  // The JSON is the set of capabilities the base class is given to compare with the server's
  // initialize answer, so a feature added to or dropped from the server has to be changed here
  // too. A textDocumentSync of 1 means that the editor sends the full text on each change.
  explicit DdsServer(const char* language = "dds")
      : LspServer(language, R"({
          "completionProvider":{},"definitionProvider":true,"documentSymbolProvider":true,
          "foldingRangeProvider":true,"hoverProvider":true,"renameProvider":{"prepareProvider":true},"textDocumentSync":1})") {}
  // The published diagnostics of one opened document, as "ID line:character".
  std::vector<std::string> open(std::string_view uri, std::string_view text) {
    // The very next message from the server is taken to be the published diagnostics for this
    // document. Answers to earlier requests must therefore have been read before open() is called,
    // or one of them would be taken for the diagnostics.
    process.send({did_open(uri, text)});
    json::Value published = next();
    std::vector<std::string> out;
    const json::Value* params = published.find("params");
    // ASSERT_TRUE cannot be used in a function that returns a value, because it expands to a bare
    // return. The check is therefore recorded here, and the line after it leaves before the null
    // pointer is used.
    EXPECT_TRUE(params) << json::write(published);
    if (!params) return out;
    EXPECT_EQ(*params->find("uri"), json::Value(uri));
    // Positions are written as the protocol gives them, from 0, so an error in position 6 of the
    // first line reads "DDS3002 0:5". messages() shows the same place as "1:6".
    for (const json::Value& d : *params->find("diagnostics")->if_array()) {
      const json::Value& start = *d.find("range")->find("start");
      out.push_back(*d.find("code")->if_string() + " " + json::write(*start.find("line")) + ":" +
                    json::write(*start.find("character")));
    }
    return out;
  }
  // The messages of one opened document as orvex/diagnostics gives them: "line:column ID
  // severity text", lines from 1.
  std::vector<std::string> messages(std::string_view uri, std::string_view text) {
    // The document must be open before it can be asked about, and open() also takes the published
    // diagnostics off the stream, so that the answer below is next. Its short codes are dropped
    // because the request returns the same findings with severity and text.
    open(uri, text);
    // The id can be the same on each call because the answer is read before the function returns.
    // It stays clear of the small numbers that the tests use for their own requests.
    process.send({request(98, "orvex/diagnostics", "[" + json_text(uri) + "]")});
    std::vector<std::string> out;
    json::Value list = answer(98);
    // An error answer arrives as a string and not as a list. Returning it as the only element
    // makes the caller's comparison fail with the server's error text in view, where a null list
    // would crash the test.
    if (!list.if_array()) return {json::write(list)};
    for (const json::Value& m : *list.if_array())
      out.push_back(json::write(*m.find("line")) + ":" + json::write(*m.find("column")) + " " + *m.find("id")->if_string() +
                    " " + json::write(*m.find("severity")) + " " + *m.find("text")->if_string());
    return out;
  }
};

// One DDS line: each text written from its position (1-based, counted in characters, so that a
// name holding a character of two UTF-8 bytes keeps the columns after it), blanks between.
std::string dds_line(std::initializer_list<std::pair<std::size_t, std::string_view>> parts) {
  // Each element holds the bytes of one whole character, which keeps the index equal to the DDS
  // position less one whatever the byte length.
  std::vector<std::string> columns; // one character a column
  for (auto [position, text] : parts) {
    std::size_t column = position - 1;
    // Two counters run side by side: i moves over bytes by the length of each character, column
    // moves by one for each character.
    for (std::size_t i = 0; i < text.size(); ++column) {
      // Plain char may be signed, and then a byte such as 0xC3 would be negative and compare below
      // 0xC0. The cast keeps the tests on the lead byte right.
      const auto lead = static_cast<unsigned char>(text[i]);
      // In UTF-8 the first byte tells the length of the character: 0xC3 begins two bytes, 0xE2 (as
      // in the euro sign) three, and anything below 0xC0 is taken as one. This relies on the text
      // being valid UTF-8.
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      // The vector only grows, and the new elements are blanks, so a gap between two parts is
      // filled without touching what was written before.
      if (columns.size() <= column) columns.resize(column + 1, " ");
      columns[column] = std::string(text.substr(i, length));
      i += length;
    }
  }
  std::string line;
  for (const std::string& c : columns) line += c;
  return line + "\n";
}
// The usual lines: a record format, a field (length right-aligned to 34, type, decimals right-
// aligned to 37), a key, and a line of keywords only.
std::string r_line(std::string_view name, std::string_view keywords = "") {
  // Without keywords the line ends right after the name, since the empty part at 45 adds nothing.
  // Tests that check ranges up to the end of a line depend on there being no trailing blanks.
  return dds_line({{6, "A"}, {17, "R"}, {19, name}, {45, keywords}});
}
// The start of a right-aligned entry is one past its last position less its size: length "16"
// starts at 35 - 2 = 33 and ends at 34, decimals "2" start at 38 - 1 = 37. An empty length or
// decimals text computes a position too but writes nothing, which leaves the columns blank for
// fields that take their attributes from elsewhere.
std::string f_line(std::string_view name, std::string_view length = "", std::string_view type = "",
                   std::string_view decimals = "", std::string_view keywords = "") {
  return dds_line({{6, "A"}, {19, name}, {35 - length.size(), length}, {35, type}, {38 - decimals.size(), decimals},
                   {45, keywords}});
}
// The name is written even when it is a special value such as *NONE, which marks a format without
// keys of its own in a keyed logical file.
std::string k_line(std::string_view name, std::string_view keywords = "") {
  return dds_line({{6, "A"}, {17, "K"}, {19, name}, {45, keywords}});
}
// Such a line adds keywords to the item before it, as JFLD does after a join line. Placed ahead of
// the first record format it gives keywords for the whole file, as REF does.
std::string kw_line(std::string_view keywords) { return dds_line({{6, "A"}, {45, keywords}}); }
// A printer field: a field line placed after the item before it (+1 in positions 43-44).
std::string prt_line(std::string_view name, std::string_view length = "", std::string_view type = "",
                     std::string_view decimals = "", std::string_view keywords = "") {
  // The +1 fills positions 43-44 and so ends just before the keywords at 45. A printer field
  // without a place gets DDS5007, which would hide what a row is really about; the row that wants
  // this message uses f_line.
  return dds_line({{6, "A"}, {19, name}, {35 - length.size(), length}, {35, type}, {38 - decimals.size(), decimals},
                   {43, "+1"}, {45, keywords}});
}

using Codes = std::vector<std::string>;

// The standard error output is compared whole, so any further line written there, even a harmless
// one, fails the test. The started message is the same for both spellings of the argument.
TEST(DdsServer, StartsAndEndsUnderEitherSpellingOfTheLanguage) {
  for (const char* language : {"dds", "DDS"}) {
    DdsServer server(language);
    EXPECT_EQ(server.end(), 0) << language;
    EXPECT_EQ(server.process.err(), "[info] orvex-dds language server started\n") << language;
  }
}

// The suffix decides the kind without regard to case, and it is taken after the uri is decoded.
// The same orphan field is used throughout, so a difference in the result can only come from the
// suffix.
TEST(DdsServer, CompilesEachDocumentAsTheKindItsTypeNames) {
  // A field before any record format: an error in a physical, logical or printer file, nothing
  // in a display or ICF file, which are not compiled.
  const std::string orphan = "     A            CUSTNO         5S 0\n";
  const std::string based_on_missing_file = "     A          R CUSTREC                   PFILE(CUSTPF)\n"
                                            "     A            CUSTNO\n";
  DdsServer server;
  // Codes{} means that an empty list was published: the server answers a document without findings
  // too, and open() waits for that message.
  EXPECT_EQ(server.open("file:///s/good.pf", kSource), Codes{});
  EXPECT_EQ(server.open("file:///s/upper.PF", kSource), Codes{});
  // The based-on file is out of reach: reported once, and its field is a field of the format.
  EXPECT_EQ(server.open("file:///s/c.lf", based_on_missing_file), (Codes{"DDS3002 0:5"}));
  EXPECT_EQ(server.open("file:///s/p.prtf", orphan), (Codes{"DDS1022 0:5", "DDS5006 0:0"}));
  EXPECT_EQ(server.open("file:///s/d.dspf", orphan), Codes{});
  EXPECT_EQ(server.open("file:///s/e.icff", orphan), Codes{});
  EXPECT_EQ(server.open("file:///s/f.DSPF", orphan), Codes{});
  // Only the presence of an error is checked here, since the aim is to tell compiled kinds from
  // those left alone. The exact codes for such a field are checked on the printer file.
  EXPECT_FALSE(server.open("file:///s/g.pf", orphan).empty());
  EXPECT_FALSE(server.open("file:///s/h.dspf%20", orphan).empty()); // "dspf " is not a display file
  // Six more documents were opened since c.lf, so this also shows that the server keeps the
  // findings of each document by its uri, not just those of the last one.
  server.process.send({request(1, "orvex/diagnostics", R"(["file:///s/c.lf"])")});
  json::Value first = (*server.answer(1).if_array())[0];
  EXPECT_EQ(first, parse(R"({"at":{"kind":"path","path":"/s/c.lf"},"line":1,"column":6,"endLine":0,"endColumn":0,
      "severity":20,"id":"DDS3002","text":"Reference file *LIBL/CUSTPF not found","help":""})"));
  EXPECT_EQ(server.end(), 0);
  // No request was ever sent to the editor (no include is fetched).
}

TEST(DdsServer, AnswersTheFeatureRequests) {
  DdsServer server;
  EXPECT_EQ(server.open(kUri, kSource), Codes{});
  // Hover on the key shows the field it names.
  server.process.send({request(1, "textDocument/hover", at(3, 20))});
  json::Value hover = server.answer(1);
  EXPECT_EQ(*hover.find("range"), parse(range(3, 18, 3, 24))) << json::write(hover);
  EXPECT_NE(json::write(hover).find("5S 0"), std::string::npos) << json::write(hover);
  // Definition from the key goes to the field.
  server.process.send({request(2, "textDocument/definition", at(3, 20))});
  EXPECT_EQ(server.answer(2), parse(R"({"uri":")" + std::string(kUri) + R"(","range":)" + range(1, 18, 1, 24) + "}"));
  // Completion: the 105 keywords, then the names.
  server.process.send({request(3, "textDocument/completion", at(0, 0))});
  json::Value completion = server.answer(3);
  const auto& items = *completion.if_array();
  // An ASSERT and not an EXPECT, because the list is indexed up to 106 below. The total is 105
  // keywords and the three names of the source: CUSTREC, CUSTNO and NAME. A new keyword changes
  // this number and the indexes after it.
  ASSERT_EQ(items.size(), 108u);
  EXPECT_EQ(items[0], parse(R"({"label":"ABSVAL","kind":14,"detail":"keyword"})"));
  EXPECT_EQ(items[104], parse(R"({"label":"ZONE","kind":14,"detail":"keyword"})"));
  // The names come after the keywords in the list, but editors order items by sortText, or by the
  // label where there is none. The leading 0 sorts before any letter and so brings the names of
  // the document to the top.
  EXPECT_EQ(items[106], parse(R"({"label":"CUSTNO","kind":5,"detail":"5S 0","sortText":"0CUSTNO"})"));
  // The outline: the fields under their record format, whose range covers its lines to its key.
  server.process.send({request(4, "textDocument/documentSymbol", document())});
  EXPECT_EQ(server.answer(4), parse(R"([{"name":"CUSTREC","detail":"record format","kind":23,"range":)" + range(0, 0, 3, 24) +
                                    R"(,"selectionRange":)" + range(0, 18, 0, 25) + R"(,"children":[
      {"name":"CUSTNO","detail":"5S 0","kind":8,"range":)" + range(1, 18, 1, 24) + R"(,"selectionRange":)" + range(1, 18, 1, 24) + R"(},
      {"name":"NAME","detail":"30A","kind":8,"range":)" + range(2, 18, 2, 22) + R"(,"selectionRange":)" + range(2, 18, 2, 22) + "}]}]"));
  server.process.send({request(5, "textDocument/foldingRange", document())});
  EXPECT_EQ(server.answer(5), parse(R"([{"startLine":0,"endLine":3,"kind":"region"}])"));
  server.process.send({request(6, "textDocument/prepareRename", at(3, 20))});
  EXPECT_EQ(server.answer(6), parse(range(3, 18, 3, 24)));
  server.process.send({request(7, "textDocument/bogus", document())});
  // answer() turns an error reply into a string of code and message, so errors can be compared as
  // plain values. The code -32601 is JSON-RPC's "method not found".
  EXPECT_EQ(server.answer(7), json::Value("error -32601: unknown method textDocument/bogus"));
  server.process.send({request(8, "textDocument/hover", R"({"textDocument":{}})")});
  // rfind with a start of 0 only tests whether the string begins with this text. What follows the
  // prefix is left open, so the detail about the bad params may be reworded. The clean exit after
  // it shows that a failed request does not stop the server.
  EXPECT_EQ(server.answer(8).if_string()->rfind("error -32803: bad params: ", 0), 0u);
  EXPECT_EQ(server.end(), 0);
}

// The columns after a name have fixed meanings, so an edit must never shift them. Either the new
// text is as long as the part it replaces, or it ends the line, as on the key line.
TEST(DdsServer, RenameKeepsTheFixedColumns) {
  DdsServer server;
  EXPECT_EQ(server.open(kUri, kSource), Codes{});
  struct Case {
    std::string new_name, answer;
  };
  const Case cases[] = {
      // Same length: the name as given.
      {"CUSTID", R"({"changes":{")" + std::string(kUri) + R"(":[)" + edit(1, 18, 24, "CUSTID") + "," +
                     edit(3, 18, 24, "CUSTID") + "]}}"},
      // Shorter: padded with blanks to the old length.
      {"ID", R"({"changes":{")" + std::string(kUri) + R"(":[)" + edit(1, 18, 24, "ID    ") + "," +
                 edit(3, 18, 24, "ID    ") + "]}}"},
      // Longer: over the blanks after the old name (on line 3 up to the line's end).
      {"CUSTOMERNO", R"({"changes":{")" + std::string(kUri) + R"(":[)" + edit(1, 18, 28, "CUSTOMERNO") + "," +
                         edit(3, 18, 24, "CUSTOMERNO") + "]}}"},
      {"CUSTOMERNUM", "error -32803: CUSTOMERNUM does not fit in positions 19-28"},
  };
  int id = 1;
  for (const Case& c : cases) {
    // The server only answers with the edits and no change is sent back to it, so the document
    // stays as opened. Each case therefore starts from CUSTNO at the same place, whatever the case
    // before it asked for.
    server.process.send({request(id, "textDocument/rename", at(1, 20, R"(,"newName":)" + json_text(c.new_name)))});
    // The expected error is plain text and not JSON, so it is compared as a string value; parse()
    // is only for the cases that expect edits.
    if (c.answer.starts_with("error")) EXPECT_EQ(server.answer(id), json::Value(c.answer)) << c.new_name;
    else EXPECT_EQ(server.answer(id), parse(c.answer)) << c.new_name;
    ++id;
  }
  EXPECT_EQ(server.end(), 0);
}

TEST(DdsServer, RenameLeavesFileNamesAloneAndKeepsKeywordsBeforePosition80) {
  // A field named like the referenced file; REFFLD names the field near the end of the line.
  const std::string uri = "file:///home/me/src/ref.pf";
  const std::string text = "     A                                      REF(CUSTFILE)\n"
                           "     A          R CUSTREC\n"
                           "     A            CUSTFILE      10A\n"
                           "     A            OTHER     R               REFFLD(CUSTFILE *SRC)     TEXT('X')\n";
  DdsServer server;
  server.open(uri, text);
  server.process.send({request(1, "textDocument/rename", at(2, 20, R"(,"newName":"CUSTF")", uri))});
  EXPECT_EQ(server.answer(1), parse(R"({"changes":{")" + uri + R"(":[)" + edit(2, 18, 26, "CUSTF   ") + "," +
                                    edit(3, 51, 59, "CUSTF") + "]}}"));
  server.process.send({request(2, "textDocument/rename", at(2, 20, R"(,"newName":"CUSTFILE12")", uri))});
  // CUSTFILE12 has ten characters and would fit in positions 19-28. The refusal comes from the
  // REFFLD line, which two more characters would push from position 79 to 81. The whole rename is
  // refused, not just that edit.
  EXPECT_EQ(server.answer(2), json::Value("error -32803: CUSTFILE12 does not fit before position 80"));
  EXPECT_EQ(server.end(), 0);
}

// Forms the host's compiler accepts get no error; beside each, the near form that is really wrong
// keeps its message, text and place. Every file DDS source refers to is out of the server's reach:
// it is reported once, where it is first referred to, and nothing else reports it again.
TEST(DdsServer, ValidFormsGetNoErrorAndTheirNearFormsKeepTheirMessages) {
  // The form is only the label shown when a row fails. The type becomes the suffix of the uri and
  // so picks the kind of source; expected holds the full output of messages(), in which an empty
  // list means no errors and no warnings.
  struct Row {
    const char* form;
    const char* type; // the member's source type
    std::string text;
    std::vector<std::string> expected;
  };
  // Lines are counted through the joined helper calls: in the row of printer keywords, FONT is in
  // the eleventh call, hence "11:6". Messages stand in the order the server gives them, which need
  // not be line order, as the row with usage N outside a join shows. Columns count characters:
  // TEXT(' fills 45-50, so the euro sign after it is in column 51. A file named by REF is reported
  // at the first field that refers to it, not at the REF line.
  const std::vector<Row> rows = {
      {"a logical file over a file out of reach, with fields, keys and select/omit", "lf",
       r_line("PERSONL", "PFILE(PERSON)") + f_line("PID") + f_line("NAME") + f_line("SHORT", "", "", "", "SST(NAME 1 10)") +
           k_line("NAME") + dds_line({{6, "A"}, {17, "S"}, {19, "PID"}, {45, "COMP(GT 0)"}}),
       {"1:6 DDS3002 20 Reference file *LIBL/PERSON not found"}},
      {"the same logical file without field lines: its keys name the file's fields", "lf",
       r_line("PERSONL", "PFILE(PERSON)") + k_line("NAME") + k_line("PID", "DESCEND"),
       {"1:6 DDS3002 20 Reference file *LIBL/PERSON not found"}},
      {"a key naming no field of the format's field lines", "lf",
       r_line("PERSONL", "PFILE(PERSON)") + f_line("PID") + k_line("NAME"),
       {"1:6 DDS3002 20 Reference file *LIBL/PERSON not found",
        "3:6 DDS1008 20 Key field NAME is not a field of the record format"}},
      {"a join logical file over files out of reach", "lf",
       r_line("ORDJ", "JFILE(ORDHDR ORDDTL)") + dds_line({{6, "A"}, {17, "J"}, {45, "JOIN(1 2)"}}) +
           kw_line("JFLD(ORDNO ORDNO)") + f_line("ORDNO", "", "", "", "JREF(1)") + f_line("ITEM") + k_line("ORDNO"),
       {"1:6 DDS3002 20 Reference file *LIBL/ORDHDR not found", "1:6 DDS3002 20 Reference file *LIBL/ORDDTL not found"}},
      {"a join logical file without its join specification", "lf",
       r_line("ORDJ", "JFILE(ORDHDR ORDDTL)") + f_line("ORDNO", "", "", "", "JREF(1)"),
       {"1:6 DDS3002 20 Reference file *LIBL/ORDHDR not found", "1:6 DDS3002 20 Reference file *LIBL/ORDDTL not found",
        "1:6 DDS4021 20 1 join specification(s) needed for the JFILE files; 0 given"}},
      {"a physical file of fields by reference, keyed on them", "pf",
       kw_line("REF(FLDREF)") + r_line("CUSTREC") + dds_line({{6, "A"}, {19, "CUSTNO"}, {29, "R"}}) +
           dds_line({{6, "A"}, {19, "NAME"}, {29, "R"}, {45, "COLHDG('Name')"}}) + f_line("CITY", "", "", "", "REFFLD(CITYNM)") +
           k_line("CUSTNO"),
       {"3:6 DDS3002 20 Reference file *LIBL/FLDREF not found"}},
      {"printer fields of usage P and placed by POSITION", "prtf",
       r_line("PAGE") + dds_line({{6, "A"}, {19, "IMGF"}, {32, "128"}, {38, "P"}}) + kw_line("AFPRSC(&IMGF *JPG 1.0 1.0)") +
           f_line("F1", "10", "", "", "POSITION(1.5 2.0)"),
       {}},
      {"a printer field placed nowhere", "prtf", r_line("PAGE") + f_line("F1", "10"),
       {"2:6 DDS5007 20 A field or constant needs a position in positions 42-44"}},
      {"the printer keywords of the host", "prtf",
       kw_line("INVDTAMAP(DM1) DUPLEX(*YES)") + kw_line("FNTCHRSET(C0H200A0 T1V10037)") + r_line("PAGE", "ENDPAGE") +
           kw_line("LINE(1.0 1.0 3.0 *HRZ 0.1)") + kw_line("BOX(1.0 1.0 2.0 2.0 0.1)") + kw_line("OVERLAY(MYLIB/OVL1 0.5 0.5)") +
           kw_line("PAGSEG(MYLIB/SEG1 1.0 1.0)") + kw_line("GDF(MYLIB/GRAPH 1.0 1.0)") + kw_line("OUTBIN(1) STAPLE(*TOPLEFT)") +
           kw_line("ZFOLD(11.0 8.5) DTASTMCMD(*NONE)") + kw_line("INVMMAP(*NEXT) FONT(11)") +
           dds_line({{6, "A"}, {19, "CODE"}, {33, "10"}, {41, "1"}, {44, "5"}, {45, "BARCODE(CODE39 6)"}}) +
           kw_line("CDEFNT(X0H200A0) TXTRTT(90)") + kw_line("DRAWER(2)"),
       {"11:6 DDS5005 10 FONT is accepted and does not change the output",
        "13:6 DDS5005 10 CDEFNT is accepted and does not change the output",
        "13:6 DDS5005 10 TXTRTT is accepted and does not change the output",
        "14:6 DDS5005 10 DRAWER is accepted and does not change the output"}},
      {"printer fields of date, time and timestamp without a length, of the DBCS types and of floating point", "prtf",
       r_line("PAGE") + prt_line("RDATE", "", "L", "", "DATFMT(*MDY) DATSEP('/')") +
           prt_line("RTIME", "", "T", "", "TIMFMT(*HMS) TIMSEP(':')") + prt_line("RTS", "", "Z") + prt_line("NAME", "20", "O") +
           prt_line("GNAME", "10", "G", "", "CCSID(13488)") + prt_line("JNAME", "10", "J") + prt_line("ENAME", "10", "E") +
           prt_line("RATIO", "9", "F", "2") + prt_line("BIG", "15", "F", "2", "FLTPCN(*DOUBLE)"),
       {}},
      {"a date with a length, DBCS-only of an odd length, DBCS with decimals, packed, a field without a length", "prtf",
       r_line("PAGE") + prt_line("RDATE", "10", "L") + prt_line("JNAME", "11", "J") + prt_line("NAME", "20", "O", "2") +
           prt_line("AMOUNT", "7", "P", "2") + prt_line("NOTE") + prt_line("RATIO", "12", "F", "2"),
       {"2:6 DDS5012 20 Field RDATE: a field of type L takes no length in positions 30-34",
        "3:6 DDS1005 20 Field JNAME: length 11 is not valid for type J; allowed an even number from 4 to 32766",
        "4:6 DDS1006 20 Field NAME: decimal positions are not allowed for type O",
        "5:6 DDS5002 20 Data type P is not valid in a printer file; use A, S, F, O, J, E, G, L, T or Z",
        "6:6 DDS1004 20 Field NOTE: length is required in positions 30-34",
        "7:6 DDS1032 20 Field RATIO: length 12 exceeds 9 digits; specify FLTPCN(*DOUBLE)"}},
      {"printer constants written with DFT and taken from a message", "prtf",
       r_line("PAGE") + dds_line({{6, "A"}, {43, "+1"}, {45, "DFT('Total')"}}) +
           dds_line({{6, "A"}, {43, "+1"}, {45, "MSGCON(20 MSG0001 QUSRMSG)"}}),
       {}},
      {"a message constant without its message file", "prtf",
       r_line("PAGE") + dds_line({{6, "A"}, {43, "+1"}, {45, "MSGCON(20 MSG0001)"}}),
       {"2:6 DDS5004 20 The parameters of MSGCON are not valid"}},
      {"a keyword no printer file knows", "prtf", r_line("PAGE", "FOOBAR(1)"),
       {"1:6 DDS0209 20 Keyword FOOBAR is not known"}},
      {"DBCS data types, and a key on one", "pf",
       r_line("PERSONR") + f_line("KANA", "16", "J") + f_line("KANE", "20", "E", "", "VARLEN") +
           f_line("KANO", "30", "O", "", "CCSID(5035)") + f_line("KANG", "10", "G") + k_line("KANA"),
       {}},
      {"DBCS-only with decimal positions, and of an odd length", "pf",
       r_line("PERSONR") + f_line("KANA", "16", "J", "2") + f_line("KANB", "15", "J") + k_line("KANA"),
       {"2:6 DDS1006 20 Field KANA: decimal positions are not allowed for type J",
        "3:6 DDS1005 20 Field KANB: length 15 is not valid for type J; allowed an even number from 4 to 32766"}},
      {"field keywords for the display files that refer to a field, and a logical file's translation", "lf",
       r_line("PERSONL", "PFILE(PERSON)") + f_line("PID", "", "", "", "REFSHIFT(Y)") + kw_line("CHKMSGID(MSG0001 QUSRMSG)") +
           f_line("NAME", "", "", "", "TRNTBL(QSYS/QSYSTRNTBL)"),
       {"1:6 DDS3002 20 Reference file *LIBL/PERSON not found"}},
      {"a translation table in a physical file", "pf", r_line("PERSONR") + f_line("NAME", "30", "A", "", "TRNTBL(X)"),
       {"2:6 DDS0207 20 Keyword TRNTBL is not allowed at the field level of a physical file"}},
      {"edit codes with a currency symbol and asterisk fill, check codes with a value test", "pf",
       r_line("CUSTREC") + f_line("BAL", "11", "P", "2", "EDTCDE(J $)") + f_line("DUE", "9", "S", "2", "EDTCDE(3 *)") +
           f_line("FLAG", "1", "A", "", "CHECK(MF) VALUES('Y' 'N')") + f_line("QTY", "5", "P", "0", "CHECK(ME) COMP(GE 0)"),
       {}},
      {"a letter for a currency symbol, and two value tests", "pf",
       r_line("CUSTREC") + f_line("BAL", "11", "P", "2", "EDTCDE(J X)") + f_line("QTY", "5", "P", "0", "RANGE(0 9) COMP(GE 0)"),
       {"2:6 DDS0206 20 Keyword EDTCDE: parameter X is not valid: use *CR, - or a currency symbol",
        "3:6 DDS0210 20 Keyword COMP cannot be used with RANGE"}},
      {"a keyed multiple-format logical file with a format keyed by K *NONE, and a substring of usage I", "lf",
       r_line("ORDHDRR", "PFILE(ORDHDR)") + f_line("ORDNO") +
           dds_line({{6, "A"}, {19, "SHORT"}, {33, "10"}, {35, "A"}, {38, "I"}, {45, "SST(DESCR 1 10)"}}) + k_line("ORDNO") +
           r_line("ORDNOTER", "PFILE(ORDNOTE)") + k_line("*NONE"),
       {"1:6 DDS3002 20 Reference file *LIBL/ORDHDR not found", "5:6 DDS3002 20 Reference file *LIBL/ORDNOTE not found"}},
      {"a join field of usage N", "lf",
       r_line("ORDJ", "JFILE(ORDHDR ORDDTL)") + dds_line({{6, "A"}, {17, "J"}, {45, "JFLD(ORDNO ORDNO)"}}) +
           dds_line({{6, "A"}, {19, "ORDNO"}, {33, "7"}, {35, "S"}, {37, "0"}, {38, "N"}, {45, "JREF(1)"}}) + f_line("QTY"),
       {"1:6 DDS3002 20 Reference file *LIBL/ORDHDR not found", "1:6 DDS3002 20 Reference file *LIBL/ORDDTL not found"}},
      {"a format without keys in a keyed logical file, and usage N outside a join", "lf",
       r_line("ORDHDRR", "PFILE(ORDHDR)") + k_line("ORDNO") + r_line("ORDNOTER", "PFILE(ORDNOTE)") +
           dds_line({{6, "A"}, {19, "NOTE"}, {33, "50"}, {35, "A"}, {38, "N"}}),
       {"1:6 DDS3002 20 Reference file *LIBL/ORDHDR not found", "3:6 DDS3002 20 Reference file *LIBL/ORDNOTE not found",
        "4:6 DDS1007 20 Field NOTE: usage N is not valid in a database file; use blank or B",
        "3:6 DDS4017 20 Record format ORDNOTER: every format of a keyed logical file needs key fields"}},
      {"comment lines holding characters outside code page 37", "pf",
       "     A* Kundenstamm \u2014 \u201cclients\u201d \u20ac \u9867\u5ba2\n" + r_line("CUSTREC") + f_line("CUSTNO", "7", "P", "0"),
       {}},
      {"comment lines with * in position 7 and anything in positions 1-6", "pf",
       "     **  Compile options:\n*****************************\n0010 A* sequence number\n     X* note\n" +
           r_line("CUSTREC") + "     **\n" + f_line("CUSTNO", "7", "P", "0"),
       {}},
      {"a specification line with X in position 6", "pf",
       r_line("CUSTREC") + dds_line({{6, "X"}, {19, "CUSTNO"}, {33, "7"}, {35, "P"}, {37, "0"}}) + f_line("NAME", "20", "A"),
       {"2:6 DDS0101 20 Position 6 must be blank or A; found X"}},
      {"the same characters in a keyword's text", "pf",
       r_line("CUSTREC") + f_line("CUSTNO", "7", "P", "0", "TEXT('\u20ac')"),
       {"2:6 DDS0110 10 Character \u20ac in column 51 has no CP037 encoding; replaced by a blank"}},
      // Report layouts space up to 255 lines before or after a line, as they skip to line 255.
      {"printer spacing of more than three lines", "prtf",
       r_line("DETAIL", "SPACEB(7)") + prt_line("F1", "10", "", "", "SPACEA(4)") + prt_line("F2", "10", "", "", "SPACEA(6)") +
           r_line("TOTAL", "SPACEB(0) SPACEA(255)") + prt_line("F3", "10"),
       {}},
      {"printer spacing past 255 lines", "prtf", r_line("DETAIL", "SPACEA(256)") + prt_line("F1", "10", "", "", "SPACEB(300)"),
       {"1:6 DDS5004 20 The parameters of SPACEA are not valid", "2:6 DDS5004 20 The parameters of SPACEB are not valid"}},
      // A key or select/omit line may name a field by the physical file's name that its RENAME or
      // CONCAT gives.
      {"a logical file keyed and selected by the physical file's names of renamed and concatenated fields", "lf",
       r_line("MHMSTR", "PFILE(M2MSTP)") + f_line("MHMKTE", "", "", "", "RENAME(M2MKTE)") +
           f_line("MHMBN1", "", "", "", "RENAME(M2MBN1)") + f_line("MHFULL", "", "", "", "CONCAT(M2FRST M2LAST)") +
           k_line("M2MKTE") + k_line("M2LAST") + dds_line({{6, "A"}, {17, "O"}, {19, "M2MBN1"}, {45, "VALUES('-' '+' ' ')"}}) +
           dds_line({{6, "A"}, {19, "MHMKTE"}, {45, "VALUES('A')"}}),
       {"1:6 DDS3002 20 Reference file *LIBL/M2MSTP not found"}},
      {"a key and a select/omit field that neither the format nor its RENAME names", "lf",
       r_line("MHMSTR", "PFILE(M2MSTP)") + f_line("MHMKTE", "", "", "", "RENAME(M2MKTE)") + k_line("M2MKTX") +
           dds_line({{6, "A"}, {17, "O"}, {19, "M1SKJY"}, {45, "VALUES('-' '+' ' ')"}}),
       {"1:6 DDS3002 20 Reference file *LIBL/M2MSTP not found",
        "3:6 DDS1008 20 Key field M2MKTX is not a field of the record format",
        "4:6 DDS4009 20 Select/omit field M1SKJY is not in the record format"}},
      {"a join logical file's select/omit field named by the physical file's name", "lf",
       r_line("ORDJ", "JFILE(ORDHDR ORDDTL)") + dds_line({{6, "A"}, {17, "J"}, {45, "JFLD(ORDNO ORDNO)"}}) +
           f_line("ORDNO", "", "", "", "JREF(1)") + f_line("BUYER", "", "", "", "RENAME(CUSTNO)") + k_line("ORDNO") +
           dds_line({{6, "A"}, {17, "S"}, {19, "CUSTNO"}, {45, "COMP(GT 0)"}}),
       {"1:6 DDS3002 20 Reference file *LIBL/ORDHDR not found", "1:6 DDS3002 20 Reference file *LIBL/ORDDTL not found",
        "6:6 DDS4009 20 Select/omit field CUSTNO is not in the record format"}},
      // REFFLD that names no file, in a file without REF, refers to this source.
      {"a field referring to one defined earlier in this source, in a file without REF", "pf",
       r_line("AUTHREC") + f_line("AUTHUSER", "10", "A") + dds_line({{6, "A"}, {19, "AUTHPGM"}, {29, "R"}, {45, "REFFLD(AUTHUSER)"}}) +
           f_line("AUTHOBJ", "", "", "", "REFFLD(AUTHREC/AUTHUSER)") + k_line("AUTHPGM"),
       {}},
      {"a field referring to one the source defines later, and R in position 29 alone", "pf",
       r_line("AUTHREC") + dds_line({{6, "A"}, {19, "AUTHPGM"}, {29, "R"}, {45, "REFFLD(AUTHUSER)"}}) + f_line("AUTHUSER", "10", "A") +
           dds_line({{6, "A"}, {19, "AUTHOBJ"}, {29, "R"}}),
       {"2:6 DDS3006 20 Field AUTHPGM: *SRC reference to AUTHUSER, which is not defined earlier in this source",
        "4:6 DDS3003 20 Field AUTHOBJ: R in position 29 but neither REF nor REFFLD names a file"}},
      {"printer fields referring to fields printed earlier in this source", "prtf",
       r_line("HEAD") + prt_line("CUSTNO", "7", "S", "0") + r_line("DETAIL") + prt_line("CUSTN2", "", "", "", "REFFLD(CUSTNO)") +
           prt_line("CUSTN3", "", "", "", "REFFLD(HEAD/CUSTNO *SRC)"),
       {}},
      {"a printer field referring to one printed later", "prtf",
       r_line("HEAD") + prt_line("CUSTN2", "", "", "", "REFFLD(CUSTNO)") + prt_line("CUSTNO", "7", "S", "0"),
       {"2:6 DDS3006 20 Field CUSTN2: *SRC reference to CUSTNO, which is not defined earlier in this source"}},
      // Where a code page puts N WITH TILDE (Spain), A WITH DIAERESIS (Sweden) or the pound sign
      // (Italy) in place of #, @ or $, names hold those characters.
      {"names with the characters national code pages put in place of #, @ and $", "pf",
       r_line("A\u00d1OREC") + f_line("A\u00d1OSYS", "4", "S", "0") + f_line("ENGA\u00d1O", "10") +
           f_line("\u00a3PRICE", "7", "P", "2") + f_line("\u00c4\u00d6\u00c5\u00a7\u00c6\u00d8\u00e0\u00d0", "1", "", "", "ALIAS(A\u00d1O_DEL_SISTEMA)") +
           f_line("REFA\u00d1O", "", "", "", "REFFLD(A\u00d1OSYS)") + k_line("A\u00d1OSYS"),
       {}},
      {"names with other letters outside A-Z", "pf",
       r_line("CAFREC") + f_line("CAF\u00c9", "4", "S", "0") + f_line("A\u00f1O", "4", "S", "0") +
           f_line("NOTE", "10", "", "", "ALIAS(CAF\u00c9_NOTE)") + k_line("NOTE"),
       {"2:6 DDS0108 20 Name CAF\u00c9 in positions 19-28 is not valid: name CAF\u00c9 has an invalid character '\u00c9'",
        "3:6 DDS0108 20 Name A\u00f1O in positions 19-28 is not valid: name A\u00f1O has an invalid character '\u00f1'",
        "4:6 DDS0206 20 Keyword ALIAS: parameter CAF\u00c9_NOTE is not valid: 1 to 30 letters, digits or underscores"}},
  };
  // One server takes all the rows, which also shows that the findings of one document do not leak
  // into the next.
  DdsServer server;
  int document = 0;
  for (const Row& row : rows) {
    // The number makes each uri new (form1.lf, form2.lf and so on), so every row opens a document
    // of its own and does not open one again with other text.
    std::string uri = "file:///s/form" + std::to_string(++document) + "." + row.type;
    // EXPECT lets the remaining rows run after a failure, so one run shows every form that has
    // changed.
    EXPECT_EQ(server.messages(uri, row.text), row.expected) << row.form;
  }
  EXPECT_EQ(server.end(), 0);
}

// The DDS files of the valid-source suite (tests/lsp-dds/valid): a physical file, two referring
// to a field dictionary or based on files out of reach, a logical file with a join and a printer
// file with advanced function printing. Their only errors name the files out of reach, once each.
TEST(DdsServer, ValidFilesGetNoErrorButTheFilesOutOfReach) {
  struct File {
    const char* name;
    std::vector<std::string> errors;
  };
  // The names keep their suffixes because these choose the kind of source. The line in each
  // message is where the file out of reach is first needed, so adding or removing lines above it
  // in the source means changing the number here.
  const File files[] = {
      {"ORDHDR.pf", {}},
      {"CUSTOMER.pf", {"6:6 DDS3002 20 Reference file *LIBL/FLDREF not found"}},
      {"CUSTNAME.lf", {"2:6 DDS3002 20 Reference file *LIBL/CUSTOMER not found"}},
      {"ORDLINES.lf",
       {"3:6 DDS3002 20 Reference file *LIBL/ORDHDR not found", "3:6 DDS3002 20 Reference file *LIBL/ORDDTL not found",
        "3:6 DDS3002 20 Reference file *LIBL/ITEMS not found"}},
      {"INVOICE.prtf", {"20:6 DDS3002 20 Reference file *LIBL/FLDREF not found"}},
  };
  DdsServer server;
  for (const File& f : files) {
    // The directory comes from a macro that the build has to define. The files are read by the
    // test and sent as text, so the server sees them under the made-up /s/ address and not in
    // their real folder.
    std::ifstream in(std::string(ORVEX_DDS_VALID_DIR) + "/" + f.name);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened reads as empty text. Stopping here tells a wrong directory
    // or a missing file apart from a real change in the messages.
    ASSERT_FALSE(text.str().empty()) << f.name;
    std::vector<std::string> errors;
    // The severity stands between blanks after the ID, so a line such as "11:6 DDS5005 10 FONT is
    // accepted..." is left out and "6:6 DDS3002 20 ..." is kept. Printer files need this, since
    // some accepted keywords give a warning.
    for (const std::string& m : server.messages(std::string("file:///s/") + f.name, text.str()))
      if (m.find(" 10 ") == std::string::npos) errors.push_back(m); // warnings are not errors
    EXPECT_EQ(errors, f.errors) << f.name;
  }
  EXPECT_EQ(server.end(), 0);
}

// A logical file over a file out of reach still shows its format with its fields; the format's
// range covers its keys and select/omit lines.
TEST(DdsServer, TheOutlineOfAFormatOverAFileOutOfReach) {
  const std::string uri = "file:///s/personl.lf";
  // The lines are 0 for the format, 1 and 2 for the fields, 3 for the key, 4 for the select line
  // and 5 for a comment. The comment line is there to show that the format's range stops before
  // it.
  const std::string text = r_line("PERSONL", "PFILE(PERSON)") + f_line("PID") + f_line("NAME") + k_line("NAME") +
                           dds_line({{6, "A"}, {17, "S"}, {19, "PID"}, {45, "COMP(GT 0)"}}) + "     A*\n";
  DdsServer server;
  // The result is not checked because the missing file PERSON is bound to be reported; this test
  // is about the outline that is still built in spite of that error.
  server.open(uri, text);
  server.process.send({request(1, "textDocument/documentSymbol", document(uri))});
  // The range ends at 4:54 because COMP(GT 0) has ten characters and fills positions 45-54 of the
  // select line. The fields carry no detail, unlike those of kSource, since their length and type
  // would come from the file that cannot be reached.
  EXPECT_EQ(server.answer(1), parse(R"([{"name":"PERSONL","detail":"record format","kind":23,"range":)" + range(0, 0, 4, 54) +
                                    R"(,"selectionRange":)" + range(0, 18, 0, 25) + R"(,"children":[
      {"name":"PID","kind":8,"range":)" + range(1, 18, 1, 21) + R"(,"selectionRange":)" + range(1, 18, 1, 21) + R"(},
      {"name":"NAME","kind":8,"range":)" + range(2, 18, 2, 22) + R"(,"selectionRange":)" + range(2, 18, 2, 22) + "}]}]"));
  EXPECT_EQ(server.end(), 0);
}

} // namespace
