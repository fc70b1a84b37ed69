             CMD        PROMPT('Cierre del año')
             PARM       KWD(AÑO) TYPE(*DEC) LEN(4) MIN(1) +

             PROMPT('Año')
             PARM       KWD(FICHERO) TYPE(QUALÑ) PROMPT('Fichero')
 QUALÑ:      QUAL       TYPE(*NAME) LEN(10)
             QUAL       TYPE(*NAME) LEN(10) DFT(*LIBL) SPCVAL((*LIBL))
             DEP        CTL(&AÑO *GT 0) PARM(&FICHERO)
