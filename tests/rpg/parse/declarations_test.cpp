// Free-form declarations: the records they build, printed one a line with their members indented,
// and the messages the editor sees.
#include "rpg/parse/declarations.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rpg/analysis/analysis_harness.hpp"

namespace {

// The value of the kind is the index into the words, so their order has to follow the numeric
// values of DefKind. A kind added to the enumeration needs its word at the matching place, or
// later kinds print under the wrong one.
const char* kind_word(rpg::DefKind k) {
  static const char* words[] = {"S", "C", "DS", "SUBF", "PR", "PI", "PARM", "ENUM"};
  return words[static_cast<int>(k)];
}

// Each keyword brings its own leading blank, so the result can be appended straight to a name and
// an empty list adds nothing. Arguments are joined with ":" and the tokens of one argument with a
// blank, whatever spacing the source had.
std::string keywords(const std::vector<rpg::Keyword>& list) {
  std::string out;
  for (const rpg::Keyword& k : list) {
    out += " " + k.name;
    // A keyword written without parentheses prints as its bare name, which keeps it apart from one
    // with an empty list, printed with "()".
    if (!k.has_parens) continue;
    out += "(";
    for (std::size_t i = 0; i < k.args.size(); ++i) {
      out += i ? ":" : "";
      // An argument that has a tree but no tokens was not taken from source text. The "=" marks
      // it, as in LIKEDS(=Name _NEST_OUTER_INNER), where the parser made up the name itself.
      if (k.args[i].tokens.empty() && k.args[i].expr) out += "=" + rpg::describe(*k.args[i].expr);
      for (std::size_t t = 0; t < k.args[i].tokens.size(); ++t)
        out += (t ? " " : "") + rpg::token_text(k.args[i].tokens[t]);
    }
    out += ")";
  }
  return out;
}

// Appends the record first and its members after it, two blanks deeper for each level, so the flat
// list of lines still shows the tree. A parameter of a procedure's interface therefore stands four
// blanks in: two from records() and two from here.
void definition(std::vector<std::string>& out, const rpg::Definition& d, const std::string& indent) {
  // An empty name leaves nothing before the "@", so a subfield whose name was refused shows as
  // "SUBF @3:3".
  std::string line = indent + kind_word(d.kind) + " " + d.name + "@" + std::to_string(d.line) + ":" +
                     std::to_string(d.column) + keywords(d.keywords);
  // The value is printed apart from the keywords: "dcl-c max const(100)" gives "C MAX@2:1 =
  // Numeric 100", with no CONST among the keywords.
  if (d.value) line += " = " + rpg::describe(*d.value);
  out.push_back(line);
  for (const rpg::Definition& c : d.children) definition(out, c, indent + "  ");
}

void files(std::vector<std::string>& out, const std::vector<rpg::FileSpec>& list, const std::string& indent) {
  for (const rpg::FileSpec& f : list)
    out.push_back(indent + "F " + f.name + "@" + std::to_string(f.line) + ":" + std::to_string(f.column) +
                  keywords(f.keywords));
}

// Lines come out by category and not in source order: control keywords, files, definitions, then
// procedures with their own contents. A CTL-OPT written inside a procedure is thus expected ahead
// of the PROC line.
std::vector<std::string> records(const rpg::Program& p) {
  std::vector<std::string> out;
  // All control keywords share one CTL line, and a program without any gets no such line.
  if (!p.control.empty()) out.push_back("CTL" + keywords(p.control));
  files(out, p.files, "");
  for (const rpg::Definition& d : p.definitions) definition(out, d, "");
  for (const rpg::Procedure& proc : p.procedures) {
    // Only the number of statements is shown, which is enough to see that declarations inside the
    // procedure were not counted as statements. The statements of the main line are not printed at
    // all.
    out.push_back("PROC " + proc.name + "@" + std::to_string(proc.begin_line) + "-" + std::to_string(proc.end_line) +
                  keywords(proc.keywords) + " statements " + std::to_string(proc.statements.size()));
    files(out, proc.files, "  ");
    // The interface is optional and is held apart from the local definitions, so it prints before
    // them wherever it stood in the procedure.
    if (proc.interface) definition(out, *proc.interface, "  ");
    for (const rpg::Definition& d : proc.definitions) definition(out, d, "  ");
  }
  return out;
}

struct Case {
  std::string source; // after a **FREE line, so the first line is line 2
  std::vector<std::string> records;
  // Left out, it means that the source must produce no message at all.
  std::vector<std::string> diagnostics = {};
};

// Every source is analyzed on its own, so no declaration carries over from one case to the next.
// The checks do not stop the loop, and the source is printed with a failure to tell the cases
// apart.
void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    rpg::AnalyzedProgram p = rpgtest::analyze("**FREE\n" + c.source + "\n");
    EXPECT_EQ(records(p.program), c.records) << c.source;
    EXPECT_EQ(rpgtest::diagnostics(p), c.diagnostics) << c.source;
  }
}

