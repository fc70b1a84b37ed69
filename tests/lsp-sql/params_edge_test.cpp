// The parameter records as the SQL server decodes them (the framework's one decoder): the edge
// cases of its records, with their exact fault texts.
#include <gtest/gtest.h>

#include <functional>

#include "lsp-common/params.hpp"

namespace {

using Reader = std::function<std::optional<std::string>(const json::Value&)>;

// Adapts a decoder to the one signature the table can hold. A successful read becomes an empty
// optional and the decoded value is dropped, so the cases prove that a record is read, not what it
// is read to; a failure keeps only its message.
template <class F> Reader refusal(F read) {
  return [read](const json::Value& v) -> std::optional<std::string> {
    auto r = read(v);
    if (r) return std::nullopt;
    return r.error().message;
  };
}

struct Case {
  const char* what;
  Reader reader;
  const char* params;
  const char* error; // nullptr: read
};

// DOC and POS are object members without the braces around them. Rows join them by literal
// concatenation, as in "{" DOC "," POS "}", so a row can leave one out to see which missing field
// is named.
#define DOC R"("textDocument":{"uri":"file:///q.sql"})"
#define POS R"("position":{"line":1,"character":2})"

TEST(SqlParams, EdgeCasesOfTheRecords) {
  // The decoders return different record types, so they are wrapped here once and the rows of the
  // table can share one type.
  const Reader item = refusal(lsp::read_text_document_item), position = refusal(lsp::read_position),
               versioned = refusal(lsp::read_versioned_text_document_identifier),
               change = refusal(lsp::read_content_change_event), did_change = refusal(lsp::read_did_change_params),
               hover = refusal(lsp::read_hover_params), rename = refusal(lsp::read_rename_params),
               symbols = refusal(lsp::read_document_symbol_params), folding = refusal(lsp::read_folding_range_params),
               definition = refusal(lsp::read_definition_params);
  // Rows with two faults pin which one is reported: version and uri both have the wrong type and
  // version comes first in the text, yet uri is named; rename without newName and position names
  // newName. The version rows sit on the limits of a signed 32-bit integer, and the refused token
  // 4294967296 is 2 to the power 32, one more than 32 bits hold.
  const Case cases[] = {
      {"item with an unknown member", item, R"({"uri":"file:///q.sql","languageId":"sql","version":1,"text":"x","more":{}})", nullptr},
      {"item as an array", item, R"(["file:///q.sql","sql",1,"x"])", nullptr},
      {"item as three values", item, R"(["file:///q.sql","sql",1])", "invalid length 3, expected struct TextDocumentItem with 4 elements"},
      {"item as five values", item, R"(["file:///q.sql","sql",1,"x",2])", "invalid length 5, expected fewer elements in array"},
      {"uri sorts before version", item, R"({"version":"1","uri":1,"languageId":"sql","text":"x"})", "invalid type: integer `1`, expected a string"},
      {"empty position", position, "{}", "missing field `line`"},
      {"position with line only", position, R"({"line":1})", "missing field `character`"},
      {"line with a fraction", position, R"({"line":1.5,"character":0})", "invalid type: floating point `1.5`, expected u32"},
      {"largest version", versioned, R"({"uri":"file:///q.sql","version":2147483647})", nullptr},
      {"smallest version", versioned, R"({"uri":"file:///q.sql","version":-2147483648})", nullptr},
      {"change with a null range", change, R"({"range":null,"text":"x"})", nullptr},
      {"change as null, null and a text", change, R"([null,null,"x"])", nullptr},
      {"change as two nulls", change, "[null,null]", "invalid length 2, expected struct TextDocumentContentChangeEvent with 3 elements"},
      {"no changes", did_change, R"({"textDocument":{"uri":"file:///q.sql","version":2},"contentChanges":[]})", nullptr},
      {"changes as an object", did_change, R"({"textDocument":{"uri":"file:///q.sql","version":2},"contentChanges":{}})", "invalid type: map, expected a sequence"},
      {"string token", hover, "{" DOC "," POS R"(,"workDoneToken":"t"})", nullptr},
      {"integer token", definition, "{" DOC "," POS R"(,"partialResultToken":-5})", nullptr},
      {"token too large", definition, "{" DOC "," POS R"(,"partialResultToken":4294967296})", "data did not match any variant of untagged enum NumberOrString"},
      {"hover as an array", hover, R"([{"uri":"file:///q.sql"},{"line":0,"character":0}])", "invalid type: sequence, expected struct HoverParams"},
      {"hover without position", hover, "{" DOC "}", "missing field `position`"},
      {"hover without either", hover, "{}", "missing field `textDocument`"},
      {"rename without newName and position", rename, "{" DOC "}", "missing field `newName`"},
      {"symbols without textDocument", symbols, R"({"workDoneToken":1})", "missing field `textDocument`"},
      {"folding as an array", folding, R"([{"uri":"file:///q.sql"}])", "invalid type: sequence, expected struct FoldingRangeParams"},
  };
  // The text "(read)" stands for success on both sides, so one comparison catches a wrong message,
  // an unexpected refusal and an unexpected success. The assertion comes first because the parsed
  // value is dereferenced on the next step.
  for (const auto& c : cases) {
    auto value = json::parse(c.params);
    ASSERT_TRUE(value) << c.what;
    EXPECT_EQ(c.reader(*value).value_or("(read)"), c.error ? c.error : "(read)") << c.what;
  }
}

} // namespace
