// Fixed-form calculations: each entry as the editor sees it, the messages with their positions,
// and what is mended or dropped.
#include <algorithm>

#include <gtest/gtest.h>

#include "rpg/analysis/analysis_harness.hpp"
#include "rpg/parse/parse_fixture.hpp"

namespace {

using rpgtest::fixed;

// The tests build fixed-form lines by putting entries at given columns, analyse them, and compare
// the parsed statements and the diagnostics with expected text. The helpers turn each statement
// into one line of text, so a case can list what the parser kept beside what it reported. A table
// of cases goes through `run`, which looks at the statements of the main procedure only; the tests
// after the tables read the program directly.
std::string list(const std::vector<rpg::Expr>& exprs) {
  std::string out = "[";
  for (std::size_t i = 0; i < exprs.size(); ++i) out += (i ? "; " : "") + rpg::describe(exprs[i]);
  return out + "]";
}

// Indicators inside one pair of parentheses must all hold, and the groups stand side by side as
// alternatives: "(01 02)(03)" is 01 and 02, or else 03. No groups give an empty string.
std::string conditions(const rpg::IndicatorGroups& groups) {
  std::string out;
  for (const auto& group : groups) {
    out += "(";
    // The conversion to std::string is needed for the joining: without it two plain character
    // pointers would be added, which does not compile.
    for (std::size_t i = 0; i < group.size(); ++i) out += (i ? " " : "") + std::string(group[i].negated ? "N" : "") + group[i].indicator;
    out += ")";
  }
  return out;
}

// "level conditions OPCODE(EXT) f1 f2 result len,dec hi,lo,eq" or "... | extended clauses"
std::string show(const rpg::Statement& s) {
  // The blanks between the parts are written even when a part is empty. A statement without level
  // and conditions therefore begins with two blanks, "  ADD", one with only a level reads "L1
  // SETON", and one with only a condition " (01) SETON". Expected texts must keep these blanks.
  std::string out = s.level + " " + conditions(s.conditions) + " " + s.opcode;
  if (!s.extender.empty()) out += "(" + s.extender + ")";
  // A statement with an extended factor 2 has no separate factor 2, result, length or resulting
  // indicators, so it takes another layout, marked by the bar.
  if (!s.fixed_factor2) {
    out += " " + list(s.factor1) + " |";
    if (s.extended) out += " " + rpg::describe(*s.extended);
    // A clause prints its keyword and then its expression. For %FIELDS the expression is the
    // built-in itself, which is why that name appears twice in the expected text.
    for (const rpg::Clause& c : s.clauses) out += " " + c.keyword + " " + rpg::describe(c.expr);
    return out;
  }
  // The commas stay when the entries are blank, so the position tells which one is set: " , 50,,"
  // has no length or decimals and 50 as the first indicator, while "5,2 10,,LR" has LR as the
  // third.
  return out + " " + list(s.factor1) + " " + list(s.factor2) + " " + list(s.result) + " " + s.len + "," + s.decimals +
         " " + s.hi + "," + s.lo + "," + s.eq;
}

// One row of a table; `what` is printed when the row fails, since the rows share one test and have
// no other name.
struct Case {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> statements; // of the main line
  // A row that leaves this out expects no diagnostics at all; it is compared all the same.
  std::vector<std::string> diagnostics = {};
};

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    rpg::AnalyzedProgram p = rpgtest::analyze(rpgtest::join(c.lines));
    std::vector<std::string> statements;
    for (const rpg::Statement& s : p.program.statements) statements.push_back(show(s));
    // These are EXPECT checks, so a failing row does not stop the rows after it, and statements
    // and diagnostics of the same row are both reported.
    EXPECT_EQ(statements, c.statements) << c.what;
    EXPECT_EQ(rpgtest::diagnostics(p), c.diagnostics) << c.what;
  }
}

