// The RPG language server through standard input and output of the real program (`lsp rpgle`).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp-common/json_compare.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/lsp_session.hpp"
#include "testkit/run_program.hpp"

namespace {

using lsptest::parse;
using testkit::json_string;
using testkit::notification;
using testkit::request;

// Sends hand-built JSON-RPC text to a server process and compares the replies with JSON parsed
// from literals. The free functions build request, notification and error text; RpgServer starts
// the process, does the handshake and hands out replies in the order they arrive. A test that
// opens a document must therefore take the published diagnostics off the stream first, or the next
// answer() would receive them instead. Each test finishes with end() and expects exit code 0. kUri
// is the document that tests open when they need one.
constexpr const char* kUri = "file:///home/me/qrpglesrc/prog.rpgle";

// Leaves the params member out altogether, which is a different message from one whose params are
// null or {}. json_string supplies the quotes around the method and escapes it, so the method is
// passed as plain text.
std::string request_without_params(int id, std::string_view method) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":)" + json_string(method) + "}";
}

// The text goes through json_string, so callers pass the source with real line breaks and quotes.
// The version comes back in the diagnostics the server publishes: a document opened as version 3
// is published as version 3, which lets a test tell which open a publication belongs to.
std::string did_open(std::string_view uri, std::string_view text, int version = 1) {
  return notification("textDocument/didOpen", R"({"textDocument":{"uri":)" + json_string(uri) +
                                                  R"(,"languageId":"rpgle","version":)" + std::to_string(version) +
                                                  R"(,"text":)" + json_string(text) + "}}");
}

std::string position(std::string_view uri, int line, int character, std::string extra = "") {
  return R"({"textDocument":{"uri":)" + json_string(uri) + R"(},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}" + extra + "}";
}

// A server after the handshake, with its initialize answer checked.
struct RpgServer : testkit::LspServer {
  // The literal holds the capabilities the handshake must yield, so a capability added to or
  // removed from the server has to be changed here too. textDocumentSync 1 is full sync in LSP: a
  // change notification carries the whole new text.
  explicit RpgServer(const char* language = "rpgle")
      : LspServer(language, R"({
          "completionProvider":{"triggerCharacters":["%",","]},"definitionProvider":true,"documentSymbolProvider":true,
          "foldingRangeProvider":true,"hoverProvider":true,"renameProvider":{"prepareProvider":true},"textDocumentSync":1})") {}
  // The whole answer to this request.
  json::Value answer(int id) {
    // Takes the next message, whatever it is; nothing is skipped or put back. A publication or an
    // answer to another id is consumed here, and the calls after it are then out of step with the
    // stream. That makes this a check on order as well as on content.
    json::Value message = next();
    const json::Value* got = message.find("id");
    // A notification has no id, so got is null for it and is tested before it is read. The check
    // is an EXPECT because gtest's ASSERT macros need a function that returns void. The test goes
    // on with the wrong message, and its own comparison then fails as well.
    EXPECT_TRUE(got && *got == json::Value(id)) << json::write(message);
    return message;
  }
  json::Value result(int id) {
    json::Value message = answer(id);
    // An answer whose result is null still has the member, so it comes back as a null value and is
    // kept apart from an error answer, which has no result. The value is copied out because the
    // pointer refers into the local message.
    if (const json::Value* result = message.find("result")) return *result;
    // Turns an error answer into a string that holds the whole message. It equals none of the
    // lists, tables or nulls the tests expect, so their comparison fails and prints what the
    // server said, and no null pointer is read.
    return json::Value("(no result) " + json::write(message));
  }
};

// Builds the complete error answer as text, to be parsed and compared with the whole of
// answer(id), so an extra member in the server's error shows up as a difference. The message is
// given unescaped: json_string adds the JSON escapes, which matters for the rename messages with
// their quotes and backslashes.
std::string error(int id, int code, std::string_view message) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"error":{"code":)" + std::to_string(code) +
         R"(,"message":)" + json_string(message) + "}}";
}

