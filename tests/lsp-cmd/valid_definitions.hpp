// Command definitions written for the tests in the forms production sources use, each of which
// the host creates a command from: the language server must publish no error for any of them.
#pragma once

#include <string_view>

namespace cmdtest {

// One table entry. Both members are views that own nothing, so whatever they refer to must outlive
// the entry; the string literals used below last for the whole run of the program.
struct ValidDefinition {
  // Says which forms the definition exercises, so keep it in step when a form is added to the text
  // or taken out of it.
  std::string_view name;
  std::string_view text;
};

// Each entry must stay free of errors as a whole, so a change to one value can require another.
// Labels are used before they are defined: OBJ names QUALOBJ, and MEMBERS names ISFILE, both of
// which stand further down. Defaults agree with their limits: OBJTYPE defaults to *FILE, which is
// in its VALUES list, and *END stands for 99999, which fits (5 0). In the last entry the plus sign
// inside the CHOICE string skips the leading blanks of the next record, giving 'S=Sí, N=No'; the
// blank record after CONSTANT(*DSP) + is deliberate input and must not be tidied away.
inline constexpr ValidDefinition kValidDefinitions[] = {
    {"a copy command: a QUAL list, SPCVAL, RSTD values, PMTCTL and DEP", R"CMD(
/* CPYTHING: copies an object to another library */
             CMD        PROMPT('Copy an object to a library')
             PARM       KWD(OBJ) TYPE(QUALOBJ) MIN(1) PROMPT('Object')
             PARM       KWD(OBJTYPE) TYPE(*CHAR) LEN(7) RSTD(*YES) +
                          DFT(*FILE) VALUES(*FILE *PGM *DTAARA) +
                          PROMPT('Object type')
             PARM       KWD(TOLIB) TYPE(*NAME) LEN(10) DFT(*SAME) +
                          SPCVAL((*SAME) (*CURLIB)) PROMPT('To library')
             PARM       KWD(DATA) TYPE(*LGL) RSTD(*YES) DFT(*YES) +
                          SPCVAL((*YES '1') (*NO '0')) PROMPT('Copy the data')
             PARM       KWD(MEMBERS) TYPE(*NAME) LEN(10) DFT(*ALL) +
                          SPCVAL((*ALL)) MAX(50) SNGVAL((*NONE)) +
                          PMTCTL(ISFILE) PROMPT('Members')
 QUALOBJ:    QUAL       TYPE(*NAME) LEN(10) MIN(1)
             QUAL       TYPE(*NAME) LEN(10) DFT(*LIBL) +
                          SPCVAL((*LIBL) (*CURLIB)) PROMPT('Library')
 ISFILE:     PMTCTL     CTL(OBJTYPE) COND((*EQ *FILE))
             DEP        CTL(&OBJTYPE *NE *FILE) PARM((&MEMBERS *EQ *ALL)) +
                          MSGID(CPD9999)
)CMD"},
    {"a notice command as the prompter writes it: values by position, *HEX, VARY, CONSTANT", R"CMD(
             CMD        PROMPT('Send a notice')
             PARM       TEXT *CHAR 512 MIN(1) EXPR(*YES) CASE(*MIXED) +
                          VARY(*YES *INT2) PROMPT('Text')
             PARM       TOUSR *NAME 10 DFT(*SYSOPR) SPCVAL((*SYSOPR) +
                          (*ALLACT)) PROMPT('To user')
             PARM       CODE *HEX 2 DFT(X'0001') PROMPT('Code')
             PARM       LINES E1 PROMPT('Lines')
 E1:         ELEM       *DEC (5 0) DFT(1) RANGE(1 99999) PROMPT('First')
             ELEM       *DEC (5 0) DFT(*END) SPCVAL((*END 99999)) +
                          PROMPT('Last')
             PARM       SEVERITY *INT2 DFT(30) RANGE(0 99) PROMPT('Severity')
             PARM       KWD(BUFFER) TYPE(*CHAR) LEN(8192) VARY(*YES *INT2) +
                          CONSTANT(' ')
             PARM       KWD(LEVEL) TYPE(*INT4) CONSTANT(80) MIN(1)
)CMD"},
    {"a retrieve command for CL callers: return variables of every kind, an ELEM list, KEYPARM", R"CMD(
             CMD        PROMPT('Retrieve order totals') MAXPOS(3)
             PARM       KWD(ORDER) TYPE(*DEC) LEN(9 0) MIN(1) KEYPARM(*YES) +
                          PROMPT('Order number')
             PARM       KWD(TOTAL) TYPE(*DEC) LEN(15 2) RTNVAL(*YES) +
                          PROMPT('Total (15 2)')
             PARM       KWD(LINES) TYPE(*INT4) RTNVAL(*YES) PROMPT('Lines (4)')
             PARM       KWD(STATUS) TYPE(*CHAR) LEN(1) RTNVAL(*YES) +
                          PROMPT('Status (1)')
             PARM       KWD(FOUND) TYPE(*LGL) RTNVAL(*YES) PROMPT('Found')
             PARM       KWD(NOTE) TYPE(*X) LEN(20) RTNVAL(*YES) PROMPT('Note')
             PARM       KWD(WAREHOUSE) TYPE(WHS) MAX(10) PROMPT('Warehouses')
 WHS:        ELEM       TYPE(*CHAR) LEN(3) MIN(1) EXPR(*YES) PROMPT('Code')
             ELEM       TYPE(*UINT2) DFT(1) PROMPT('Priority')
             PARM       KWD(DETAIL) TYPE(*CHAR) LEN(4) RSTD(*YES) DFT(*NO) +
                          VALUES(*YES *NO) PMTCTL(*PMTRQS) PROMPT('Detail')
             DEP        CTL(*ALWAYS) PARM(&TOTAL &LINES &STATUS) NBRTRUE(*GE 1)
)CMD"},
    {"a year-end close command from a shop whose code page has N WITH TILDE: a blank record after a "
     "plus sign, a comment after a continued string", R"CMD(
             CMD        PROMPT('Cierre anual')
             PARM       KWD(AÑO) TYPE(*CHAR) LEN(4) MIN(1) PROMPT('Año')
             PARM       KWD(LIBRO) TYPE(LIBROÑ) PROMPT('Libro')
             PARM       KWD(MODO) TYPE(*CHAR) LEN(4) CONSTANT(*DSP) +

 LIBROÑ:     QUAL       TYPE(*NAME) LEN(10)
             QUAL       TYPE(*NAME) DFT(*LIBL) SPCVAL((*LIBL)) +
                          PROMPT('Biblioteca')
             PARM       KWD(BLOQUEO) TYPE(*CHAR) LEN(1) RSTD(*YES) DFT(N) +
                          VALUES(S N) CHOICE('S=Sí, +
                          N=No') PROMPT('Bloqueo') /* 'Reset Lock +
                          Flag' */
             DEP        CTL(&AÑO *EQ '0000') PARM(BLOQUEO)
)CMD"},
};

} // namespace cmdtest
