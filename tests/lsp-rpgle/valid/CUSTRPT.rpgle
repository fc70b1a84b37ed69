     HDFTACTGRP(*NO) ACTGRP('QILE') OPTION(*SRCSTMT : *NODEBUGIO)
     HDATEDIT(*YMD) DECEDIT('0.')
      * Customer balance report: fixed-form specifications throughout.
      // A comment written from column 7, in the newer style.
      /COPY QCPYSRC,RPTDEFS
     FCUSTMAST  IF   E           K DISK
     FCUSTOLD   IF       80        DISK
     FQSYSPRT   OF      132        PRINTER OFLIND(*INOF)
     DTotal            S             11P 2 INZ(0)
     DCount            S              5P 0 INZ(0)
     DToday            S               D   INZ(*SYS) DATFMT(*ISO)
     DMonths           S              3A   DIM(12) CTDATA PERRCD(6)
     DCustDS           DS
     D Name                    1     30
     D City                   31     50
     D Zip                    51     60
     DAmounts          DS                  QUALIFIED
     D  Balance                      11P 2
     D  Credit                       11P 2
     DAddTotal         PR            11P 2
     D  amount                       11P 2 VALUE
     D  count                         5P 0 OPTIONS(*NOPASS)
     ICUSTOLD   NS  01
     I                                  1    5  OLDNO
     I                                 6    35  OLDNAME
      * main line
     C     *LOVAL        SETLL     CUSTMAST
     C                   READ      CUSTMAST                               90
     C     *IN90         DOWEQ     *OFF
     C     CUSBAL        ADD       Total         Total
     C     1             ADD       Count         Count                          one more customer
     C                   EVAL      Total = AddTotal(CUSBAL : Count)
      // the big ones get a line of their own
     C                   IF        Total > 100000
     C                   EXCEPT    BIGTOT
     C                   ENDIF
     C                   MOVEL     CUSNAM        Name
     C                   Z-ADD     0             Amounts.Credit
     C                   READ      CUSTMAST                               90
     C                   ENDDO
     C                   READ      CUSTOLD                                91
     C                   EXSR      Summary
     C                   SETON                                        LR
     C     Summary       BEGSR
     C                   EXCEPT    TOTALS
     C                   ENDSR
     OQSYSPRT   E            BIGTOT      1
     O                       CUSNAM              40
     OQSYSPRT   E            TOTALS      2
     O                       Total         1     30
     O                                           40 'records'
     O                       Count         Z     50
     PAddTotal         B
     DAddTotal         PI            11P 2
     D  amount                       11P 2 VALUE
     D  count                         5P 0 OPTIONS(*NOPASS)
     Dresult           S             11P 2
     C                   EVAL      result = amount
     C                   IF        %PARMS >= 2
     C                   EVAL      result = result + count
     C                   ENDIF
     C                   RETURN    result
     PAddTotal         E
**CTDATA Months
JANFEBMARAPRMAYJUN
JULAUGSEPOCTNOVDEC
