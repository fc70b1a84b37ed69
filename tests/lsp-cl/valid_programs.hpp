// CL programs written for the tests in the forms production programs use, each of which the
// host's compiler accepts: the language server must publish no error for any of them.
#pragma once

#include <array>
#include <string_view>

namespace cltest {

// An entry is an aggregate of views into string literals, which live as long as the program, so
// the table can be built at compile time and owns nothing. The last member has a default, so an
// entry that declares no file stops after its text. There is room for two expected messages: a
// program with a third DCLF statement needs a larger array, and a slot that is not filled is an
// empty view, not a message to look for.
struct ValidProgram {
  // Says in words which forms the program is there to hold. The year-end entry writes its name as
  // two literals side by side, which the compiler joins into one; a comma between them would turn
  // the second half into the text and push the real text into the files.
  std::string_view name;
  std::string_view text;
  // The files of its DCLF statements, which a server without the host always reports as not
  // found, each as it is published ("LINE error CPD0744 file LIB/FILE was not found").
  std::array<std::string_view, 2> files{};
};

// Layout is part of what these programs hold, so reformatting can take a case away. The pricing
// routine needs its missing blanks: &QTY*GE 100 has to be read as a comparison, &QTY*&PRICE as a
// product. The year-end close needs the empty record after VALUE('CONTAB') +, which ends that DCL
// despite the plus. The programs make sense as programs too: in the clean-up job &N * 10 + 1 gives
// 1, 11 and 21, the starts of the three ten-character names in &LIBS.
inline constexpr ValidProgram kValidPrograms[] = {
    {"a nightly batch driver: SELECT, DOFOR, MONMSG, a subroutine, data areas with substrings", R"CL(
/* ORDBATCH: runs the nightly order batch in the library of its environment */
             PGM        PARM(&ENV &RUNDATE)
             DCL        VAR(&ENV) TYPE(*CHAR) LEN(3)
             DCL        VAR(&RUNDATE) TYPE(*CHAR) LEN(8)
             DCL        VAR(&LIB) TYPE(*CHAR) LEN(10)
             DCL        VAR(&MSG) TYPE(*CHAR) LEN(256)
             DCL        VAR(&CMD) TYPE(*CHAR) LEN(3000)
             DCL        VAR(&CMDLEN) TYPE(*DEC) LEN(15 5) VALUE(3000)
             DCL        VAR(&COUNT) TYPE(*DEC) LEN(5)
             DCL        VAR(&I) TYPE(*INT) LEN(4)
             DCL        VAR(&STATUS) TYPE(*CHAR) LEN(1) VALUE('N')
             DCL        VAR(&MSGID) TYPE(*CHAR) LEN(7)
             DCL        VAR(&MSGDTA) TYPE(*CHAR) LEN(512)

             MONMSG     MSGID(CPF0000) EXEC(GOTO CMDLBL(ERROR))

             SELECT
             WHEN       COND(&ENV *EQ 'PRD') THEN(CHGVAR VAR(&LIB) VALUE('ORDPRD'))
             WHEN       COND(&ENV *EQ 'TST') THEN(CHGVAR &LIB 'ORDTST')
             OTHERWISE  CMD(CHGVAR &LIB 'ORDDEV')
             ENDSELECT

             ADDLIBLE   LIB(&LIB) POSITION(*FIRST)
             MONMSG     MSGID(CPF2103)

             RTVDTAARA  DTAARA(&LIB/ORDCTL (1 1)) RTNVAR(&STATUS)
             IF         COND(&STATUS='Y') THEN(DO)
                SNDPGMMSG  MSG('The batch already ran today.') TOPGMQ(*EXT)
                RETURN
             ENDDO

             CHGDTAARA  DTAARA(&LIB/ORDCTL (1 1)) VALUE('R')
             DOFOR      VAR(&I) FROM(1) TO(3) BY(1)
                CHGVAR     VAR(&CMD) VALUE('CALL PGM(' *TCAT &LIB *TCAT '/ORDSTEP' +
                             *TCAT %CHAR(&I) *TCAT ')')
                CALL       PGM(QSYS/QCMDEXC) PARM(&CMD &CMDLEN)
                CHGVAR     VAR(&COUNT) VALUE(&COUNT + 1)
             ENDDO

             CALLSUBR   SUBR(FINISH)
             CHGDTAARA  DTAARA(&LIB/ORDCTL *ALL) VALUE('Y')
             RETURN

 ERROR:      RCVMSG     MSGTYPE(*EXCP) MSGDTA(&MSGDTA) MSGID(&MSGID)
             SNDPGMMSG  MSGID(&MSGID) MSGF(QCPFMSG) MSGDTA(&MSGDTA) +
                          MSGTYPE(*ESCAPE)

             SUBR       SUBR(FINISH)
                CHGVAR     &MSG ('Steps run: ' || %CHAR(&COUNT))
                SNDPGMMSG  MSG(&MSG) TOPGMQ(*EXT)
             ENDSUBR
             ENDPGM
)CL"},
    {"a service program's entry: procedures, pointers, defined and based storage, built-ins", R"CL(
             PGM        PARM(&REQUEST &REPLY)
             DCLPRCOPT  DFTACTGRP(*NO) ACTGRP(*CALLER) BNDDIR(MYLIB/UTILS)
             DCL        VAR(&REQUEST) TYPE(*CHAR) LEN(1024)
             DCL        VAR(&REPLY) TYPE(*CHAR) LEN(32767)
             DCL        VAR(&KEY) TYPE(*CHAR) LEN(10) STG(*DEFINED) DEFVAR(&REQUEST 1)
             DCL        VAR(&BODY) TYPE(*CHAR) LEN(1014) STG(*DEFINED) DEFVAR(&REQUEST 11)
             DCL        VAR(&PTR) TYPE(*PTR)
             DCL        VAR(&OFFSET) TYPE(*UINT) LEN(4)
             DCL        VAR(&CHUNK) TYPE(*CHAR) LEN(16) STG(*BASED) BASPTR(&PTR)
             DCL        VAR(&POS) TYPE(*INT) LEN(4)
             DCL        VAR(&LEN) TYPE(*INT) LEN(4)
             DCL        VAR(&RC) TYPE(*INT) LEN(4)
             DCL        VAR(&AMOUNT) TYPE(*DEC) LEN(11 2)
             DCL        VAR(&FLAG) TYPE(*LGL) VALUE('0')
             DCL        VAR(&CRLF) TYPE(*CHAR) LEN(2) VALUE(X'0D25')

             CHGVAR     VAR(&PTR) VALUE(%ADDR(&BODY))
             CHGVAR     VAR(&OFFSET) VALUE(%OFS(&PTR))
             CHGVAR     VAR(%OFS(&PTR)) VALUE(&OFFSET + 4)
             CHGVAR     VAR(&POS) VALUE(%SCAN('=' &BODY))
             IF         COND(&POS *GT 0) THEN(DO)
                CHGVAR     VAR(&LEN) VALUE(&POS-1)
                CHGVAR     VAR(%SST(&REPLY 1 10)) VALUE(%SST(&BODY 1 &LEN))
             ENDDO
             ELSE       CMD(CHGVAR VAR(&FLAG) VALUE('1'))

             CALLPRC    PRC('parseAmount') PARM((&BODY) (&LEN *BYVAL)) +
                          RTNVAL(&RC)
             IF         COND(&RC *NE 0 *AND *NOT &FLAG) THEN(GOTO CMDLBL(FAIL))
             CALLPRC    PRC(LOGREQ) PARM((&KEY *BYREF) (%ADDRESS(&REQUEST) *BYVAL))
             CHGVAR     VAR(&AMOUNT) VALUE(%DEC(%TRIM(&BODY) 11 2))

             DOWHILE    COND(%SST(&REPLY 1 1) *EQ ' ')
                CHGVAR     VAR(&REPLY) VALUE(%TRIML(&REPLY) *CAT &CRLF)
                LEAVE
             ENDDO
             RETURN

 FAIL:       CHGVAR     VAR(&REPLY) VALUE('ERROR' *BCAT %CHAR(&RC))
             ENDPGM
)CL"},
    {"a clean-up job: qualified special values and variables as qualifiers", R"CL(
/* CLNUP: clears the work libraries and grants the reader authority to them */
             PGM
             DCL        VAR(&LIBS) TYPE(*CHAR) LEN(30) +
                          VALUE('WRK1      WRK2      WRK3')
             DCL        VAR(&LIB) TYPE(*CHAR) LEN(10)
             DCL        VAR(&N) TYPE(*DEC) LEN(3)
             DCL        VAR(&START) TYPE(*INT) LEN(4)
             DCL        VAR(&USER) TYPE(*CHAR) LEN(10) VALUE('READER')
             DCL        VAR(&DATE) TYPE(*CHAR) LEN(6)
             DCL        VAR(&JOBTYPE) TYPE(*CHAR) LEN(1)

             RTVJOBA    TYPE(&JOBTYPE) DATE(&DATE)
             IF         COND(&JOBTYPE *EQ '1') THEN(DO)
                SBMJOB     CMD(CALL PGM(CLNUP)) JOB(CLNUP) JOBQ(QBATCH)
                RETURN
             ENDDO

             DOFOR      VAR(&N) FROM(0) TO(2)
                CHGVAR     VAR(&START) VALUE(&N * 10 + 1)
                CHGVAR     VAR(&LIB) VALUE(%SST(&LIBS &START 10))
                CHKOBJ     OBJ(QSYS/&LIB) OBJTYPE(*LIB)
                MONMSG     MSGID(CPF9801) EXEC(ITERATE)
                CLRLIB     LIB(&LIB)
                GRTOBJAUT  OBJ(&LIB/*ALL) OBJTYPE(*ALL) USER(&USER) AUT(*USE)
                GRTOBJAUT  OBJ(QSYS/&LIB) OBJTYPE(*LIB) USER(&USER) AUT(*USE)
             ENDDO

             DLTF       FILE(QTEMP/*ALL) /* the work files of this job */
             MONMSG     CPF0000
             RMVLIBLE   LIB(WRK1)
             MONMSG     MSGID(CPF2104 CPF2110)
             DLTOVR     FILE(*ALL)
             ENDPGM
)CL"},
    {"a prompt helper: positional THEN and CMD, %PARMS, %SWITCH, DOUNTIL", R"CL(
             PGM        PARM(&OPTION &COUNT)
             DCL        VAR(&OPTION) TYPE(*CHAR) LEN(2)
             DCL        VAR(&COUNT) TYPE(*DEC) LEN(5 0)
             DCL        VAR(&TRIES) TYPE(*UINT) LEN(2)
             DCL        VAR(&TEXT) TYPE(*CHAR) LEN(80)
             DCL        VAR(&UPPER) TYPE(*CHAR) LEN(2)

             IF         COND(%PARMS() *LT 2) THEN(CHGVAR VAR(&COUNT) VALUE(1))
             CHGVAR     VAR(&UPPER) VALUE(%UPPER(&OPTION))
             IF         (%SWITCH(1XXXXXXX)) (CHGVAR &COUNT (&COUNT * 2))
             DOUNTIL    COND(&TRIES *GE 3 *OR &UPPER *EQ 'OK')
                CHGVAR     VAR(&TRIES) VALUE(&TRIES + 1)
                CHGVAR     VAR(&TEXT) VALUE('Try ' *CAT %CHAR(&TRIES) *BCAT 'of 3')
                SNDPGMMSG  MSG(&TEXT) TOPGMQ(*PRV)
                IF         (&TRIES *EQ 2) CHGVAR &UPPER 'OK'
             ENDDO
             SELECT
                WHEN       (&UPPER *EQ 'OK') (RETURN)
                WHEN       (%CHECK('0123456789' &OPTION) *NE 0) +
                             THEN(SNDPGMMSG MSG('Not a number') TOPGMQ(*PRV))
                OTHERWISE  (CHGVAR &COUNT 0)
             ENDSELECT
             ENDPGM
)CL"},
    {"an order entry screen: a display file with its indicators and a data file with OPNID", R"CL(
/* ORDENT: shows the orders of a customer and takes the new quantity */
             PGM
             DCLF       FILE(MYLIB/ORDENTD) RCDFMT(PROMPT DETAIL)
             DCLF       FILE(MYLIB/ORDHDR) OPNID(HDR)
             DCL        VAR(&COUNT) TYPE(*DEC) LEN(5 0)
             DCL        VAR(&MSG) TYPE(*CHAR) LEN(78)

 PROMPT:     SNDRCVF    RCDFMT(PROMPT)
             IF         COND(&IN03 *OR &IN12) THEN(RETURN)
             IF         COND(&CUSTNO *EQ ' ') THEN(DO)
                CHGVAR     VAR(&MSG) VALUE('Enter a customer number')
                CHGVAR     VAR(&IN40) VALUE('1')
                GOTO       CMDLBL(PROMPT)
             ENDDO
             OVRDBF     FILE(ORDHDR) TOFILE(MYLIB/ORDHDR) SHARE(*YES)
             OPNQRYF    FILE((MYLIB/ORDHDR)) OPNID(ORDHDR) +
                          QRYSLT('CUSTNO *EQ "' *CAT &CUSTNO *CAT '"')
             DOWHILE    COND('1')
                RCVF       OPNID(HDR)
                MONMSG     MSGID(CPF0864) EXEC(LEAVE)
                CHGVAR     VAR(&COUNT) VALUE(&COUNT + 1)
                CHGVAR     VAR(&ORDNO) VALUE(&HDR_ORDNO)
                CHGVAR     VAR(&QTY) VALUE(&HDR_QTY)
                SNDRCVF    RCDFMT(DETAIL)
                IF         COND(&IN03) THEN(LEAVE)
             ENDDO
             CLOSE      OPNID(HDR)
             CLOF       OPNID(ORDHDR)
             DLTOVR     FILE(ORDHDR)
             IF         COND(&COUNT *EQ 0) THEN(CHGVAR &MSG 'No orders')
             GOTO       CMDLBL(PROMPT)
             ENDPGM
)CL",
     {"4 error CPD0744 file MYLIB/ORDENTD was not found", "5 error CPD0744 file MYLIB/ORDHDR was not found"}},
    {"a pricing routine: arithmetic and comparisons written without blanks", R"CL(
             PGM        PARM(&QTY &PRICE &TOTAL)
             DCL        VAR(&QTY) TYPE(*DEC) LEN(7 0)
             DCL        VAR(&PRICE) TYPE(*DEC) LEN(9 2)
             DCL        VAR(&TOTAL) TYPE(*DEC) LEN(11 2)
             DCL        VAR(&PCT) TYPE(*DEC) LEN(3 0) VALUE(0)
             DCL        VAR(&I) TYPE(*INT) LEN(4)
             DCL        VAR(&N) TYPE(*INT) LEN(4) VALUE(4)
             DCL        VAR(&CODE) TYPE(*CHAR) LEN(4) VALUE('A1B2')
             DCL        VAR(&C) TYPE(*CHAR) LEN(1)

             CHGVAR     VAR(&TOTAL) VALUE(&QTY*&PRICE)
             IF         COND(&QTY*GE 100) THEN(CHGVAR &PCT 5)
             IF         COND(&QTY*GE 1000*AND&PRICE*GT 10) THEN(CHGVAR &PCT (&PCT*2))
             CHGVAR     VAR(&TOTAL) VALUE(&TOTAL-&TOTAL*&PCT/100)
             DOFOR      VAR(&I) FROM(1) TO(&N-1) BY(1)
                CHGVAR     VAR(&C) VALUE(%SST(&CODE (&I+1) 1))
                IF         COND(&C*EQ'B') THEN(CHGVAR &TOTAL (&TOTAL+1))
                IF         COND(2*&I+1*GT&N) THEN(LEAVE)
             ENDDO
             DOFOR      VAR(&I) FROM(&N) TO(1) BY(-1)
                CHGVAR     VAR(&TOTAL) VALUE(1+&TOTAL-10*&I/&N)
             ENDDO
             IF         COND(&TOTAL<0) THEN(CHGVAR &TOTAL 0)
             ENDPGM
)CL"},
    {"a year-end close from a shop whose code page has N WITH TILDE: blank records after plus signs, "
     "commands by position with keywords, a comment after a continued string", R"CL(
/* CIERREANO: closes the year in the accounting library */
             PGM        PARM(&AÑO)
             DCL        VAR(&AÑO) TYPE(*CHAR) LEN(4)
             DCL        VAR(&LIBÑ) TYPE(*CHAR) LEN(10) VALUE('CONTAB') +

             DCL        VAR(&MENSAJE) TYPE(*CHAR) LEN(80)
             DCL        VAR(&HECHO) TYPE(*LGL)

             CRTBNDDIR  BNDDIR(QTEMP/CIERRE) TEXT('Servicios del cierre +
                          anual') /* 'Cierre +
                          anual' */ +

             ADDBNDDIRE BNDDIR(QTEMP/CIERRE) OBJ((&LIBÑ/SRVCIERRE *SRVPGM))
             MONMSG     CPF5D0B *N CHGVAR VAR(&HECHO) VALUE('1')

             IF         (&AÑO *EQ ' ') CHGVAR VAR(&AÑO) VALUE('2024')
             ELSE       CHGVAR VAR(&MENSAJE) VALUE('Cierre del año ' *CAT &AÑO)
             SELECT
             WHEN       (&HECHO) CHGVAR VAR(&MENSAJE) VALUE('Ya cerrado')
             OTHERWISE  CALL PGM(&LIBÑ/CIERRE) PARM(&AÑO)
             ENDSELECT
             SNDPGMMSG  MSG(&MENSAJE) TOPGMQ(*EXT)
 FINÑ:      ENDPGM
)CL"},
};

} // namespace cltest
