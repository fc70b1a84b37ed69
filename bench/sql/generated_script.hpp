// A generated SQL script of about the given size: tables with columns, views, indexes,
// procedures, queries, data changes, transaction statements and comments, with a few faults.
#pragma once

#include <string>

namespace sqlbench {

// The size is a lower bound, checked only between blocks: the result can overrun by less than one
// block, and a request of 29 bytes or fewer returns just the two header lines.
inline std::string generated_script(std::size_t bytes_wanted) {
  std::string s = "-- generated\nSET SCHEMA APP;\n";
  for (int block = 0; s.size() < bytes_wanted; ++block) {
    // The block number keeps the created names distinct, as in ORDERS7, BIG7 and CLOSE7.
    std::string n = std::to_string(block);
    s += "CREATE OR REPLACE TABLE APP.ORDERS" + n + " (\n  ID INTEGER NOT NULL,\n  CUSTOMER CHAR(10),\n"
         "  TOTAL DECIMAL(11, 2) DEFAULT 0,\n  PLACED TIMESTAMP,\n  PRIMARY KEY (ID)\n);\n";
    s += "CREATE INDEX APP.ORDERS" + n + "_IX ON APP.ORDERS" + n + " (CUSTOMER, PLACED DESC);\n";
    s += "CREATE VIEW APP.BIG" + n + " AS SELECT ID, TOTAL FROM APP.ORDERS" + n + " WHERE TOTAL > 1000;\n";
    s += "/* the orders of one customer */\n";
    s += "SELECT O.ID, O.TOTAL, C.NAME FROM APP.ORDERS" + n + " O JOIN APP.CUSTOMERS C ON C.ID = O.CUSTOMER\n"
         "  WHERE O.PLACED > CURRENT TIMESTAMP - 30 DAYS AND O.CUSTOMER = :CUST ORDER BY O.TOTAL DESC;\n";
    s += "INSERT INTO APP.ORDERS" + n + " (ID, CUSTOMER, TOTAL) VALUES (?, 'C" + n + "', 12.50);\n";
    s += "UPDATE APP.ORDERS" + n + " SET TOTAL = TOTAL * 1.1 WHERE ID = ?;\n";
    // The body holds semicolons of its own, so splitting the script at each semicolon would cut
    // this one statement into pieces.
    s += "CREATE PROCEDURE APP.CLOSE" + n + " (IN P_ID INTEGER, OUT P_DONE CHAR(1))\n"
         "BEGIN\n  DECLARE V_TOTAL DECIMAL(11, 2);\n  DECLARE C1 CURSOR FOR SELECT TOTAL FROM APP.ORDERS" + n + ";\n"
         "  SET V_TOTAL = 0;\nEND;\n";
    s += "CALL APP.CLOSE" + n + "(1, :DONE);\n";
    s += "SAVEPOINT S" + n + " ON ROLLBACK RETAIN CURSORS;\n";
    s += "COMMIT WORK HOLD;\nROLLBACK TO SAVEPOINT S" + n + ";\nRELEASE SAVEPOINT S" + n + ";\n";
    s += "EXPLAIN COMMIT;\nCLOSE C1;\n";
    s += "LOCK TABLE APP.ORDERS" + n + " IN EXCLUSIVE MODE;\n"; // refused
    s += "SELECT 'it''s', X'C1C2', \"Mixed Case\" FROM SYSIBM.SYSDUMMY1 WHERE 1 <> 2\n"; // no ";": a fault
    // The SELECT above is still open here, so the first semicolon after it is the one ending this
    // line. A reader that resumes after a semicolon therefore starts the next block at its CREATE.
    s += "COMMIT;\n";
  }
  return s;
}

} // namespace sqlbench
