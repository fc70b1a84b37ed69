**FREE
dcl-ds config likeds(base) inz(*likeds);;
dcl-s n int(10);
exec sql select count(*) into :n from applib.orders as "ord";
exec sql select o."total" into :n
  from xmltable('$d/o' passing xmlparse(document :doc) as "d"
       columns "total" int path 'it''s', "a;b""c" int path 'n') as o
  where o."total" || 'x;' != ? -- it's a note
    and c[1] = 2 /* it's ; /* nested */ still
    a comment */ ;
exec sql select "open from t;
x = 1;;
secs = (mins - secs) *60;
ts = (ms + OFFSET) *10000;
if *in60 = *on;
endif;
for idx = 1 to ds.To.Count by ds.by;
endfor;
for i = to(1) downto by;
endfor;
x = a *;
x = 1; y
