             CMD        PROMPT(USR0001) PMTFILE(MYLIB/PROMPTS)
             PARM       TEXT *CHAR 8192 MIN(1) VARY(*YES *INT2) PROMPT(USR0002)
             PARM       CODE *HEX 2 DFT(X'0001')
             PARM       OBJ Q1 MIN(1)
 Q1:         QUAL       *NAME 10
             QUAL       *NAME 10 DFT(*LIBL) SPCVAL((*LIBL) (*CURLIB))
             PARM       LINES E1 MAX(4) LISTDSPL(*INT4)
 E1:         ELEM       *DEC (5 0) DFT(1)
             ELEM       *CHAR 4
             PARM       KWD(N) TYPE(*INT4) RTNVAL(*YES)
             PARM       KWD(L) TYPE(*UINT2) CONSTANT(80) MIN(1)
             PARM       A *CHAR 8 X
             PARM       KWD(B) TYPE(*HEX) LEN(257) /* never closed