// The language is an argument of the process, so each spelling needs a server of its own; the
// first one is destroyed before the second starts.
TEST(RpgServer, StartsAndEndsUnderEitherSpellingOfTheLanguage) {
  for (const char* language : {"rpgle", "RPGLE"}) {
    RpgServer server(language);
    EXPECT_EQ(server.end(), 0) << language;
    // Standard error is compared in full, so one more log line fails this test. The line is the
    // same for both spellings: it shows the server's id, not the argument as typed.
    EXPECT_EQ(server.process.err(), "[info] orvex-rpgle language server started\n") << language;
  }
}

// The column layouts of every fixed-form specification, as the editor's rulers need them.
const char* const kSpecForms = R"J(
[
     {"id":"H","letter":"H","title":"Control","fields":[
         {"name":"keywords","from":7,"to":80,"ruler":"Keywords"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"F","letter":"F","title":"File description","fields":[
         {"name":"name","from":7,"to":16,"ruler":"Filename"},
         {"name":"type","from":17,"to":17,"ruler":"I"},
         {"name":"designation","from":18,"to":18,"ruler":"P"},
         {"name":"eof","from":19,"to":19,"ruler":"E"},
         {"name":"addition","from":20,"to":20,"ruler":"A"},
         {"name":"sequence","from":21,"to":21,"ruler":"S"},
         {"name":"format","from":22,"to":22,"ruler":"F"},
         {"name":"reclen","from":23,"to":27,"ruler":"Rlen"},
         {"name":"limits","from":28,"to":28,"ruler":"L"},
         {"name":"keylen","from":29,"to":33,"ruler":"Klen"},
         {"name":"rectype","from":34,"to":34,"ruler":"A"},
         {"name":"org","from":35,"to":35,"ruler":"I"},
         {"name":"device","from":36,"to":42,"ruler":"Device"},
         {"name":"keywords","from":44,"to":80,"ruler":"Keywords"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"D","letter":"D","title":"Definition","fields":[
         {"name":"name","from":7,"to":21,"ruler":"Name"},
         {"name":"ext","from":22,"to":22,"ruler":"E"},
         {"name":"dstype","from":23,"to":23,"ruler":"T"},
         {"name":"deftype","from":24,"to":25,"ruler":"Ds"},
         {"name":"from","from":26,"to":32,"ruler":"From"},
         {"name":"to","from":33,"to":39,"ruler":"To/L"},
         {"name":"type","from":40,"to":40,"ruler":"I"},
         {"name":"decimals","from":41,"to":42,"ruler":"Dc"},
         {"name":"keywords","from":44,"to":80,"ruler":"Keywords"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"I","letter":"I","title":"Input record","fields":[
         {"name":"name","from":7,"to":16,"ruler":"Filename"},
         {"name":"relation","from":16,"to":18,"ruler":""},
         {"name":"sequence","from":17,"to":18,"ruler":"Sq"},
         {"name":"number","from":19,"to":19,"ruler":"N"},
         {"name":"option","from":20,"to":20,"ruler":"O"},
         {"name":"rid","from":21,"to":22,"ruler":"Id"},
         {"name":"pos1","from":23,"to":27,"ruler":"Pos1"},
         {"name":"not1","from":28,"to":28,"ruler":"N"},
         {"name":"part1","from":29,"to":29,"ruler":"C"},
         {"name":"char1","from":30,"to":30,"ruler":"C"},
         {"name":"pos2","from":31,"to":35,"ruler":"Pos2"},
         {"name":"not2","from":36,"to":36,"ruler":"N"},
         {"name":"part2","from":37,"to":37,"ruler":"C"},
         {"name":"char2","from":38,"to":38,"ruler":"C"},
         {"name":"pos3","from":39,"to":43,"ruler":"Pos3"},
         {"name":"not3","from":44,"to":44,"ruler":"N"},
         {"name":"part3","from":45,"to":45,"ruler":"C"},
         {"name":"char3","from":46,"to":46,"ruler":"C"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"IX","letter":"I","title":"Input field","fields":[
         {"name":"attr","from":31,"to":34,"ruler":"Ext"},
         {"name":"sep","from":35,"to":35,"ruler":""},
         {"name":"format","from":36,"to":36,"ruler":"P"},
         {"name":"from","from":37,"to":41,"ruler":"From"},
         {"name":"to","from":42,"to":46,"ruler":"To"},
         {"name":"decimals","from":47,"to":48,"ruler":"Dc"},
         {"name":"field","from":49,"to":62,"ruler":"Field"},
         {"name":"level","from":63,"to":64,"ruler":"L1"},
         {"name":"match","from":65,"to":66,"ruler":"M1"},
         {"name":"relation","from":67,"to":68,"ruler":"FR"},
         {"name":"plus","from":69,"to":70,"ruler":"P"},
         {"name":"minus","from":71,"to":72,"ruler":"M"},
         {"name":"zero","from":73,"to":74,"ruler":"B"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"IR","letter":"I","title":"Input record (external)","fields":[
         {"name":"name","from":7,"to":16,"ruler":"Rcdname"},
         {"name":"rid","from":21,"to":22,"ruler":"Ri"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"IF","letter":"I","title":"Input field (external)","fields":[
         {"name":"extname","from":21,"to":30,"ruler":"Ext-field"},
         {"name":"field","from":49,"to":62,"ruler":"Field"},
         {"name":"level","from":63,"to":64,"ruler":"L1"},
         {"name":"match","from":65,"to":66,"ruler":"M1"},
         {"name":"plus","from":69,"to":70,"ruler":"P"},
         {"name":"minus","from":71,"to":72,"ruler":"M"},
         {"name":"zero","from":73,"to":74,"ruler":"B"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"C","letter":"C","title":"Calculation","fields":[
         {"name":"level","from":7,"to":8,"ruler":"L0"},
         {"name":"cond","from":9,"to":11,"ruler":"N01"},
         {"name":"factor1","from":12,"to":25,"ruler":"Factor1"},
         {"name":"opcode","from":26,"to":35,"ruler":"Opcode(E)"},
         {"name":"factor2","from":36,"to":49,"ruler":"Factor2"},
         {"name":"result","from":50,"to":63,"ruler":"Result"},
         {"name":"len","from":64,"to":68,"ruler":"Len"},
         {"name":"decimals","from":69,"to":70,"ruler":"D"},
         {"name":"hi","from":71,"to":72,"ruler":"Hi"},
         {"name":"lo","from":73,"to":74,"ruler":"Lo"},
         {"name":"eq","from":75,"to":76,"ruler":"Eq"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"CX","letter":"C","title":"Calculation (extended factor 2)","fields":[
         {"name":"level","from":7,"to":8,"ruler":"L0"},
         {"name":"cond","from":9,"to":11,"ruler":"N01"},
         {"name":"factor1","from":12,"to":25,"ruler":"Factor1"},
         {"name":"opcode","from":26,"to":35,"ruler":"Opcode(E)"},
         {"name":"factor2","from":36,"to":80,"ruler":"Extended-factor2"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"O","letter":"O","title":"Output record","fields":[
         {"name":"name","from":7,"to":16,"ruler":"Filename"},
         {"name":"relation","from":16,"to":18,"ruler":""},
         {"name":"type","from":17,"to":17,"ruler":"D"},
         {"name":"fetch","from":18,"to":18,"ruler":""},
         {"name":"add","from":18,"to":20,"ruler":"Add"},
         {"name":"cond","from":21,"to":29,"ruler":"N01N02N03"},
         {"name":"except","from":30,"to":39,"ruler":"Excnam"},
         {"name":"spaceb","from":40,"to":42,"ruler":"B"},
         {"name":"spacea","from":43,"to":45,"ruler":"A"},
         {"name":"skipb","from":46,"to":48,"ruler":"Sb"},
         {"name":"skipa","from":49,"to":51,"ruler":"Sa"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"OF","letter":"O","title":"Output field","fields":[
         {"name":"cond","from":21,"to":29,"ruler":"N01N02N03"},
         {"name":"field","from":30,"to":43,"ruler":"Field"},
         {"name":"editcode","from":44,"to":44,"ruler":"Y"},
         {"name":"blank","from":45,"to":45,"ruler":"B"},
         {"name":"end","from":47,"to":51,"ruler":"End"},
         {"name":"format","from":52,"to":52,"ruler":"P"},
         {"name":"constant","from":53,"to":80,"ruler":"Constant/editword"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]},
     {"id":"P","letter":"P","title":"Procedure","fields":[
         {"name":"name","from":7,"to":21,"ruler":"Name"},
         {"name":"begin","from":24,"to":24,"ruler":"B"},
         {"name":"keywords","from":44,"to":80,"ruler":"Keywords"},
         {"name":"comments","from":81,"to":100,"ruler":"Comments"}]}])J";

// Covers params that are absent, an empty array, a filled array, an empty object and an object
// whose uri is a number; orvex/diagnostics, which does decode its params, refuses that last one.
// In the expected table several forms share a letter, as I, IX, IR and IF do, so a form is told
// apart by its id and not by its letter.
TEST(RpgServer, SpecFormsIgnoresItsParams) {
  RpgServer server;
  // All five requests go out before an answer is read. The loop below then holds the server to
  // answering in the order of the requests.
  server.process.send({request_without_params(1, "orvex/specForms"), request(2, "orvex/specForms", "[]"),
                       request(3, "orvex/specForms", R"(["x", 1])"), request(4, "orvex/specForms", "{}"),
                       request(5, "orvex/specForms", R"({"uri":7})")});
  // Ranges in the table include both ends: 17 to 17 is one column and 7 to 16 is ten. They may
  // overlap, as relation (16 to 18) of the input record does with name (7 to 16) and sequence (17
  // to 18), and they may leave gaps, as at column 43 of the file description. One field's start
  // can't be worked out from the end of the one before.
  for (int id = 1; id <= 5; ++id) EXPECT_EQ(server.result(id), parse(kSpecForms)) << id;
  EXPECT_EQ(server.end(), 0);
}

// The built-in words by entry kind, in list order.
const std::vector<std::pair<int, std::vector<std::string>>> kWordGroups{
    {0, {
        "ACQ", "BEGSR", "CALLP", "CHAIN", "CLEAR", "CLOSE", "COMMIT", "DEALLOC", "DELETE", "DOU", "DOW",
        "DSPLY", "DUMP", "ELSE", "ELSEIF", "ENDDO", "ENDFOR", "ENDIF", "ENDMON", "ENDSL", "ENDSR", "EVAL",
        "EVALR", "EVAL-CORR", "EXCEPT", "EXFMT", "EXSR", "FEOD", "FOR", "FOR-EACH", "FORCE", "IF", "IN",
        "ITER", "LEAVE", "LEAVESR", "MONITOR", "NEXT", "ON-ERROR", "ON-EXIT", "OPEN", "OTHER", "OUT",
        "POST", "READ", "READC", "READE", "READP", "READPE", "REL", "RESET", "RETURN", "ROLBK", "SELECT",
        "SETGT", "SETLL", "SND-MSG", "SORTA", "TEST", "UNLOCK", "UPDATE", "WHEN", "WHEN-IN", "WHEN-IS",
        "WRITE", "XML-INTO", "XML-SAX", "DATA-INTO", "DATA-GEN", "SETON", "SETOFF", "EXEC SQL",}},
    {0, {
        "CTL-OPT", "DCL-C", "DCL-DS", "DCL-ENUM", "DCL-F", "DCL-PI", "DCL-PR", "DCL-PROC", "DCL-S",
        "DCL-SUBF", "DCL-PARM", "END-DS", "END-ENUM", "END-PI", "END-PR", "END-PROC", "BINDEC", "CHAR",
        "DATE", "FLOAT", "GRAPH", "IND", "INT", "OBJECT", "PACKED", "POINTER", "TIME", "TIMESTAMP", "UCS2",
        "UNS", "VARCHAR", "VARGRAPH", "VARUCS2", "ZONED", "LIKE", "LIKEDS", "LIKEREC", "DIM", "INZ",
        "CONST", "VALUE", "OPTIONS", "QUALIFIED", "TEMPLATE", "EXTPGM", "EXTPROC", "EXPORT", "STATIC",
        "BASED", "OVERLAY",}},
    {1, {
        "%ABS", "%ADDR", "%ALLOC", "%BITAND", "%BITNOT", "%BITOR", "%BITXOR", "%CHAR", "%CHECK", "%CHECKR",
        "%CONCAT", "%DATE", "%DAYS", "%DEC", "%DECH", "%DECPOS", "%DIFF", "%DIV", "%EDITC", "%EDITFLT",
        "%EDITW", "%ELEM", "%EOF", "%EQUAL", "%ERROR", "%FIELDS", "%FLOAT", "%FOUND", "%GRAPH", "%HANDLER",
        "%HOURS", "%INT", "%INTH", "%KDS", "%LEN", "%LIST", "%LOOKUP", "%LOWER", "%MAX", "%MIN",
        "%MINUTES", "%MONTHS", "%MSECONDS", "%NULLIND", "%OCCUR", "%OPEN", "%PARMS", "%REALLOC", "%REM",
        "%REPLACE", "%SCAN", "%SCANR", "%SCANRPL", "%SECONDS", "%SIZE", "%SPLIT", "%SQRT", "%STATUS",
        "%STR", "%SUBARR", "%SUBDT", "%SUBST", "%TIME", "%TRIM", "%UPPER", "%XLATE",}},
    {3, {
        "/COPY", "/INCLUDE", "/IF DEFINED", "/IF NOT DEFINED", "/ELSEIF", "/ELSE", "/ENDIF", "/DEFINE",
        "/UNDEFINE", "/EOF", "/FREE", "/END-FREE",}},
    {4, {
        "*ON", "*OFF", "*BLANKS", "*ZEROS", "*HIVAL", "*LOVAL", "*NULL", "*INLR", "*OMIT", "*NOPASS",
        "*VARSIZE", "*STRING", "*N", "*ALL", "*START", "*END",}},
};

// The publication is read before the completion requests are sent, because answer() would
// otherwise meet it ahead of the completion list. Comparing it also shows that the short source
// has no messages.
TEST(RpgServer, CompletionOffersTheBuiltInWordsOfAnOpenDocument) {
  RpgServer server;
  server.process.send({did_open(kUri, "**free\ndcl-s count int(10);\n", 3)});
  EXPECT_EQ(server.next(), parse(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" +
                                 json_string(kUri) + R"(,"version":3,"diagnostics":[]}})"));
  server.process.send({request(2, "textDocument/completion", position(kUri, 1, 3)),
                       request(3, "textDocument/completion", position("file:///home/me/other.rpgle", 0, 0))});
  // Indexed by the first number of a word group. In LSP, 14 is Keyword, 3 is Function and 21 is
  // Constant. No group uses index 2; its entry only keeps the later ones in place. The first two
  // groups both use 0 and so share the detail "keyword".
  const std::vector<std::pair<int, std::string>> kinds{{14, "keyword"}, {3, "built-in function"}, {0, ""},
                                                       {14, "directive"}, {21, "special register"}};
  json::Value expected = json::Value::array();
  for (const auto& [kind, labels] : kWordGroups)
    for (const std::string& label : labels)
      expected.push(json::Value::object({{"label", label},
                                         {"kind", static_cast<std::int64_t>(kinds[kind].first)},
                                         {"detail", kinds[kind].second}}));
  // The groups hold 72, 50, 66, 12 and 16 words, which make 216. This checks the test's own table
  // before the server's answer is looked at, and it must run before the document's name is added.
  // A new built-in word means changing the table and this number.
  ASSERT_EQ(expected.if_array()->size(), 216u);
  // Then the names of the document.
  expected.push(json::Value::object({{"label", "count"},
                                     {"kind", static_cast<std::int64_t>(6)},
                                     {"detail", "S INT"},
                                     {"sortText", "0COUNT"}}));
  // The document's own entry comes last in the list, but its sortText starts with 0, which puts it
  // ahead of labels that begin with a letter in a client that sorts by character code. The label
  // keeps the lower case of the source, while the sort key is in upper case.
  json::Value items = server.result(2);
  // In list order: compared as written, not only as parsed values.
  EXPECT_EQ(json::write(items), json::write(expected));
  // A document that is not open gives a null result, neither an error nor the bare word list.
  EXPECT_EQ(server.result(3), json::Value());
  EXPECT_EQ(server.end(), 0);
}

// Method names are matched exactly: specforms in lower case and a name with a trailing blank are
// both unknown. exit is a notification in LSP, so with an id it is an unknown request and must not
// end the process. orvex/fetchInclude is a request that the server sends to its client, and it is
// refused in the other direction.
TEST(RpgServer, UnknownRequestsAreRefusedAndTheServerGoesOn) {
  RpgServer server;
  server.process.send({request(1, "exit", "{}"), request_without_params(2, "exit"),
                       request(3, "textDocument/formatting", "{}"), request(4, "orvex/specforms", "{}"),
                       request(5, "orvex/fetchInclude", "{}"), request(6, "orvex/specForms ", "{}")});
  // -32601 is JSON-RPC's code for a method that is not found. The message repeats the name as it
  // was sent, which is why the last of these ends in a blank.
  EXPECT_EQ(server.answer(1), parse(error(1, -32601, "unknown method exit")));
  EXPECT_EQ(server.answer(2), parse(error(2, -32601, "unknown method exit")));
  EXPECT_EQ(server.answer(3), parse(error(3, -32601, "unknown method textDocument/formatting")));
  EXPECT_EQ(server.answer(4), parse(error(4, -32601, "unknown method orvex/specforms")));
  EXPECT_EQ(server.answer(5), parse(error(5, -32601, "unknown method orvex/fetchInclude")));
  EXPECT_EQ(server.answer(6), parse(error(6, -32601, "unknown method orvex/specForms ")));
  // Still serving.
  server.process.send({request(7, "orvex/specForms", "null")});
  EXPECT_EQ(server.result(7), parse(kSpecForms));
  EXPECT_EQ(server.end(), 0);
}

// -32803 is RequestFailed in LSP. Params that do not decode are reported under it, with "bad
// params: " in front, and not under JSON-RPC's -32602 for invalid params. The messages are
// compared word for word, so rewording one in the decoder breaks this table.
TEST(RpgServer, DiagnosticsRequestDecodesItsParams) {
  RpgServer server;
  server.process.send({did_open(kUri, "**free\n")});
  server.next(); // the empty list
  struct Case {
    std::string params;
    std::string answer; // the whole answer to request id 1
  };
  // An object with a uri and an array of exactly one element are both accepted. Unknown members
  // are ignored, while a second uri is refused. An open document without messages gives [] and one
  // that is not open gives null, so a client can tell the two apart.
  for (const Case& c : std::vector<Case>{
           {"{}", error(1, -32803, "bad params: missing field `uri`")},
           {"[]", error(1, -32803, "bad params: invalid length 0, expected struct DiagnosticsParams with 1 element")},
           {R"(["a","b"])", error(1, -32803, "bad params: invalid length 2, expected fewer elements in array")},
           {R"({"uri":7})", error(1, -32803, "bad params: invalid type: integer `7`, expected a string")},
           {R"({"uri":"file:///a","uri":"file:///b"})", error(1, -32803, "bad params: duplicate field `uri`")},
           {R"({"uri":)" + json_string(kUri) + "}", R"({"jsonrpc":"2.0","id":1,"result":[]})"},
           {"[" + json_string(kUri) + "]", R"({"jsonrpc":"2.0","id":1,"result":[]})"},
           {R"({"uri":)" + json_string(kUri) + R"(,"other":[1,2]})", R"({"jsonrpc":"2.0","id":1,"result":[]})"},
           {R"({"uri":"file:///home/me/closed.rpgle"})", R"({"jsonrpc":"2.0","id":1,"result":null})"},
       }) {
    // The id can be 1 each time because the answer is read before the next request goes out.
    server.process.send({request(1, "orvex/diagnostics", c.params)});
    EXPECT_EQ(server.answer(1), parse(c.answer)) << c.params;
  }
  EXPECT_EQ(server.end(), 0);
}

TEST(RpgServer, RenameRefusesABlankOrSpacedNameQuoted) {
  RpgServer server;
  server.process.send({did_open(kUri, "**free\ndcl-s count int(10);\n")});
  server.next();
  struct Case {
    std::string new_name, message;
  };
  int id = 1;
  // Blanks at both ends are dropped before the name is checked and quoted: three blanks are
  // reported as "", and " A\tB " loses its outer blanks. What remains is escaped for display. In
  // that row new_name holds a real tab, while the message is a raw literal with a backslash and a
  // t; a quote in the name likewise comes back with a backslash before it.
  for (const Case& c : std::vector<Case>{
           {"", R"("" is not a name)"},
           {"   ", R"("" is not a name)"},
           {"A B", R"("A B" is not a name)"},
           {" A\tB ", R"("A\tB" is not a name)"},
           {"say \"hi\"", R"("say \"hi\"" is not a name)"},
       }) {
    server.process.send({request(id, "textDocument/rename", position(kUri, 1, 8, R"(,"newName":)" + json_string(c.new_name)))});
    // The expected message passes through json_string inside error(), so its backslashes are
    // escaped once more for JSON and restored by parse(). What is compared is the text as a user
    // would read it.
    EXPECT_EQ(server.answer(id), parse(error(id, -32803, c.message))) << c.new_name;
    ++id;
  }
  // A good name where no name stands (inside the word DCL-S).
  server.process.send({request(id, "textDocument/rename", position(kUri, 1, 1, R"(,"newName":"N")"))});
  // N is a good name, so this refusal comes from the position: character 1 is the c of dcl-s. The
  // loop has left id at 6, the next unused one.
  EXPECT_EQ(server.answer(id), parse(error(id, -32803, "No name to rename here.")));
  EXPECT_EQ(server.end(), 0);
}

// The request records as the RPG server reads them: array forms, unsigned members up to
// 4294967295, "bad params: " for a feature request, and a notification that does not decode is
// dropped without an answer.
TEST(RpgServer, RequestRecordsDecodeAsTheProtocolReadsThem) {
  // One server takes the whole table, so a record that it drops or refuses must leave it able to
  // decode the next.
  RpgServer server;
  // The document item as an array; an earlier open whose item lacks languageId is dropped.
  server.process.send({notification("textDocument/didOpen", R"({"textDocument":{"uri":)" + json_string(kUri) +
                                                                   R"(,"version":1,"text":""}})"),
                       notification("textDocument/didOpen",
                                    R"({"textDocument":[)" + json_string(kUri) + R"(,"rpgle",5,"**free\n"]})")});
  // The first message to arrive carries version 5. Had the open with version 1 been accepted, its
  // publication would have come first and failed this comparison. The text is the single line
  // **free, with no names in it, which is why the good requests below expect null or [].
  EXPECT_EQ(server.next(), parse(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" +
                                 json_string(kUri) + R"(,"version":5,"diagnostics":[]}})"));
  struct Case {
    std::string method, params;
    std::string answer; // "" for null, "bad params: ..." for an error
  };
  // A ready textDocument object, for the rows that vary another part of the params.
  const std::string doc = R"({"uri":)" + json_string(kUri) + "}";
  for (const Case& c : std::vector<Case>{
           {"textDocument/hover", position(kUri, 0, 0), ""},
           {"textDocument/hover", R"({"textDocument":)" + doc + R"(,"position":{"line":4294967295,"character":4294967295}})", ""},
           {"textDocument/hover", R"({"textDocument":)" + doc + R"(,"position":[0,1]})", ""},
           {"textDocument/hover", R"({"textDocument":[)" + json_string(kUri) + R"(],"position":{"line":0,"character":0}})", ""},
           {"textDocument/hover", R"({"textDocument":)" + doc + R"(,"position":{"line":4294967296,"character":0}})",
            "bad params: invalid value: integer `4294967296`, expected u32"},
           {"textDocument/hover", R"({"textDocument":)" + doc + R"(,"position":{"line":-1,"character":0}})",
            "bad params: invalid value: integer `-1`, expected u32"},
           {"textDocument/hover", R"({"textDocument":)" + doc + R"(,"position":{"line":1.0,"character":0}})",
            "bad params: invalid type: floating point `1.0`, expected u32"},
           {"textDocument/hover", "[" + doc + R"(,{"line":0,"character":0}])",
            "bad params: invalid type: sequence, expected struct HoverParams"},
           {"textDocument/hover", R"({"textDocument":)" + doc + R"(,"position":[0]})",
            "bad params: invalid length 1, expected struct Position with 2 elements"},
           {"textDocument/hover", R"({"textDocument":)" + doc + R"(,"position":{"line":0,"character":0},"workDoneToken":1.5})",
            "bad params: data did not match any variant of untagged enum NumberOrString"},
           {"textDocument/prepareRename", "[" + doc + R"(,{"line":0,"character":0}])", ""},
           {"textDocument/prepareRename", "[" + doc + "]",
            "bad params: invalid length 1, expected struct TextDocumentPositionParams with 2 elements"},
           {"textDocument/definition", R"({"textDocument":{"URI":)" + json_string(kUri) + R"(},"position":{"line":0,"character":0}})",
            "bad params: missing field `uri`"},
           {"textDocument/documentSymbol", R"({"textDocument":{"uri":"file:///a b"}})",
            "bad params: unexpected character at index 9"},
           {"textDocument/foldingRange", R"({"textDocument":)" + doc + "}", "[]"},
           {"textDocument/documentSymbol", R"({"textDocument":)" + doc + R"(,"partialResultToken":"abc"})", "[]"},
           {"textDocument/completion", R"({"textDocument":)" + doc + R"(,"position":{"line":0,"character":0},"context":{"triggerKind":2.5}})",
            "bad params: invalid type: floating point `2.5`, expected i32"},
       }) {
    server.process.send({request(1, c.method, c.params)});
    json::Value got = server.answer(1);
    // The expected text itself picks the check: this prefix means an error, an empty string means
    // null, and other text is the JSON of the result. No JSON value begins with the prefix, so the
    // three cannot be confused.
    if (c.answer.starts_with("bad params: ")) {
      EXPECT_EQ(got, parse(error(1, -32803, c.answer))) << c.method << " " << c.params;
    } else if (const json::Value* result = got.find("result")) {
      // The pointer is set for a null result as well, so null is compared here and does not fall
      // through to the failure below.
      EXPECT_EQ(*result, parse(c.answer.empty() ? "null" : c.answer)) << c.method << " " << c.params;
    } else {
      // Reached when the server refuses a request that should have a result. The failure is
      // recorded and the loop goes on, so one run reports all the rows that differ.
      ADD_FAILURE() << c.method << " " << c.params << ": " << json::write(got);
    }
  }
  // Notifications that do not decode get no answer and change nothing; the next request is
  // answered first.
  server.process.send({notification("orvex/includesChanged", R"(["conn", null, 3])"),
                       notification("textDocument/didChange", R"({"textDocument":{"uri":)" + json_string(kUri) +
                                                                  R"(,"version":6},"contentChanges":{}})"),
                       notification("textDocument/didClose", "[]"),
                       notification("orvex/includesChanged", "[]"),
                       notification("orvex/includesChanged", R"(["conn"])"),
                       request(2, "orvex/diagnostics", "[" + json_string(kUri) + "]")});
  // This must be the next message, so nothing was published or answered for the notifications
  // before it. Its result is [], where a closed document would give null, so the didClose with an
  // empty array has not closed the document.
  EXPECT_EQ(server.answer(2), parse(R"({"jsonrpc":"2.0","id":2,"result":[]})"));
  EXPECT_EQ(server.end(), 0);
}

} // namespace
