// One analysis message as a diagnostic: its range, severity, code, message and related
// information, the duplicate-free list, and the JSON that is published.
#include <gtest/gtest.h>

#include "json_compare.hpp"
#include "lsp-common/diagnostic.hpp"

namespace {

using lsp::AnalysisMessage;
using lsptest::parse;

// The expected JSON below spells this URI out as literal text, so a change here must be repeated
// there.
constexpr const char* kUri = "file:///src/prog.clle";

// Lines and columns count from one here, while the resulting ranges count from zero. An end line
// or end column of 0 stands for "not given". Severity, id and text are fixed, so cases built with
// this differ in position alone.
AnalysisMessage at(std::uint32_t line, std::uint16_t column, std::uint32_t end_line = 0, std::uint16_t end_column = 0) {
  AnalysisMessage m;
  m.line = line;
  m.column = column;
  m.end_line = end_line;
  m.end_column = end_column;
  m.severity = 30;
  m.id = "CPD0001";
  m.text = "text";
  return m;
}

TEST(DiagnosticRecord, Ranges) {
  // Line 2 holds a character outside the BMP (two units) before "xy"; line 3 ends in CRLF.
  const lsp::LineIndex lines = lsp::build_line_index("first line\n\xF0\x9F\x98\x80xy\nab\r\nlast");
  struct Case {
    AnalysisMessage message;
    lsp::Range range;
    const char* what;
  };
  // Columns count characters and ranges count UTF-16 units. In at(2, 2) the character before
  // column 2 takes two units, so the range starts at 2 and, with no end column, runs to 4, the end
  // of "xy". With end column 2 as well, the end is one unit after the start, at 3. For at(3, 5)
  // the start is capped at 2, the length of "ab", and the end is 3, one unit past the text.
  const Case cases[] = {
      {at(0, 0), {{0, 0}, {0, 10}}, "line 0 is line 1; no column: the whole line"},
      {at(3, 0), {{2, 0}, {2, 2}}, "the carriage return is not counted"},
      {at(2, 0, 3), {{1, 0}, {2, 2}}, "whole lines up to the end line"},
      {at(2, 0, 1), {{1, 0}, {1, 4}}, "an end line before the line is the line"},
      {at(2, 2), {{1, 2}, {1, 4}}, "the start counts the pair as two units; no end column: the line's end"},
      {at(2, 2, 0, 2), {{1, 2}, {1, 3}}, "the end column is inclusive"},
      {at(3, 5), {{2, 2}, {2, 3}}, "a start past the line is capped, and the range spans one unit"},
      {at(2, 3, 2, 1), {{1, 3}, {1, 4}}, "an end before the start: one character"},
      {at(9, 4), {{8, 0}, {8, 1}}, "a line that does not exist"},
      {at(9, 0), {{8, 0}, {8, 0}}, "a whole line that does not exist is empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(lsp::message_to_diagnostic(lines, c.message, "orvex-cl", kUri).range, c.range) << c.what;
}

TEST(DiagnosticRecord, CodeMessageSeverityAndHelp) {
  const lsp::LineIndex lines = lsp::build_line_index("DCL VAR(&A)\n");
  struct Case {
    std::string id, text, help;
    std::uint8_t severity;
    const char* uri;
    const char* json;
  };
  // The severities sit at band edges: 9 gives 3 (information), 10 gives 2 (warning), 20 and 30
  // give 1 (error). An empty text falls back to the id, and an empty id leaves "code" out. Help is
  // trimmed first, so blank help adds no related information. A URI that does not parse costs only
  // the related information, not the diagnostic.
  const Case cases[] = {
      {"CPD0701", "", "", 9, kUri,
       R"({"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":11}},"severity":3,"code":"CPD0701",
           "source":"orvex-cl","message":"CPD0701"})"},
      {"", "no identifier", " \n ", 10, kUri,
       R"({"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":11}},"severity":2,
           "source":"orvex-cl","message":"no identifier"})"},
      {"", "", "", 20, kUri,
       R"({"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":11}},"severity":1,"source":"orvex-cl","message":""})"},
      {"CPD0727", "&A is not declared", "  Declare it first.\n", 30, kUri,
       R"({"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":11}},"severity":1,"code":"CPD0727",
           "source":"orvex-cl","message":"&A is not declared","relatedInformation":[{"location":{"uri":"file:///src/prog.clle",
           "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":11}}},"message":"Declare it first."}]})"},
      {"CPD0727", "&A is not declared", "Declare it first.", 30, "not a uri",
       R"({"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":11}},"severity":1,"code":"CPD0727",
           "source":"orvex-cl","message":"&A is not declared"})"},
  };
  for (const Case& c : cases) {
    // No column is set, so each case expects the whole first line, the 11 characters of "DCL
    // VAR(&A)".
    AnalysisMessage m;
    m.line = 1;
    m.id = c.id;
    m.text = c.text;
    m.help = c.help;
    m.severity = c.severity;
    EXPECT_EQ(lsp::write_diagnostic(lsp::message_to_diagnostic(lines, m, "orvex-cl", c.uri)), parse(c.json)) << c.json;
  }
}

TEST(DiagnosticRecord, ListsKeepOneOfEqualDiagnostics) {
  const lsp::LineIndex lines = lsp::build_line_index("x\n");
  AnalysisMessage m = at(1, 0);
  // The help text is needed: related information is the one place where the URI appears, so
  // without it the last diagnostic would equal the first.
  m.help = "help";
  std::vector<lsp::Diagnostic> list;
  lsp::push_unique_diagnostic(list, lsp::message_to_diagnostic(lines, m, "orvex-cl", kUri));
  m.severity = 40; // the same band
  lsp::push_unique_diagnostic(list, lsp::message_to_diagnostic(lines, m, "orvex-cl", kUri));
  EXPECT_EQ(list.size(), 1u);
  // Differs only in the related information's URI.
  lsp::push_unique_diagnostic(list, lsp::message_to_diagnostic(lines, m, "orvex-cl", "file:///other"));
  EXPECT_EQ(list.size(), 2u);
}

// The version is left out when unknown, not written as null, and a negative one passes through
// unchanged. An empty list is still written as an array, which is how a client is told to clear
// what it shows.
TEST(DiagnosticRecord, PublishParamsCarryTheVersionOnlyWhenKnown) {
  EXPECT_EQ(lsp::write_publish_diagnostics_params(kUri, std::nullopt, {}), parse(R"({"uri":"file:///src/prog.clle","diagnostics":[]})"));
  EXPECT_EQ(lsp::write_publish_diagnostics_params(kUri, -3, {}), parse(R"({"uri":"file:///src/prog.clle","diagnostics":[],"version":-3})"));
}

} // namespace
