// Cutting the logical lines into units, and the driver's own messages.
#include "rpg/parse/driver.hpp"

#include <gtest/gtest.h>

#include "rpg/analysis/analysis_harness.hpp"
#include "rpg/parse/parse_fixture.hpp"

namespace {

using rpgtest::fixed;
using rpgtest::join;

// Runs the reader and the cutting step alone, without parsing what the units hold. The messages
// are collected only because cut_units needs somewhere to put them; the Messages test checks them
// through the full analysis.
std::vector<std::string> units_of(const std::vector<std::string>& lines) {
  // The lines are kept in a local because the units are both cut from them and described against
  // them.
  rpg::ReaderOutput read = rpgtest::read(join(lines));
  std::vector<rpg::CompileMessage> messages;
  std::vector<std::string> out;
  for (const rpg::Unit& u : rpg::cut_units(read.lines, messages)) out.push_back(rpgtest::describe(u, read.lines));
  return out;
}

// The label is printed with a failure, as the column-built lines do not show at a glance what a
// case is about.
struct Case {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> units;
};

// A Spec unit is shown with its form letter and its line numbers. Directive lines are left out, so
// EVAL across /IF gives "1,3". A Free unit runs from its first character to its semicolon: "
// x = 1;" has x in column 8 and the semicolon in 13, giving 1:8-1:13, and the 3 agrees with the
// tokens x, = and 1. A compile-time block ends with the number of its data lines, the ** line not
// counted.
TEST(ParseDriver, CutsUnits) {
  const std::vector<Case> cases = {
      {"a D name ending in ... continues whatever the next D line holds",
       {fixed('D', {{7, "averyveryverylongname..."}}), fixed('D', {{7, "more"}, {24, "S"}}), fixed('D', {{7, "next"}})},
       {"Spec D 1,2", "Spec D 3"}},
      {"a D keyword line continues a D group",
       {fixed('D', {{7, "fld"}, {24, "S"}, {44, "LIKE(x)"}}), fixed('D', {{44, "INZ(1)"}})},
       {"Spec D 1,2"}},
      {"EVAL takes continuation lines, across a conditional directive",
       {fixed('C', {{26, "EVAL"}, {36, "x = 1 +"}}), "      /IF NOT DEFINED(A)", fixed('C', {{36, "2"}}), "      /ENDIF"},
       {"Spec C 1,3"}},
      {"ADD takes none",
       {fixed('C', {{26, "ADD"}, {36, "x"}}), fixed('C', {{36, "2"}})},
       {"Spec C 1", "Spec C 2"}},
      {"a held conditioning-indicator line opens the next group",
       {fixed('C', {{10, "01"}}), fixed('C', {{7, "AN"}, {10, "02"}}), fixed('C', {{26, "ADD"}})},
       {"Spec C 1,2,3"}},
      {"an I record, its fields and an OR line are one group",
       {fixed('I', {{7, "FILE"}, {17, "01"}}), fixed('I', {{49, "FLD"}}), fixed('I', {{16, "OR"}, {21, "02"}}),
        fixed('I', {{7, "OTHER"}})},
       {"Spec I 1,2,3", "Spec I 4"}},
      {"all H lines are one group, F keyword lines continue",
       {fixed('H', {{7, "DATEDIT(*YMD)"}}), fixed('H', {{7, "OPTION(*SRCSTMT)"}}),
        fixed('F', {{7, "FILE"}, {17, "IF"}}), fixed('F', {{44, "KEYED"}})},
       {"Spec H 1,2", "Spec F 3,4"}},
      {"free statements cut at semicolons, over lines",
       {"       x = 1;", "       y =", "         2;"},
       {"Free 1:8-1:13 3", "Free 2:8-3:11 3"}},
      {"fixed-form SQL with continuation lines",
       {"     C/EXEC SQL", "     C+ SELECT A", "     C+ INTO :B", "     C/END-EXEC", "       x = 1;"},
       {"Sql 1,2,3,4", "Free 5:8-5:13 3"}},
      {"compile-time data blocks", {"       x = 1;", "**CTDATA ARR", "a", "b", "**CTDATA TWO", "c"},
       {"Free 1:8-1:13 3", "CompileTime CTDATA ARR 2", "CompileTime CTDATA TWO 1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(units_of(c.lines), c.units) << c.what;
}

struct MessageCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> diagnostics;
};

// One message covers everything after the first semicolon of a line: "y = 2; z = 3;" is reported
// once, at y in column 15. A missing semicolon is reported at the last token, the 1 in column 12.
TEST(ParseDriver, Messages) {
  // Both comment-area cases place text in column 81, by 10 + 70 and by 3 + 77 characters. Outside
  // a **FREE region that column is comment area. Inside one it is code, so y is the operand of "x
  // = y + 1" and nothing is reported.
  const std::vector<MessageCase> cases = {
      {"H, F, D, I, C, O in order",
       {fixed('H'), fixed('F', {{7, "F"}}), fixed('D', {{7, "D"}, {24, "S"}}), fixed('I', {{7, "I"}}), fixed('C', {{26, "ADD"}}),
        fixed('O', {{7, "O"}})},
       {}},
      {"F and D alternate freely; F after C is out of sequence",
       {fixed('D', {{7, "D"}, {24, "S"}}), fixed('F', {{7, "F"}}), fixed('C', {{26, "ADD"}}), fixed('F', {{7, "G"}})},
       {"4:6 RNF0257 30 The specification type is out of sequence or not valid."}},
      {"two statements on one line",
       {"       x = 1; y = 2; z = 3;", "       w = 4;"},
       {"1:15 RNF5508 30 Something follows the end of the free-form statement."}},
      {"no semicolon before a fixed-form line",
       {"       x = 1", fixed('C', {{26, "ADD"}})},
       {"1:12 RNF5507 30 The free-form statement has no ending semicolon."}},
      {"comment area used by a free-form line with no statement end",
       {"       x =" + std::string(70, ' ') + "comment", "         1;"},
       {"1:81 RNF5501 20 Free-form specifications do not take a comment area."}},
      {"the same line in a **FREE region",
       {"**FREE", "x =" + std::string(77, ' ') + "y", "  + 1;"},
       {}},
  };
  for (const MessageCase& c : cases) EXPECT_EQ(rpgtest::diagnostics(rpgtest::analyze(join(c.lines))), c.diagnostics) << c.what;
}

// Fixed-form SQL becomes an ordinary statement whose text is the only entry of factor 2. The "C+"
// prefix and the blanks after it are dropped, so the deeper indented INTO starts its line
// directly. Four lines give three line breaks.
TEST(ParseDriver, EmbeddedSqlStatement) {
  rpg::AnalyzedProgram p = rpgtest::analyze(
      join({"     C/EXEC SQL", "     C+ SELECT A", "     C+   INTO :B", "     C/END-EXEC"}));
  // Both size checks have to stop the test, because the element is read right after them.
  ASSERT_EQ(p.program.statements.size(), 1u);
  const rpg::Statement& s = p.program.statements[0];
  EXPECT_EQ(s.opcode, "EXEC SQL");
  EXPECT_EQ(s.line, 1u);
  // Column 7 is the slash of /EXEC, just after the form letter in column 6.
  EXPECT_EQ(s.column, 7);
  ASSERT_EQ(s.factor2.size(), 1u);
  // Each line after the first begins a new line of the text; the first and last carry no text.
  EXPECT_EQ(s.factor2[0].text, "\nSELECT A\nINTO :B\n");
}

TEST(ParseDriver, FreeFlagAndCompileTime) {
  // The flag comes from the **FREE line itself and needs no statement after it.
  EXPECT_TRUE(rpgtest::analyze("**FREE\n").program.free);
  rpg::AnalyzedProgram p = rpgtest::analyze(join({"       x = 1;", "**CTDATA ARR", "a", "b"}));
  EXPECT_FALSE(p.program.free);
  ASSERT_EQ(p.program.compile_time.size(), 1u);
  EXPECT_EQ(p.program.compile_time[0].lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.program.compile_time[0].line, 2u);
}

} // namespace