// Factor 1 starts in column 12, the operation code in 26, factor 2 in 36 and the result in 50. A
// missing or unwanted factor 1 is reported at column 12 but the statement is kept, even with the
// factor that the message calls ignored. A line without an operation code after EVAL or SORTA
// continues the expression: "x = 1 +" and "2" become one Add. In "films %FIELDS()" the array name
// fills columns 36-40, so the refused rest is reported at 42 and the statement keeps only the
// array.
TEST(FixedCalculations, Entries) {
  run({
      {"factors, result, length and resulting indicators",
       {fixed('C', {{12, "A"}, {26, "ADD"}, {36, "B"}, {50, "C"}, {68, "5"}, {70, "2"}, {71, "10"}, {75, "LR"}})},
       {"  ADD [Name A] [Name B] [Name C] 5,2 10,,LR"}},
      {"IFEQ is known through its relation and reads factor 2 from columns 36-49",
       {fixed('C', {{12, "A"}, {26, "IFEQ"}, {36, "B"}})},
       {"  IFEQ [Name A] [Name B] [] , ,,"}},
      {"IFEQ without factor 1", {fixed('C', {{26, "IFEQ"}, {36, "B"}})},
       {"  IFEQ [] [Name B] [] , ,,"}, {"1:12 RNF5009 30 The operation needs a factor 1."}},
      {"TAG needs a factor 1", {fixed('C', {{26, "TAG"}})}, {"  TAG [] [] [] , ,,"},
       {"1:12 RNF5009 30 The operation needs a factor 1."}},
      {"EXSR takes none; factor 1 is kept", {fixed('C', {{12, "X"}, {26, "EXSR"}, {36, "SUB"}})},
       {"  EXSR [Name X] [Name SUB] [] , ,,"},
       {"1:12 RNF5010 20 The operation does not take a factor 1; it is ignored."}},
      {"EVAL runs its extended factor 2 over the continuation lines",
       {fixed('C', {{26, "EVAL"}, {36, "x = 1 +"}}), fixed('C', {{36, "2"}})},
       {"  EVAL [] | Assign(Name X, Add(Numeric 1, Numeric 2))"}},
      {"FOR with its clauses", {fixed('C', {{26, "FOR"}, {36, "i = 1 to 10 by 2"}})},
       {"  FOR [] | Assign(Name I, Numeric 1) TO Numeric 10 BY Numeric 2"}},
      {"lower-case entries are upper-cased", {fixed('C', {{26, "eval(h)"}, {36, "x = 1"}})},
       {"  EVAL(H) [] | Assign(Name X, Numeric 1)"}},
      {"SORTA by the subfields of %FIELDS", {fixed('C', {{26, "SORTA(A)"}, {36, "films %FIELDS(annee : duree)"}})},
       {"  SORTA(A) [] | Name FILMS %FIELDS BuiltIn %FIELDS(Name ANNEE, Name DUREE)"}},
      {"%FIELDS on a continuation line", {fixed('C', {{26, "SORTA(D)"}, {36, "%SUBARR(films : 1 : n)"}}), fixed('C', {{36, "%FIELDS(annee)"}})},
       {"  SORTA(D) [] | BuiltIn %SUBARR(Name FILMS, Numeric 1, Name N) %FIELDS BuiltIn %FIELDS(Name ANNEE)"}},
      {"an empty %FIELDS", {fixed('C', {{26, "SORTA"}, {36, "films %FIELDS()"}})}, {"  SORTA [] | Name FILMS"},
       {"1:42 RNF5377 20 The expression should end here."}},
      {"another built-in after the array", {fixed('C', {{26, "SORTA"}, {36, "films %TRIM(annee)"}})}, {"  SORTA [] | Name FILMS"},
       {"1:42 RNF5377 20 The expression should end here."}},
  });
}

