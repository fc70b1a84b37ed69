/*
 * Checks how JSON values become lsp records and how records are written back as JSON. A table of
 * cases puts every reader behind one common function type and compares the exact fault text, or
 * the absence of a fault, so the wording of each listed fault is pinned. Because that wrapper
 * drops what was read, a second test calls three readers directly and inspects their fields. The
 * last test goes the other way and compares written JSON as text. No test depends on another
 * having run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "lsp-common/params.hpp"
#include "lsp-common/records_json.hpp"

namespace {

using Reader = std::function<std::optional<std::string>(const json::Value&)>;

// Adapts a record reader to "nullopt when read, else the fault text".
template <class F> Reader refusal(F read) {
  // The return type has to be spelled out: the body returns both nullopt and a message, from which
  // a lambda cannot deduce one type. The reader is captured by copy because the lambda outlives
  // the call to refusal.
  return [read](const json::Value& v) -> std::optional<std::string> {
    auto r = read(v);
    // The record itself is dropped here, which is what lets readers with different result types
    // share Reader. A row that expects success therefore proves acceptance only, not that the
    // values are right.
    if (r) return std::nullopt;
    return r.error().message;
  };
}

// One row of the table: the reader to call, the JSON text to give it and the fault it must report.
// The text in params has to be well-formed JSON, since the faults under test come from the readers
// and not from the parser.
struct DecodeCase {
  const char* what;
  Reader reader;
  const char* params;
  const char* error; // nullptr: read
};

const Reader kPosition = refusal(lsp::read_position);
const Reader kRange = refusal(lsp::read_range);
const Reader kItem = refusal(lsp::read_text_document_item);
const Reader kVersioned = refusal(lsp::read_versioned_text_document_identifier);
const Reader kChange = refusal(lsp::read_content_change_event);
const Reader kDidChange = refusal(lsp::read_did_change_params);
const Reader kIncludes = refusal(lsp::read_includes_changed_params);
const Reader kDiagnostics = refusal(lsp::read_diagnostics_params);
// Hover and prepareRename take the same two members but differ in form: the table expects an array
// to be refused for hover and accepted for prepareRename. Inside a hover object, textDocument and
// position may still be arrays.
const Reader kHover = refusal(lsp::read_hover_params);
const Reader kPrepare = refusal(lsp::read_text_document_position_params);
const Reader kRename = refusal(lsp::read_rename_params);
const Reader kCompletion = refusal(lsp::read_completion_params);
const Reader kFetched = refusal(lsp::read_fetched);
const Reader kAt = refusal(lsp::read_at);

// The argument must be a string literal, as it is joined to its neighbours by literal
// concatenation, and it must start with a comma, as the macro closes the object itself.
// ITEM(R"(,"extra":[1])") yields an object that ends in "text":"","extra":[1]}.
#define ITEM(rest) R"({"uri":"file:///a.clle","languageId":"cl","version":1,"text":"")" rest "}"
// Unlike ITEM, this and POS expand to bare members. The row supplies the opening brace, the comma
// between them and the closing brace, which often sits at the end of its last literal, as in
// ,"workDoneToken":7}.
#define DOC R"("textDocument":{"uri":"file:///a.clle"})"
#define POS R"("position":{"line":1,"character":2})"

// Numbers are tried at their limits: 4294967295 is read as a line and 4294967296 is refused, while
// 2147483648 is one too many for a version. Where two members are bad, the name decides which is
// reported: version 1.5 is written before "bad uri", yet the fault is the uri's, at index 3, its
// space.
TEST(ParameterDecoder, FaultTextsAndAcceptedForms) {
  // Lengths in the faults for places given as arrays are counted in two ways. ["member","L","F"]
  // is reported as length 2, without the leading kind, but ["none","x"] also as length 2, with it.
  // For other records every element counts, so [1,2,3] as a position has length 3.
  const DecodeCase cases[] = {
      // missing, duplicate, unknown members
      {"all fields and an extra member", kItem, ITEM(R"(,"extra":[1])"), nullptr},
      {"missing languageId", kItem, R"({"uri":"file:///a","version":1,"text":""})", "missing field `languageId`"},
      {"duplicate uri", kItem, ITEM(R"(,"uri":"file:///b")"), "duplicate field `uri`"},
      {"another letter case is another member", kItem, R"({"URI":"file:///a","languageId":"cl","version":1,"text":""})", "missing field `uri`"},
      {"faults reported in ascending name order", kItem, R"({"version":1.5,"uri":"bad uri","languageId":"cl","text":""})", "unexpected character at index 3"},
      // wrong types and ranges
      {"version 2147483648", kVersioned, R"({"uri":"file:///a","version":2147483648})", "invalid value: integer `2147483648`, expected i32"},
      {"version 1.0", kVersioned, R"({"uri":"file:///a","version":1.0})", "invalid type: floating point `1.0`, expected i32"},
      {"version as a string", kVersioned, R"({"uri":"file:///a","version":"1"})", "invalid type: string \"1\", expected i32"},
      {"version null", kVersioned, R"({"uri":"file:///a","version":null})", "invalid type: null, expected i32"},
      {"line -1", kPosition, R"({"line":-1,"character":0})", "invalid value: integer `-1`, expected u32"},
      {"line 4294967296", kPosition, R"({"line":4294967296,"character":0})", "invalid value: integer `4294967296`, expected u32"},
      {"line 4294967295", kPosition, R"({"line":4294967295,"character":0})", nullptr},
      {"text not a string", kChange, R"({"text":true})", "invalid type: boolean `true`, expected a string"},
      {"a record as a number", kPosition, "5", "invalid type: integer `5`, expected struct Position"},
      {"a record as null", kDidChange, "null", "invalid type: null, expected struct DidChangeTextDocumentParams"},
      {"contentChanges not a list", kDidChange, R"({"textDocument":{"uri":"file:///a","version":1},"contentChanges":{}})", "invalid type: map, expected a sequence"},
      {"negative rangeLength", kDidChange, R"({"textDocument":{"uri":"file:///a","version":1},"contentChanges":[{"rangeLength":-1,"text":"x"}]})", "invalid value: integer `-1`, expected u32"},
      {"null range and rangeLength", kChange, R"({"range":null,"rangeLength":null,"text":"abc"})", nullptr},
      {"a range without text", kChange, R"({"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":1}}})", "missing field `text`"},
      // URIs
      {"uri with a space", kVersioned, R"({"uri":"file:///a b","version":1})", "unexpected character at index 9"},
      {"uri with a bad escape", kVersioned, R"({"uri":"file:///%zz","version":1})", "invalid percent-encoded octet at index 8"},
      {"diagnostics uri is not parsed", kDiagnostics, R"({"uri":"not a uri"})", nullptr},
      // arrays
      {"item as an array", kItem, R"(["file:///a","cl",3,"text"])", nullptr},
      {"short array", kVersioned, R"(["file:///a"])", "invalid length 1, expected struct VersionedTextDocumentIdentifier with 2 elements"},
      {"short range", kRange, R"([{"line":0,"character":0}])", "invalid length 1, expected struct Range with 2 elements"},
      {"long array", kPosition, "[1,2,3]", "invalid length 3, expected fewer elements in array"},
      {"change event as an array with nulls", kChange, R"([null,null,"abc"])", nullptr},
      {"diagnostics as one string", kDiagnostics, R"(["file:///a"])", nullptr},
      {"diagnostics as two elements", kDiagnostics, R"(["a","b"])", "invalid length 2, expected fewer elements in array"},
      {"diagnostics as an empty array", kDiagnostics, "[]", "invalid length 0, expected struct DiagnosticsParams with 1 element"},
      {"includesChanged empty array", kIncludes, "[]", nullptr},
      {"includesChanged one element", kIncludes, R"(["dev"])", nullptr},
      {"includesChanged three elements", kIncludes, R"(["dev",null,1])", "invalid length 3, expected fewer elements in array"},
      {"includesChanged null connection", kIncludes, R"({"connection":null})", nullptr},
      {"includesChanged misspelt kind", kIncludes, R"({"member":{"kind":"Member"}})", "unknown variant `Member`, expected one of `member`, `path`, `none`"},
      // feature requests
      {"hover as an object", kHover, "{" DOC "," POS R"(,"workDoneToken":"abc"})", nullptr},
      {"hover as an array", kHover, R"([{"uri":"file:///a"},{"line":0,"character":0}])", "invalid type: sequence, expected struct HoverParams"},
      {"hover without textDocument", kHover, "{" POS "}", "missing field `textDocument`"},
      {"hover with nested arrays", kHover, R"({"textDocument":["file:///a"],"position":[1,2]})", nullptr},
      {"prepareRename as an array", kPrepare, R"([{"uri":"file:///a"},[0,0]])", nullptr},
      {"prepareRename with an extra member", kPrepare, "{" DOC "," POS R"(,"workDoneToken":1.5})", nullptr},
      {"rename without newName", kRename, "{" DOC "," POS "}", "missing field `newName`"},
      {"token 7", kHover, "{" DOC "," POS R"(,"workDoneToken":7})", nullptr},
      {"token null", kHover, "{" DOC "," POS R"(,"workDoneToken":null})", nullptr},
      {"token 2147483648", kHover, "{" DOC "," POS R"(,"workDoneToken":2147483648})", "data did not match any variant of untagged enum NumberOrString"},
      {"token 7.5", kHover, "{" DOC "," POS R"(,"workDoneToken":7.5})", "data did not match any variant of untagged enum NumberOrString"},
      {"token true", kCompletion, "{" DOC "," POS R"(,"partialResultToken":true})", "data did not match any variant of untagged enum NumberOrString"},
      {"completion context", kCompletion, "{" DOC "," POS R"(,"context":{"triggerKind":2,"triggerCharacter":"%"}})", nullptr},
      {"completion context without kind", kCompletion, "{" DOC "," POS R"(,"context":{}})", "missing field `triggerKind`"},
      // include answers and places
      {"fetched", kFetched, R"({"uri":"orvexmbr://dev/L/F/M.x","at":{"kind":"member","library":"L","file":"F","member":"M"},"text":"x"})", nullptr},
      {"fetched as an array", kFetched, R"(["u",["path","/a"],"x"])", nullptr},
      {"fetched without text", kFetched, R"({"uri":"u","at":{"kind":"none"}})", "missing field `text`"},
      {"fetched as a number", kFetched, "5", "invalid type: integer `5`, expected struct Fetched"},
      {"at without kind", kAt, R"({"path":"/a"})", "missing field `kind`"},
      {"at member without file", kAt, R"({"kind":"member","library":"L","member":"M"})", "missing field `file`"},
      {"at with an extra key", kAt, R"({"kind":"path","path":"/a","library":"L"})", nullptr},
      {"at with two kinds", kAt, R"({"kind":"path","kind":"none","path":"/a"})", "duplicate field `kind`"},
      {"at member short array", kAt, R"(["member","L","F"])", "invalid length 2, expected struct variant At::Member with 3 elements"},
      {"at none with leftovers", kAt, R"(["none","x"])", "invalid length 2, expected 1 elements in sequence"},
      {"at empty array", kAt, "[]", "missing field `kind`"},
      {"at as a string", kAt, R"("member")", "invalid type: string \"member\", expected internally tagged enum At"},
  };
  for (const auto& c : cases) {
    auto value = json::parse(c.params);
    // ASSERT and not EXPECT, because the value is dereferenced next. A row with malformed JSON
    // thus ends the whole test and the rows after it do not run.
    ASSERT_TRUE(value) << c.what;
    auto fault = c.reader(*value);
    // Both branches replace an empty result with "(read)", so a row that was accepted against
    // expectation fails with a readable text and an empty optional is never dereferenced.
    if (c.error)
      EXPECT_EQ(fault.value_or("(read)"), c.error) << c.what;
    else
      EXPECT_EQ(fault.value_or("(read)"), "(read)") << c.what;
  }
}

TEST(ParameterDecoder, ReadValuesLandInTheirFields) {
  auto change = lsp::read_did_change_params(*json::parse(
      R"({"textDocument":["file:///a",-4],"contentChanges":[{"text":"A"},{"range":[[0,1],[2,3]],"rangeLength":5,"text":"B"}]})"));
  ASSERT_TRUE(change);
  EXPECT_EQ(change->text_document.uri, "file:///a");
  EXPECT_EQ(change->text_document.version, -4);
  // Stops the test if the count is wrong, since the lines below index element 1.
  ASSERT_EQ(change->content_changes.size(), 2u);
  EXPECT_EQ(change->content_changes[1].text, "B");
  EXPECT_EQ(change->content_changes[1].range, (lsp::Range{{0, 1}, {2, 3}}));
  EXPECT_EQ(change->content_changes[1].range_length, 5u);

  // The place is an array whose first element selects the kind; the remaining three follow in the
  // order library, file, member, the same order At::member takes.
  auto includes = lsp::read_includes_changed_params(*json::parse(R"(["DEV",["member","L","F","M"]])"));
  ASSERT_TRUE(includes);
  EXPECT_EQ(includes->connection, "DEV");
  EXPECT_EQ(includes->member, lsp::At::member("L", "F", "M"));

  // The position is written with character before line, so a reader that went by order instead of
  // by name would give 4,3 and not the expected 3,4.
  auto hover = lsp::read_hover_params(*json::parse(R"({"position":{"character":4,"line":3},"textDocument":{"uri":"x:y"},"workDoneToken":"t"})"));
  ASSERT_TRUE(hover);
  // The JSON is flat, but in the record the position sits one level down, under at.
  EXPECT_EQ(hover->at.position, (lsp::Position{3, 4}));
  EXPECT_EQ(hover->work_done_token, lsp::NumberOrString(std::string("t")));
}

TEST(RecordWriters, AtAndAnalysisMessage) {
  // A default At is the place of kind none, and it is written with its kind alone.
  EXPECT_EQ(json::write(lsp::write_at(lsp::At())), R"({"kind":"none"})");
  EXPECT_EQ(json::write(lsp::write_at(lsp::At::path("/a"))), R"({"kind":"path","path":"/a"})");
  // column, endColumn, endLine and help are deliberately left unset, so the expected text also
  // pins their defaults: zero for the numbers and an empty string for help.
  lsp::AnalysisMessage m;
  m.at = lsp::At::member("QGPL", "QCLSRC", "INC1");
  m.line = 0;
  m.severity = 30;
  m.id = "CPD0001";
  m.text = "t";
  // The comparison is on text, so the order of members matters: they come sorted by name, in the
  // nested place too, where file precedes kind and library. Members that hold zero or an empty
  // string are still written, not left out.
  EXPECT_EQ(json::write(lsp::write_analysis_message(m)),
            R"({"at":{"file":"QCLSRC","kind":"member","library":"QGPL","member":"INC1"},"column":0,"endColumn":0,)"
            R"("endLine":0,"help":"","id":"CPD0001","line":0,"severity":30,"text":"t"})");
}

} // namespace
