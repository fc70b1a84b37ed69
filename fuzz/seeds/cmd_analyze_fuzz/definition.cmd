             CMD        PROMPT('Work with things') MODE(*PROD *DEBUG) +
                          ALLOW(*ALL) MAXPOS(2) THDSAFE(*COND) MSGF(MYLIB/MYMSGF)
             PARM       KWD(OBJ) TYPE(Q1) MIN(1) KEYPARM(*YES) PROMPT('Object' 1)
             PARM       KWD(TYPE) TYPE(*CHAR) LEN(10) RSTD(*YES) DFT(*ALL) +
                          VALUES(*FILE *PGM) SPCVAL((*ALL X'FF')) PMTCTL(*PMTRQS)
             PARM       KWD(LIST) TYPE(E1) MAX(5) SNGVAL((*NONE 0)) PMTCTL(P1)
             PARM       KWD(NBR) TYPE(*DEC) LEN(5 2) RANGE(-1.5 99.25) VARY(*NO)
 Q1:         QUAL       TYPE(*NAME) LEN(10)
             QUAL       TYPE(*NAME) LEN(10) DFT(*LIBL) SPCVAL((*LIBL) (*CURLIB))
 E1:         ELEM       TYPE(*CHAR) LEN(20) PROMPT('Text')
             ELEM       TYPE(E2) /* a nested list */
 E2:         ELEM       TYPE(*INT4) REL(*GT 0)
             DEP        CTL(&TYPE *EQ *FILE) PARM(&LIST (&NBR *GT 0)) NBRTRUE(*GE 1) MSGID(USR0001)
 P1:         PMTCTL     CTL(TYPE) COND((*EQ *PGM) (*NE *FILE)) NBRTRUE(*EQ 1)
             PMTCTL     CTL(NBR) COND(*SPCFD) LGLREL(*OR)