// AN or OR stands in column 7, N in 9, the conditioning indicator in 10, and resulting indicators
// in 71, 73 and 75. Lines that hold only conditions give no statement; their groups collect until
// a line with an operation code takes them. So 01, AN 02 and OR 03 with SETON make one statement
// with two groups.
TEST(FixedCalculations, Indicators) {
  // Refused resulting indicators are blanked before the check that SETON has one. The line with
  // 1P, L0 and KO therefore also gets RNF5053 at column 71, while the next line, with LR and KY,
  // passes. 1P has a message of its own, RNF5270, where L0 and KO get the one for invalid entries.
  run({
      {"AN joins, OR and a blank level begin a group",
       {fixed('C', {{10, "01"}}), fixed('C', {{7, "AN"}, {10, "02"}}), fixed('C', {{7, "OR"}, {10, "03"}, {26, "SETON"}, {71, "50"}})},
       {" (01 02)(03) SETON [] [] [] , 50,,"}},
      {"a blank level instead of AN begins its own group",
       {fixed('C', {{10, "01"}}), fixed('C', {{10, "02"}, {26, "SETON"}, {71, "50"}})},
       {" (01)(02) SETON [] [] [] , 50,,"}},
      {"column 9 holding X: not negated", {fixed('C', {{9, "X01"}, {26, "SETON"}, {71, "50"}})},
       {" (01) SETON [] [] [] , 50,,"}, {"1:9 RNF5006 20 Column 9 holds neither N nor a blank; a blank is assumed."}},
      {"N negates; lower case n too", {fixed('C', {{9, "n01"}, {26, "SETON"}, {71, "50"}})},
       {" (N01) SETON [] [] [] , 50,,"}},
      {"an invalid conditioning indicator is left out", {fixed('C', {{10, "1P"}, {26, "SETON"}, {71, "50"}})},
       {"  SETON [] [] [] , 50,,"}, {"1:10 RNF5007 20 The conditioning indicator entry is not valid; it is taken as blank."}},
      {"L0 is no conditioning indicator", {fixed('C', {{10, "L0"}, {26, "SETON"}, {71, "50"}})},
       {"  SETON [] [] [] , 50,,"}, {"1:10 RNF5007 20 The conditioning indicator entry is not valid; it is taken as blank."}},
      {"resulting 1P, L0 and KO refused; LR and KY accepted",
       {fixed('C', {{26, "SETON"}, {71, "1P"}, {73, "L0"}, {75, "KO"}}), fixed('C', {{26, "SETON"}, {71, "LR"}, {73, "KY"}})},
       {"  SETON [] [] [] , ,,", "  SETON [] [] [] , LR,KY,"},
       {"1:71 RNF5053 30 The operation needs a resulting indicator.",
        "1:71 RNF5270 20 This indicator cannot be set as a resulting indicator; it is ignored.",
        "1:73 RNF5051 20 The resulting indicator is not valid; it is taken as blank.",
        "1:75 RNF5051 20 The resulting indicator is not valid; it is taken as blank."}},
      {"SETON with only an invalid resulting indicator", {fixed('C', {{26, "SETOFF"}, {73, "X"}})},
       {"  SETOFF [] [] [] , ,,"},
       {"1:71 RNF5053 30 The operation needs a resulting indicator.",
        "1:73 RNF5051 20 The resulting indicator is not valid; it is taken as blank."}},
  });
}

