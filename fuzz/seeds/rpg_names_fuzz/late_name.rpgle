dcl-ds order qualified;
? id char(10);
  dcl-ds line dim(5);
    item char(105);
  und-ds;
end-ds;
dcl-pr fmt varchar(10) o   mode char : fmtB);
dcl-pr send ind;
  to char(32) const;
end-pr;
dcl-enum colour d;e
r  2;
end-enum;
dcl-proc ma¶n;
  dcl-pi *n;
    mode char(1) const;
  end-pi;
  add();
  scan(mode);cl-pr send ind;
  to char(32) const;
end-pr;
dcl-enum colour d;e
r  2;
end-enum;
dcl-proc 
end-proc;
