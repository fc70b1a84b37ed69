// The messages of small programs: identifier, line, column and text, in the order reported.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cl/analysis.hpp"
#include "msgcat/system_messages.hpp"

namespace {

using Lines = std::vector<std::string>;

// "line:column ID text" per message; checks the fields every CL message shares.
Lines messages(const std::string& text, const lsp::At& at = lsp::At()) {
  // The whole program is analysed as one text, so the line numbers in the expected lists count
  // from its first line.
  cl::Analysis a = cl::analyze(text, at);
  Lines out;
  for (const lsp::AnalysisMessage& m : a.messages) {
    EXPECT_EQ(m.severity, 30) << m.id;
    // Messages carry a start position only; both end fields stay zero.
    EXPECT_EQ(m.end_line, 0u);
    EXPECT_EQ(m.end_column, 0u);
    EXPECT_EQ(m.at, at);
    // Messages are not sorted here, so each comparison also pins the order in which the analysis
    // reports them.
    out.push_back(std::to_string(m.line) + ":" + std::to_string(m.column) + " " + m.id + " " + m.text);
  }
  return out;
}

TEST(ClAnalysis, EveryProgramCheckInOneProgram) {
  EXPECT_EQ(messages("PGM PARM(&A &B)\n"                    // 1
                     "  DCL VAR(&A) TYPE(*CHAR) LEN(10)\n"  // 2
                     "  DCL &C *DEC LEN(16 0)\n"            // 3
                     "    CHGVAR &A &X\n"                   // 4
                     "  DCL &D *CHAR LEN(0)\n"              // 5
                     "LOOP: CHGVAR &Y &Z\n"                 // 6
                     "LOOP: GOTO NOWHERE\n"                 // 7
                     "  CALLSUBR MISSING\n"                 // 8
                     "  DCLF FILE(MYLIB/ORDERS) OPNID(O)\n" // 9
                     "  SUBR SUBR(S1)\n"                    // 10
                     "  ENDSUBR\n"                          // 11
                     "  SUBR SUBR(S1)\n"                    // 12
                     "  ENDSUBR\n"                          // 13
                     "  PGM PARM(&A &B)\n"                  // 14
                     "  DCL &A *CHAR\n"                     // 15
                     "ENDPGM\n"),                           // 16
            (Lines{
                "1:1 CPD0727 parameter &B is not declared",
                "3:3 CPD0744 &C: a *DEC variable has up to 15 digits and 9 positions",
                "4:5 CPD0727 &X is not declared",
                "5:3 CPD0744 &D: a *CHAR variable is 1 to 32767 long",
                "5:3 CPD0756 declarations come before the first command",
                "6:1 CPD0727 &Y is not declared",
                "7:1 CPD0735 label LOOP is defined twice",
                "8:3 CPD0795 subroutine MISSING is not defined",
                "9:3 CPD0744 file MYLIB/ORDERS was not found",
                "9:3 CPD0756 declarations come before the first command",
                "12:3 CPD0795 subroutine S1 is defined twice",
                "14:3 CPD0727 &B is not declared",
                "14:3 CPD0760 PGM must be the first statement",
                "15:3 CPD0728 &A is declared twice",
                "15:3 CPD0756 declarations come before the first command",
            }));
}

TEST(ClAnalysis, EmptyAndCleanPrograms) {
  cl::Analysis empty = cl::analyze("", lsp::At::member("LIB", "QCLSRC", "M"));
  // An empty text still yields one source. The ASSERT stops the test before the element is
  // indexed.
  ASSERT_EQ(empty.sources.size(), 1u);
  EXPECT_EQ(empty.sources[0].text, "");
  EXPECT_EQ(empty.sources[0].at, lsp::At::member("LIB", "QCLSRC", "M"));
  EXPECT_TRUE(empty.program.statements.empty());
  EXPECT_TRUE(empty.symbols.empty() && empty.references.empty() && empty.includes.empty() &&
              empty.messages.empty());

  // Gathers forms that must stay silent: CRLF line ends, a comment before PGM, a MONMSG between
  // declarations, a LEAVE naming the label of its own loop, a CALLSUBR ahead of its SUBR, and a
  // last line without a line end.
  std::string clean = "/* A program */\r\n"
                      "PGM PARM(&NAME)\r\n"
                      "  DCL &NAME *CHAR 10\r\n"
                      "  DCL &N *DEC (5 0) VALUE(0)\r\n"
                      "  DCLPRCOPT DFTACTGRP(*NO)\r\n"
                      "  MONMSG CPF0000\r\n"
                      "  DCL &LATE *LGL\r\n"
                      "LOOP: DOFOR &N 1 10\r\n"
                      "    IF (&NAME *EQ ' ') THEN(LEAVE LOOP)\r\n"
                      "    CALLSUBR SUB1\r\n"
                      "  ENDDO\r\n"
                      "  SUBR SUB1\r\n"
                      "  ENDSUBR\r\n"
                      "ENDPGM";
  EXPECT_EQ(messages(clean), Lines{});
  cl::Analysis a = cl::analyze(clean, lsp::At());
  // The LEAVE nested in THEN is not counted: the 13 are the outer statements from PGM to ENDPGM.
  EXPECT_EQ(a.program.statements.size(), 13u);
  EXPECT_EQ(a.program.statements[0].index, 1u); // the comment line forms no statement
  EXPECT_EQ(a.program.statements[0].line, 2u);
  // Names are stored in the tables without their ampersand.
  EXPECT_EQ(a.program.tables.parameters, std::vector<std::string>{"NAME"});
  EXPECT_TRUE(a.program.tables.variables.at("NAME").parameter);
  EXPECT_TRUE(a.program.tables.labels.contains("LOOP"));
  EXPECT_TRUE(a.program.tables.subroutines.contains("SUB1"));
}

TEST(ClAnalysis, TokenizerAndParserRefusals) {
  // A refused statement still takes its index, so the PGM after it is not the first.
  EXPECT_EQ(messages("CHGVAR &A (\nPGM\n  X'ABC'\nGOTO\n  CHGVAR &B\nIF COND(&A) THEN('X')"),
            (Lines{"1:1 CPD0014 Parentheses are not balanced.", "2:1 CPD0760 PGM must be the first statement",
                   "3:3 CPD0017 A hexadecimal string must hold pairs of hexadecimal digits.",
                   "4:1 CPD0744 GOTO needs a label", "5:3 CPD0744 CHGVAR needs VALUE",
                   "6:1 CPD0744 Command 'X' in library *LIBL was not found."}));
  // A label defined only on a refused statement does not exist; a variable used only there is
  // neither referenced nor reported.
  EXPECT_EQ(messages("GOTO TOP\nTOP: CHGVAR &V"),
            (Lines{"1:1 CPD0735 label TOP is not defined", "2:1 CPD0744 CHGVAR needs VALUE"}));
  // A comment that never ends is reported once, where it opens, in the catalogue's words.
  EXPECT_EQ(messages("PGM\n  RETURN /* open\nENDPGM"), (Lines{"2:3 CPD0013 A comment is not closed."}));
}

TEST(ClAnalysis, DeclarationSection) {
  EXPECT_EQ(messages("PGM\nDCL &A *LGL\nMONMSG CPF0000\nDCLPRCOPT LOG(*NO)\nENDPGM\nDCL &B *LGL\n"
                     "SUBR S\nDCL &C *LGL\nENDSUBR"),
            (Lines{"8:1 CPD0756 declarations come before the first command"}));
  EXPECT_EQ(messages("CHGVAR &A 1\nDCL &A *DEC"), (Lines{"2:1 CPD0756 declarations come before the first command"}));
  // The options, the copyright and an INCLUDE (whose member may declare more) stand among the
  // declarations; the member is not read, so it is reported and its names are not.
  EXPECT_EQ(messages("PGM\nDCLPRCOPT LOG(*NO)\nCOPYRIGHT TEXT('(C) 2024')\nDCL &A *LGL\n"
                     "INCLUDE SRCMBR(DECLS) SRCFILE(MYLIB/QCLSRC)\nDCL &B *LGL\nCHGVAR &C &A\nENDPGM"),
            (Lines{"5:1 CPD0744 member DECLS of file MYLIB/QCLSRC was not found"}));
  EXPECT_EQ(messages("PGM\nINCLUDE DECLS\nCHGVAR &C 1\nCOPYRIGHT TEXT('X')\nDCL &D *LGL"),
            (Lines{"2:1 CPD0744 member DECLS of file *INCFILE was not found",
                   "5:1 CPD0756 declarations come before the first command"}));
}

TEST(ClAnalysis, LengthChecks) {
  // Values sit on both sides of each limit: 32767 passes and 32768 fails, (15 9) passes while (16
  // 0) and (15 10) fail. (5 6) fails although 6 positions are within 9, because they exceed its 5
  // digits. The *INT length is not checked.
  EXPECT_EQ(messages("DCL &C1 *CHAR 5000\nDCL &C2 *CHAR LEN(0)\nDCL &C3 *CHAR 32767\nDCL &C4 *CHAR 32768\n"
                     "DCL &D1 *DEC (15 9)\nDCL &D2 *DEC (16 0)\nDCL &D3 *DEC (5 6)\nDCL &D4 *DEC (15 10)\n"
                     "DCL &D5 *DEC 3\nDCL &D6 *DEC\nDCL &D7 *DEC (0 0)\nDCL &I *INT 100000\nDCL &D8 *DEC 16\n"),
            (Lines{"2:1 CPD0744 &C2: a *CHAR variable is 1 to 32767 long",
                   "4:1 CPD0744 &C4: a *CHAR variable is 1 to 32767 long",
                   "6:1 CPD0744 &D2: a *DEC variable has up to 15 digits and 9 positions",
                   "7:1 CPD0744 &D3: a *DEC variable has up to 15 digits and 9 positions",
                   "8:1 CPD0744 &D4: a *DEC variable has up to 15 digits and 9 positions",
                   "13:1 CPD0744 &D8: a *DEC variable has up to 15 digits and 9 positions"}));
  cl::Analysis a = cl::analyze("DCL &D *DEC\nDCL &C *CHAR 0\nDCL &L *LGL 9\nDCL &P *PTR\nDCL &N *DEC 3", lsp::At());
  // Refers into the analysis, which must stay alive while the variables are compared.
  const auto& v = a.program.tables.variables;
  // Without LEN a *DEC gets 15 digits and 5 decimals.
  EXPECT_EQ(v.at("D"), (cl::Variable{15, false, cl::ClType::Dec, 5}));
  EXPECT_EQ(v.at("N"), (cl::Variable{3, false, cl::ClType::Dec, 0})); // a length alone has no decimals
  // The invalid length is kept as written; being refused in a message does not remove the variable
  // from the table.
  EXPECT_EQ(v.at("C"), (cl::Variable{0, false, cl::ClType::Char, 0}));
  // The 9 in the source is ignored: a *LGL is held with length 1.
  EXPECT_EQ(v.at("L"), (cl::Variable{1, false, cl::ClType::Lgl, 0}));
  EXPECT_EQ(v.at("P"), (cl::Variable{16, false, cl::ClType::Ptr, 0}));
}

TEST(ClAnalysis, UndeclaredVariablesOncePerLine) {
  EXPECT_EQ(messages("PGM PARM(&P &Q)\nCHGVAR &X &Y\nDCLF LIB/F OPNID(F)\nCHGVAR &FLD 'a'"),
            (Lines{"1:1 CPD0727 parameter &P is not declared", "1:1 CPD0727 parameter &Q is not declared",
                   "2:1 CPD0727 &X is not declared", "3:1 CPD0744 file LIB/F was not found",
                   "3:1 CPD0756 declarations come before the first command", "4:1 CPD0727 &FLD is not declared"}));
  // A use and the file message on one line: the identifier orders them.
  EXPECT_EQ(messages("DCLF F OPNID(&Q)"),
            (Lines{"1:1 CPD0727 &Q is not declared", "1:1 CPD0744 file *LIBL/F was not found"}));
}

// A DCLF file is reported once, as not found; a variable that may be one of its fields is not
// reported besides. Without OPNID a file may give any name, with OPNID(X) names that begin X_.
TEST(ClAnalysis, NamesThatMayBeFieldsOfAFileAreNotReported) {
  // With OPNID(F1), &F1_NAME is excused, but &F1NAME lacks the underscore and &F1_ has nothing
  // after it, so both are reported. Each file's prefix counts: &F1_x and &F2_IN03 pass when both
  // files are declared. One file without a prefix excuses &ANY even beside a prefixed one, and
  // OPNID(*NONE) acts as no prefix. Lower-case source is reported in upper case.
  struct Case {
    const char* source;
    Lines expected;
  } cases[] = {
      {"DCL &N *DEC 3\nCHGVAR &FLD &N", {"2:1 CPD0727 &FLD is not declared"}},
      {"DCLF LIB/F\nCHGVAR &FLD 'a'\nIF &IN03 THEN(CHGVAR &IN99 '0')",
       {"1:1 CPD0744 file LIB/F was not found"}},
      {"DCLF FILE(A) OPNID(F1)\nCHGVAR &F1_NAME 'a'\nCHGVAR &TYPO 'b'\nCHGVAR &F1NAME &IN03\nCHGVAR &F1_ 'c'",
       {"1:1 CPD0744 file *LIBL/A was not found", "3:1 CPD0727 &TYPO is not declared",
        "4:1 CPD0727 &F1NAME is not declared", "5:1 CPD0727 &F1_ is not declared"}},
      {"dclf a opnid(f1)\ndclf b opnid(f2)\nchgvar &f1_x &F2_IN03\nchgvar &f3_x 1",
       {"1:1 CPD0744 file *LIBL/A was not found", "2:1 CPD0744 file *LIBL/B was not found",
        "4:1 CPD0727 &F3_X is not declared"}},
      {"DCLF A OPNID(F1)\nDCLF B\nCHGVAR &ANY 1", {"1:1 CPD0744 file *LIBL/A was not found",
                                                  "2:1 CPD0744 file *LIBL/B was not found"}},
      {"DCLF A OPNID(*NONE)\nCHGVAR &ANY 1", {"1:1 CPD0744 file *LIBL/A was not found"}},
      // a parameter is declared by DCL whatever the files give
      {"PGM PARM(&P)\nDCLF A\nENDPGM", {"1:1 CPD0727 parameter &P is not declared",
                                         "2:1 CPD0744 file *LIBL/A was not found"}},
  };
  // The source is printed on failure, since the cases have no names of their own.
  for (const Case& c : cases) EXPECT_EQ(messages(c.source), c.expected) << c.source;
}

TEST(ClAnalysis, TargetsOfGotoAndCallsubr) {
  EXPECT_EQ(messages("IF COND(&A *EQ 1) THEN(GOTO MISSING)\nLEAVE CMDLBL(NOWHERE)\n"
                     "MONMSG CPF0000 EXEC(CALLSUBR NONE)\nGOTO A\nA: GOTO B"),
            (Lines{"1:1 CPD0727 &A is not declared", "1:1 CPD0735 label MISSING is not defined",
                   "3:1 CPD0795 subroutine NONE is not defined", "5:1 CPD0735 label B is not defined"}));
}

TEST(ClAnalysis, ColumnsAndHelp) {
  // The em space is three bytes in UTF-8, so a byte count would put GOTO in column 5 rather than
  // 3. The escape \x83 ends only because G is not a hexadecimal digit; a word beginning with A to
  // F would be absorbed into it.
  cl::Analysis a = cl::analyze("PGM\n    CHGVAR &X 1\n\t\xE2\x80\x83GOTO L", lsp::At::path("/src/p.clle"));
  ASSERT_EQ(a.messages.size(), 2u);
  // Columns count from 1, so four leading spaces give 5.
  EXPECT_EQ(a.messages[0].column, 5);
  // The help must equal the catalogue entry, and the literal below pins the wording, so editing
  // the catalogue text breaks this test too.
  EXPECT_EQ(a.messages[0].help, msgcat::system_messages().find("CPD0727")->help);
  EXPECT_EQ(a.messages[0].help,
            "Every variable a CL program uses must be declared with DCL or DCLF before it is used.");
  EXPECT_EQ(a.messages[1].column, 3); // a tab and an em space are white space
  EXPECT_EQ(a.messages[1].at, lsp::At::path("/src/p.clle"));
  EXPECT_FALSE(a.messages[1].help.empty());
}

} // namespace
