// The library-list, object and member methods through the real binary, without any host: the
// checks that come before the session is looked up answer exactly, whatever the session. Params
// that pass every check reach the look-up and answer "dev is not connected".
#include <gtest/gtest.h>

#include "support/json.hpp"
#include "testkit/run_program.hpp"

namespace {

using testkit::frame;

// One request and the error it must bring back. A row's position in kCases serves as its JSON-RPC
// id and as its place among the answers, so rows may be added, removed or moved without
// renumbering anything. Rows share one server process but no session: no method in the table opens
// one, so a row that passes the checks ends at the look-up and leaves nothing behind for the next
// row.
struct Case {
  // Pasted between quotes in the request without escaping, so it has to be plain text with no
  // quote or backslash in it.
  std::string method;
  std::string params;
  std::string message; // the -32602 text; empty: the look-up's -32002
};

// Builds the expected error object as JSON text. The answer's error goes through the same
// json::write before the comparison, so quotes and backslashes in a message are escaped alike on
// both sides, and a row need not care how the server escaped them on the wire.
std::string error_text(long long code, const std::string& message) {
  // Just these two members: if the server's error carried a third one, such as data, the texts
  // would differ and the row would fail. For code -32602 and the message type is empty, the object
  // holds that number and that string and nothing else.
  return json::write(json::Value::object({{"code", code}, {"message", message}}));
}

// Three members without the outer braces or a comma at either end, so a row can place them first,
// last or in the middle and supplies the commas itself. All three values are non-blank, so a row
// using kRef passes the reference checks and shows the outcome of some other field. It has to
// stand before kCases, whose rows are joined from it at start-up in order of definition.
const std::string kRef = R"("library":"DEVLIB","file":"QRPGLESRC","member":"HELLO")";
// A line in array form, sequence number, date and text, that passes both line checks. It opens the
// row that proves the first refused line decides: this line and 0002.00 pass, 0003.00 fails on the
// date 2401, and the later bad sequence number 1.5 goes unreported.
const std::string kLine = R"(["0001.00","240131","**free"])";

// clang-format off
const Case kCases[] = {
    // Blank names, in their order: the reference before type and newName; library, object, type
    // for object.properties; from before to for member.copy.
    {"member.read", R"({"name":"dev","lock":false,"library":"  ","file":"","member":""})", "library is empty"},
    {"member.read", R"({"name":"dev","lock":false,"library":"L","file":"\t","member":""})", "file is empty"},
    {"member.read", R"({"name":"dev","lock":false,"library":"L","file":"F","member":"\u3000"})", "member is empty"},
    {"member.list", R"({"name":"dev","library":"\u00a0","file":" "})", "library is empty"},
    {"member.list", R"(["dev","L"," ",null])", "file is empty"},
    {"member.unlock", R"({"name":"dev","library":"L","file":"F","member":" "})", "member is empty"},
    {"member.delete", R"({"name":"dev","library":" ","file":"F","member":"M"})", "library is empty"},
    {"member.changeText", R"({"name":"dev","library":"L","file":" ","member":"M","type":" "})", "file is empty"},
    {"member.create", R"({"name":"dev","type":" ","library":" ","file":"F","member":"M"})", "library is empty"},
    {"member.create", R"({"name":"dev","type":"\n","library":"L","file":"F","member":"M"})", "type is empty"},
    {"member.rename", R"({"name":"dev","newName":" ","library":" ","file":"F","member":"M"})", "library is empty"},
    {"member.rename", R"({"name":"dev","newName":"\u2003",)" + kRef + "}", "newName is empty"},
    {"member.copy", R"(["dev",["L","F"," "],["","F","M"]])", "member is empty"},
    {"member.copy", R"({"name":"dev","from":["L","F","M"],"to":{"library":"L","file":" ","member":"M"}})", "file is empty"},
    {"object.properties", R"(["dev"," ","O"," "])", "library is empty"},
    {"object.properties", R"(["dev","L"," ",""])", "object is empty"},
    {"object.properties", R"({"name":"dev","library":"L","object":"O","type":" "})", "type is empty"},
    {"object.list", R"(["dev","  ",null,["*PGM"]])", "library is empty"},
    {"object.list", R"({"name":"dev","library":" DEVLIB ","pattern":" x ","types":[],"attribute":""})", ""},
    {"object.libraries", R"(["dev"," "])", ""},
    {"libl.get", R"(["dev"])", ""},

    // Library names: the text as sent, quoted; repeats with the normalised name; the current
    // library first and not compared with the list.
    {"libl.set", R"({"name":"dev","user":["LIB1","1LIB"]})", R"(not a library name: "1LIB")"},
    {"libl.set", R"({"name":"dev","user":["ABCDEFGHIJK"]})", R"(not a library name: "ABCDEFGHIJK")"},
    {"libl.set", R"({"name":"dev","user":[" "]})", R"(not a library name: " ")"},
    {"libl.set", R"({"name":"dev","user":["_LIB"]})", R"(not a library name: "_LIB")"},
    {"libl.set", R"({"name":"dev","user":[".LIB"]})", R"(not a library name: ".LIB")"},
    {"libl.set", R"({"name":"dev","user":["LIBÉ"]})", R"(not a library name: "LIBÉ")"},
    {"libl.set", R"({"name":"dev","user":[" my\"lib\t"]})", R"(not a library name: " my\"lib\t")"},
    {"libl.set", R"({"name":"dev","user":["A\u0001B"]})", R"(not a library name: "A\u{1}B")"},
    {"libl.set", R"({"name":"dev","user":["mylib"," MYLIB\t"]})", "MYLIB is in the list twice"},
    {"libl.set", R"({"name":"dev","user":["qgpl","1X"," QGPL"]})", R"(not a library name: "1X")"},
    {"libl.set", R"({"name":"dev","user":["1X"],"current":" bad name"})", R"(not a library name: " bad name")"},
    {"libl.set", R"({"name":"dev","user":["QGPL"],"current":"qgpl "})", ""},
    {"libl.set", R"(["dev",["$LIB","#A.B","@X_1","Q1234567_9"],null])", ""},
    {"libl.set", R"({"name":"dev","user":[7]})", "invalid type: integer `7`, expected a string"},
    {"libl.set", R"({"name":"dev","user":"QGPL"})", R"(invalid type: string "QGPL", expected a sequence)"},

    // Lines: the first refused line decides, the sequence number before the date; the
    // reference before the lines.
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[)" + kLine + R"(,["0002.00","240131",""],["0003.00","2401","x"],["0004.00","240131",""],["1.5","240131",""]]})", R"(not a YYMMDD date: "2401")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[{"seq":"1.5","date":"x","text":""}]})", R"(not a sequence number: "1.5")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["12","240131",""]]})", R"(not a sequence number: "12")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["12345.00","240131",""]]})", R"(not a sequence number: "12345.00")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[[".00","240131",""]]})", R"(not a sequence number: ".00")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["1.000","240131",""]]})", R"(not a sequence number: "1.000")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[[" 1.00","240131",""]]})", R"(not a sequence number: " 1.00")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["1.0\n","240131",""]]})", R"(not a sequence number: "1.0\n")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["1.00","2401311",""]]})", R"(not a YYMMDD date: "2401311")"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["1.00","24013a",""]]})", R"(not a YYMMDD date: "24013a")"},
    {"member.write", R"({"name":"dev","library":" ","file":"F","member":"M","lines":[["x","y",""]]})", "library is empty"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["1.00","991399",""],{"seq":"9999.99","date":"000000","text":"\t"}]})", ""},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[]})", ""},

    // Missing fields: name, then lock, lines, type or newName, then library, file, member.
    {"member.read", R"({})", "missing field `name`"},
    {"member.read", R"({"member":"M","name":"dev"})", "missing field `lock`"},
    {"member.read", R"({"name":"dev","lock":true,"member":"M"})", "missing field `library`"},
    {"member.read", R"({"name":"dev","lock":true,"library":"L"})", "missing field `file`"},
    {"member.read", R"({"name":"dev","lock":true,"library":"L","file":"F"})", "missing field `member`"},
    {"member.write", R"({"library":"L","file":"F","member":"M"})", "missing field `name`"},
    {"member.write", R"({"name":"dev","library":"L","file":"F","member":"M"})", "missing field `lines`"},
    {"member.write", R"({"name":"dev","lines":[],"file":"F"})", "missing field `library`"},
    {"member.create", R"({"name":"dev","library":""})", "missing field `type`"},
    {"member.create", R"({"name":"dev","type":"RPGLE","library":"L","member":"M"})", "missing field `file`"},
    {"member.create", R"({"name":"dev","type":null,)" + kRef + "}", "invalid type: null, expected a string"},
    {"member.rename", R"({"name":"dev","library":"L","file":"F","member":"M"})", "missing field `newName`"},
    {"member.rename", R"({"name":"dev","newName":"N","library":"L","file":"F"})", "missing field `member`"},
    {"member.changeText", R"({"name":"dev","type":null,"text":null})", "missing field `library`"},
    {"member.unlock", R"({"library":"L"})", "missing field `name`"},
    {"member.delete", R"({"name":"dev","library":"L","file":"F"})", "missing field `member`"},
    {"member.list", R"({"name":"dev","file":"F"})", "missing field `library`"},
    {"member.list", R"({"name":"dev","library":"L"})", "missing field `file`"},
    {"member.copy", R"({"name":"dev"})", "missing field `from`"},
    {"member.copy", R"({"name":"dev","from":["L","F","M"]})", "missing field `to`"},
    {"member.copy", R"({"name":"dev","from":{"file":"F","member":"M"},"to":["L","F","M"]})", "missing field `library`"},
    {"member.read", R"({"name":"dev","lock":true,"library":"L","file":"F","member":"M","member":"N"})", "duplicate field `member`"},
    {"member.read", R"({"name":"dev","lock":true,"library":"L","file":5,"member":"M"})", "invalid type: integer `5`, expected a string"},
    {"member.read", R"({"name":"dev","lock":"yes",)" + kRef + "}", R"(invalid type: string "yes", expected a boolean)"},
    {"libl.set", R"({"name":"dev"})", "missing field `user`"},
    {"object.properties", R"({"name":"dev","library":"L","type":"T"})", "missing field `object`"},
    {"member.read", R"({"name":"dev","lock":false,"library":"L","file":"F","member":"M","other":[1]})", ""},

    // Records that take only an object.
    {"member.read", R"(["dev",false,"L","F","M"])", "invalid type: sequence, expected struct ReadParams"},
    {"member.write", R"(["dev",[],false,"L","F","M"])", "invalid type: sequence, expected struct WriteParams"},
    {"member.unlock", R"(["dev","L","F","M"])", "invalid type: sequence, expected struct MemberParams"},
    {"member.delete", R"(["dev","L","F","M"])", "invalid type: sequence, expected struct MemberParams"},
    {"member.create", R"(["dev","RPGLE","","L","F","M"])", "invalid type: sequence, expected struct CreateParams"},
    {"member.changeText", R"(["dev",null,null,"L","F","M"])", "invalid type: sequence, expected struct ChangeParams"},
    {"member.rename", R"(["dev","N","L","F","M"])", "invalid type: sequence, expected struct RenameParams"},

    // Array lengths.
    {"member.copy", R"(["dev",["L","F","M"]])", "invalid length 2, expected struct CopyParams with 4 elements"},
    {"member.copy", R"(["dev",["L","F","M"],["L","F","M"]])", ""},
    {"member.copy", R"(["dev",["L","F","M"],["L","F","M"],true])", ""},
    {"member.copy", R"(["dev",["L","F","M"],["L","F","M"],true,1])", "invalid length 5, expected fewer elements in array"},
    {"member.copy", R"(["dev",["L","F"],["L","F","M"]])", "invalid length 2, expected struct MemberRefDto with 3 elements"},
    {"member.copy", R"(["dev",["L","F","M","X"],["L","F","M"]])", "invalid length 4, expected fewer elements in array"},
    {"member.list", R"(["dev","L"])", "invalid length 2, expected struct ListParams with 4 elements"},
    {"member.list", R"(["dev","L","F"])", ""},
    {"member.list", R"(["dev","L","F"," P* "])", ""},
    {"member.list", R"(["dev","L","F",null,null])", "invalid length 5, expected fewer elements in array"},
    {"object.list", R"(["dev"])", "invalid length 1, expected struct ListParams with 5 elements"},
    {"object.list", R"(["dev","L"])", ""},
    {"object.list", R"(["dev","L",null,null,null])", ""},
    {"object.list", R"(["dev","L","P",["*PGM",3]])", "invalid type: integer `3`, expected a string"},
    {"object.list", R"(["dev","L","P","*PGM"])", R"(invalid type: string "*PGM", expected a sequence)"},
    {"object.list", R"(["dev","L",null,null,null,null])", "invalid length 6, expected fewer elements in array"},
    {"object.libraries", R"([])", "invalid length 0, expected struct LibrariesParams with 2 elements"},
    {"object.libraries", R"(["dev",null])", ""},
    {"object.libraries", R"(["dev","P",null])", "invalid length 3, expected fewer elements in array"},
    {"object.properties", R"(["dev","L","O"])", "invalid length 3, expected struct PropertiesParams with 4 elements"},
    {"object.properties", R"(["dev","L","O","T"])", ""},
    {"object.properties", R"(["dev","L","O","T",null])", "invalid length 5, expected fewer elements in array"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["0001.00","240131"]]})", "invalid length 2, expected struct LineDto with 3 elements"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["0001.00","240131","a","b"]]})", "invalid length 4, expected fewer elements in array"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":[["0001.00",240131,"a"]]})", "invalid type: integer `240131`, expected a string"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":["0001.00"]})", R"(invalid type: string "0001.00", expected struct LineDto)"},
    {"member.write", R"({"name":"dev",)" + kRef + R"(,"lines":{}})", "invalid type: map, expected a sequence"},

    // deploy.member: missing keys in the order name, type, lines, then the reference; an object
    // only; expect an integer or null.
    {"deploy.member", R"({"member":"M"})", "missing field `name`"},
    {"deploy.member", R"({"name":"dev","lines":[],"library":"L"})", "missing field `type`"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","text":"t",)" + kRef + "}", "missing field `lines`"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":[],"file":"F","member":"M"})", "missing field `library`"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":[],"library":"L","member":"M"})", "missing field `file`"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":[],"library":"L","file":"F"})", "missing field `member`"},
    {"deploy.member", R"(["dev","RPGLE","",[],null,"L","F","M"])", "invalid type: sequence, expected struct MemberParams"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":null,)" + kRef + "}", "invalid type: null, expected a sequence"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":[],"expect":1.5,)" + kRef + "}", "invalid type: floating point `1.5`, expected i64"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":[],"expect":9223372036854775808,)" + kRef + "}", "invalid value: integer `9223372036854775808`, expected i64"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":[" x "],"expect":null,"other":1,)" + kRef + "}", ""},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":[],"library":" ","file":"F","member":"M"})", "library is empty"},
    {"deploy.member", R"({"name":"dev","type":"RPGLE","lines":[],"library":"L","file":"F","member":"\t"})", "member is empty"},
};
// clang-format on