// A bad extender costs only the extender, but a bad operation code costs the whole statement, so
// those rows expect an empty list. One wrong letter drops the extender as a whole: EVAL(HX) loses
// the valid H too. That message sits at column 26, where the operation code starts, while the one
// for ADD(R) points at the letter: "ADD(" fills 26-29, so R is in 30.
TEST(FixedCalculations, ExtendersAndOperationCodes) {
  run({
      {"EVAL(HX): X is no extender letter", {fixed('C', {{26, "EVAL(HX)"}, {36, "x = 1"}})},
       {"  EVAL [] | Assign(Name X, Numeric 1)"}, {"1:26 RNF5048 20 The operation extender is not valid; it is ignored."}},
      {"ADD(R): a letter ADD does not take, at 27 + 3", {fixed('C', {{12, "A"}, {26, "ADD(R)"}, {36, "B"}, {50, "C"}})},
       {"  ADD [Name A] [Name B] [Name C] , ,,"},
       {"1:30 RNF5049 20 The extender is not one this operation takes; it is ignored."}},
      {"blank operation code", {fixed('C', {{12, "A"}})}, {},
       {"1:26 RNF5013 30 The TAG name  is defined already or is a reserved word; the specification is ignored."}},
      {"FOR-EACH is free form only", {fixed('C', {{26, "FOR-EACH"}, {36, "x in y"}})}, {},
       {"1:26 RNF5014 30 Operation code FOR-EACH is not valid; the specification is ignored."}},
      {"SND-MSG is free form only", {fixed('C', {{26, "SND-MSG"}})}, {},
       {"1:26 RNF5014 30 Operation code SND-MSG is not valid; the specification is ignored."}},
      {"an unknown operation code", {fixed('C', {{26, "ADDD"}})}, {},
       {"1:26 RNF5014 30 Operation code ADDD is not valid; the specification is ignored."}},
  });
}

// These entries are mended and the calculation stays. Decimals take columns 69-70 and are reported
// at 69 even when the character stands in 70. A refused entry becomes 0 and not blank, hence ",0"
// in the text, while "+5" is kept with its sign. The length 5 in column 66 is still used. In 12ABC
// the two digits are dropped and the name starts at 14; 1E5 also mixes digits and letters but is a
// valid number, so nothing is cut.
TEST(FixedCalculations, DecimalsAndFactors) {
  run({
      {"+5 is accepted as written; 64, -1, + and A become 0",
       {fixed('C', {{12, "A"}, {26, "ADD"}, {36, "B"}, {50, "C"}, {69, "+5"}}),
        fixed('C', {{12, "A"}, {26, "ADD"}, {36, "B"}, {50, "C"}, {69, "64"}}),
        fixed('C', {{12, "A"}, {26, "ADD"}, {36, "B"}, {50, "C"}, {69, "-1"}}),
        fixed('C', {{12, "A"}, {26, "ADD"}, {36, "B"}, {50, "C"}, {70, "+"}}),
        fixed('C', {{12, "A"}, {26, "ADD"}, {36, "B"}, {50, "C"}, {70, "A"}})},
       {"  ADD [Name A] [Name B] [Name C] ,+5 ,,", "  ADD [Name A] [Name B] [Name C] ,0 ,,",
        "  ADD [Name A] [Name B] [Name C] ,0 ,,", "  ADD [Name A] [Name B] [Name C] ,0 ,,",
        "  ADD [Name A] [Name B] [Name C] ,0 ,,"},
       {"2:69 RNF5044 20 The decimal positions entry must be blank or 0 to 63; it is taken as 0.",
        "3:69 RNF5044 20 The decimal positions entry must be blank or 0 to 63; it is taken as 0.",
        "4:69 RNF5044 20 The decimal positions entry must be blank or 0 to 63; it is taken as 0.",
        "5:69 RNF5044 20 The decimal positions entry must be blank or 0 to 63; it is taken as 0."}},
      {"a length one column too far left", {fixed('C', {{12, "A"}, {26, "ADD"}, {36, "B"}, {50, "C"}, {66, "5"}})},
       {"  ADD [Name A] [Name B] [Name C] 5, ,,"},
       {"1:66 RNF0263 20 A numeric entry is not right-aligned in its columns."}},
      {"factor 1 12ABC is read as ABC at column 14", {fixed('C', {{12, "12ABC"}, {26, "COMP"}, {36, "B"}})},
       {"  COMP [Name ABC] [Name B] [] , ,,"},
       {"1:12 RNF0289 20 Part of the entry is not valid and is dropped; the rest is used."}},
      {"1E5 and 1.5 are read unchanged",
       {fixed('C', {{12, "1E5"}, {26, "COMP"}, {36, "1.5"}})},
       {"  COMP [Numeric 1E5] [Numeric 1.5] [] , ,,"}},
  });
}

