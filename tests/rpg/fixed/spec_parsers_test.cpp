// Fixed-form file, definition, procedure, input and output specifications and the dispatcher:
// the records each group builds and the messages it raises, in the order the editor lists them.
#include <gtest/gtest.h>

#include "rpg/analysis/analysis_harness.hpp"
#include "rpg/parse/parse_fixture.hpp"
#include "support/utf8.hpp"

namespace {

using rpgtest::fixed;

// Writes each list in parentheses with N before a negated indicator, so 01 and 02 or not 03 gives
// "(01 02)(N03)". No lists at all give "-", which keeps that apart from one empty list, "()".
std::string conditions(const rpg::IndicatorGroups& groups) {
  std::string out = groups.empty() ? "-" : "";
  for (const auto& group : groups) {
    out += "(";
    for (std::size_t i = 0; i < group.size(); ++i)
      out += (i ? " " : "") + std::string(group[i].negated ? "N" : "") + group[i].indicator;
    out += ")";
  }
  return out;
}

// One line of text for each record lets a failed comparison show the whole record. Empty members
// leave their separators standing, so a blank type shows as two blanks after the name.
std::string show(const rpg::OutputRecord& r) {
  std::string out = r.name + " " + r.type + " " + conditions(r.conditions) + " " + r.except + " {";
  for (std::size_t i = 0; i < r.fields.size(); ++i) {
    const rpg::OutputField& f = r.fields[i];
    // A field is field/end/format/blank-after, with its conditions in front only when it has any,
    // so "(1P)A/5//" is field A ending at 5 under 1P.
    out += (i ? "; " : " ") + (f.conditions.empty() ? std::string() : conditions(f.conditions)) + f.field + "/" + f.end + "/" + f.format + "/" + (f.blank ? "B" : "");
    // A fifth part appears only for a constant. "/20///Character Total of all" therefore has no
    // field name, format or blank-after, just an end position and the literal.
    if (f.constant) out += "/" + rpg::describe(*f.constant);
  }
  return out + " }";
}

// Codes are grouped like conditions, one pair of parentheses for each list, and each code ends
// with a semicolon. An external record has no lists and shows "[]".
std::string show(const rpg::InputRecord& r) {
  std::string out = r.name + (r.external ? " ext" : "") + " " + r.sequence + " rid=" + r.rid + " [";
  for (const auto& group : r.codes) {
    out += "(";
    for (const rpg::RecordIdCode& c : group) {
      std::string part, value;
      // The part and the value are single characters held as code points, so they are encoded
      // before being joined to the text.
      support::append_utf8(part, c.part);
      support::append_utf8(value, c.value);
      // Position, part and value run together: "N12ZQ;" is a negated code at position 12 with part
      // Z and value Q. A blank part stays visible as a blank, as in "3 C;".
      out += (c.negated ? "N" : "") + std::to_string(c.position) + part + value + ";";
    }
    out += ")";
  }
  out += "] {";
  // The order is name, external name, from, to and column. "FLD//2-10@31" has no external name,
  // and "CUSNAM/CUSNAM/-@21" has no positions.
  for (const rpg::InputField& f : r.fields)
    out += " " + f.name + "/" + f.extname + "/" + f.from + "-" + f.to + "@" + std::to_string(f.column);
  return out + " }";
}

std::string show(const rpg::Definition& d) {
  // Indexed by the numeric value of the kind, so this list must keep the order and length of the
  // enumeration.
  static const char* kinds[] = {"S", "C", "DS", "SF", "PR", "PI", "PARM", "ENUM"};
  std::string out = std::string(kinds[static_cast<int>(d.kind)]) + " " + d.name;
  // The to, type and decimals entries follow one another without separators: "7-P2" is from 7, no
  // to entry, type P and 2 decimals, while "-50" is to 5 with 0 decimals.
  if (d.columns) out += " " + d.columns->from + "-" + d.columns->to + d.columns->type + d.columns->decimals;
  if (d.value) out += " =" + rpg::describe(*d.value);
  for (const rpg::Keyword& k : d.keywords) out += " " + k.name;
  if (!d.children.empty()) {
    out += " {";
    // Calls itself for the subfields or parameters, so nested definitions show as nested braces.
    for (const rpg::Definition& c : d.children) out += " " + show(c);
    out += " }";
  }
  return out;
}

std::vector<std::string> diagnostics(const std::vector<std::string>& lines) {
  return rpgtest::diagnostics(rpgtest::analyze(rpgtest::join(lines)));
}

// Shared by the tables below; what the records contain depends on the function given to the
// runner.
struct Case {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> records;
  // The default lets a case without messages leave this out. The runner still compares it, so such
  // a case demands that nothing is raised.
  std::vector<std::string> diagnostics = {};
};

// Analyzes each case once, then compares both the records the given function draws from the
// program and the diagnostics. A parser that builds the right record but raises a stray message
// therefore fails.
template <class Pick> void run(const std::vector<Case>& cases, Pick pick) {
  for (const Case& c : cases) {
    rpg::AnalyzedProgram p = rpgtest::analyze(rpgtest::join(c.lines));
    EXPECT_EQ(pick(p.program), c.records) << c.what;
    EXPECT_EQ(rpgtest::diagnostics(p), c.diagnostics) << c.what;
  }
}

// Has to stay below the overloads it calls. They live in this unnamed namespace while their
// arguments come from rpg, so lookup by argument type would not find overloads declared further
// down.
template <class T> std::vector<std::string> shown(const std::vector<T>& items) {
  std::vector<std::string> out;
  for (const T& item : items) out.push_back(show(item));
  return out;
}

TEST(FixedOutput, Records) {
  auto outputs = [](const rpg::Program& p) { return shown(p.outputs); };
  // The end position must finish in column 51, so "10" placed at 50 and "5" placed at 51 are
  // right-aligned, while the "5" at 50 in the last case raises RNF0263. An AND or OR line belongs
  // to the record even after its fields, which is why 02 and N03 join the record and not field B.
  // A refused entry costs only itself, except for a constant that is not valid: there the whole
  // field goes, as with the odd-length hex literal.
  run({
      {"a blank name copies the last record's; the first keeps it empty",
       {fixed('O', {{17, "H"}}), fixed('O', {{7, "QPRINT"}, {17, "D"}}), fixed('O', {{17, "T"}})},
       {" H -  { }", "QPRINT D -  { }", "QPRINT T -  { }"}},
      {"record type X is taken as D; a blank type stays empty",
       {fixed('O', {{7, "QPRINT"}, {17, "X"}}), fixed('O', {{7, "QPRINT"}, {30, "TOTALS"}})},
       {"QPRINT D -  { }", "QPRINT  - TOTALS { }"},
       {"1:17 RNF6005 20 The output record type must be H, D, T or E; D is used."}},
      {"an AND line after two field lines extends the record's conditions",
       {fixed('O', {{7, "QPRINT"}, {17, "E"}, {22, "01"}}), fixed('O', {{30, "A"}, {51, "5"}}),
        fixed('O', {{30, "B"}, {50, "10"}}), fixed('O', {{16, "AND"}, {22, "02"}}), fixed('O', {{16, "OR"}, {21, "N03"}})},
       {"QPRINT E (01 02)(N03)  { A/5//; B/10// }"}},
      {"a field's indicators; 1P is valid on output, KO is not",
       {fixed('O', {{7, "QPRINT"}, {17, "D"}}), fixed('O', {{22, "1P"}, {25, "KO"}, {30, "A"}, {51, "5"}})},
       {"QPRINT D -  { (1P)A/5// }"},
       {"2:24 RNF6003 20 The output indicator entry is not valid; it is taken as blank."}},
      {"a constant continued over a line whose columns 7-52 are blank is one literal",
       {fixed('O', {{7, "QPRINT"}, {17, "D"}}), fixed('O', {{50, "20"}, {53, "'Total of +"}}), fixed('O', {{53, "all'"}})},
       {"QPRINT D -  { /20///Character Total of all }"}},
      {"a constant whose next line has entries ends unterminated; that line is a field of its own",
       {fixed('O', {{7, "QPRINT"}, {17, "D"}}), fixed('O', {{50, "20"}, {53, "'Total of"}}),
        fixed('O', {{30, "B"}, {50, "30"}})},
       {"QPRINT D -  { /20///Character Total of; B/30// }"},
       {"2:53 RNF0267 20 A character literal has no closing apostrophe; one is assumed."}},
      {"an edit word that does not parse is a Character literal of the trimmed entry",
       {fixed('O', {{7, "QPRINT"}, {17, "D"}}), fixed('O', {{30, "AMT"}, {50, "20"}, {53, ",  .0"}})},
       {"QPRINT D -  { AMT/20///Character ,  .0 }"}, {"2:53 RNF5358 30 , is not expected here."}},
      {"a hex constant with an odd number of digits is dropped; an even one is kept",
       {fixed('O', {{7, "QPRINT"}, {17, "D"}}), fixed('O', {{51, "5"}, {53, "X'ABC'"}}), fixed('O', {{51, "6"}, {53, "X'AB'"}})},
       {"QPRINT D -  { /6///Hex AB }"},
       {"2:53 RNF6030 30 The output constant is not valid; the field is ignored."}},
      {"format P accepted, X refused; blank-after b is true, any other entry false",
       {fixed('O', {{7, "QPRINT"}, {17, "D"}}), fixed('O', {{30, "A"}, {45, "b"}, {51, "5"}, {52, "P"}}),
        fixed('O', {{30, "B"}, {45, "X"}, {51, "9"}, {52, "X"}})},
       {"QPRINT D -  { A/5/P/B; B/9// }"},
       {"3:52 RNF6028 20 The output data format is not valid; it is taken as blank."}},
      {"an end position one column too far left", {fixed('O', {{7, "QPRINT"}, {17, "D"}}), fixed('O', {{30, "A"}, {50, "5"}})},
       {"QPRINT D -  { A/5// }"}, {"2:50 RNF0263 20 A numeric entry is not right-aligned in its columns."}},
  }, outputs);
}

TEST(FixedInput, Records) {
  auto inputs = [](const rpg::Program& p) { return shown(p.inputs); };
  // A sequence entry turns a record from external into program-described, and its fields then take
  // their column from 31 and not 21. A position may carry a plus sign, so "+12" is read as 12. In
  // the third case "5A", "-5" and "+" yield no code and no message, but the second record still
  // has its one list, shown as "[()]". An AND line after an external record has no code list to
  // extend and vanishes without a message.
  run({
      {"a name and an indicator alone: an external record",
       {fixed('I', {{7, "CUSTREC"}, {21, "01"}}), fixed('I', {{49, "CUSNAM"}}), fixed('I', {{21, "CUSNO"}, {49, "NUMBER"}})},
       {"CUSTREC ext  rid=01 [] { CUSNAM/CUSNAM/-@21 NUMBER/CUSNO/-@21 }"}},
      {"a sequence makes it program-described, with codes of positions 1-3",
       {fixed('I', {{7, "FILE"}, {17, "01"}, {21, "10"}, {27, "1"}, {29, "C"}, {30, "a"}, {31, "+12"}, {36, "n"}, {37, "z"}, {38, "Q"}}),
        fixed('I', {{37, "2"}, {42, "10"}, {49, "FLD"}})},
       {"FILE 01 rid=10 [(1Ca;N12ZQ;)] { FLD//2-10@31 }"}},
      {"a blank name takes the previous record's; AND extends, OR begins a list",
       {fixed('I', {{7, "FILE"}, {17, "01"}, {27, "1"}, {29, "C"}, {30, "A"}}),
        fixed('I', {{16, "AND"}, {27, "2"}, {29, "C"}, {30, "B"}}), fixed('I', {{16, "OR"}, {27, "3"}, {30, "C"}}),
        fixed('I', {{17, "02"}, {25, "5A"}, {31, "-5"}, {39, "+"}})},
       {"FILE 01 rid= [(1CA;2CB;)(3 C;)] { }", "FILE 02 rid= [()] { }"}},
      {"an AND line under an external record is dropped",
       {fixed('I', {{7, "REC"}}), fixed('I', {{16, "AND"}, {27, "1"}, {29, "C"}, {30, "A"}})},
       {"REC ext  rid= [] { }"}},
      {"an input group inside a procedure lands in the program",
       {fixed('P', {{7, "PROC"}, {24, "B"}}), fixed('I', {{7, "REC"}}), fixed('P', {{24, "E"}})},
       {"REC ext  rid= [] { }"}},
  }, inputs);
}

TEST(FixedProcedures, BeginAndEnd) {
  // Both the begin and end positions are written, so the cases also show what the end holds when
  // no E line was found.
  auto procedures = [](const rpg::Program& p) {
    std::vector<std::string> out;
    for (const rpg::Procedure& proc : p.procedures)
      out.push_back(proc.name + " " + std::to_string(proc.begin_line) + ":" + std::to_string(proc.begin_column) + "-" +
                    std::to_string(proc.end_line) + ":" + std::to_string(proc.end_column));
    return out;
  };
  // A procedure cut short by another B keeps the end 0:0, while one still open at the end of the
  // source takes its own begin as its end, 1:7-1:7. Both raise RNF1502 at the begin. With a
  // continued name the begin is the main line, so the procedure named over two lines starts at
  // 2:7. The diagnostics come sorted by position, which is why RNF1509 at column 24 is listed
  // ahead of the keyword message at column 44.
  run({
      {"B then E", {fixed('P', {{7, "Proc"}, {24, "B"}}), fixed('P', {{24, "E"}})}, {"Proc 1:7-2:24"}},
      {"lower-case b opens", {fixed('P', {{7, "P1"}, {24, "b"}}), fixed('P', {{24, "e"}})}, {"P1 1:7-2:24"}},
      {"two B without an E",
       {fixed('P', {{7, "ONE"}, {24, "B"}}), fixed('P', {{7, "TWO"}, {24, "B"}}), fixed('P', {{24, "E"}})},
       {"ONE 1:7-0:0", "TWO 2:7-3:24"}, {"1:7 RNF1502 20 The procedure has no end; one is assumed."}},
      {"E with no procedure open", {fixed('P', {{24, "E"}})}, {}, {"1:24 RNF1509 30 END-PROC has no procedure to end."}},
      {"a blank begin entry", {fixed('P', {{7, "X"}})}, {}, {"1:24 RNF0203 30 The operand of  is not valid."}},
      {"another letter", {fixed('P', {{7, "X"}, {24, "Q"}})}, {}, {"1:24 RNF0203 30 The operand of Q is not valid."}},
      {"keywords of an E line are dropped, their messages stay, before RNF1509",
       {fixed('P', {{24, "E"}, {44, "EXPORT(1"}})}, {},
       {"1:24 RNF1509 30 END-PROC has no procedure to end.", "1:44 RNF0202 30 A parenthesis is missing."}},
      {"a long name continued with ...",
       {fixed('P', {{7, "VeryLongProcedure..."}}), fixed('P', {{7, "Name"}, {24, "B"}}), fixed('P', {{24, "E"}})},
       {"VeryLongProcedureName 2:7-3:24"}},
      {"a procedure left open at the end", {fixed('P', {{7, "OPEN"}, {24, "B"}})}, {"OPEN 1:7-1:7"},
       {"1:7 RNF1502 20 The procedure has no end; one is assumed."}},
  }, procedures);
}

TEST(FixedFiles, Entries) {
  auto files = [](const rpg::Program& p) {
    std::vector<std::string> out;
    for (const rpg::FileSpec& f : p.files) {
      // Dereferenced without a test, so cases run through this function must give their files in
      // fixed form, where the column entries exist.
      const rpg::FileColumns& c = *f.columns;
      // The one-letter entries are joined without separators and blank ones vanish: "IFAE" is type
      // I, designation F, addition A and format E, with end-of-file and sequence blank.
      out.push_back(f.name + " " + c.type + c.designation + c.eof + c.addition + c.sequence + c.format + " " + c.reclen +
                    " " + c.keylen + " " + c.device + " @" + std::to_string(f.line) + ":" + std::to_string(f.column));
    }
    return out;
  };
  // Entries beginning with * are exempt from right alignment, which is why "*KEY" at 29 passes and
  // "5" at 29 does not. In the short line the record ends right after the digits, and "80" is
  // still read and reported at column 23. An entry that is reported is kept in the record all the
  // same.
  run({
      {"the entries, upper-cased",
       {fixed('F', {{7, "custfile"}, {17, "i"}, {18, "f"}, {20, "a"}, {22, "e"}, {29, "*"}, {36, "disk"}})},
       {"CUSTFILE IFAE  * DISK @1:7"}},
      {"a record length two columns too far left, the key length exempt with *",
       {fixed('F', {{7, "F1"}, {17, "IF"}, {22, "F"}, {25, "80"}, {29, "*KEY"}, {36, "DISK"}})},
       {"F1 IFF 80 *KEY DISK @1:7"}, {"1:25 RNF0263 20 A numeric entry is not right-aligned in its columns."}},
      {"a short line whose digits stand in columns 23-24",
       {fixed('F', {{7, "F1"}, {17, "IF"}, {23, "80"}})},
       {"F1 IF 80   @1:7"}, {"1:23 RNF0263 20 A numeric entry is not right-aligned in its columns."}},
      {"reclen before keylen before column 43",
       {fixed('F', {{7, "F1"}, {17, "IF"}, {24, "80"}, {29, "5"}, {36, "DISK"}, {43, "X"}})},
       {"F1 IF 80 5 DISK @1:7"},
       {"1:24 RNF0263 20 A numeric entry is not right-aligned in its columns.",
        "1:29 RNF0263 20 A numeric entry is not right-aligned in its columns.",
        "1:43 RNF2016 20 Column 43 of a file specification must be blank."}},
  }, files);
}

TEST(FixedFiles, InsideAProcedure) {
  rpg::AnalyzedProgram p = rpgtest::analyze(rpgtest::join(
      {fixed('P', {{7, "PROC"}, {24, "B"}}), fixed('F', {{7, "F1"}, {17, "IF"}, {36, "DISK"}}), fixed('P', {{24, "E"}})}));
  // Stops the test here if no procedure was built, since the next line indexes the first one.
  ASSERT_EQ(p.program.procedures.size(), 1u);
  EXPECT_EQ(p.program.procedures[0].files.size(), 1u);
  // The file must be moved to the procedure's scope and not listed in both places.
  EXPECT_TRUE(p.program.files.empty());
}

TEST(FixedDefinitions, Kinds) {
  auto definitions = [](const rpg::Program& p) { return shown(p.definitions); };
  // A blank type takes its meaning from the open container: a subfield under DS, a parameter under
  // PR. With none open the line is reported but still kept as an S definition. In the "*status"
  // case the from entry runs through column 39, so the x in 36 belongs to it after three blanks
  // and the to entry is empty. CONST(5) becomes the constant's value and is not listed as a
  // keyword, while EXPORT stays one. A constant whose area fails to parse is kept without a value.
  run({
      {"a DS with three subfields",
       {fixed('D', {{7, "ds"}, {24, "DS"}}), fixed('D', {{7, "a"}, {38, "10"}, {40, "A"}}),
        fixed('D', {{7, "b"}, {31, "7"}, {40, "P"}, {42, "2"}}), fixed('D', {{7, "c"}, {39, "5"}})},
       {"DS ds - { SF a -10A SF b 7-P2 SF c -5 }"},
       {"3:31 RNF0263 20 A numeric entry is not right-aligned in its columns."}},
      {"a PR with two parameters",
       {fixed('D', {{7, "proto"}, {24, "PR"}}), fixed('D', {{7, "p1"}, {38, "10"}}), fixed('D', {{7, "p2"}, {39, "5"}, {42, "0"}})},
       {"PR proto - { PARM p1 -10 PARM p2 -50 }"}},
      {"a blank type after an S line",
       {fixed('D', {{7, "fld"}, {24, "S"}, {38, "10"}, {40, "A"}}), fixed('D', {{7, "x"}, {39, "1"}})},
       {"S fld -10A", "S x -1"},
       {"2:7 RNF3703 20 A subfield or parameter appears outside any structure, prototype or interface."}},
      {"definition type X, and ds in lower case",
       {fixed('D', {{7, "a"}, {24, "X"}}), fixed('D', {{7, "b"}, {24, "ds"}})},
       {"S a -", "DS b -"}, {"1:24 RNF3304 20 The definition type is not valid; S is used."}},
      {"a long name over three lines",
       {fixed('D', {{7, "first..."}}), fixed('D', {{7, "second..."}}), fixed('D', {{7, "third"}, {24, "S"}, {39, "1"}})},
       {"S firstsecondthird -1"}},
      {"a from entry beginning with * takes columns 26-39",
       {fixed('D', {{7, "sds"}, {24, "DS"}}), fixed('D', {{7, "stat"}, {26, "*status"}, {36, "x"}})},
       {"DS sds - { SF stat *STATUS   X- }"}},
      {"a constant whose keyword area is a character literal",
       {fixed('D', {{7, "msg"}, {24, "C"}, {44, "'Hello'"}})},
       {"C msg - =Character Hello"}},
      {"a constant with an empty area", {fixed('D', {{7, "none"}, {24, "C"}})}, {"C none -"}},
      {"a constant with CONST and one other keyword",
       {fixed('D', {{7, "five"}, {24, "C"}, {44, "CONST(5) EXPORT"}})}, {"C five - =Numeric 5 EXPORT"}},
      {"a constant whose area does not parse keeps only the expression parser's messages",
       {fixed('D', {{7, "bad"}, {24, "C"}, {44, "1 +"}})}, {"C bad -"}, {"1:80 RNF0637 30 An operand is missing; the statement is ignored."}},
  }, definitions);
}

TEST(FixedDefinitions, Interfaces) {
  auto definitions = [](const rpg::Program& p) { return shown(p.definitions); };
  // Only the first PI counts for the main program, and the S line in between does not make room
  // for another. The line for q follows a PI that was ignored, so it has no container to join: it
  // is not recorded and raises RNF0257, unlike the stray line after an S definition, which raises
  // RNF3703 and is kept.
  run({
      {"a second PI outside procedures is dropped; blank-type lines after an S line go nowhere",
       {fixed('D', {{7, "main"}, {24, "PI"}}), fixed('D', {{7, "again"}, {24, "PI"}}), fixed('D', {{7, "s1"}, {24, "S"}, {39, "1"}}),
        fixed('D', {{7, "p"}, {24, "PI"}}), fixed('D', {{7, "q"}, {39, "1"}})},
       {"PI main -", "S s1 -1"},
       {"2:7 RNF3768 30 The procedure already has an interface; this one is ignored.",
        "4:7 RNF3768 30 The procedure already has an interface; this one is ignored.",
        "5:7 RNF0257 30 The specification type is out of sequence or not valid."}},
  }, definitions);
  // The same rule holds for each procedure: its first PI becomes the interface and collects the
  // parameters that follow, and a second one is ignored.
  rpg::AnalyzedProgram p = rpgtest::analyze(rpgtest::join(
      {fixed('P', {{7, "PROC"}, {24, "B"}}), fixed('D', {{24, "PI"}, {38, "10"}}), fixed('D', {{7, "parm"}, {39, "5"}}),
       fixed('D', {{24, "PI"}}), fixed('P', {{24, "E"}})}));
  ASSERT_EQ(p.program.procedures.size(), 1u);
  // The interface is optional and is dereferenced just below, so the test has to stop when it is
  // absent.
  ASSERT_TRUE(p.program.procedures[0].interface);
  // The two blanks after PI surround an empty name, since the interface line names nothing.
  EXPECT_EQ(show(*p.program.procedures[0].interface), "PI  -10 { PARM parm -5 }");
  // Reported at column 7 even though the second PI has a blank name entry.
  EXPECT_EQ(rpgtest::diagnostics(p),
            std::vector<std::string>{"4:7 RNF3768 30 The procedure already has an interface; this one is ignored."});
}

TEST(FixedDispatch, ControlGroupsAndFileKeywords) {
  // OPTION opens its parenthesis on the second line and closes it on the third, so the lines of a
  // control group must be read as one keyword area. The two F lines without a name carry only
  // keywords and continue the file above them.
  rpg::AnalyzedProgram p = rpgtest::analyze(rpgtest::join(
      {fixed('H', {{7, "DATEDIT(*YMD)"}}), fixed('H', {{7, "OPTION(*SRCSTMT"}}), fixed('H', {{7, ": *NODEBUGIO) DFTACTGRP(*NO)"}}),
       fixed('F', {{7, "F1"}, {17, "IF"}, {36, "DISK"}, {44, "KEYED"}}), fixed('F', {{44, "USROPN"}}),
       fixed('F', {{44, "RENAME(A:B)"}})}));
  std::vector<std::string> control;
  // The argument count shows that the broken list came together: OPTION has *SRCSTMT and
  // *NODEBUGIO. The line is the one where the keyword starts, so OPTION is at 2 although it ends
  // on 3.
  for (const rpg::Keyword& k : p.program.control) control.push_back(k.name + "/" + std::to_string(k.args.size()) + "@" + std::to_string(k.line));
  EXPECT_EQ(control, (std::vector<std::string>{"DATEDIT/1@1", "OPTION/2@2", "DFTACTGRP/1@3"}));
  ASSERT_EQ(p.program.files.size(), 1u);
  std::vector<std::string> keywords;
  for (const rpg::Keyword& k : p.program.files[0].keywords) keywords.push_back(k.name);
  // Keywords of the continuation lines are added in source order to the one file, with no further
  // file made for them.
  EXPECT_EQ(keywords, (std::vector<std::string>{"KEYED", "USROPN", "RENAME"}));
  EXPECT_EQ(rpgtest::diagnostics(p), std::vector<std::string>{});
}

// A letter no parser handles is reported at column 6, where the letter itself stands, whether or
// not the rest of the line has entries.
TEST(FixedDispatch, LettersWithoutParser) {
  EXPECT_EQ(diagnostics({fixed('E', {{7, "X"}})}),
            std::vector<std::string>{"1:6 RNF0257 30 The specification type is out of sequence or not valid."});
  EXPECT_EQ(diagnostics({fixed('K')}),
            std::vector<std::string>{"1:6 RNF0257 30 The specification type is out of sequence or not valid."});
}

TEST(FixedDispatch, InStructureEndsWithAnyOtherGroup) {
  // Any group other than a definition closes the open structure. If it did not, x would become a
  // subfield of ds; instead it is reported and kept as an S definition after it. In the second
  // case ds lies outside the procedure, so only x is among the procedure's definitions.
  run({
      {"a calculation between a DS and a blank-type line, in a procedure",
       {fixed('P', {{7, "PROC"}, {24, "B"}}), fixed('D', {{7, "ds"}, {24, "DS"}}), fixed('C', {{26, "SETON"}, {71, "50"}}),
        fixed('D', {{7, "x"}, {39, "1"}}), fixed('P', {{24, "E"}})},
       {"DS ds -", "S x -1"},
       {"4:7 RNF3703 20 A subfield or parameter appears outside any structure, prototype or interface."}},
      {"a procedure begin between a DS and a blank-type line",
       {fixed('D', {{7, "ds"}, {24, "DS"}}), fixed('P', {{7, "PROC"}, {24, "B"}}), fixed('D', {{7, "x"}, {39, "1"}}),
        fixed('P', {{24, "E"}})},
       {"S x -1"},
       {"3:7 RNF3703 20 A subfield or parameter appears outside any structure, prototype or interface."}},
  }, [](const rpg::Program& p) { return shown(p.procedures.at(0).definitions); });
}

TEST(FixedKeywordAreas, CutOff) {
  // Two things must come together for a cut-off: a parenthesis still open at the end of the
  // keyword area and text in the comment columns from 81 on. What follows the last blank is then
  // dropped, so INZ and DIM survive and EXTNAME goes; with no blank, the whole area of that line
  // goes. A list closed on the next line is not cut. Parentheses inside literals are counted too:
  // INZ('(') opens two and closes one, so it is dropped.
  run({
      {"an unbalanced ( running into the comment columns", 
       {fixed('D', {{7, "x"}, {24, "S"}, {39, "1"}, {44, "INZ(1) DIM(10) EXTNAME(ABCDEFGHIJKLMNOPQRSTUVWX"}, {81, "comment"}})},
       {"S x -1 INZ DIM"}, {"1:80 RNF0609 20 The keyword is cut off at the end of the entry; it is ignored."}},
      {"the same with blank comment columns: no cut-off, the keyword parser reports the parenthesis",
       {fixed('D', {{7, "x"}, {24, "S"}, {39, "1"}, {44, "INZ(1) DIM(10"}})},
       {"S x -1 INZ DIM"}, {"1:51 RNF0202 30 A parenthesis is missing."}},
      {"an unbalanced ( with no blank before it drops the whole last area",
       {fixed('D', {{7, "x"}, {24, "S"}, {39, "1"}, {44, "INZ(1)"}}), fixed('D', {{44, "DIM(10"}, {81, "comment"}})},
       {"S x -1 INZ"}, {"2:80 RNF0609 20 The keyword is cut off at the end of the entry; it is ignored."}},
      {"an argument list closing on the next line is one keyword, with no cut-off",
       {fixed('D', {{7, "x"}, {24, "S"}, {39, "1"}, {44, "DIM("}, {81, "note"}}), fixed('D', {{44, "10) INZ(1)"}})},
       {"S x -1 DIM INZ"}, {}},
      {"a literal holding a lone ( counts",
       {fixed('D', {{7, "x"}, {24, "S"}, {39, "1"}, {44, "INZ('(')"}, {81, "note"}})},
       {"S x -1"}, {"1:80 RNF0609 20 The keyword is cut off at the end of the entry; it is ignored."}},
  }, [](const rpg::Program& p) { return shown(p.definitions); });
}

} // namespace
