SETLL (AppName) RSECP01003;
READE (AppName) RSECP01003;
dsply (name);
SETLL(AppName) file;
test(de) *ymd. A_YMD;
test(de) *iso- fld;
test(de) *dmy/ fld;
test(de) *ymd.;
if *inkc = '1' or
*inkl = '1';
endif;
WRITE ENGAÑO;
§X£ = ÄÖÅ + ÆØ + àÐ;
WRITE CAFÉ;
WRITE engaño;
