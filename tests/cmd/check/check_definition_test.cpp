// Sources run through the definition analysis, with the whole ordered list of messages each one
// gives. Records are numbered from 1; statement messages carry "Line n: " with the number of the
// statement's first record.
#include <gtest/gtest.h>

#include "check_helpers.hpp"

namespace {

using cmdtest::lines;
using cmdtest::Messages;
using cmdtest::messages_of;

// One row of a test table, filled in the order title, source, expected messages. A row with {} as
// its third part states that the source passes all stages. When a check is added or its text
// changes, the row must hold the complete result, because a message that is not listed fails the
// comparison just as a missing one does.
struct Case {
  // A view, so it must name text that outlives the table. The string literals used here do; a
  // std::string put together inside the initializer would be destroyed before run() prints it.
  std::string_view what;
  // Owned, unlike the title, because the sources are put together at run time by lines(), parms()
  // and parm() and must live until run() has gone through the table.
  std::string source;
  // Pairs of message code and full text, in the order the analysis gives them. Repeats count: the
  // row with two parameters that share the group G lists the same CPD0217 entry twice.
  Messages expected; // empty: the source gives a definition
};

// Takes a table of any length, since an array of Case converts to the span by itself. Each source
// is analysed on its own, so rows can be added, moved or removed without changing what the others
// expect.
void run(std::span<const Case> cases) {
  // EXPECT_EQ and not ASSERT_EQ, so one failing row does not hide the rows after it. All rows fail
  // at this same source position, which is why the title and the source are added to the failure
  // text: they alone tell which row it was.
  for (const Case& c : cases) EXPECT_EQ(messages_of(c.source), c.expected) << c.what << "\n" << c.source;
}

// Stage 1: lines that are not statements. Nothing of the later stages runs.
TEST(CheckDefinition, ReadingStatements) {
  const Case cases[] = {
      {"a token that is no keyword parameter, without a CMD statement",
       lines({"/* a comment */", "", "PARM KWD(A) TYPE(*CHAR) 10"}),
       {{"CPD0244", "Line 3: Value 10 is not valid for PARM."}}},
      {"every stray token of a line, then the next lines",
       lines({"CMD X (Y) FOO(1)", "PARM KWD(A) 'q'", "BAR 7"}),
       {{"CPD0244", "Line 1: Value X is not valid for CMD."},
        {"CPD0244", "Line 1: Value (Y) is not valid for CMD."},
        {"CPD0244", "Line 2: Value 'q' is not valid for PARM."},
        {"CPD0244", "Line 3: Value 7 is not valid for BAR."}}},
      {"a line the tokenizer refuses: its message is the line prefix alone, no escape message",
       lines({"CMD PROMPT('X')", "PARM KWD(A (", "FOO"}), {{"CPD0014", "Line 2: "}}},
      {"a hex literal with an odd number of digits", lines({"CMD", "PARM KWD(A) DFT(X'F')"}), {{"CPD0017", "Line 2: "}}},
      {"a command that is not a word", lines({"CMD", "'X' KWD(A)"}), {{"CPD0030", "Line 2: "}}},
      {"a statement over several records is named by its first",
       lines({"CMD", "PARM KWD(A) +", "  TYPE(*CHAR) +", "  10"}), {{"CPD0244", "Line 2: Value 10 is not valid for PARM."}}},
      {"a comment that never closes, after the messages of the logical lines",
       lines({"CMD", "PARM KWD(A) 5", "PARM KWD(B) /* open", "PARM KWD(C)"}),
       {{"CPD0244", "Line 2: Value 5 is not valid for PARM."}, {"CPD0013", "Line 3: "}}},
      {"PARM takes KWD, TYPE and LEN by position, ELEM and QUAL take TYPE and LEN",
       lines({"CMD", "PARM A *CHAR 8", "PARM OBJ Q1 MIN(1)", "Q1: QUAL *NAME 10", "QUAL *NAME 10 DFT(*LIBL)",
              "PARM SIZE L1", "L1: ELEM *DEC (5 0)", "ELEM *CHAR"}),
       {}},
      {"a value by position is checked as its keyword is", lines({"CMD", "PARM A *FOO 8"}),
       {{"CPD0244", "Line 2: Value *FOO is not valid for TYPE."}}},
      {"a length by position is checked as LEN is", lines({"CMD", "PARM B *DEC (5 6)"}),
       {{"CPD0223", "Line 2: LEN(5 6): decimal positions must not exceed the digits, and the digits must not exceed 24."}}},
      {"more values by position than the statement takes, or after a keyword",
       lines({"CMD", "PARM A *CHAR 8 X", "PARM KWD(E) TYPE(L)", "L: ELEM *DEC 5 0", "ELEM TYPE(*CHAR) 4", "DEP &E"}),
       {{"CPD0244", "Line 2: Value X is not valid for PARM."},
        {"CPD0244", "Line 4: Value 0 is not valid for ELEM."},
        {"CPD0244", "Line 5: Value 4 is not valid for ELEM."},
        {"CPD0244", "Line 6: Value &E is not valid for DEP."}}},
      {"a comment that never closes inside a statement is that statement's only message",
       lines({"CMD", "PARM KWD(A) TYPE(*CHAR /* open", "PARM KWD(B) 5"}), {{"CPD0013", "Line 2: "}}},
      {"a comment that never closes is a syntax error on its own",
       lines({"CMD", "PARM KWD(A) /* open", "FOO"}), {{"CPD0013", "Line 2: "}}},
  };
  // Not all rows above end in the reading stage. Those with values by position pass it when the
  // count is right, and the values then meet the checks of the keyword they stand for: *FOO is
  // refused as a TYPE value, and (5 6) gets the same CPD0223 as LEN(5 6) written out.
  run(cases);
}

// Stage 2: the statement pass and the type labels.
TEST(CheckDefinition, StatementPass) {
  const Case cases[] = {
      {"an empty source", "", {{"CPD0237", "The source needs exactly one CMD statement."}}},
      {"comments and blank records only", lines({"/* one */", "   ", "/* two", " */"}),
       {{"CPD0237", "The source needs exactly one CMD statement."}}},
      {"cmd-missing comes after the messages of the statements",
       lines({"DEP FOO(1)", "P1: PMTCTL CTL(A) BAR(1)"}),
       {{"CPD0242", "Line 1: Keyword FOO is not valid on a DEP statement."},
        {"CPD0242", "Line 2: Keyword BAR is not valid on a PMTCTL statement."},
        {"CPD0237", "The source needs exactly one CMD statement."}}},
      {"an unknown statement", lines({"CMD", "FOO X(1)"}),
       {{"CPD0243", "Line 2: Statement FOO is not one of CMD, PARM, ELEM, QUAL, DEP or PMTCTL."}}},
      {"a line with a label only is a statement without a name", lines({"CMD", "L1:"}),
       {{"CPD0243", "Line 2: Statement  is not one of CMD, PARM, ELEM, QUAL, DEP or PMTCTL."}}},
      {"PARM before CMD: once for the run of PARMs, again on CMD, no cmd-missing",
       lines({"PARM KWD(A)", "PARM KWD(B)", "CMD"}),
       {{"CPD0250", "Line 1: The CMD statement must come before any other."},
        {"CPD0250", "Line 3: The CMD statement must come before any other."}}},
      {"a second CMD statement", lines({"CMD", "CMD PROMPT('X')"}),
       {{"CPD0250", "Line 2: The CMD statement must come before any other."}}},
      {"CMD after a recorded ELEM", lines({"L1: ELEM TYPE(*CHAR)", "CMD"}),
       {{"CPD0250", "Line 2: The CMD statement must come before any other."}}},
      {"CMD keywords", lines({"CMD FOO(1) MODE(*PROD *FOO) ALLOW(*ALL *NOPE) MAXPOS(1 2) MAXPOS(100) MAXPOS(-1) "
                              "THDSAFE(*MAYBE) MSGF(A B) TEXT(*BLANK)"}),
       {{"CPD0242", "Line 1: Keyword FOO is not valid on a CMD statement."},
        {"CPD0244", "Line 1: Value *FOO is not valid for MODE."},
        {"CPD0244", "Line 1: Value *NOPE is not valid for ALLOW."},
        {"CPD0244", "Line 1: Value  is not valid for MAXPOS."},
        {"CPD0251", "Line 1: MAXPOS(100) must be *NONE or 0 to 99."},
        {"CPD0251", "Line 1: MAXPOS(-1) must be *NONE or 0 to 99."},
        {"CPD0244", "Line 1: Value *MAYBE is not valid for THDSAFE."}}},
      {"CMD keywords whose value is not a single text are dropped silently",
       lines({"CMD MSGF(A B) HLPID(A B) PRDLIB() CURLIB(A B) VLDCKR() PMTFILE(A B) PMTOVRPGM() HLPPNLGRP(A B) "
              "THDSAFE(*YES *NO) HLPSHELF(X Y) EXECBATCH(*YES)",
              "PARM KWD(A)"}),
       {}},
      {"an unlabelled ELEM without a group", lines({"CMD", "ELEM TYPE(*CHAR)"}),
       {{"CPD0253", "Line 2: An unlabelled ELEM statement follows no labelled one."}}},
      {"an unlabelled QUAL after an ELEM group", lines({"CMD", "PARM KWD(A) TYPE(L1)", "L1: ELEM TYPE(*CHAR)", "QUAL TYPE(*NAME)"}),
       {{"CPD0253", "Line 4: An unlabelled QUAL statement follows no labelled one."}}},
      {"an orphan keeps the messages of its keywords", lines({"CMD", "ELEM TYPE(*FOO)"}),
       {{"CPD0244", "Line 2: Value *FOO is not valid for TYPE."},
        {"CPD0253", "Line 2: An unlabelled ELEM statement follows no labelled one."}}},
      {"an unlabelled PMTCTL without a PMTCTL label, once for the run",
       lines({"CMD", "PARM KWD(A)", "PMTCTL CTL(A) COND(*SPCFD)", "PMTCTL CTL(A) COND(*SPCFD)"}),
       {{"CPD0253", "Line 3: An unlabelled PMTCTL statement follows no labelled one."}}},
      {"a PMTCTL label taken by an ELEM group",
       lines({"CMD", "PARM KWD(A) PMTCTL(L1)", "L1: PMTCTL CTL(A) COND(*SPCFD)", "L1: ELEM TYPE(*CHAR)"}),
       {{"CPD0218", "Line 4: Label L1 is used more than once."}}},
      {"an ELEM label taken by a PMTCTL, and by a second group",
       lines({"CMD", "PARM KWD(A) TYPE(L1)", "L1: ELEM TYPE(*CHAR)", "L1: PMTCTL CTL(A) COND(*SPCFD)", "L1: QUAL TYPE(*NAME)"}),
       {{"CPD0218", "Line 4: Label L1 is used more than once."}, {"CPD0218", "Line 5: Label L1 is used more than once."}}},
      {"KWD on an ELEM statement", lines({"CMD", "PARM KWD(X) TYPE(L)", "L: ELEM KWD(E) TYPE(*CHAR)"}),
       {{"CPD0245", "Line 3: An ELEM or QUAL statement has no KWD."}}},
      {"kwd-required comes last in its statement", lines({"CMD", "PARM TYPE(*CHAR) LEN(A) FOO(1)"}),
       {{"CPD0244", "Line 2: Value A is not valid for LEN."},
        {"CPD0242", "Line 2: Keyword FOO is not valid on a PARM statement."},
        {"CPD0211", "Line 2: A PARM statement needs KWD."}}},
      {"KWD without a single value", lines({"CMD", "PARM KWD(A B)", "PARM KWD()"}),
       {{"CPD0211", "Line 2: A PARM statement needs KWD."}, {"CPD0211", "Line 3: A PARM statement needs KWD."}}},
      {"cmd-first comes before the keyword messages of its PARM", lines({"PARM FOO(1)", "CMD"}),
       {{"CPD0250", "Line 1: The CMD statement must come before any other."},
        {"CPD0242", "Line 1: Keyword FOO is not valid on a PARM statement."},
        {"CPD0211", "Line 1: A PARM statement needs KWD."},
        {"CPD0250", "Line 2: The CMD statement must come before any other."}}},
      {"ALWQTE has no handler", lines({"CMD", "PARM KWD(A) ALWQTE(*YES)"}),
       {{"CPD0242", "Line 2: Keyword ALWQTE is not valid on a PARM statement."}}},
      {"an ELEM keyword names its statement", lines({"CMD", "PARM KWD(A) TYPE(Q)", "Q: QUAL TYPE(*NAME) FOO(1)"}),
       {{"CPD0242", "Line 3: Keyword FOO is not valid on a QUAL statement."}}},
      {"PARM values that do not fit",
       lines({"CMD",
              "PARM KWD(A) LEN(1 2 3) LEN() TYPE(*FOO) TYPE() MIN(-1) MIN(65536) MAX() REL(*XX 5) REL(5) RANGE(1)",
              "PARM KWD(B) SPCVAL((*ALL 'X') *SAME (A B C) ()) VARY(*MAYBE) FILE(*BOTH) PROMPT(Name) CHOICE(5)",
              "PARM KWD(C) INLPMTLEN(*ALL) LISTDSPL(X) DSPINPUT(*SOMETIMES) PROMPT('a' 'b') MIN('5')"}),
       {{"CPD0244", "Line 2: Value 1 2 3 is not valid for LEN."},
        {"CPD0244", "Line 2: Value  is not valid for LEN."},
        {"CPD0244", "Line 2: Value *FOO is not valid for TYPE."},
        {"CPD0244", "Line 2: Value  is not valid for TYPE."},
        {"CPD0244", "Line 2: Value -1 is not valid for MIN."},
        {"CPD0244", "Line 2: Value 65536 is not valid for MIN."},
        {"CPD0244", "Line 2: Value  is not valid for MAX."},
        {"CPD0244", "Line 2: Value *XX 5 is not valid for REL."},
        {"CPD0244", "Line 2: Value 5 is not valid for REL."},
        {"CPD0244", "Line 2: Value 1 is not valid for RANGE."},
        {"CPD0244", "Line 3: Value (A B C) is not valid for SPCVAL."},
        {"CPD0244", "Line 3: Value () is not valid for SPCVAL."},
        {"CPD0244", "Line 3: Value *MAYBE is not valid for VARY."},
        {"CPD0244", "Line 3: Value *BOTH is not valid for FILE."},
        {"CPD0244", "Line 3: Value NAME is not valid for PROMPT."},
        {"CPD0244", "Line 3: Value 5 is not valid for CHOICE."},
        {"CPD0244", "Line 4: Value *ALL is not valid for INLPMTLEN."},
        {"CPD0244", "Line 4: Value X is not valid for LISTDSPL."},
        {"CPD0244", "Line 4: Value *SOMETIMES is not valid for DSPINPUT."},
        {"CPD0244", "Line 4: Value 'a' 'b' is not valid for PROMPT."},
        {"CPD0244", "Line 4: Value '5' is not valid for MIN."}}},
      {"PARM values that fit, or fail without a message",
       lines({"CMD",
              "PARM KWD(A) LEN(+7) MIN(+0) MAX(00002) REL(> 5) FILE() VARY(*YES *INT4) CASE(*MIXED) ALWVAR(X) "
              "PROMPT('Name' 99999) CHOICE('Pick one') INLPMTLEN() LISTDSPL() DSPINPUT() PASSVAL(*NULL) "
              "CHOICEPGM(*NONE) PMTCTLPGM(LIB/PGM) KEYPARM(*NO) DTAARA(*YES) FULL(*YES) EXPR(*YES) PGM(*YES) "
              "PASSATR(*YES) ALWUNPRT(*YES) KWD(A) KWD(B)"}),
       {}},
      {"DEP values that do not fit",
       lines({"CMD", "PARM KWD(A)", "DEP CTL(A) CTL(&A &B) CTL(&A *XX 1) PARM(&A (&A *NE 0) X (&A *YY 1))",
              "DEP CTL(&A) NBRTRUE(*EQ -1) NBRTRUE(*EQ 70000) NBRTRUE(1) NBRTRUE((*EQ 1.5)) MSGID()"}),
       {{"CPD0244", "Line 3: Value A is not valid for CTL."},
        {"CPD0244", "Line 3: Value &A &B is not valid for CTL."},
        {"CPD0244", "Line 3: Value &A *XX 1 is not valid for CTL."},
        {"CPD0244", "Line 3: Value X is not valid for PARM."},
        {"CPD0244", "Line 3: Value (&A *YY 1) is not valid for PARM."},
        {"CPD0244", "Line 4: Value *EQ -1 is not valid for NBRTRUE."},
        {"CPD0244", "Line 4: Value *EQ 70000 is not valid for NBRTRUE."},
        {"CPD0244", "Line 4: Value 1 is not valid for NBRTRUE."},
        {"CPD0244", "Line 4: Value (*EQ 1.5) is not valid for NBRTRUE."}}},
      {"PMTCTL values that do not fit",
       lines({"CMD", "PARM KWD(A) PMTCTL(P1)", "P1: PMTCTL CTL(A) COND(*GT 5) COND((*EQ 1 2)) COND((*XX 1)) LGLREL(*XOR)",
              "PMTCTL CTL(A B) COND(X) NBRTRUE(*ALL *NONE)"}),
       {{"CPD0244", "Line 3: Value *GT is not valid for COND."},
        {"CPD0244", "Line 3: Value 5 is not valid for COND."},
        {"CPD0244", "Line 3: Value (*EQ 1 2) is not valid for COND."},
        {"CPD0244", "Line 3: Value (*XX 1) is not valid for COND."},
        {"CPD0244", "Line 3: Value *XOR is not valid for LGLREL."},
        {"CPD0244", "Line 4: Value X is not valid for COND."},
        {"CPD0244", "Line 4: Value *ALL *NONE is not valid for NBRTRUE."}}},
      {"DEP and PMTCTL before CMD are no cmd-first",
       lines({"DEP CTL(&A) PARM(&A)", "P1: PMTCTL CTL(A) COND(*SPCFD)", "CMD", "PARM KWD(A) PMTCTL(P1)"}), {}},
      {"type resolution: on the statement whose TYPE names the label, in parameter order, after the statement messages",
       lines({"CMD", "PARM KWD(X) TYPE(NOPE)", "PARM KWD(Y) TYPE(P1) FOO(1)", "P1: PMTCTL CTL(X) COND(*SPCFD)"}),
       {{"CPD0242", "Line 3: Keyword FOO is not valid on a PARM statement."},
        {"CPD0217", "Line 2: TYPE(NOPE) names no ELEM or QUAL statement."},
        {"CPD0248", "Line 3: TYPE(P1) names a PMTCTL label; a type needs an ELEM or QUAL label."}}},
      {"groups that name each other stop at depth 5",
       lines({"CMD", "PARM KWD(X) TYPE(A)", "A: ELEM TYPE(B)", "B: ELEM TYPE(A)"}),
       {{"CPD0219", "Line 3: Lists nest more than three levels deep at B."}}},
      {"a member's missing label is reported for every parameter that copies it, on the member",
       lines({"CMD", "PARM KWD(X) TYPE(G)", "PARM KWD(Y) TYPE(G)", "G: ELEM TYPE(*CHAR)", "ELEM TYPE(GONE)"}),
       {{"CPD0217", "Line 5: TYPE(GONE) names no ELEM or QUAL statement."},
        {"CPD0217", "Line 5: TYPE(GONE) names no ELEM or QUAL statement."}}},
      {"a statement error stops the analysis before the definition checks",
       lines({"CMD FOO(1)", "PARM KWD(1A)", "PARM KWD(1A)"}),
       {{"CPD0242", "Line 1: Keyword FOO is not valid on a CMD statement."}}},
      {"a keyword written with braces is reported with its own spelling", lines({"CMD", "PARM KWD(A) Z{1}(1) {0}X(2)"}),
       {{"CPD0242", "Line 2: Keyword Z{1} is not valid on a PARM statement."},
        {"CPD0242", "Line 2: Keyword {0}X is not valid on a PARM statement."}}},
  };
  run(cases);
}

// Builds a source from the record given as head and n PARM statements with the keywords P1 to Pn.
// The names are well formed and differ from each other, so only the number of parameters can cause
// a message. With n = 0 the source is the head alone. The final line end adds no statement, as the
// row with 99 parameters shows.
std::string parms(int n, std::string_view head) {
  // The head is copied into a std::string first because a string_view cannot be joined to a
  // character literal with +.
  std::string out = std::string(head) + "\n";
  for (int i = 1; i <= n; ++i) out += "PARM KWD(P" + std::to_string(i) + ")\n";
  return out;
}

// Stage 3: whole-definition checks.
TEST(CheckDefinition, DefinitionChecks) {
  const Case cases[] = {
      {"99 parameters", parms(99, "CMD MAXPOS(99)"), {}},
      {"100 parameters", parms(100, "CMD"), {{"CPD0212", "More than 99 parameters are defined."}}},
      {"100 parameters and MAXPOS(99)", parms(100, "CMD MAXPOS(99)"), {{"CPD0212", "More than 99 parameters are defined."}}},
      {"MAXPOS above the parameters, in plain decimal", parms(2, "CMD MAXPOS(007)"),
       {{"CPD0215", "MAXPOS(7) is more than the parameters defined."}}},
      {"MAXPOS equal to the parameters", parms(3, "CMD MAXPOS(3)"), {}},
      {"MAXPOS(0) without parameters", parms(0, "CMD MAXPOS(0)"), {}},
      {"malformed keywords",
       lines({"CMD", "PARM KWD(A$#@9)", "PARM KWD(ABCDEFGHIJ)", "PARM KWD(ABCDEFGHIJK)", "PARM KWD(1A)", "PARM KWD($A)",
              "PARM KWD('A')", "PARM KWD(1A)"}),
       {{"CPD0213", "Line 4: Keyword ABCDEFGHIJK must be 1 to 10 characters: a letter, then letters, digits, $, # or @."},
        {"CPD0213", "Line 5: Keyword 1A must be 1 to 10 characters: a letter, then letters, digits, $, # or @."},
        {"CPD0213", "Line 6: Keyword $A must be 1 to 10 characters: a letter, then letters, digits, $, # or @."},
        {"CPD0213", "Line 7: Keyword 'A' must be 1 to 10 characters: a letter, then letters, digits, $, # or @."},
        {"CPD0213", "Line 8: Keyword 1A must be 1 to 10 characters: a letter, then letters, digits, $, # or @."}}},
      {"a keyword used three times", lines({"CMD", "PARM KWD(X)", "PARM KWD(X)", "PARM KWD(X)"}),
       {{"CPD0214", "Line 3: Keyword X is defined more than once."}, {"CPD0214", "Line 4: Keyword X is defined more than once."}}},
      {"KEYPARM after another parameter, each once",
       lines({"CMD", "PARM KWD(A) KEYPARM(*YES)", "PARM KWD(B)", "PARM KWD(C) KEYPARM(*YES)", "PARM KWD(D) KEYPARM(*YES)"}),
       {{"CPD0238", "Line 4: KEYPARM(*YES) parameters must come before the others; C does not."},
        {"CPD0238", "Line 5: KEYPARM(*YES) parameters must come before the others; D does not."}}},
      {"KEYPARM parameters first", lines({"CMD", "PARM KWD(A) KEYPARM(*YES)", "PARM KWD(B) KEYPARM(*YES)", "PARM KWD(C)"}), {}},
      {"a parameter's keyword messages come before its attribute messages",
       lines({"CMD", "PARM KWD(A) RSTD(*YES)", "PARM KWD(B) KEYPARM(*YES) RSTD(*YES)", "PARM KWD(A) RSTD(*YES) KEYPARM(*YES)"}),
       {{"CPD0230", "Line 2: RSTD(*YES) on A needs VALUES, SPCVAL or SNGVAL."},
        {"CPD0238", "Line 3: KEYPARM(*YES) parameters must come before the others; B does not."},
        {"CPD0230", "Line 3: RSTD(*YES) on B needs VALUES, SPCVAL or SNGVAL."},
        {"CPD0214", "Line 4: Keyword A is defined more than once."},
        {"CPD0238", "Line 4: KEYPARM(*YES) parameters must come before the others; A does not."},
        {"CPD0230", "Line 4: RSTD(*YES) on A needs VALUES, SPCVAL or SNGVAL."}}},
      {"DEP names that are no parameter, each time",
       lines({"CMD", "PARM KWD(A)", "DEP CTL(&X) PARM(&Y &Y (&A *EQ 1))"}),
       {{"CPD0236", "Line 3: DEP names parameter X, which is not defined."},
        {"CPD0236", "Line 3: DEP names parameter Y, which is not defined."},
        {"CPD0236", "Line 3: DEP names parameter Y, which is not defined."}}},
      {"NBRTRUE counts against the PARM terms",
       lines({"CMD", "PARM KWD(A)", "PARM KWD(B)", "DEP CTL(*ALWAYS) PARM(&A &B) NBRTRUE(*EQ 3)",
              "DEP CTL(&A *GT 5) PARM(&A &B) NBRTRUE(*LE 2)", "DEP CTL((&A)) PARM(&A) NBRTRUE((*GE 01))",
              "DEP PARM(&A) NBRTRUE(*ALL)"}),
       {{"CPD0246", "Line 4: NBRTRUE(3) is more than the PARM entries of the DEP."}}},
      {"PMTCTL: the CTL first, then LGLREL on a label's first statement only",
       lines({"CMD", "PARM KWD(A) PMTCTL(P1)", "P1: PMTCTL CTL(Z) COND((*EQ 1)) LGLREL(*AND)",
              "PMTCTL CTL(A) COND(*SPCFD) LGLREL(*OR)", "P2: PMTCTL CTL() COND(*UNSPCFD)"}),
       {{"CPD0235", "Line 3: PMTCTL CTL(Z) names no parameter."},
        {"CPD0252", "Line 3: LGLREL on the first PMTCTL statement of label P1."},
        {"CPD0235", "Line 5: PMTCTL CTL() names no parameter."}}},
      {"the order of the definition checks: parameters, then DEP, then PMTCTL",
       lines({"CMD MAXPOS(5)", "PARM KWD(A)", "P1: PMTCTL CTL(Q) COND(*SPCFD)", "DEP CTL(&Q) PARM(&A)", "PARM KWD(A)"}),
       {{"CPD0215", "MAXPOS(5) is more than the parameters defined."},
        {"CPD0214", "Line 5: Keyword A is defined more than once."},
        {"CPD0236", "Line 4: DEP names parameter Q, which is not defined."},
        {"CPD0235", "Line 3: PMTCTL CTL(Q) names no parameter."}}},
  };
  run(cases);
}

std::string parm(std::string_view keywords) { return lines({"CMD", "PARM KWD(A) " + std::string(keywords)}); }

// Stage 3: the attribute checks of a parameter, each message on the parameter's statement.
TEST(CheckDefinition, AttributeChecks) {
  // Most limits are tested on both sides, for example 32767 and 32768 for *CHAR, so a limit that
  // moves by one fails a row. For *DEC the decimal positions are cut to 255 before the check, so
  // LEN(15 300) is reported as LEN(15 255). MAX(0) is refused although MIN(0) does not exceed it:
  // MAX must be at least 1. A refused LEN still serves as the limit for values, so LEN(0) DFT(X)
  // gives two messages. Length is tested on the default, then VALUES, SPCVAL and SNGVAL, and stops
  // at the first value that is too long.
  const Case cases[] = {
      {"*CHAR LEN(32767)", parm("LEN(32767)"), {}},
      {"*CHAR LEN(8192) VARY(*YES *INT2)", parm("LEN(8192) VARY(*YES *INT2)"), {}},
      {"*CHAR LEN(32768)", parm("LEN(32768)"), {{"CPD0222", "Line 2: LEN(32768) is not valid for TYPE(*CHAR)."}}},
      {"*CMD LEN(20000)", parm("TYPE(*CMD) LEN(20000)"), {}},
      {"*CMD LEN(20001)", parm("TYPE(*CMD) LEN(20001)"), {{"CPD0222", "Line 2: LEN(20001) is not valid for TYPE(*CMD)."}}},
      {"*HEX LEN(256)", parm("TYPE(*HEX) LEN(256) DFT(X'00')"), {}},
      {"*HEX LEN(257)", parm("TYPE(*HEX) LEN(257)"), {{"CPD0222", "Line 2: LEN(257) is not valid for TYPE(*HEX)."}}},
      {"*CHAR LEN(0)", parm("LEN(0)"), {{"CPD0222", "Line 2: LEN(0) is not valid for TYPE(*CHAR)."}}},
      {"*NAME LEN(256)", parm("TYPE(*NAME) LEN(256)"), {}},
      {"*NAME LEN(257)", parm("TYPE(*NAME) LEN(257)"), {{"CPD0222", "Line 2: LEN(257) is not valid for TYPE(*NAME)."}}},
      {"*VARNAME LEN(12)", parm("TYPE(*VARNAME) LEN(12)"), {{"CPD0222", "Line 2: LEN(12) is not valid for TYPE(*VARNAME)."}}},
      {"*LGL takes no LEN", parm("TYPE(*LGL) LEN(1)"), {{"CPD0222", "Line 2: LEN(1) is not valid for TYPE(*LGL)."}}},
      {"*ZEROELEM takes no LEN", parm("TYPE(*ZEROELEM) LEN(1)"), {{"CPD0222", "Line 2: LEN(1) is not valid for TYPE(*ZEROELEM)."}}},
      {"*DEC LEN(24 24)", parm("TYPE(*DEC) LEN(24 24)"), {}},
      {"*DEC LEN(5 6)", parm("TYPE(*DEC) LEN(5 6)"),
       {{"CPD0223", "Line 2: LEN(5 6): decimal positions must not exceed the digits, and the digits must not exceed 24."}}},
      {"*DEC LEN(25 0)", parm("TYPE(*DEC) LEN(25 0)"),
       {{"CPD0223", "Line 2: LEN(25 0): decimal positions must not exceed the digits, and the digits must not exceed 24."}}},
      {"*DEC LEN(15 300): decimals capped at 255", parm("TYPE(*DEC) LEN(15 300)"),
       {{"CPD0223", "Line 2: LEN(15 255): decimal positions must not exceed the digits, and the digits must not exceed 24."}}},
      {"RTNVAL on *NAME with a default", parm("RTNVAL(*YES) TYPE(*NAME) DFT(X)"),
       {{"CPD0224", "Line 2: RTNVAL(*YES) needs TYPE *CHAR, *DEC, *LGL, *INT2, *INT4, *UINT2, *UINT4 or *X; A is *NAME."},
        {"CPD0225", "Line 2: RTNVAL(*YES) on A allows no DFT, VALUES, REL, RANGE, SPCVAL or SNGVAL."}}},
      {"RTNVAL on *DEC alone", parm("RTNVAL(*YES) TYPE(*DEC)"), {}},
      {"RTNVAL on the integer types and *X", parm("RTNVAL(*YES) TYPE(*INT4)"), {}},
      {"RTNVAL on *UINT2", parm("RTNVAL(*YES) TYPE(*UINT2)"), {}},
      {"RTNVAL on *X", parm("RTNVAL(*YES) TYPE(*X) LEN(10)"), {}},
      {"RTNVAL on *HEX", parm("RTNVAL(*YES) TYPE(*HEX) LEN(4)"),
       {{"CPD0224", "Line 2: RTNVAL(*YES) needs TYPE *CHAR, *DEC, *LGL, *INT2, *INT4, *UINT2, *UINT4 or *X; A is *HEX."}}},
      {"*CMD list", parm("TYPE(*CMD) MAX(2)"), {{"CPD0227", "Line 2: TYPE(*CMD) on A cannot be a list."}}},
      {"*CMDSTR with RSTD and VALUES: one message", parm("TYPE(*CMDSTR) RSTD(*YES) VALUES(A)"),
       {{"CPD0226", "Line 2: TYPE(*CMDSTR) on A allows no list, RSTD, VALUES, REL, RANGE, SPCVAL or SNGVAL."}}},
      {"MAX(0)", parm("MAX(0)"), {{"CPD0228", "Line 2: MIN(0) and MAX(0) on A: MIN must not exceed MAX, and MAX is at most 300."}}},
      {"MAX(301)", parm("MAX(301)"), {{"CPD0228", "Line 2: MIN(0) and MAX(301) on A: MIN must not exceed MAX, and MAX is at most 300."}}},
      {"MIN(3) MAX(2)", parm("MIN(3) MAX(2)"),
       {{"CPD0228", "Line 2: MIN(3) and MAX(2) on A: MIN must not exceed MAX, and MAX is at most 300."}}},
      {"MIN(300) MAX(300)", parm("MIN(300) MAX(300)"), {}},
      {"MIN(1) with a default", parm("MIN(1) DFT(X)"), {{"CPD0229", "Line 2: A is required (MIN above zero) and has a default."}}},
      {"*NULL with a default", parm("TYPE(*NULL) DFT(X)"), {{"CPD0247", "Line 2: A has a default but its type takes none."}}},
      {"a default longer than the default length of *NAME", parm("TYPE(*NAME) DFT(ABCDEFGHIJK)"),
       {{"CPD0254", "Line 2: Value ABCDEFGHIJK on A is longer than LEN(10); give it a replacement value or a longer LEN."}}},
      {"a list default is split at white space", parm("TYPE(*NAME) MAX(5) DFT(A BCDEFGHIJKL)"),
       {{"CPD0254", "Line 2: Value BCDEFGHIJKL on A is longer than LEN(10); give it a replacement value or a longer LEN."}}},
      {"a quoted list default is one value", parm("TYPE(*NAME) MAX(5) LEN(3) DFT('A B')"), {}},
      {"a refused LEN is still the limit", parm("LEN(0) DFT(X)"),
       {{"CPD0222", "Line 2: LEN(0) is not valid for TYPE(*CHAR)."},
        {"CPD0254", "Line 2: Value X on A is longer than LEN(0); give it a replacement value or a longer LEN."}}},
      {"a special value with a replacement is never too long",
       parm("TYPE(*NAME) DFT(*LONGVALUE01) SPCVAL((*LONGVALUE01 X))"), {}},
      {"only the first value too long: default, VALUES, SPCVAL, SNGVAL",
       parm("TYPE(*NAME) MAX(2) SNGVAL(*SNGVAL0001) SPCVAL(*SPCVAL0001) VALUES(SHORT VALUES00001) DFT(*DEFAULT001)"),
       {{"CPD0254", "Line 2: Value *DEFAULT001 on A is longer than LEN(10); give it a replacement value or a longer LEN."}}},
      {"SPCVAL before SNGVAL", parm("TYPE(*NAME) MAX(2) SNGVAL(*SNGVAL0001) SPCVAL(*SPCVAL0001)"),
       {{"CPD0254", "Line 2: Value *SPCVAL0001 on A is longer than LEN(10); give it a replacement value or a longer LEN."}}},
      {"RSTD without values", parm("RSTD(*YES)"), {{"CPD0230", "Line 2: RSTD(*YES) on A needs VALUES, SPCVAL or SNGVAL."}}},
      {"REL and RANGE; the range is still tested", parm("REL(*GT 1) RANGE(9 1)"),
       {{"CPD0231", "Line 2: A has both REL and RANGE."}, {"CPD0232", "Line 2: RANGE on A: the lower value is above the upper one."}}},
      {"RANGE(10 2)", parm("RANGE(10 2)"), {{"CPD0232", "Line 2: RANGE on A: the lower value is above the upper one."}}},
      {"RANGE(-5 -7)", parm("RANGE(-5 -7)"), {{"CPD0232", "Line 2: RANGE on A: the lower value is above the upper one."}}},
      {"RANGE(1.10 1.09)", parm("RANGE(1.10 1.09)"), {{"CPD0232", "Line 2: RANGE on A: the lower value is above the upper one."}}},
      {"RANGE(0 -0.001)", parm("RANGE(0 -0.001)"), {{"CPD0232", "Line 2: RANGE on A: the lower value is above the upper one."}}},
      {"RANGE(-7 -5)", parm("RANGE(-7 -5)"), {}},
      {"RANGE(2 2)", parm("RANGE(2 2)"), {}},
      {"RANGE(1 1.0)", parm("RANGE(1 1.0)"), {}},
      {"RANGE(-0 0)", parm("RANGE(-0 0)"), {}},
      {"RANGE(A Z): not numbers", parm("RANGE(Z A)"), {}},
      {"RANGE with too many digits is not a number", parm("RANGE(99999999999999999999999999999999999999999999999999999999999999999 1)"), {}},
      {"SNGVAL on a scalar", parm("SNGVAL(*ALL)"), {{"CPD0233", "Line 2: SNGVAL on A needs a list or a group type."}}},
      {"SNGVAL on a list", parm("MAX(3) SNGVAL(*ALL)"), {}},
      {"CONSTANT with MIN", parm("TYPE(*INT4) CONSTANT(80) MIN(1)"), {}},
      {"CONSTANT with a default", parm("CONSTANT(X) DFT(Y)"), {{"CPD0239", "Line 2: CONSTANT on A allows no DFT, RSTD, VALUES or RTNVAL."}}},
      {"CONSTANT alone", parm("CONSTANT(X)"), {}},
      {"VARY on *NAME", parm("TYPE(*NAME) VARY(*YES)"), {{"CPD0240", "Line 2: VARY on A needs TYPE *CHAR or *PNAME."}}},
      {"VARY on *PNAME", parm("TYPE(*PNAME) VARY(*YES *INT2)"), {}},
      {"a prompt of 30 characters, some not ASCII", parm("PROMPT('\xC3\xA9" + std::string(29, 'x') + "')"), {}},
      {"a prompt of 31 characters", parm("PROMPT('" + std::string(31, 'x') + "')"),
       {{"CPD0241", "Line 2: PROMPT text on A is over 30 characters."}}},
      {"PMTCTL naming no PMTCTL statement", parm("PMTCTL(P1)"),
       {{"CPD0234", "Line 2: PMTCTL(P1) on A names no PMTCTL statement."}}},
      {"PMTCTL(*PMTRQS) is never tested", parm("PMTCTL(*PMTRQS)"), {}},
      {"the attribute messages of one parameter in their fixed order",
       parm("TYPE(*NAME) LEN(300) RTNVAL(*YES) MIN(2) MAX(1) DFT(" + std::string(301, 'D') +
            ") RSTD(*YES) REL(*GT 1) RANGE(2 1) SNGVAL(X) CONSTANT(C) VARY(*YES) PROMPT('" + std::string(31, 'p') +
            "') PMTCTL(NONE)"),
       {{"CPD0222", "Line 2: LEN(300) is not valid for TYPE(*NAME)."},
        {"CPD0224", "Line 2: RTNVAL(*YES) needs TYPE *CHAR, *DEC, *LGL, *INT2, *INT4, *UINT2, *UINT4 or *X; A is *NAME."},
        {"CPD0225", "Line 2: RTNVAL(*YES) on A allows no DFT, VALUES, REL, RANGE, SPCVAL or SNGVAL."},
        {"CPD0228", "Line 2: MIN(2) and MAX(1) on A: MIN must not exceed MAX, and MAX is at most 300."},
        {"CPD0229", "Line 2: A is required (MIN above zero) and has a default."},
        {"CPD0254", "Line 2: Value " + std::string(301, 'D') +
                    " on A is longer than LEN(300); give it a replacement value or a longer LEN."},
        {"CPD0231", "Line 2: A has both REL and RANGE."},
        {"CPD0232", "Line 2: RANGE on A: the lower value is above the upper one."},
        {"CPD0233", "Line 2: SNGVAL on A needs a list or a group type."},
        {"CPD0239", "Line 2: CONSTANT on A allows no DFT, RSTD, VALUES or RTNVAL."},
        {"CPD0240", "Line 2: VARY on A needs TYPE *CHAR or *PNAME."},
        {"CPD0241", "Line 2: PROMPT text on A is over 30 characters."},
        {"CPD0234", "Line 2: PMTCTL(NONE) on A names no PMTCTL statement."}}},
  };
  // RANGE compares numbers and not text: 1 equals 1.0, -0 equals 0, and 1.10 is above 1.09. When a
  // bound is not a number, as in RANGE(Z A) or with too many digits, the order is not tested. An
  // unquoted default of a list is split, so BCDEFGHIJKL with 11 characters fails against 10, while
  // 'A B' stays one value of 3. Prompts count characters and not bytes: one two-byte character and
  // 29 x make 31 bytes but pass as 30. The last row holds no CPD0230 because its SNGVAL satisfies
  // RSTD.
  run(cases);
}

// Elements and qualifiers are checked after their parent, under derived names, each message on the
// statement it is about.
TEST(CheckDefinition, MemberChecks) {
  const Case cases[] = {
      {"member messages after the parent's, named K element i",
       lines({"CMD", "PARM KWD(K) TYPE(L) RSTD(*YES)", "L: ELEM TYPE(*NAME) VARY(*YES)", "ELEM TYPE(*LGL) LEN(1)",
              "ELEM TYPE(*CHAR) RSTD(*YES)"}),
       {{"CPD0230", "Line 2: RSTD(*YES) on K needs VALUES, SPCVAL or SNGVAL."},
        {"CPD0240", "Line 3: VARY on K element 1 needs TYPE *CHAR or *PNAME."},
        {"CPD0222", "Line 4: LEN(1) is not valid for TYPE(*LGL)."},
        {"CPD0230", "Line 5: RSTD(*YES) on K element 3 needs VALUES, SPCVAL or SNGVAL."}}},
      {"lists nested past three levels",
       lines({"CMD", "PARM KWD(K) MAX(2) TYPE(L1)", "L1: ELEM TYPE(L2) MAX(2)", "L2: ELEM TYPE(L3) MAX(2)",
              "L3: ELEM TYPE(*CHAR)"}),
       {{"CPD0219", "Line 4: Lists nest more than three levels deep at K element 1 element 1."}}},
      {"three list levels pass", lines({"CMD", "PARM KWD(K) MAX(2) TYPE(L1)", "L1: ELEM TYPE(L2) MAX(2)", "L2: ELEM TYPE(*CHAR)"}), {}},
      {"six qualifiers", lines({"CMD", "PARM KWD(K) TYPE(Q)", "Q: QUAL TYPE(*NAME)", "QUAL", "QUAL", "QUAL", "QUAL", "QUAL"}),
       {{"CPD0220", "Line 2: A qualified name has at most five parts; K has more."}}},
      {"a qualifier that is no name type stops the walk of the qualifiers",
       lines({"CMD", "PARM KWD(K) TYPE(Q)", "Q: QUAL TYPE(*NAME) RSTD(*YES)", "QUAL TYPE(*DEC)", "QUAL TYPE(*NAME) RSTD(*YES)"}),
       {{"CPD0230", "Line 3: RSTD(*YES) on K qualifier needs VALUES, SPCVAL or SNGVAL."},
        {"CPD0249", "Line 2: The qualifiers of K must be *NAME, *GENERIC, *CHAR, *PNAME, *SNAME or *CNAME."}}},
      {"a qualified element of a list, with SNGVAL on the group types",
       lines({"CMD", "PARM KWD(K) TYPE(L) SNGVAL(*ALL)", "L: ELEM TYPE(Q) SNGVAL(*NONE)", "ELEM TYPE(*DEC) LEN(5 2) RANGE(1.5 -2)",
              "Q: QUAL TYPE(*NAME)", "QUAL TYPE(*NAME) RSTD(*YES)"}),
       {{"CPD0230", "Line 6: RSTD(*YES) on K element 1 qualifier needs VALUES, SPCVAL or SNGVAL."},
        {"CPD0232", "Line 4: RANGE on K element 2: the lower value is above the upper one."}}},
  };
  run(cases);
}

// The tables compare only code and text, so this test looks at the two other fields of a message.
// It calls the analysis directly, as the pairs from messages_of() do not carry them.
TEST(CheckDefinition, AMessageOfTheRegistryHasNoKeywordAndItsFirstDetailAsData) {
  // LONGKEYWORD1 has 12 characters, two more than a keyword may have, and is otherwise well
  // formed, so the source breaks just one rule.
  auto result = cmd::cmd_check_definition("t", lines({"CMD", "PARM KWD(LONGKEYWORD1)"}));
  // ASSERT ends the test here if the definition was accepted; there would be no error list to read
  // in the lines below.
  ASSERT_FALSE(result);
  // Also an ASSERT, because the next step takes the first element. A size of one further shows
  // that the long keyword brings no second message.
  ASSERT_EQ(result.error().size(), 1u);
  // A reference into the list held by result, which stays alive to the end of the test.
  const auto& m = result.error()[0];
  // The field stays unset even though the message is about a parameter's keyword. The name travels
  // as message data instead, encoded in EBCDIC and cut to 10 bytes: of LONGKEYWORD1 the final D1
  // is lost.
  EXPECT_EQ(m.keyword, std::nullopt);
  // LONGKEYWOR in CCSID 37
  EXPECT_EQ(m.data, (std::vector<std::uint8_t>{0xD3, 0xD6, 0xD5, 0xC7, 0xD2, 0xC5, 0xE8, 0xE6, 0xD6, 0xD9}));
}

} // namespace
