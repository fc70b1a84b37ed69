// The names fixed-form specifications define and use, as the symbol walk sees them: each
// symbol with its kind, details and procedure, and each use bound to its definition.
#include <gtest/gtest.h>

#include "rpg/analysis/analysis_harness.hpp"
#include "rpg/parse/parse_fixture.hpp"

namespace {

using rpgtest::fixed;

// "NAME kind 'detail' [scope] @line:column" (1-based, from the span)
std::vector<std::string> symbols(const rpg::AnalyzedProgram& p) {
  std::vector<std::string> out;
  // The order of the symbol list is kept, so the cases check it too. The kind is written as its
  // number, which means that reordering the enumeration changes the expected texts. The scope
  // appears only for a symbol that has one, as in "PARM 9 'parameter 5P0' [SHOW] @3:7".
  for (const rpg::Symbol& s : p.symbols)
    out.push_back(s.name + " " + std::to_string(static_cast<int>(s.kind)) + " '" + s.detail + "'" +
                  (s.scope ? " [" + *s.scope + "]" : "") + " @" + std::to_string(s.span.line) + ":" +
                  std::to_string(s.span.column));
  return out;
}

// "NAME -> index of the target, or -"
std::vector<std::string> uses(const rpg::AnalyzedProgram& p) {
  std::vector<std::string> out;
  // The target is an index into the program's symbols and is looked up here, so a bound use shows
  // its definition's name and line, such as "LOOP -> LOOP@2". A use bound to nothing ends in "-".
  for (const rpg::SymbolRef& r : p.refs)
    out.push_back(r.name + " -> " + (r.target ? p.symbols[*r.target].name + "@" + std::to_string(p.symbols[*r.target].span.line) : "-"));
  return out;
}

struct Case {
  const char* what;
  // One source record for each string; the position in this list, counted from 1, is the line
  // number used in the expected texts.
  std::vector<std::string> lines;
  std::vector<std::string> symbols;
  // In the order the walk records them, with one entry for each occurrence, so a name used twice
  // is listed twice.
  std::vector<std::string> uses;
};

TEST(FixedSymbols, DefinitionsAndUses) {
  const std::vector<Case> cases = {
      {"files, fields, structures and their subfields",
       {fixed('F', {{7, "CUSTFILE"}, {17, "IF"}, {22, "E"}, {36, "DISK"}}), fixed('F', {{7, "QPRINT"}, {17, "O"}, {22, "F"}}),
        fixed('D', {{7, "myds"}, {24, "DS"}}), fixed('D', {{7, "amount"}, {39, "7"}, {40, "P"}, {42, "2"}}),
        fixed('D', {{7, "name"}, {24, "S"}, {38, "10"}, {40, "A"}}), fixed('D', {{7, "five"}, {24, "C"}, {44, "5"}})},
       {"CUSTFILE 0 'file DISK' @1:7", "QPRINT 0 'file ' @2:7", "MYDS 5 'DS' @3:7", "AMOUNT 6 'subfield 7P2 of MYDS' @4:7",
        "NAME 3 'S 10A' @5:7", "FIVE 4 'C' @6:7"},
       {}},
      {"calculations: a tag and its GOTO, a result length, a subroutine",
       {fixed('D', {{7, "name"}, {24, "S"}, {38, "10"}, {40, "A"}}), fixed('C', {{12, "LOOP"}, {26, "TAG"}}),
        fixed('C', {{12, "name"}, {26, "MULT"}, {36, "2"}, {50, "TOTAL"}, {68, "5"}, {70, "2"}}),
        fixed('C', {{26, "GOTO"}, {36, "LOOP"}}), fixed('C', {{26, "EXSR"}, {36, "SUB1"}}),
        fixed('C', {{12, "SUB1"}, {26, "BEGSR"}}), fixed('C', {{26, "ENDSR"}})},
       {"NAME 3 'S 10A' @1:7", "LOOP 11 'tag' @2:12", "TOTAL 3 '52' @3:50", "SUB1 10 'subroutine' @6:12"},
       {"NAME -> NAME@1", "LOOP -> LOOP@2", "SUB1 -> SUB1@6"}},
      {"a procedure's names carry its scope; its interface gives parameters",
       {fixed('P', {{7, "show"}, {24, "B"}}), fixed('D', {{24, "PI"}, {38, "10"}, {40, "I"}, {42, "0"}}),
        fixed('D', {{7, "parm"}, {39, "5"}, {40, "P"}, {42, "0"}}), fixed('C', {{26, "EVAL"}, {36, "parm = parm + 1"}}),
        fixed('P', {{24, "E"}})},
       {"SHOW 7 'procedure' @1:7", "PARM 9 'parameter 5P0' [SHOW] @3:7"},
       {"PARM -> PARM@3", "PARM -> PARM@3"}},
      {"input and output fields",
       {fixed('I', {{7, "REC"}, {17, "01"}}), fixed('I', {{37, "1"}, {42, "10"}, {49, "CODE"}}),
        fixed('O', {{7, "QPRINT"}, {17, "E"}, {30, "LINE"}}), fixed('O', {{30, "CODE"}, {50, "10"}}),
        fixed('O', {{30, "PAGE1"}, {50, "20"}})},
       {"CODE 2 'input field' @2:49"},
       {"REC -> -", "QPRINT -> -", "LINE -> -", "CODE -> CODE@2"}},
  };
  for (const Case& c : cases) {
    // The whole analysis runs, not just the parser, because uses are bound to definitions only
    // there.
    rpg::AnalyzedProgram p = rpgtest::analyze(rpgtest::join(c.lines));
    EXPECT_EQ(symbols(p), c.symbols) << c.what;
    EXPECT_EQ(uses(p), c.uses) << c.what;
  }
}

} // namespace