// A calculation with a blank level after one with L1 takes L1 over, with a message at column 7 of
// its own line. BEGSR in the same position keeps its blank level and gets no message. In the
// second case the P line with E has closed the procedure, so the SETON after it belongs nowhere:
// it is reported at its operation code and dropped.
TEST(FixedCalculations, LevelsAndPlacement) {
  run({
      {"a blank level after an L1 calculation takes L1; BEGSR does not",
       {fixed('C', {{7, "L1"}, {26, "SETON"}, {71, "50"}}), fixed('C', {{26, "SETON"}, {71, "51"}}),
        fixed('C', {{7, "L1"}, {26, "SETON"}, {71, "50"}}), fixed('C', {{12, "SUB"}, {26, "BEGSR"}})},
       {"L1  SETON [] [] [] , 50,,", "L1  SETON [] [] [] , 51,,", "L1  SETON [] [] [] , 50,,",
        "  BEGSR [Name SUB] [] [] , ,,"},
       {"2:7 RNF5002 20 A calculation without a control level follows total calculations; the previous level is used."}},
      {"a calculation after the first procedure ended",
       {fixed('P', {{7, "PROC"}, {24, "B"}}), fixed('P', {{24, "E"}}), fixed('C', {{26, "SETON"}, {71, "50"}})},
       {}, {"3:26 RNF0256 30 A main-procedure statement after a procedure is ignored."}},
  });
}

// The counterpart of the last case above: between the P lines with B and E the same SETON is
// accepted without being moved to the main procedure.
TEST(FixedCalculations, StatementsInsideAProcedureGoToIt) {
  rpg::AnalyzedProgram p = rpgtest::analyze(rpgtest::join(
      {fixed('P', {{7, "PROC"}, {24, "B"}}), fixed('C', {{26, "SETON"}, {71, "50"}}), fixed('P', {{24, "E"}})}));
  // ASSERT and not EXPECT, because the lines below index into the lists and must not run when
  // these are empty.
  ASSERT_EQ(p.program.procedures.size(), 1u);
  ASSERT_EQ(p.program.procedures[0].statements.size(), 1u);
  EXPECT_EQ(p.program.procedures[0].statements[0].line, 2u);
  // The position of a calculation is its operation code, column 26, not the start of the line.
  EXPECT_EQ(p.program.procedures[0].statements[0].column, 26u);
  // The statement must be in one list only; a copy in the main line would show here.
  EXPECT_TRUE(p.program.statements.empty());
}

} // namespace

namespace {

// Parentheses nested past the parser's limit over continuation lines: refused with RNF0386, no
// crash, and the group still yields its statement.
TEST(FixedCalculations, ExtendedFactor2KeepsTheNestingLimit) {
  std::vector<std::string> lines{fixed('C', {{26, "EVAL"}, {36, "x ="}})};
  // 45 parentheses fill columns 36-80 of a line, so the four continuation lines open 180 levels.
  // It takes several lines because one line has no room for more than 45.
  for (int i = 0; i < 4; ++i) lines.push_back(fixed('C', {{36, std::string(45, '(')}}));
  rpg::AnalyzedProgram p = rpgtest::analyze(rpgtest::join(lines));
  std::vector<std::string> d = rpgtest::diagnostics(p);
  // Only the presence of the message is checked; its position and any further messages about the
  // broken expression are left open.
  EXPECT_NE(std::find_if(d.begin(), d.end(), [](const std::string& s) { return s.find("RNF0386") != std::string::npos; }),
            d.end());
  // All five lines belong to the one EVAL, so the continuation lines must not turn up as
  // statements of their own.
  ASSERT_EQ(p.program.statements.size(), 1u);
  EXPECT_EQ(p.program.statements[0].opcode, "EVAL");
}

} // namespace
