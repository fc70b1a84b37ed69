// The analysis the language server stores for a command-definition document: names with their
// places, references resolved within their kind, and messages placed on lines with the catalogue's
// texts, help and severities.
#include <gtest/gtest.h>

#include "cmd/analysis/cmd_analysis.hpp"
#include "msgcat/system_messages.hpp"

namespace {

using cmd::cmd_analyze;
using lsp::At;
using lsp::NameKind;

// A symbol flattened for comparison: the span is replaced by the source text it covers and its
// start, so a wrong offset shows up as wrong text. The defaulted operator== is what lets EXPECT_EQ
// compare whole vectors.
struct Name {
  std::string name;
  NameKind kind;
  std::string detail;
  std::string text; // the source text at the span
  std::uint32_t line, column;
  bool operator==(const Name&) const = default;
};

// The text must be the one that was analysed, because the spans are offsets into it, with the end
// offset just past the last character.
std::vector<Name> symbols_of(const cmd::CmdAnalysis& a, std::string_view text) {
  std::vector<Name> out;
  for (const auto& s : a.symbols)
    out.push_back({s.name, s.kind, s.detail, std::string(text.substr(s.span.start, s.span.end - s.span.start)),
                   s.span.start_line, s.span.start_column});
  return out;
}

void PrintTo(const Name& n, std::ostream* os) {
  *os << n.name << "/" << int(n.kind) << " [" << n.detail << "] '" << n.text << "' " << n.line << ":" << n.column;
}

struct Ref {
  std::string name;
  NameKind kind;
  // Index of the symbol in the analysis' symbol list, or empty when the name is not defined.
  std::optional<std::uint32_t> target;
  std::string text;
  std::uint32_t line, column;
  bool operator==(const Ref&) const = default;
};

void PrintTo(const Ref& r, std::ostream* os) {
  *os << r.name << "/" << int(r.kind) << " -> " << (r.target ? std::to_string(*r.target) : "none") << " '" << r.text
      << "' " << r.line << ":" << r.column;
}

// Works like symbols_of and has the same condition on the text, but keeps the target index so that
// the tests can check which symbol was chosen.
std::vector<Ref> references_of(const cmd::CmdAnalysis& a, std::string_view text) {
  std::vector<Ref> out;
  for (const auto& r : a.references)
    out.push_back({r.name, r.kind, r.target, std::string(text.substr(r.span.start, r.span.end - r.span.start)),
                   r.span.start_line, r.span.start_column});
  return out;
}

// A member gives its own name in the case it was written, and a path gives its last component up
// to the first dot, so crtthing.cmd.bak becomes crtthing. A path that ends in a slash gives an
// empty name, and a default At gives CMD.
TEST(CmdAnalyze, CommandName) {
  struct Case {
    At at;
    std::string name;
  };
  const Case cases[] = {
      {At(), "CMD"},
      {At::member("LIB", "QCMDSRC", "mycmd"), "mycmd"},
      {At::path("/home/dev/src/crtthing.cmd.bak"), "crtthing"},
      {At::path("noslash"), "noslash"},
      {At::path("/dir/"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd::command_name(c.at), c.name);
  // mk.two.cmd is cut to mk. The upper-casing happens when the symbol is made, not in
  // command_name.
  auto a = cmd_analyze("CMD PROMPT('Make it')\n", At::path("/src/mk.two.cmd"));
  ASSERT_EQ(a.symbols.size(), 1u);
  EXPECT_EQ(a.symbols[0].name, "MK"); // upper-cased as every symbol
  EXPECT_EQ(a.symbols[0].detail, "Make it");
}

TEST(CmdAnalyze, SymbolsAndReferencesWithTheirPlaces) {
  const std::string text =
      "CMD PROMPT(Two words)\n"                               // 1
      "  PARM KWD(obj) TYPE(q1) MIN(1) PMTCTL(p1)\n"          // 2
      "  PARM KWD(NBR) TYPE(*DEC) LEN(7 2) DFT(&OBJ)\n"       // 3
      "  PARM KWD(*ODD) LEN(5)\n"                             // 4
      "Q1: QUAL TYPE(*NAME)\n"                                // 5
      "    QUAL\n"                                            // 6
      "P1: PMTCTL CTL(nbr) COND((*GT &Nbr))\n"                // 7
      "  DEP CTL(&OBJ *EQ X) PARM(&NBR &NOPE) +\n"            // 8
      "      MSGID(USR0001)\n"                                // 9
      "  CMD\n";                                              // 10
  auto a = cmd_analyze(text, At());
  EXPECT_EQ(symbols_of(a, text), (std::vector<Name>{
                                     {"CMD", NameKind::Command, "TWO WORDS", "CMD", 1, 1}, // a PROMPT that is not quoted: its words rendered
                                     {"OBJ", NameKind::Keyword, "Q1", "obj", 2, 12},
                                     {"NBR", NameKind::Keyword, "*DEC 7 2", "NBR", 3, 12},
                                     {"*ODD", NameKind::Keyword, "*CHAR", "*ODD", 4, 12},
                                     {"Q1", NameKind::Label, "QUAL list", "Q1", 5, 1},
                                     {"P1", NameKind::Label, "PMTCTL list", "P1", 7, 1},
                                     {"CMD", NameKind::Command, "", "CMD", 10, 3},
                                 }));
  EXPECT_EQ(references_of(a, text), (std::vector<Ref>{
                                        {"Q1", NameKind::Label, 4, "q1", 2, 22},
                                        {"P1", NameKind::Label, 5, "p1", 2, 40},
                                        {"OBJ", NameKind::Keyword, 1, "OBJ", 3, 42},
                                        {"NBR", NameKind::Keyword, 2, "nbr", 7, 16},
                                        {"NBR", NameKind::Keyword, 2, "Nbr", 7, 32},
                                        {"OBJ", NameKind::Keyword, 1, "OBJ", 8, 12},
                                        {"NBR", NameKind::Keyword, 2, "NBR", 8, 29},
                                        {"NOPE", NameKind::Keyword, std::nullopt, "NOPE", 8, 34},
                                    }));
  EXPECT_TRUE(a.includes.empty());
  ASSERT_EQ(a.sources.size(), 1u);
  EXPECT_EQ(a.sources[0].text, text);
  EXPECT_EQ(a.statements.size(), 9u);
}

// On a PARM the values without a keyword are read as KWD, TYPE and LEN in that order, so "PARM a
// *CHAR 8" defines A with detail "*CHAR 8". They can be followed by keywords, as MIN(1) shows, and
// a label named by position still becomes a reference.
TEST(CmdAnalyze, ValuesByPositionGiveTheNamesOfTheirKeywords) {
  const std::string text = "CMD\n"                    // 1
                           "PARM a *CHAR 8\n"          // 2
                           "  PARM OBJ Q1 MIN(1)\n"    // 3
                           "PARM SIZE *DEC (5 0)\n"    // 4
                           "Q1: QUAL *NAME 10\n";      // 5
  auto a = cmd_analyze(text, At());
  EXPECT_TRUE(a.messages.empty());
  EXPECT_EQ(symbols_of(a, text), (std::vector<Name>{
                                     {"CMD", NameKind::Command, "", "CMD", 1, 1},
                                     {"A", NameKind::Keyword, "*CHAR 8", "a", 2, 6},
                                     {"OBJ", NameKind::Keyword, "Q1", "OBJ", 3, 8},
                                     {"SIZE", NameKind::Keyword, "*DEC 5 0", "SIZE", 4, 6},
                                     {"Q1", NameKind::Label, "QUAL list", "Q1", 5, 1},
                                 }));
  EXPECT_EQ(references_of(a, text), (std::vector<Ref>{{"Q1", NameKind::Label, 4, "Q1", 3, 12}}));
}

// TYPE(X) must resolve to the label at index 2 although the keyword X stands first in the list,
// and both &X in the DEP must resolve to the keyword at index 1. A lookup by name alone would fail
// one of the two.
TEST(CmdAnalyze, ALabelAndAKeywordOfOneNameAreNeverEachOthersTarget) {
  const std::string text = "CMD\nPARM KWD(X) TYPE(X)\nX: ELEM TYPE(*CHAR)\nDEP CTL(&X) PARM(&X)\n";
  auto a = cmd_analyze(text, At());
  // symbols: command, keyword X, label X
  ASSERT_EQ(a.symbols.size(), 3u);
  // The elements are indexed below, so the count has to be right before going on.
  ASSERT_EQ(a.references.size(), 3u);
  EXPECT_EQ(a.references[0].kind, NameKind::Label);
  EXPECT_EQ(a.references[0].target, 2u);
  EXPECT_EQ(a.references[1].target, 1u);
  EXPECT_EQ(a.references[2].target, 1u);
}

// The special values in TYPE and PMTCTL name no label, so they must not show up as unresolved
// references.
TEST(CmdAnalyze, NamesThatAreNotFoundOrNotNames) {
  // A continuation that splits the keyword's value, a positional value, a TYPE special value.
  const std::string text = "CMD\nPARM 5 KWD(AB+\nC) TYPE(*CHAR) PMTCTL(*PMTRQS)\n";
  auto a = cmd_analyze(text, At());
  EXPECT_EQ(a.symbols.size(), 1u); // only the command: ABC is not in the records as written
  EXPECT_TRUE(a.references.empty());
}

// With no errors the definition is set, and it takes its name from the member. The sources passed
// to only_message must leave it unset.
TEST(CmdAnalyze, ACleanSourceHasADefinitionAndNoMessages) {
  auto a = cmd_analyze("CMD\nPARM KWD(A)\n", At::member("L", "F", "M"));
  ASSERT_TRUE(a.definition);
  EXPECT_EQ(a.definition->name, "M");
  EXPECT_TRUE(a.messages.empty());
}

// Analyses a source that should give one message and no definition. It uses EXPECT because ASSERT
// needs a function returning void, so the empty case is caught by hand and returns a default
// message instead of reading past the end.
lsp::AnalysisMessage only_message(const std::string& text) {
  auto a = cmd_analyze(text, At::member("DEV", "QCMDSRC", "X"));
  EXPECT_FALSE(a.definition);
  EXPECT_EQ(a.messages.size(), 1u) << text;
  return a.messages.empty() ? lsp::AnalysisMessage{} : a.messages[0];
}

TEST(CmdAnalyze, MessagesArePlacedOnLinesAndColumns) {
  struct Case {
    std::string what, text;
    std::string id;
    std::uint32_t line;
    std::uint16_t column;
    std::string message;
  };
  const Case cases[] = {
      {"from the line prefix, column after the indentation", "CMD\n\n  \tPARM KWD(A) FOO(1)\n", "CPD0242", 3, 4,
       "Keyword FOO is not valid on a PARM statement."},
      {"a repeated keyword: on the PARM that repeats it", "CMD\nPARM KWD(A)\n  PARM KWD(A)\nPARM KWD(B)\n",
       "CPD0214", 3, 3, "Keyword A is defined more than once."},
      {"a length: on its PARM, though the message names the type", "CMD\nPARM KWD(X)\n  PARM KWD(A) LEN(40000)\n",
       "CPD0222", 3, 3, "LEN(40000) is not valid for TYPE(*CHAR)."},
      {"no statement: line 0, column 0", "", "CPD0237", 0, 0, "The source needs exactly one CMD statement."},
      {"a missing label: on the PARM whose TYPE names it", "CMD\nPARM KWD(A) TYPE(NONE)\n", "CPD0217", 2, 1,
       "TYPE(NONE) names no ELEM or QUAL statement."},
      {"an element: on its ELEM statement", "CMD\nPARM KWD(A) TYPE(L)\n L: ELEM RSTD(*YES)\n", "CPD0230", 3, 2,
       "RSTD(*YES) on A element 1 needs VALUES, SPCVAL or SNGVAL."},
      {"a DEP: on its statement", "CMD\nPARM KWD(A)\nDEP CTL(&B) PARM(&A)\n", "CPD0236", 3, 1,
       "DEP names parameter B, which is not defined."},
  };
  for (const Case& c : cases) {
    lsp::AnalysisMessage m = only_message(c.text);
    EXPECT_EQ(m.id, c.id) << c.what;
    EXPECT_EQ(m.line, c.line) << c.what;
    EXPECT_EQ(m.column, c.column) << c.what;
    // The expected texts have no "Line n: " in front, since the number belongs in the line field.
    EXPECT_EQ(m.text, c.message) << c.what;
    EXPECT_EQ(m.at, At::member("DEV", "QCMDSRC", "X")) << c.what;
    EXPECT_GE(m.severity, 30) << c.what;
  }
}

// Splits "Line n: text" into the number and the rest, which may be empty. A plus sign is accepted,
// a minus is not. 4294967295 is the largest 32-bit value; one more must be refused rather than
// wrap round to 0. The word's case, the colon and the blank after it have to match exactly.
TEST(CmdAnalyze, TheLinePrefixOfAMessage) {
  using Read = std::optional<std::pair<std::uint32_t, std::string_view>>;
  struct Case {
    std::string_view text;
    Read expected;
  };
  const Case cases[] = {
      {"Line 12: Keyword X is not valid.", Read({12, "Keyword X is not valid."})},
      {"Line +7: x", Read({7, "x"})},
      {"Line 3: ", Read({3, ""})},
      {"Line 4294967295: x", Read({4294967295u, "x"})},
      {"Line 4294967296: x", std::nullopt},
      {"Line 12 : x", std::nullopt},
      {"Line twelve: x", std::nullopt},
      {"Line : x", std::nullopt},
      {"Line -1: x", std::nullopt},
      {"Line 12:x", std::nullopt},
      {"line 12: x", std::nullopt},
      {"Keyword X is not valid.", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd::cmd_line_prefix(c.text), c.expected) << c.text;
}

TEST(CmdAnalyze, TextsHelpAndSeverityComeFromTheCatalogue) {
  const msgcat::MessageCatalog& catalogue = msgcat::system_messages();
  for (std::string_view text : {"CMD\nPARM KWD(A (\n", "CMD\nPARM DFT(X'F') KWD(A)\n", "CMD\n'X' KWD(A)\n",
                                "CMD\nPARM KWD(A) FOO(1)\n", "CMD\nPARM KWD(A) /* open\n"}) {
    lsp::AnalysisMessage m = only_message(std::string(text));
    const msgcat::CatalogEntry* entry = catalogue.find(m.id);
    // The entry is dereferenced next, so an id that the catalogue does not hold must stop the
    // test.
    ASSERT_NE(entry, nullptr) << m.id;
    // The catalogue's severity is raised to 30 when it is lower, and kept when it is higher.
    EXPECT_EQ(m.severity, std::max<std::uint8_t>(entry->sev, 30)) << m.id;
    EXPECT_EQ(m.line, 2u) << m.id;
    EXPECT_FALSE(m.help.empty()) << m.id;
    // An ampersand left in the help would mean a substitution variable that was not filled in.
    EXPECT_EQ(m.help.find('&'), std::string::npos) << m.id << ": " << m.help;
    // A message built without text takes the catalogue's, with its values substituted.
    if (m.id == "CPD0030") {
      EXPECT_EQ(m.text.find('&'), std::string::npos) << m.text;
      // The quoted string stands where a command name belongs, and the message shows it with its
      // quotes.
      EXPECT_NE(m.text.find("'X'"), std::string::npos) << m.text;
    }
  }
}

} // namespace