// A statement without a usable name leaves a message and no record, while the placeholder *N
// counts as a name. A constant takes its value bare or inside CONST, with the same result, and
// what follows the value is read as keywords.
TEST(Declarations, SingleStatements) {
  // In "dcl-c bad const(1 +);" both messages point at column 19, the "+" after which an operand is
  // lacking. The constant is still recorded, with an Omitted value, so later uses of its name can
  // find a definition.
  run({
      {"ctl-opt dftactgrp(*no) option(*srcstmt);", {"CTL DFTACTGRP(*NO) OPTION(*SRCSTMT)"}},
      {"dcl-f custfile usage(*input) keyed;", {"F CUSTFILE@2:1 USAGE(*INPUT) KEYED"}},
      {"dcl-s name char(10) inz(*blanks);", {"S NAME@2:1 CHAR(10) INZ(*BLANKS)"}},
      {"dcl-s *n char(1);", {"S *N@2:1 CHAR(1)"}},
      {"dcl-s;", {}, {"2:1 RNF5358 30 DCL-S is not expected here."}},
      {"dcl-s 5 char(1);", {}, {"2:1 RNF5358 30 DCL-S is not expected here."}},
      {"dcl-f;", {}, {"2:1 RNF5358 30 DCL-F is not expected here."}},
      {"dcl-c max 100;", {"C MAX@2:1 = Numeric 100"}},
      {"dcl-c max const(100);", {"C MAX@2:1 = Numeric 100"}},
      {"dcl-c max const(100) extra;", {"C MAX@2:1 EXTRA = Numeric 100"}},
      {"dcl-c lone;", {"C LONE@2:1"}},
      {"dcl-c none const();", {"C NONE@2:1"}},
      {"dcl-c bad const(1 +);",
       {"C BAD@2:1 = Omitted"},
       {"2:19 RNF0312 20 A right parenthesis is missing.", "2:19 RNF0607 0 The rest of the entry is skipped after the error."}},
      {"dcl-c text 'abc' ccsid(37);", {"C TEXT@2:1 CCSID(37) = Character abc"}},
      {"end-ds;", {}, {"2:1 RNF3551 20 END-DS has no group to end."}},
      {"end-enum;", {}, {"2:1 RNF3551 20 END-ENUM has no group to end."}},
      {"dcl-subf a char(1);",
       {},
       {"2:1 RNF3703 20 A subfield or parameter appears outside any structure, prototype or interface."}},
      {"dcl-parm a char(1);",
       {},
       {"2:1 RNF3703 20 A subfield or parameter appears outside any structure, prototype or interface."}},
  });
}

// Members may be written with or without DCL-SUBF or DCL-PARM, and their position is that of the
// first word either way. A structure with LIKEDS takes no members: the next line is read as an
// ordinary statement, hence the message at 3:5, where "char" follows the name.
TEST(Declarations, Groups) {
  // A prototype can be closed by END-PR in its own statement, and keywords before it are kept.
  // Enumeration members come out as constants with a value. A LIKEDS structure inside another is
  // one subfield and needs no END-DS, so the single END-DS closes the outer one.
  run({
      {"dcl-ds cust qualified;\n  dcl-subf name char(10);\n  id int(10);\nend-ds;",
       {"DS CUST@2:1 QUALIFIED", "  SUBF NAME@3:3 CHAR(10)", "  SUBF ID@4:3 INT(10)"}},
      // Without END-DS, the DCL-S that ends the structure is still parsed.
      {"dcl-ds d;\n  a char(1);\ndcl-s y int(10);",
       {"DS D@2:1", "  SUBF A@3:3 CHAR(1)", "S Y@4:1 INT(10)"},
       {"2:1 RNF3556 20 The group has no END-DS; one is assumed."}},
      {"dcl-ds copy likeds(cust);\n  a char(1);",
       {"DS COPY@2:1 LIKEDS(CUST)"},
       {"3:5 RNF5377 20 The expression should end here."}},
      {"dcl-pr empty end-pr;", {"PR EMPTY@2:1"}},
      {"dcl-pr empty extpgm('X') end-pr;", {"PR EMPTY@2:1 EXTPGM('X')"}},
      {"dcl-pr getname char(10);\n  id int(10) const;\n  dcl-parm opt char(1) options(*nopass);\nend-pr;",
       {"PR GETNAME@2:1 CHAR(10)", "  PARM ID@3:3 INT(10) CONST", "  PARM OPT@4:3 CHAR(1) OPTIONS(*NOPASS)"}},
      {"dcl-enum color;\n  red 1;\n  green 2;\nend-enum;",
       {"ENUM COLOR@2:1", "  C RED@3:3 = Numeric 1", "  C GREEN@4:3 = Numeric 2"}},
      {"dcl-ds;", {}, {"2:1 RNF5358 30  is not expected here."}},
      {"dcl-ds d;\n  dcl-subf;\nend-ds;", {"DS D@2:1"}, {"3:3 RNF5358 30  is not expected here."}},
      {"dcl-ds d;\n  'x' char(1);\nend-ds;",
       {"DS D@2:1", "  SUBF @3:3 CHAR(1)"},
       {"3:3 RNF3401 20 The name is not valid; blanks are used."}},
      // DCL-PARM inside a data structure ends it and is then a statement of its own.
      {"dcl-ds d;\n  dcl-parm p char(1);\nend-ds;",
       {"DS D@2:1"},
       {"2:1 RNF3556 20 The group has no END-DS; one is assumed.",
        "3:3 RNF3703 20 A subfield or parameter appears outside any structure, prototype or interface.",
        "4:1 RNF3551 20 END-DS has no group to end."}},
      // An operation code ends a group; a member may be named like a fixed-form-only code.
      {"dcl-ds d;\n  move char(1);\n  if x;", {"DS D@2:1", "  SUBF MOVE@3:3 CHAR(1)"},
       {"2:1 RNF3556 20 The group has no END-DS; one is assumed."}},
      {"dcl-ds d;\n  dcl-ds other likeds(x);\nend-ds;", {"DS D@2:1", "  SUBF OTHER@3:3 LIKEDS(X)"}},
  });
}

