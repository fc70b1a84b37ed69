// The definitions that clean sources give.
#include <gtest/gtest.h>

#include "check_helpers.hpp"

namespace {

using cmdtest::lines;
using namespace cmd;

// Folds the analysis result into a plain definition. On failure each message becomes a non-fatal
// test failure and an empty definition comes back, so the caller keeps running and has to check
// the size of parms before it indexes it. The default name is in lower case so that a test can see
// it folded to upper case.
CommandDefinition definition_of(const std::string& source, std::string_view name = "mycmd") {
  auto result = cmd_check_definition(name, source);
  if (!result) {
    for (const auto& m : result.error()) ADD_FAILURE() << m.msgid << " " << m.text;
    return {};
  }
  // The result is a local about to go away, so the definition is moved out; returning *result by
  // itself would copy it, with all its parameters.
  return std::move(*result);
}

// Compares with a default-constructed definition in which only the name, the keyword and the line
// are set, so a field that the analysis changes without being asked breaks the equality. The
// literal checks that follow are still needed: if a default initialiser changed, both sides of the
// equality would change together.
TEST(DefinitionModel, DefaultsOfACommandAndAParameter) {
  CommandDefinition d = definition_of(lines({"CMD", "PARM KWD(A)"}));
  CommandDefinition expected;
  expected.name = "MYCMD";
  ParmDefinition a;
  a.kwd = "A";
  a.line = 2;
  expected.parms.push_back(a);
  EXPECT_EQ(d, expected);
  // The defaults themselves, as users read them.
  EXPECT_EQ(d.msgf, (QualifiedName{"QCPFMSG", "*LIBL"}));
  // All nine bits are set, the same value that ALLOW(*ALL) gives in the table of command keywords.
  EXPECT_EQ(d.allow, 0x1FF);
  EXPECT_EQ(d.mode, 7);
  EXPECT_EQ(d.thdsafe, 0);
  EXPECT_FALSE(d.maxpos);
  const ParmDefinition& p = d.parms[0];
  EXPECT_EQ(p.type.code, kChar);
  EXPECT_EQ(p.min, 0);
  EXPECT_EQ(p.max, 1);
  EXPECT_TRUE(p.alwvar);
  // The value 2 stands for VARY(*NO). VARY(*YES) gives 0 and VARY(*YES *INT4) gives 1, so a zero
  // here would mean that the parameter does vary.
  EXPECT_EQ(p.vary, 2);
  EXPECT_EQ(p.dspinput, 0);
  EXPECT_EQ(p.file, 0);
  // Marks a parameter without INLPMTLEN. It has to differ from 0, which is what INLPMTLEN(*CALC)
  // and an empty INLPMTLEN() give.
  EXPECT_EQ(p.inlpmtlen.kind, 0xFFFF);
  EXPECT_EQ(p.listdspl, (ListDisplay{0, 0}));
  EXPECT_EQ(p.len, (Length{0, 0, 0}));
  EXPECT_EQ(p.choice.kind, Choice::Kind::Values);
  EXPECT_EQ(p.pmtctl.kind, PmtctlRef::Kind::None);
  EXPECT_FALSE(p.dft || p.range || p.prompt || p.constant || p.rel.value || p.choicepgm || p.pmtctlpgm);
}

// Each row is a whole CMD statement with a check of what it leaves in the definition. The rows
// that repeat a keyword show that the last one wins outright: MAXPOS(1) MAXPOS(*NONE) ends with no
// value, and THDSAFE(*YES) followed by THDSAFE(*YES *NO) ends at 0.
TEST(DefinitionModel, CommandKeywords) {
  struct Case {
    std::string_view cmd;
    // A plain function pointer is enough because the lambdas in the table capture nothing; one
    // with a capture would not convert.
    void (*check)(const CommandDefinition&);
  };
  const Case cases[] = {
      {"CMD MODE(*PROD *SERVICE) ALLOW(*BATCH *IMOD *EXEC)",
       [](const CommandDefinition& d) {
         // Each mode adds its own bit: two names give 1 + 4 = 5 out of the 7 that *ALL stands for.
         EXPECT_EQ(d.mode, 0x5);
         // Three names give three bits, 0x100 + 0x40 + 0x01 = 0x141.
         EXPECT_EQ(d.allow, 0x141);
       }},
      {"CMD MODE() ALLOW()", [](const CommandDefinition& d) { EXPECT_EQ(d.mode, 0); EXPECT_EQ(d.allow, 0); }},
      {"CMD ALLOW(*ALL *BATCH) MODE(*DEBUG *ALL)", [](const CommandDefinition& d) { EXPECT_EQ(d.allow, 0x1FF); EXPECT_EQ(d.mode, 7); }},
      {"CMD MAXPOS(+1)", [](const CommandDefinition& d) { EXPECT_EQ(d.maxpos, 1); }},
      {"CMD MAXPOS(1) MAXPOS(*NONE)", [](const CommandDefinition& d) { EXPECT_FALSE(d.maxpos); }},
      {"CMD MAXPOS(1) MAXPOS(*NOMAX)", [](const CommandDefinition& d) { EXPECT_FALSE(d.maxpos); }},
      {"CMD THDSAFE(*COND)", [](const CommandDefinition& d) { EXPECT_EQ(d.thdsafe, 1); }},
      {"CMD THDSAFE(*YES)", [](const CommandDefinition& d) { EXPECT_EQ(d.thdsafe, 2); }},
      {"CMD THDSAFE(*YES) THDSAFE(*YES *NO)", [](const CommandDefinition& d) { EXPECT_EQ(d.thdsafe, 0); }},
      {"CMD MSGF(mylib/mymsgf) VLDCKR(/x) PMTFILE(*NONE) PMTOVRPGM(A/B/C) HLPPNLGRP(HLIB/PNL)",
       [](const CommandDefinition& d) {
         // The object comes first in a QualifiedName and the library second, the reverse of the
         // source. The split is at the first slash, so A/B/C is library A with name B/C, and a
         // missing or empty library, as in /x, becomes *LIBL.
         EXPECT_EQ(d.msgf, (QualifiedName{"MYMSGF", "MYLIB"}));
         EXPECT_EQ(d.vldckr, (QualifiedName{"X", "*LIBL"}));
         EXPECT_EQ(d.pmtfile, (QualifiedName{"*NONE", "*LIBL"}));
         EXPECT_EQ(d.pmtovrpgm, (QualifiedName{"B/C", "A"}));
         EXPECT_EQ(d.hlppnlgrp, (QualifiedName{"PNL", "HLIB"}));
       }},
      {"CMD PMTFILE(MYLIB/PROMPTS *DYNAMIC)", [](const CommandDefinition& d) { EXPECT_EQ(d.pmtfile, (QualifiedName{"PROMPTS", "MYLIB"})); }},
      {"CMD PMTFILE(PROMPTS *STATIC)", [](const CommandDefinition& d) { EXPECT_EQ(d.pmtfile, (QualifiedName{"PROMPTS", "*LIBL"})); }},
      {"CMD PMTFILE(PROMPTS *SOMETIMES)", [](const CommandDefinition& d) { EXPECT_FALSE(d.pmtfile); }},
      {"CMD VLDCKR(*NONE) HLPPNLGRP(*NONE) HLPID(*NONE) PRDLIB(*NONE) CURLIB(*NOCHG)",
       [](const CommandDefinition& d) {
         // Here *NONE and *NOCHG leave the field unset, whereas PMTFILE(*NONE) in an earlier row
         // is stored as a name like any other.
         EXPECT_FALSE(d.vldckr || d.hlppnlgrp || d.hlpid || d.prdlib || d.curlib);
       }},
      {"CMD HLPID(MYHELP) PRDLIB(PLIB) CURLIB(CLIB)",
       [](const CommandDefinition& d) {
         EXPECT_EQ(d.hlpid, "MYHELP");
         EXPECT_EQ(d.prdlib, "PLIB");
         EXPECT_EQ(d.curlib, "CLIB");
       }},
      {"CMD TEXT('Hello') PROMPT(A B)", [](const CommandDefinition& d) { EXPECT_EQ(d.text, "Hello"); EXPECT_EQ(d.prompt, "A B"); }},
      {"CMD TEXT(*BLANK) PROMPT(*NONE)", [](const CommandDefinition& d) { EXPECT_EQ(d.text, ""); EXPECT_EQ(d.prompt, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmd);
    // The PARM is there for the MAXPOS rows: MAXPOS above the number of parameters is an error, so
    // MAXPOS(+1) needs one parameter to pass.
    c.check(definition_of(lines({c.cmd, "PARM KWD(A)"})));
  }
}

// Each row holds the keywords that follow KWD(A) on a single PARM. Some rows carry a keyword only
// to satisfy another rule: VALUES(A) is there because RSTD(*YES) needs values, and MAX(3) because
// SNGVAL needs a list.
TEST(DefinitionModel, ParameterKeywords) {
  struct Case {
    std::string_view parm;
    void (*check)(const ParmDefinition&);
  };
  const Case cases[] = {
      {"LEN(10)", [](const ParmDefinition& p) { EXPECT_EQ(p.len, (Length{1, 10, 0})); }},
      {"TYPE(*DEC) LEN(15 5)", [](const ParmDefinition& p) { EXPECT_EQ(p.len, (Length{1, 15, 5})); EXPECT_EQ(p.type.code, kDec); }},
      {"TYPE(*X) TYPE(*UINT4)", [](const ParmDefinition& p) { EXPECT_EQ(p.type.code, kUint4); }},
      {"MIN(+3) MAX(7)", [](const ParmDefinition& p) { EXPECT_EQ(p.min, 3); EXPECT_EQ(p.max, 7); }},
      {"REL(*GT 5)", [](const ParmDefinition& p) { EXPECT_EQ(p.rel, (Relation{2, "5"})); }},
      {"REL(>= 'x')", [](const ParmDefinition& p) { EXPECT_EQ(p.rel, (Relation{4, "'x'"})); }},
      {"RANGE(1 'Z')", [](const ParmDefinition& p) { EXPECT_EQ(p.range, (std::pair<std::string, std::string>("1", "'Z'"))); }},
      {"DFT() VALUES(a 'b' X'C1')",
       [](const ParmDefinition& p) {
         // An empty DFT() is a default of empty text, which is not the same as having no default.
         // In VALUES an unquoted word is folded to upper case, while a quoted one keeps both its
         // case and its quotes.
         EXPECT_EQ(p.dft, "");
         EXPECT_EQ(p.values, (std::vector<std::string>{"A", "'b'", "X'C1'"}));
       }},
      {"MAX(3) SPCVAL((*ALL 'X') *SAME ((*Q))) SNGVAL((*NONE 0) (*ANY)) SPCVAL(*ONLY)",
       [](const ParmDefinition& p) {
         // The second SPCVAL replaces the whole list of the first instead of adding to it, so
         // *ALL, *SAME and *Q are gone.
         EXPECT_EQ(p.spcval, (std::vector<SpecialValue>{{"*ONLY", std::nullopt}}));
         EXPECT_EQ(p.sngval, (std::vector<SpecialValue>{{"*NONE", "0"}, {"*ANY", std::nullopt}}));
       }},
      {"MAX(3) SPCVAL((*ALL 'X') *SAME ((*Q)))",
       [](const ParmDefinition& p) {
         // One pair of parentheses groups a value with its replacement. In ((*Q)) the outer pair
         // is used up that way and the inner one stays as part of the value.
         EXPECT_EQ(p.spcval, (std::vector<SpecialValue>{{"*ALL", "'X'"}, {"*SAME", std::nullopt}, {"(*Q)", std::nullopt}}));
       }},
      {"VARY(*YES *INT4)", [](const ParmDefinition& p) { EXPECT_EQ(p.vary, 1); }},
      {"VARY(*YES)", [](const ParmDefinition& p) { EXPECT_EQ(p.vary, 0); }},
      {"VARY(*YES *INT2)", [](const ParmDefinition& p) { EXPECT_EQ(p.vary, 0); }},
      {"VARY(*YES) VARY(*NO)", [](const ParmDefinition& p) { EXPECT_EQ(p.vary, 2); }},
      {"FILE(*UNSPFD)", [](const ParmDefinition& p) { EXPECT_EQ(p.file, 5); }},
      {"FILE(*UPD)", [](const ParmDefinition& p) { EXPECT_EQ(p.file, 3); }},
      {"FILE(*IN) FILE()", [](const ParmDefinition& p) { EXPECT_EQ(p.file, 0); }},
      {"PROMPT('Name' 3)", [](const ParmDefinition& p) { EXPECT_EQ(p.prompt, (PromptText{"Name", 1, 3})); }},
      {"PROMPT('Name' 99999)", [](const ParmDefinition& p) { EXPECT_EQ(p.prompt, (PromptText{"Name", 0, 0})); }},
      {"PROMPT('Name')", [](const ParmDefinition& p) { EXPECT_EQ(p.prompt, (PromptText{"Name", 0, 0})); }},
      {"PROMPT('Name') PROMPT(*NONE 5)", [](const ParmDefinition& p) { EXPECT_FALSE(p.prompt); }},
      {"LISTDSPL(12)", [](const ParmDefinition& p) { EXPECT_EQ(p.listdspl, (ListDisplay{1, 12})); }},
      {"LISTDSPL(12) LISTDSPL(*LEN)", [](const ParmDefinition& p) { EXPECT_EQ(p.listdspl, (ListDisplay{0, 0})); }},
      {"INLPMTLEN(17)", [](const ParmDefinition& p) { EXPECT_EQ(p.inlpmtlen, (InitialPromptLength{2, 17})); }},
      {"INLPMTLEN(*PWD)", [](const ParmDefinition& p) { EXPECT_EQ(p.inlpmtlen, (InitialPromptLength{1, 0})); }},
      {"INLPMTLEN(*CALC)", [](const ParmDefinition& p) { EXPECT_EQ(p.inlpmtlen, (InitialPromptLength{0, 0})); }},
      {"INLPMTLEN()", [](const ParmDefinition& p) { EXPECT_EQ(p.inlpmtlen, (InitialPromptLength{0, 0})); }},
      {"DSPINPUT(*PROMPT)", [](const ParmDefinition& p) { EXPECT_EQ(p.dspinput, 1); }},
      {"DSPINPUT(*NO)", [](const ParmDefinition& p) { EXPECT_EQ(p.dspinput, 2); }},
      {"CHOICE(*PGM) CHOICEPGM(lib/pgm) PMTCTLPGM(pgm2)",
       [](const ParmDefinition& p) {
         EXPECT_EQ(p.choice.kind, Choice::Kind::Pgm);
         EXPECT_EQ(p.choicepgm, (QualifiedName{"PGM", "LIB"}));
         EXPECT_EQ(p.pmtctlpgm, (QualifiedName{"PGM2", "*LIBL"}));
       }},
      {"CHOICE('Pick one')", [](const ParmDefinition& p) { EXPECT_EQ(p.choice, (Choice{Choice::Kind::Text, "Pick one"})); }},
      {"CHOICE(*NONE)", [](const ParmDefinition& p) { EXPECT_EQ(p.choice.kind, Choice::Kind::None); }},
      {"CHOICE(WORD *NONE)", [](const ParmDefinition& p) { EXPECT_EQ(p.choice, (Choice{Choice::Kind::Text, "WORD"})); }},
      {"CHOICE(*PGM) CHOICE()", [](const ParmDefinition& p) { EXPECT_EQ(p.choice.kind, Choice::Kind::Values); }},
      {"PMTCTL(*PMTRQS)", [](const ParmDefinition& p) { EXPECT_EQ(p.pmtctl.kind, PmtctlRef::Kind::Pmtrqs); }},
      {"ALWVAR(*NO) ALWUNPRT(*YES) RSTD(*YES) VALUES(A) PGM(*YES) DTAARA(*YES) FULL(*YES) EXPR(*YES) PASSATR(*YES) "
       "KEYPARM(*YES) CASE(*MIXED) PASSVAL(*NULL)",
       [](const ParmDefinition& p) {
         EXPECT_FALSE(p.alwvar);
         EXPECT_TRUE(p.alwunprt && p.rstd && p.pgm && p.dtaara && p.full && p.expr && p.passatr && p.keyparm &&
                     p.case_mixed && p.passval_null);
       }},
      {"RSTD('*YES') VALUES(A) KEYPARM(*YES *YES)", [](const ParmDefinition& p) { EXPECT_FALSE(p.rstd || p.keyparm); }},
      {"CONSTANT(a  b)", [](const ParmDefinition& p) { EXPECT_EQ(p.constant, "A B"); }},
      {"TYPE(*CHAR) LEN(15 300)", [](const ParmDefinition& p) { EXPECT_EQ(p.len, (Length{1, 15, 255})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parm);
    // The parameter text is made a std::string because a string literal cannot be added to a
    // string_view. The joined temporary lives until the end of the full expression, so the view of
    // it inside lines() stays valid.
    CommandDefinition d = definition_of(lines({"CMD", "PARM KWD(A) " + std::string(c.parm)}));
    // After a failed analysis parms is empty; definition_of has already reported the messages, so
    // the check is skipped instead of indexing past the end.
    if (d.parms.size() == 1) c.check(d.parms[0]);
  }
}

// One source with every kind of statement, where position matters: the line numbers expected below
// count its records from 1, so inserting or moving a record shifts them. Groups are named before
// they are defined, and the DEP statements are gathered in source order although others stand
// between them.
TEST(DefinitionModel, GroupsDependenciesAndPromptControls) {
  CommandDefinition d = definition_of(lines({
      "CMD PROMPT('Test')",
      "PARM KWD(TYPE) TYPE(*CHAR) LEN(5) PMTCTL(P1)",
      "PARM KWD(NAME) TYPE(L) MAX(4)",
      "PARM KWD(OBJ) TYPE(Q)",
      "L: ELEM TYPE(*NAME)",
      "ELEM TYPE(*DEC) LEN(3 1)",
      "Q: QUAL TYPE(*NAME)",
      "QUAL TYPE(*NAME) DFT(*LIBL)",
      "L2: ELEM TYPE(*CHAR)", // a group no parameter names
      "ELEM TYPE(*LGL)",
      "DEP CTL(&TYPE *EQ '*FILE') PARM(&NAME (&OBJ *NE 0)) NBRTRUE((*GE 1)) MSGID(USR0001)",
      "DEP CTL(*ALWAYS) PARM(&NAME) NBRTRUE(*NONE)",
      "P1: PMTCTL CTL(TYPE) COND((*EQ *FILE) *SPCFD) COND((> 3))",
      "PMTCTL CTL(NAME) COND(*SPCFD) LGLREL(*OR) NBRTRUE(*LT 2)",
      "DEP CTL((OBJ)) PARM((NAME) TYPE)", // parameters named by their keywords
  }));
  ASSERT_EQ(d.parms.size(), 3u);
  const ParmDefinition& name = d.parms[1];
  EXPECT_EQ(name.type, (ParmType{kElemLabel, "L"}));
  ASSERT_EQ(name.members.size(), 2u);
  EXPECT_EQ(name.members[0].type.code, kName);
  // The leading 1 says that LEN was given; an absent LEN is {0, 0, 0}.
  EXPECT_EQ(name.members[1].len, (Length{1, 3, 1}));
  EXPECT_EQ(name.members[1].line, 6u); // a member keeps the line of its own statement
  const ParmDefinition& obj = d.parms[2];
  EXPECT_EQ(obj.type, (ParmType{kQualLabel, "Q"}));
  ASSERT_EQ(obj.members.size(), 2u);
  EXPECT_EQ(obj.members[1].dft, "*LIBL");
  EXPECT_EQ(d.parms[0].pmtctl, (PmtctlRef{PmtctlRef::Kind::Label, "P1"}));

  ASSERT_EQ(d.deps.size(), 3u);
  // The & is dropped from parameter names, and operators become codes: *EQ is 0, *NE is 1 and *GE
  // is 4. The quoted '*FILE' keeps its quotes, and the extra parentheses around *GE 1 make no
  // difference. The last number, 11, is the line of the statement.
  EXPECT_EQ(d.deps[0], (DepDefinition{{{"NAME", std::nullopt}, {"OBJ", DepRelation{1, "0"}}},
                                      "USR0001",
                                      DepTerm{"TYPE", DepRelation{0, "'*FILE'"}},
                                      NbrTrue{NbrTrue::kRelation, 4, 1}, 11}));
  // CTL(*ALWAYS) leaves the control term unset, and NBRTRUE(*NONE) is a kind of its own, not the
  // default that a DEP without NBRTRUE gets.
  EXPECT_EQ(d.deps[1],
            (DepDefinition{{{"NAME", std::nullopt}}, std::nullopt, std::nullopt, NbrTrue{NbrTrue::kNone, 0, 0}, 12}));
  EXPECT_EQ(d.deps[2], (DepDefinition{{{"NAME", std::nullopt}, {"TYPE", std::nullopt}}, std::nullopt,
                                      DepTerm{"OBJ", std::nullopt}, NbrTrue{}, 15}));

  ASSERT_EQ(d.pmtctls.size(), 2u);
  // Repeated COND keywords add up, unlike the repeated keywords of a PARM: two from the first and
  // one from the second make three. A bare *SPCFD is stored with code 0, the code of *EQ, and >
  // gives 2, as *GT does.
  EXPECT_EQ(d.pmtctls[0], (PmtctlDefinition{"P1", "TYPE", {{0, "*FILE"}, {0, "*SPCFD"}, {2, "3"}}, NbrTrue{}, 2, 13}));
  // The statement has no label of its own and takes P1 from the one before it.
  EXPECT_EQ(d.pmtctls[1], (PmtctlDefinition{"P1", "NAME", {{0, "*SPCFD"}}, NbrTrue{NbrTrue::kRelation, 3, 2}, 1, 14}));
}

// The second ELEM is three lines below its group, with a PARM and a labelled PMTCTL in between.
// Neither of them ends the group, and the label P does not claim the element.
TEST(DefinitionModel, AnUnlabelledElementJoinsTheLastGroupAcrossOtherStatements) {
  CommandDefinition d = definition_of(lines({"CMD", "PARM KWD(A) TYPE(L1)", "L1: ELEM TYPE(*CHAR)", "PARM KWD(B)",
                                              "P: PMTCTL CTL(A) COND(*SPCFD)", "ELEM TYPE(*NAME)"}));
  ASSERT_EQ(d.parms.size(), 2u);
  ASSERT_EQ(d.parms[0].members.size(), 2u);
  EXPECT_EQ(d.parms[0].members[1].type.code, kName);
}

} // namespace
