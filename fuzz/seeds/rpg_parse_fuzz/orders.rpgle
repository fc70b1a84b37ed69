// Order pricing: reads an order's lines, prices them and writes the total back.
ctl-opt dftactgrp(*no) actgrp(*caller) option(*srcstmt : *nodebugio)
        datfmt(*iso) timfmt(*iso) decedit('0.');

/copy qcpysrc,orderdefs
/include qcpysrc,errproto

dcl-f ordhdr disk(*ext) keyed usage(*input : *update) extdesc('ORDHDR') extfile(*extdesc);
dcl-f orddtl disk keyed usage(*input) rename(orddtlr : dtlrec) prefix(d_);
dcl-f report printer(132) oflind(overflow) usropn;

dcl-c MAX_LINES const(200);
dcl-c COMPANY 'Acme Widgets';

dcl-s overflow ind inz(*on);
dcl-s total packed(11 : 2) inz;
dcl-s lineCount int(10);
dcl-s today date(*iso) inz(*sys);
dcl-s stamp timestamp;
dcl-s message varchar(256) ccsid(*utf8);
dcl-s buffer varchar(100);
dcl-s found int(10);
dcl-s i uns(5);

dcl-ds line_t qualified template;
  item char(15);
  qty packed(7 : 0);
  price zoned(9 : 2);
end-ds;

dcl-ds order_t qualified template;
  orderNo char(10);
  customer char(8);
  lines likeds(line_t) dim(MAX_LINES);
  lineCount int(10);
end-ds;

dcl-ds current likeds(order_t) inz(*likeds);

dcl-ds psds psds qualified;
  program *proc;
  status *status;
  user char(10) pos(254);
end-ds;

dcl-ds address qualified;
  street varchar(40);
  dcl-subf city varchar(30);
  zip char(10);
end-ds;

// One name for two ways of formatting; the prototype with OVERLOAD has no END-PR.
dcl-pr fmt varchar(20) overload(fmtAmount : fmtDate);
dcl-pr fmtAmount varchar(20);
  amount packed(11 : 2) const;
end-pr;
dcl-pr fmtDate varchar(20);
  dcl-parm when date const;
end-pr;

dcl-pr priceOrder packed(11 : 2);
  order likeds(order_t) const;
  discount packed(5 : 2) value options(*nopass);
end-pr;

dcl-pr sendMail extpgm('SNDMAILPGM');
  recipient char(64) const;
  subject varchar(128) const;
end-pr;

// A service procedure whose name is also a fixed-form operation code.
dcl-pr scan int(10);
  text varchar(100) const;
end-pr;

dcl-pi *n;
  orderNo char(10);
end-pi;

exec sql set option commit = *none, closqlcsr = *endmod;

current.orderNo = orderNo;
chain (orderNo) ordhdr;
if not %found(ordhdr);
  message = 'Order ' + %trim(orderNo) + ' not found';
  logError(message);
  *inlr = *on;
  return;
endif;

setll (orderNo) orddtl;
reade (orderNo) orddtl;
dow not %eof(orddtl) and lineCount < MAX_LINES;
  lineCount += 1;
  current.lines(lineCount).item = d_item;
  current.lines(lineCount).qty = d_qty;
  current.lines(lineCount).price = d_price;
  reade (orderNo) orddtl;
enddo;
current.lineCount = lineCount;

monitor;
  total = priceOrder(current);
on-error 1211 : *file;
  total = 0;
on-error;
  total = -1;
endmon;

select;
when total > 1000;
  message = 'Large order of ' + fmt(total);
when total = 0;
  message = 'Empty order of ' + fmt(today);
other;
  message = 'Order ' + %char(total);
endsl;

for i = 1 to current.lineCount by 1;
  if current.lines(i).qty <= 0;
    iter;
  endif;
  stamp = %timestamp();
endfor;

buffer = %trim(current.customer);
scan(buffer);
found = scan(message);

exec sql
  update ordhdr
     set total = :total,                   -- the priced total
         changed = current timestamp
   where orderno = :orderNo;

if sqlcode <> 0;
  sendMail('ops@example.com' : 'Order update failed: ' + %char(sqlcode));
endif;

*inlr = *on;
return;

dcl-proc priceOrder;
  dcl-pi *n packed(11 : 2);
    order likeds(order_t) const;
    discount packed(5 : 2) value options(*nopass);
  end-pi;

  dcl-s sum packed(11 : 2) inz(0);
  dcl-s n int(10);
  dcl-s rate packed(5 : 2);

  if %parms() >= %parmnum(discount);
    rate = discount;
  else;
    rate = 0;
  endif;

  for n = 1 to order.lineCount;
    sum += order.lines(n).qty * order.lines(n).price;
  endfor;

  return sum - (sum * rate / 100);
end-proc priceOrder;

dcl-proc fmtAmount;
  dcl-pi *n varchar(20);
    amount packed(11 : 2) const;
  end-pi;
  return %trim(%editc(amount : 'J'));
end-proc;

dcl-proc fmtDate;
  dcl-pi *n varchar(20);
    dcl-parm when date const;
  end-pi;
  return %char(when : *eur);
end-proc;

dcl-proc scan;
  dcl-pi *n int(10);
    text varchar(100) const;
  end-pi;
  return %scan(ORDER_SEPARATOR : text);
end-proc;
