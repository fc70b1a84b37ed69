PGM PARM(&A &B)
DCL VAR(&A) TYPE(*CHAR) LEN(10)
LOOP: IF COND(&A *EQ %SST(&B 1 2) |> X'C1') +
  THEN(GOTO LOOP) /* note */
CHG-
VAR ?*LIB(X) ??Y(1)
SNDMSG 'it''s' ¬= a<=b -5 +.5
ENDPGM /* open