TEST(DevelopMethods, ChecksBeforeTheSessionLookUpAnswerExactly) {
  // All requests are joined into one input and sent to a single run of the program, rather than
  // one process per row. The answers are then matched to the rows by position and id.
  std::string input;
  // The index becomes the id, so row 0 is sent with id 0 and method member.read. The loop over the
  // answers counts the same way, which ties an answer to its row without a separate map.
  for (std::size_t i = 0; i < std::size(kCases); ++i)
    input += frame(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) + R"(,"method":")" + kCases[i].method +
                   R"(","params":)" + kCases[i].params + "}");
  // The whole input is handed over at once and the output is read after the program has ended. No
  // row asks the server to stop, so it has to finish by itself once the input runs out, after
  // answering what it was sent.
  auto run = testkit::run_program(testkit::program_path(), {"serve"}, input);
  // Not fatal: with a bad exit status the answers are still compared, which may show the row where
  // things went wrong. The program's error output is printed along with the failure.
  EXPECT_EQ(run.status, 0) << run.err;
  auto bodies = testkit::split_frames(run.out);
  // Fatal, because the loop below reads bodies[i + 1] for every row and would run past the end if
  // answers were missing. An extra message also fails here, as it would shift the answers against
  // their rows.
  ASSERT_EQ(bodies.size(), std::size(kCases) + 1) << run.err; // the start-up announcement first
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    auto answer = json::parse(bodies[i + 1]);
    // Stops before the parsed value is dereferenced; the raw body is printed because there is
    // nothing parsed to show.
    ASSERT_TRUE(answer) << bodies[i + 1];
    // Confirms that answers come back in request order, which the indexing relies on. An id that
    // is not an unsigned integer becomes the largest 64-bit value, which no row index reaches; a
    // fallback of 0 would wrongly match the first row. Fatal, since after one misplaced answer the
    // later comparisons would only mislead.
    ASSERT_EQ(answer->find("id")->as_u64().value_or(~0ull), i) << bodies[i + 1];
    const json::Value* error = answer->find("error");
    // If the server accepted the call, its result is taken as the text to compare. It then differs
    // from the expected error and is printed in the failure, so an unexpected success is visible
    // as such.
    std::string got = error ? json::write(*error) : json::write(*answer->find("result"));
    // An empty message means the params pass the checks, as for libl.get with ["dev"], and the
    // answer is -32002 from the look-up. Otherwise the row's text goes with -32602, as for the
    // name 1LIB. The look-up text can be fixed because all rows with an empty message name the
    // session dev.
    std::string want = c.message.empty() ? error_text(-32002, "dev is not connected") : error_text(-32602, c.message);
    // Not fatal, so one run reports all the rows that differ. Method and params are printed
    // because the index alone would not tell which row it was.
    EXPECT_EQ(got, want) << c.method << " " << c.params;
  }
}

} // namespace
