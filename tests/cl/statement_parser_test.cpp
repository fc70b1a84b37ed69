// Each source statement maps to its tree (in the compact form of tree_text.hpp) or, prefixed by
// "error: ", to the exact text that refuses it.
#include <gtest/gtest.h>

#include <string>

#include "cl/statement_parser.hpp"
#include "cl/tree_text.hpp"
#include "cmd-lex/statement.hpp"

namespace {

// Runs one source line through the tokenizer and then the statement parser, and folds the three
// possible outcomes into one string that the tests can compare. A parsed statement comes back as
// its tree text, a refused one as the parser's message behind the prefix. For example, `GOTO END`
// gives `Goto(END)`, while a bare `GOTO` gives `error: GOTO needs a label`.
std::string parse(const std::string& source) {
  auto head = cmdlex::cmd_parse_line(source, cmdlex::Dialect::Cl);
  // This text has no "error: " prefix, so a line that the tokenizer rejects cannot pass for a
  // refusal by the parser. The check has to come before head is dereferenced in the next call.
  if (!head) return "tokenizer failure";
  // The two ones are the statement's index and line. text_of prints neither of them, nor the
  // source text passed last, so they do not affect the tree text returned here.
  auto statement = cl::parse_statement(*head, 1, 1, source);
  if (!statement) return "error: " + statement.error();
  // Only the label and the kind of the statement reach the string. A change to the way text_of
  // prints a node therefore changes the expected text of the rows that contain such a node.
  return cltest::text_of(*statement);
}

// One row of the table. Both pointers refer to string literals, which live as long as the program,
// so the copies GoogleTest makes of a row stay valid.
struct Case {
  const char* source;
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Case. With it a failing row is reported by its source statement; without it the
// struct would be dumped as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.source; }

// Adds no state to TestWithParam. TEST_P and the instantiation below both have to name this class,
// or the rows and the test body do not meet.
class StatementTable : public testing::TestWithParam<Case> {};

// Runs as a separate test for each row, so a failing row does not hide the others. The comparison
// is by content, because parse returns a std::string, and it is exact down to spaces and letter
// case.
TEST_P(StatementTable, ParsesToItsTreeOrError) { EXPECT_EQ(parse(GetParam().source), GetParam().expected); }

// GoogleTest numbers the rows from zero in list order, so a row put in the middle shifts the
// numbers of those after it. The rows pin defaults as well as written values: `DCLF ORDERS` prints
// the library *LIBL, DOFOR without BY prints a step of 1, and %BIN(&S) prints start 1 and length
// 0. They also pin what is dropped without an error: `PGM &A` gives `Pgm[]` and `LEAVE CMDLBL(A
// B)` gives `Leave()`, while `GOTO CMDLBL(A B)` is refused.
INSTANTIATE_TEST_SUITE_P(
    Statements, StatementTable,
    testing::Values(
        // PGM and the commands without parameters
        Case{"PGM", "Pgm[]"}, Case{"PGM PARM(&A &b)", "Pgm[A B]"},
        Case{"PGM PARM(&A B)", "error: B is not a CL variable"},
        Case{"PGM &A", "Pgm[]"}, // PARM is keyword only
        Case{"ENDPGM", "EndPgm"}, Case{"DO", "Do"}, Case{"ENDDO", "EndDo"}, Case{"SELECT", "Select"},
        Case{"ENDSELECT", "EndSelect"}, Case{"RETURN", "Return"}, Case{"DMPCLPGM", "DmpClPgm"},
        Case{"enddo", "EndDo"},
        // labels and unknown commands
        Case{"LOOP:", "LOOP: Other()"}, Case{"END: ENDPGM", "END: EndPgm"},
        Case{"SNDPGMMSG MSG('Hi') TOPGMQ(*EXT)", "Other(SNDPGMMSG MSG('Hi') TOPGMQ(*EXT))"},
        Case{"QSYS/CHGVAR VAR(&A) VALUE(1)", "ChgVar(&A 1)"},
        Case{"?MYLIB/MYCMD X", "Other(?MYLIB/MYCMD X)"},
        // DCL
        Case{"DCL VAR(&A) TYPE(*DEC) LEN(7 2)", "Dcl(&A *DEC len=7 dec=2)"},
        Case{"DCL &A *CHAR 10", "Dcl(&A *CHAR len=10)"},
        Case{"DCL &A *CHAR 10 'x'", "Dcl(&A *CHAR len=10 value=text:x)"},
        Case{"DCL &A *DEC (5 0) -12.5", "Dcl(&A *DEC len=5 dec=0 value=num:-12.5)"},
        Case{"DCL &A *CHAR VALUE(X'C1c2')", "Dcl(&A *CHAR value=hex:X'C1C2')"},
        Case{"DCL &A *LGL VALUE('1')", "Dcl(&A *LGL value=text:1)"},
        Case{"DCL &A *CHAR VALUE(*BLANK)", "Dcl(&A *CHAR value=text:*BLANK)"},
        Case{"DCL &A TYPE(*INT) LEN(+4)", "Dcl(&A *INT len=4)"},
        Case{"DCL &P *PTR", "Dcl(&P *PTR)"}, Case{"DCL &U *UINT 2", "Dcl(&U *UINT len=2)"},
        Case{"DCL TYPE(*CHAR)", "error: DCL needs VAR"}, Case{"DCL VAR(A) TYPE(*CHAR)", "error: A is not a CL variable"},
        Case{"DCL VAR(&A) *CHAR", "error: DCL needs TYPE"},
        Case{"DCL &A TYPE(*CHAR *DEC)", "error: DCL needs TYPE"},
        Case{"DCL &A *FLOAT", "error: TYPE(*FLOAT) is not a CL type"},
        Case{"DCL &A *DEC LEN(7 X)", "error: LEN(7 X) is not valid"},
        Case{"DCL &A *DEC LEN(7 999)", "error: decimal positions are a number"},
        Case{"DCL &A *DEC LEN(7.5)", "error: LEN is a number"},
        Case{"DCL &A *CHAR LEN(-1)", "error: LEN is a number"},
        Case{"DCL &A *CHAR LEN(99999999999)", "error: LEN is a number"},
        Case{"DCL &A *CHAR LEN(1 2 3)", "error: LEN(1 2 3) is not valid"},
        Case{"DCL &A *CHAR LEN()", "error: LEN() is not valid"},
        Case{"DCL &A *CHAR VALUE(A B)", "error: VALUE(A B) is not a constant"},
        Case{"DCL &A *CHAR VALUE(&B)", "error: &B is not a constant"},
        Case{"DCL &A *CHAR STG(*AUTO)", "Dcl(&A *CHAR)"},
        Case{"DCL &A *CHAR STG(*BASED) BASPTR(&P)", "Dcl(&A *CHAR based=&P)"},
        Case{"DCL &A *CHAR STG(*BASED)", "error: STG(*BASED) needs BASPTR"},
        Case{"DCL &A *CHAR STG(*BASED) BASPTR(P)", "error: P is not a CL variable"},
        Case{"DCL &A *CHAR STG(*DEFINED) DEFVAR(&B)", "Dcl(&A *CHAR defined=&B@1)"},
        Case{"DCL &A *CHAR STG(*DEFINED) DEFVAR(&B 5)", "Dcl(&A *CHAR defined=&B@5)"},
        Case{"DCL &A *CHAR STG(*DEFINED) DEFVAR(&B X)", "error: DEFVAR(&VAR position)"},
        Case{"DCL &A *CHAR STG(*DEFINED) DEFVAR(&B 1.5)", "error: DEFVAR position"},
        Case{"DCL &A *CHAR STG(*DEFINED)", "error: STG(*DEFINED) needs DEFVAR"},
        Case{"DCL &A *CHAR STG(*STATIC)", "error: STG(*STATIC) is not valid"},
        Case{"DCL &A *CHAR STG(*BASED *AUTO)", "Dcl(&A *CHAR)"},
        // DCLF and DCLPRCOPT
        Case{"DCLF FILE(MYLIB/ORDERS)", "Dclf(MYLIB/ORDERS)"}, Case{"DCLF ORDERS", "Dclf(*LIBL/ORDERS)"},
        Case{"DCLF FILE(ORDERS MYLIB) RCDFMT(*ALL)", "Dclf(MYLIB/ORDERS)"},
        Case{"DCLF (ORDERS) RCDFMT(F1 *ALL F2) OPNID(IN)", "Dclf(*LIBL/ORDERS fmts=[F1 F2] opnid=IN)"},
        Case{"DCLF FILE(ORDERS) OPNID(A B)", "Dclf(*LIBL/ORDERS)"}, Case{"DCLF", "error: DCLF needs FILE"},
        Case{"DCLF FILE('X')", "error: 'X' is not an object name"},
        Case{"DCLF FILE(A B C)", "error: A B C is not an object name"},
        Case{"DCLPRCOPT DFTACTGRP(*NO) ACTGRP(X) LOG", "DclPrcOpt(DFTACTGRP=*NO ACTGRP=X)"},
        // CHGVAR and receivers
        Case{"CHGVAR VAR(&A) VALUE(&B + 1)", "ChgVar(&A (+ &B 1))"}, Case{"CHGVAR &A 'x'", "ChgVar(&A 'x')"},
        Case{"CHGVAR VAR(%SST(&S 1 3)) VALUE('ABC')", "ChgVar(Sst(&S 1 3) 'ABC')"},
        Case{"CHGVAR %SUBSTRING(&S &I (&N - 1)) 'x'", "ChgVar(Sst(&S &I (- &N 1)) 'x')"},
        Case{"CHGVAR VAR(%SST(&S)) VALUE('A')", "error: %SST takes a variable, a start and a length"},
        Case{"CHGVAR VAR(%BIN(&S)) VALUE(1)", "ChgVar(Bin(&S 1 0) 1)"},
        Case{"CHGVAR VAR(%BINARY(&S 3 2)) VALUE(1)", "ChgVar(Bin(&S 3 2) 1)"},
        Case{"CHGVAR VAR(%BIN(S)) VALUE(1)", "error: %BIN needs a variable first"},
        Case{"CHGVAR VAR(%SST()) VALUE(1)", "error: %SST needs a variable first"},
        Case{"CHGVAR VAR(%SST(&S * 3)) VALUE(1)", "error: * is not an operand"},
        Case{"CHGVAR VAR(%OFFSET(&P)) VALUE(0)", "ChgVar(Offset(&P) 0)"},
        Case{"CHGVAR VAR(%OFFSET(&P 1)) VALUE(0)", "error: %OFFSET takes a pointer variable"},
        Case{"CHGVAR VAR(%OFS(&P)) VALUE(0)", "ChgVar(Offset(&P) 0)"},
        Case{"CHGVAR VAR(%OFS('P')) VALUE(0)", "error: %OFS takes a pointer variable"},
        Case{"CHGVAR VAR(%TRIM(&S)) VALUE(1)", "error: %TRIM(&S) cannot receive a value"},
        Case{"CHGVAR VAR(&A &B) VALUE(1)", "error: &A &B cannot receive a value"},
        Case{"CHGVAR VALUE(1)", "error: CHGVAR needs VAR"}, Case{"CHGVAR &A", "error: CHGVAR needs VALUE"},
        Case{"CHGVAR &A VALUE()", "error: an operand is missing"},
        // IF, ELSE, WHEN, OTHERWISE and nested commands
        Case{"IF (&A *EQ 1) GOTO END", "If((*EQ &A 1) then=Goto(END))"},
        Case{"IF (&A *EQ 1) (GOTO END)", "If((*EQ &A 1) then=Goto(END))"},
        Case{"IF (&A *EQ 1) ('X')", "error: Command 'X' in library *LIBL was not found."},
        Case{"ELSE (CHGVAR &A 2)", "Else( cmd=ChgVar(&A 2))"},
        Case{"IF COND(&A *EQ 1)", "If((*EQ &A 1))"},
        Case{"IF COND(&A) THEN(DO)", "If(&A then=Do)"},
        Case{"IF COND(&A) THEN(GOTO CMDLBL(END))", "If(&A then=Goto(END))"},
        Case{"IF COND(&A) THEN(IF COND(&B) THEN(CHGVAR &C 1))", "If(&A then=If(&B then=ChgVar(&C 1)))"},
        Case{"IF COND(&A) THEN()", "If(&A)"}, Case{"IF COND(&A) THEN(X:)", "If(&A)"},
        Case{"IF COND(&A) THEN('X')", "error: Command 'X' in library *LIBL was not found."},
        Case{"IF COND(&A) THEN(GOTO)", "error: GOTO needs a label"},
        Case{"IF THEN(GOTO X)", "error: a condition is needed"}, Case{"IF COND()", "error: an operand is missing"},
        Case{"ELSE CMD(CHGVAR &A 2)", "Else( cmd=ChgVar(&A 2))"}, Case{"ELSE DO", "Else( cmd=Do)"},
        Case{"ELSE", "Else()"},
        Case{"WHEN (&A *GT 0) THEN(CALLSUBR S1)", "When((*GT &A 0) then=CallSubr(S1))"},
        Case{"WHEN", "error: a condition is needed"},
        Case{"OTHERWISE CMD(RETURN)", "Otherwise( cmd=Return)"}, Case{"OTHERWISE", "Otherwise()"},
        // A command written bare takes the rest of the statement, its keyword parameters included;
        // the statement's own keywords are looked for only before it.
        Case{"IF (&A *EQ '1') CHGVAR VAR(&B) VALUE('1')", "If((*EQ &A '1') then=ChgVar(&B '1'))"},
        Case{"IF (&A *EQ '1') CHGVAR &B VALUE('1')", "If((*EQ &A '1') then=ChgVar(&B '1'))"},
        Case{"ELSE CHGVAR VAR(&B) VALUE('2')", "Else( cmd=ChgVar(&B '2'))"},
        Case{"WHEN (&A *EQ '1') CHGVAR VAR(&B) VALUE('1')", "When((*EQ &A '1') then=ChgVar(&B '1'))"},
        Case{"OTHERWISE CHGVAR VAR(&P) VALUE(&Q)", "Otherwise( cmd=ChgVar(&P &Q))"},
        Case{"ELSE SBMJOB CMD(CALL PGM(X)) JOB(Y)", "Else( cmd=Other(SBMJOB CMD(CALL PGM(X)) JOB(Y)))"},
        Case{"IF (&A) IF COND(&B) THEN(GOTO X)", "If(&A then=If(&B then=Goto(X)))"},
        Case{"ELSE IF (&B) CHGVAR VAR(&C) VALUE(1)", "Else( cmd=If(&B then=ChgVar(&C 1)))"},
        Case{"IF (&A *EQ '1') CHGVAR", "error: CHGVAR needs VAR"},
        Case{"IF (&A *EQ '1') CHGVAR VAR(&B)", "error: CHGVAR needs VALUE"},
        Case{"ELSE CHGVAR VALUE('2')", "error: CHGVAR needs VAR"},
        // loops
        Case{"DOWHILE (&I *LT 10)", "DoWhile((*LT &I 10))"}, Case{"DOWHILE", "error: DOWHILE needs COND"},
        Case{"DOUNTIL COND(&DONE)", "DoUntil(&DONE)"}, Case{"DOUNTIL", "error: DOUNTIL needs COND"},
        Case{"DOFOR VAR(&I) FROM(1) TO(&N)", "DoFor(&I 1 &N 1)"}, Case{"DOFOR &I 10 1 -1", "DoFor(&I 10 1 -1)"},
        Case{"DOFOR FROM(1) TO(2)", "error: DOFOR needs VAR"}, Case{"DOFOR &I", "error: DOFOR needs FROM"},
        Case{"DOFOR &I 1", "error: DOFOR needs TO"}, Case{"DOFOR I 1 2", "error: I is not a CL variable"},
        Case{"LEAVE", "Leave()"}, Case{"LEAVE CMDLBL(LOOP)", "Leave(LOOP)"}, Case{"LEAVE CMDLBL(A B)", "Leave()"},
        Case{"ITERATE LOOP", "Iterate(LOOP)"},
        // GOTO, CALL, TFRCTL, CALLPRC
        Case{"GOTO CMDLBL(END)", "Goto(END)"}, Case{"GOTO", "error: GOTO needs a label"},
        Case{"GOTO CMDLBL(A B)", "error: GOTO needs one label"},
        Case{"CALL PGM(&PGMNAME)", "Call(&PGMNAME [])"},
        Case{"CALL PGM(LIB/PGM) PARM(*N 'X' &V (&A + 1))", "Call(LIB/PGM [*N text:X &V expr:(+ &A 1)])"},
        Case{"CALL PGM(PGM LIB) PARM(5 X'FF' WORD (&V))", "Call(LIB/PGM [num:5 hex:X'FF' text:WORD &V])"},
        Case{"CALL PGM('X')", "error: 'X' is not an object name"},
        Case{"CALL PGM(&LIB/&PGM)", "Call(&LIB/&PGM [])"},
        Case{"CALL PGM(MYLIB/&PGM) PARM(('ABC' (*CHAR 10)) (&N (*DEC 15 5)) (1 (*INT 4)))",
             "Call(MYLIB/&PGM [text:ABC &N num:1])"},
        Case{"CALL PGM(A) PARM(('ABC' (*FOO 10)))", "error: unexpected (*FOO 10) in the expression"},
        Case{"CALL PGM(A) PARM(%TRIM(&X))", "error: %TRIM(&X) is not a constant"},
        Case{"CALL PGM(A) PARM((&A *EQ))", "error: an operand is missing"},
        Case{"CALL", "error: CALL needs PGM"}, Case{"TFRCTL", "error: CALL needs PGM"},
        Case{"TFRCTL PGM(MYPGM) PARM(&A)", "TfrCtl(*LIBL/MYPGM [&A])"},
        Case{"CALLPRC PRC('myProc') PARM((&A *BYVAL) &B)", "CallPrc(myProc [&A:val &B:ref])"},
        Case{"CALLPRC PRC(P) PARM((&A *BYREF) (&A + 1) ('x' *CAT &B)) RTNVAL(&R)",
             "CallPrc(P [&A:ref (+ &A 1):ref (*CAT 'x' &B):ref] rtn=&R)"},
        Case{"CALLPRC PRC(P) RTNVAL(*NONE)", "CallPrc(P [])"},
        Case{"CALLPRC PRC(P) RTNVAL(%SST(&S 1 2))", "CallPrc(P [] rtn=Sst(&S 1 2))"},
        Case{"CALLPRC PRC(&P)", "error: CALLPRC needs PRC"}, Case{"CALLPRC PRC(A B)", "error: CALLPRC needs PRC"},
        Case{"CALLPRC", "error: CALLPRC needs PRC"}, Case{"CALLPRC P PARM(+)", "error: an operand is missing"},
        // MONMSG
        Case{"MONMSG MSGID(CPF0000 CPF9999) EXEC(GOTO ERR)", "MonMsg([CPF0000 CPF9999] exec=Goto(ERR))"},
        Case{"MONMSG CPF0864 CMPDTA('abc')", "MonMsg([CPF0864] cmpdta=abc)"},
        Case{"MONMSG CPF0864 CMPDTA(*NONE)", "MonMsg([CPF0864])"},
        Case{"MONMSG CPF0864 CMPDTA(XYZ)", "MonMsg([CPF0864] cmpdta=XYZ)"},
        Case{"MONMSG MSGID()", "MonMsg([])"}, Case{"MONMSG", "error: MONMSG needs MSGID"},
        Case{"MONMSG CPF0000 EXEC(CHGVAR)", "error: CHGVAR needs VAR"},
        Case{"MONMSG CPF0864 *NONE (GOTO EOF)", "MonMsg([CPF0864] exec=Goto(EOF))"},
        // EXEC by position, written without parentheses: the rest of the statement
        Case{"MONMSG CPF0000 *N GOTO ERROR", "MonMsg([CPF0000] exec=Goto(ERROR))"},
        Case{"MonMsg CPF0000 *N GoTo Error", "MonMsg([CPF0000] exec=Goto(ERROR))"},
        Case{"MONMSG (CPF9801 CPF9810) 'X' CHGVAR &A 1", "MonMsg([CPF9801 CPF9810] cmpdta=X exec=ChgVar(&A 1))"},
        Case{"MONMSG CPF0000 *N GOTO", "error: GOTO needs a label"},
        Case{"MONMSG CPF0000 EXEC(RETURN) GOTO ERROR", "MonMsg([CPF0000] exec=Return)"},
        Case{"MONMSG CPF0000 *N CHGVAR VAR(&A) VALUE('1')", "MonMsg([CPF0000] exec=ChgVar(&A '1'))"},
        Case{"MONMSG CPF0000 *N SNDPGMMSG MSGID(CPF9898) EXEC(X)",
             "MonMsg([CPF0000] exec=Other(SNDPGMMSG MSGID(CPF9898) EXEC(X)))"},
        Case{"MONMSG CPF0000 *N CHGVAR VAR(&A)", "error: CHGVAR needs VALUE"},
        // subroutines
        Case{"SUBR SUBR(CALC)", "Subr(CALC)"}, Case{"SUBR", "error: SUBR needs a name"},
        Case{"SUBR SUBR(A B)", "error: SUBR needs one name"}, Case{"ENDSUBR", "EndSubr()"},
        Case{"ENDSUBR RTNVAL(&RC)", "EndSubr(&RC)"}, Case{"RTNSUBR RTNVAL(-1)", "RtnSubr(-1)"},
        Case{"RTNSUBR RTNVAL(*)", "error: * is not an operand"},
        Case{"CALLSUBR SUBR(CALC) RTNVAL(&RC)", "CallSubr(CALC rtn=&RC)"},
        Case{"CALLSUBR SUBR(CALC) RTNVAL(*NONE)", "error: *NONE cannot receive a value"},
        Case{"CALLSUBR", "error: CALLSUBR needs SUBR"}, Case{"CALLSUBR SUBR()", "error: CALLSUBR needs one name"},
        // file I/O
        Case{"RCVF", "FileIo(RCVF)"}, Case{"RCVF RCDFMT(*FILE) OPNID(IN)", "FileIo(RCVF opnid=IN)"},
        Case{"SNDF RCDFMT(FMT1)", "FileIo(SNDF rcdfmt=FMT1)"}, Case{"SNDRCVF", "FileIo(SNDRCVF)"},
        Case{"WAIT OPNID(A B)", "FileIo(WAIT)"}, Case{"ENDRCV", "FileIo(ENDRCV)"},
        Case{"CLOSE OPNID(IN)", "Close(IN)"}, Case{"CLOSE", "Close()"},
        // data areas
        Case{"RTVDTAARA DTAARA(*LDA (1 10)) RTNVAR(&X)", "RtvDtaara(*LIBL/*LDA (1 10) &X)"},
        Case{"RTVDTAARA DTAARA(LIB/AREA 5 2) RTNVAR(&X)", "RtvDtaara(LIB/AREA (5 2) &X)"},
        Case{"RTVDTAARA (AREA ()) &X", "RtvDtaara(*LIBL/AREA &X)"},
        Case{"RTVDTAARA DTAARA((AREA LIB)) RTNVAR(&X)", "error: (AREA LIB) is not a data area"},
        Case{"RTVDTAARA DTAARA(AREA (1)) RTNVAR(&X)", "error: AREA (1) is not a data area"},
        Case{"RTVDTAARA DTAARA(AREA 1) RTNVAR(&X)", "error: AREA 1 is not a data area"},
        Case{"RTVDTAARA DTAARA(&LIB/MYDTA) RTNVAR(&X)", "RtvDtaara(&LIB/MYDTA &X)"},
        Case{"RTVDTAARA DTAARA(&DTA (1 10)) RTNVAR(&X)", "RtvDtaara(*LIBL/&DTA (1 10) &X)"},
        Case{"CHGDTAARA DTAARA(QTEMP/MYDTA *ALL) VALUE(&X)", "ChgDtaara(QTEMP/MYDTA &X)"},
        Case{"CHGDTAARA DTAARA(A/B C) VALUE(1)", "error: A/B C is not a data area"},
        Case{"RTVDTAARA DTAARA('A' (* 1)) RTNVAR(&X)", "error: * is not an operand"},
        Case{"RTVDTAARA DTAARA('A' 1 2) RTNVAR(&X)", "error: 'A' 1 2 is not an object name"},
        Case{"RTVDTAARA", "error: RTVDTAARA needs DTAARA"}, Case{"RTVDTAARA *LDA", "error: RTVDTAARA needs RTNVAR"},
        Case{"CHGDTAARA DTAARA(*LDA) VALUE('x')", "ChgDtaara(*LIBL/*LDA 'x')"},
        Case{"CHGDTAARA", "error: CHGDTAARA needs DTAARA"}, Case{"CHGDTAARA *LDA", "error: CHGDTAARA needs VALUE"}));

// A keyword wins over position, and positional values after a keyword are never found.
TEST(StatementParser, PositionalValuesStopAtTheFirstKeyword) {
  // &A fills VAR by position and VALUE(2) is found by its keyword. The 3 has no parameter left to
  // fill and is dropped without an error.
  EXPECT_EQ(parse("CHGVAR &A VALUE(2) 3"), "ChgVar(&A 2)");
  // VAR is written as a keyword here, so the 3 behind it is not taken for VALUE, and the statement
  // is refused as if no value had been written.
  EXPECT_EQ(parse("CHGVAR VAR(&A) 3"), "error: CHGVAR needs VALUE");
  // When a keyword is given twice the first one counts, and the second causes no error.
  EXPECT_EQ(parse("GOTO CMDLBL(X) CMDLBL(Y)"), "Goto(X)");
}

// The outer statement keeps its source exactly as written, while the command inside THEN gets a
// text rendered again from its tokens. The nested command has no position of its own and takes
// over the index and line of the statement around it.
TEST(StatementParser, NestedStatementsCarryTheirValuesAsTextAndTheOuterPosition) {
  // The lower-case `goto` and `end` are there to tell the two texts apart: they stay as they are
  // in the outer text and come out in upper case in the nested one.
  std::string source = "IF COND(&A *EQ 1) THEN(LBL: goto CMDLBL(end))";
  auto head = cmdlex::cmd_parse_line(source, cmdlex::Dialect::Cl);
  // An assertion that ends the test, unlike EXPECT, because the next line dereferences head.
  ASSERT_TRUE(head);
  // Index and line get different values, neither of them 1, so that swapping the two or falling
  // back to a fixed first position would show in the checks below.
  auto s = cl::parse_statement(*head, 7, 12, source);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->text, source);
  EXPECT_EQ(s->index, 7u);
  EXPECT_EQ(s->line, 12u);
  // std::get throws if the statement was not parsed as an IF. The first star takes the command out
  // of THEN, which may be empty, and the second reaches the statement held there. The result is a
  // reference into s, so s has to outlive it.
  const auto& nested = **std::get<cl::stmt::If>(s->kind).then;
  // The label belongs to the nested text, and the keyword CMDLBL is kept, although the tree itself
  // stores only the label name END.
  EXPECT_EQ(nested.text, "LBL: GOTO CMDLBL(END)");
  // The label is optional, and an empty optional does not equal a string, so this also checks that
  // a label is present.
  EXPECT_EQ(nested.label, "LBL");
  EXPECT_EQ(nested.index, 7u);
  EXPECT_EQ(nested.line, 12u);

