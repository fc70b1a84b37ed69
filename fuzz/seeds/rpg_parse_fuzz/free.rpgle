x = a + b * (c - d) ** 2;
if not *in01 and %subst(s : 1 : 2) = 'ab';
chain (k1:k2) file;
exec sql select a into :b from t;