// An inner structure is lifted out as a template named from both structures and placed before the
// outer one. In its place stays a subfield with a LIKEDS to that template. DIM(5) stays with the
// subfield, since it repeats the member and not the layout. QUALIFIED shows twice because the
// source writes it too. Both records keep the position 3:3 of the inner DCL-DS.
TEST(Declarations, NestedStructuresBecomeTemplates) {
  run({
      {"dcl-ds outer;\n  dcl-ds inner dim(5) qualified;\n    c ind;\n  end-ds;\n  after char(1);\nend-ds;",
       {"DS _NEST_OUTER_INNER@3:3 QUALIFIED TEMPLATE QUALIFIED", "  SUBF C@4:5 IND",
        "DS OUTER@2:1", "  SUBF INNER@3:3 DIM(5) LIKEDS(=Name _NEST_OUTER_INNER)", "  SUBF AFTER@6:3 CHAR(1)"}},
  });
}

TEST(Declarations, Procedures) {
  run({
      {"dcl-proc p export;\n  dcl-pi *n int(10);\n    x char(1);\n  end-pi;\n  dcl-s local int(10);\n"
       "  return 1;\nend-proc;",
       {"PROC P@2-8 EXPORT statements 1", "  PI *N@3:3 INT(10)", "    PARM X@4:5 CHAR(1)", "  S LOCAL@6:3 INT(10)"}},
      {"dcl-proc p;\n  dcl-f prt printer;\nend-proc;", {"PROC P@2-4 statements 0", "  F PRT@3:3 PRINTER"}},
      // A second interface is reported and dropped.
      {"dcl-proc p;\n  dcl-pi *n end-pi;\n  dcl-pi again end-pi;\nend-proc;",
       {"PROC P@2-5 statements 0", "  PI *N@3:3"},
       {"4:3 RNF3768 30 The procedure already has an interface; this one is ignored."}},
      {"dcl-pi main end-pi;\ndcl-pi again end-pi;",
       {"PI MAIN@2:1"},
       {"3:1 RNF3768 30 The procedure already has an interface; this one is ignored."}},
      // A procedure that another one closes keeps the end (0, 0).
      {"dcl-proc a;\ndcl-proc b;\nend-proc;",
       {"PROC A@2-0 statements 0", "PROC B@3-4 statements 0"},
       {"2:1 RNF1502 20 The procedure has no end; one is assumed."}},
      {"dcl-proc;", {}, {"2:1 RNF5358 30 DCL-PROC is not expected here."}},
      {"end-proc;", {}, {"2:1 RNF1509 30 END-PROC has no procedure to end."}},
      {"dcl-proc p;\n  ctl-opt main(x);\nend-proc;", {"CTL MAIN(X)", "PROC P@2-4 statements 0"}},
  });
}

TEST(Declarations, StructuresNestedPastTheLimitAreMembers) {
  std::string source;
  for (int i = 0; i < 70; ++i) source += "dcl-ds d" + std::to_string(i) + ";\n";
  for (int i = 0; i < 70; ++i) source += "end-ds;\n";
  rpg::AnalyzedProgram p = rpgtest::analyze("**FREE\n" + source);
  // The 65th structure (line 66) is a member of the 64th; its END-DS closes the 64th, and so on
  // outwards, leaving six END-DS with no group.
  std::vector<std::string> d = rpgtest::diagnostics(p);
  // front() on an empty vector is undefined, so the test has to stop here if there are no
  // messages.
  ASSERT_FALSE(d.empty());
  EXPECT_EQ(d.front(), "66:1 RNF0386 30 The nesting is too deep; the nested part is ignored.");
  // Structures 65 to 70 are each refused on their own: 70 - 64 = 6.
  EXPECT_EQ(std::count_if(d.begin(), d.end(), [](const std::string& s) { return s.find("RNF0386") != s.npos; }), 6);
}

} // namespace