  // The nested GOTO lies behind a holder inside the IF. Once the copy has its own, equality must
  // compare the contents of the two holders and not their addresses.
  cl::ClStatement copy = *s; // deep
  EXPECT_EQ(copy, *s);
}

// Deep nesting is refused with the parser's message instead of exhausting the stack.
TEST(StatementParser, NestingIsBounded) {
  // Builds `levels` openings, the inner text and as many closings: nest(2, "(", "1", ")") gives
  // `((1))`. An empty `close` serves prefix operators, so nest(2, "*NOT ", "&B", "") gives `*NOT
  // *NOT &B`.
  auto nest = [](int levels, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    s += inner;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
  };
  // The limit is part of the message. If it changes, this text has to follow, and the 150 and 300
  // below have to stay on either side of it.
  const std::string too_deep = "error: the statement is nested more than 200 levels deep";

  // Only the start is compared, because the full tree text would spell out all 150 nested IFs.
  EXPECT_EQ(parse(nest(150, "IF COND(&A) THEN(", "RETURN", ")")).substr(0, 3), "If(");
  // The refusal arises deep inside the nested commands and still comes out as the plain message,
  // with no text added by the levels around it.
  EXPECT_EQ(parse(nest(300, "IF COND(&A) THEN(", "RETURN", ")")), too_deep);
  // Parentheses that only group leave no node behind, so 150 pairs around 1 print as plain 1.
  EXPECT_EQ(parse("CHGVAR &A " + nest(150, "(", "1", ")")), "ChgVar(&A 1)");
  // 100000 levels go far beyond the limit, so the parser has to stop on its count and not after
  // walking the whole depth. The tokenizer must also get through such a line, since its failure
  // would give another text.
  EXPECT_EQ(parse("CHGVAR &A " + nest(100000, "(", "1", ")")), too_deep);
  // Prefix operators nest without any parentheses of their own, so counting parentheses alone
  // would miss this chain.
  EXPECT_EQ(parse("CHGVAR &A (" + nest(100000, "*NOT ", "&B", "") + ")"), too_deep);
  EXPECT_EQ(parse("CHGVAR &A (" + nest(100000, "- ", "&B", "") + ")"), too_deep);
  // A unary plus changes nothing and leaves no node. A run of them must not use up a level each,
  // which is why this line is accepted where the same number of minus signs is refused.
  EXPECT_EQ(parse("CHGVAR &A (" + nest(100000, "+ ", "&B", "") + ")"), "ChgVar(&A &B)");
  // Arguments of built-in functions are expressions again, so each call inside a call counts
  // towards the same limit.
  EXPECT_EQ(parse("CHGVAR &A " + nest(100000, "%TRIM(", "&B", ")")), too_deep);
  // Parentheses around an object name are unwrapped too, as `DCLF (ORDERS)` in the table shows, so
  // the limit has to hold outside expressions as well.
  EXPECT_EQ(parse("DCLF " + nest(100000, "(", "F", ")")), too_deep);
  // The data area is refused for its depth even though the &X for RTNVAR is present and valid.
  EXPECT_EQ(parse("RTVDTAARA " + nest(100000, "(", "F", ")") + " &X"), too_deep);
}

} // namespace
