     HNOMAIN OPTION(*NODEBUGIO)
      // Service procedures: fixed-form definitions, free-form bodies.
      /COPY QCPYSRC,MIXDEFS
     DCounter          S             10I 0 INZ(0)
     DLabel            S             20A   VARYING INZ('start')
     DRates            DS                  DIM(10) QUALIFIED
     D code                           3A
     D rate                           7P 4
     DBump             PR            10I 0
     D by                            10I 0 CONST
     DDescribe         PR            40A   VARYING OVERLOAD(DescNum:DescText)
     DDescNum          PR            40A   VARYING
     D n                             10I 0 CONST
     DDescText         PR            40A   VARYING
     D t                             20A   CONST VARYING
     DShtdn            PR              N
     PBump             B                   EXPORT
     DBump             PI            10I 0
     D by                            10I 0 CONST
      /FREE
       // a comment in free form
      // a comment written from column seven inside /free
       Counter += by;      // this note runs on past column eighty               into the comment area
       if Counter > 1000;
         Counter = 0;
         Shtdn();
       endif;
       return Counter;                                                          // the count so far
      /END-FREE
     PBump             E
     PDescNum          B
     DDescNum          PI            40A   VARYING
     D n                             10I 0 CONST
        // free-form statements in columns 8-80, without /free
        return 'number ' + %char(n);
     PDescNum          E
     PDescText         B
     DDescText         PI            40A   VARYING
     D t                             20A   CONST VARYING
      /FREE
        return 'text ' + t;
      /END-FREE
     PDescText         E
     PShtdn            B
     DShtdn            PI              N
      /FREE
        return %shtdn();
      /END-FREE
     PShtdn            E
     PReset            B                   EXPORT
      // a procedure with no interface and fixed-form calculations
     C                   EVAL      Counter = 0
     C                   EVAL      Label = Describe(Counter) + ' ' +
     C                             Describe('x')
     PReset            E
