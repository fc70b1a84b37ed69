// A generated script of ordinary statements in the SQL both this system's dialect and the
// comparison parser's dialect read: unquoted names, names qualified with "." only, no host
// variables and no isolation clauses. It cycles through seven statements.
#pragma once

#include <cstddef>
#include <string>

namespace sqlbench {

inline constexpr std::size_t kSharedStatementsPerCycle = 7;

// About bytes_wanted bytes of whole cycles; `statements` receives how many statements it holds.
inline std::string shared_script(std::size_t bytes_wanted, std::size_t* statements = nullptr) {
  std::string s;
  std::size_t count = 0;
  for (int cycle = 0; s.size() < bytes_wanted; ++cycle) {
    const std::string n = std::to_string(cycle);
    s += "SELECT ID, NAME, CITY FROM APP.CUSTOMERS WHERE ID > " + n + " ORDER BY NAME FETCH FIRST 5 ROWS ONLY;\n";
    s += "UPDATE APP.ORDERS SET TOTAL = TOTAL * 1.1, NOTE = 'raised' WHERE CUSTOMER IN (1, 2, " + n + ");\n";
    s += "DELETE FROM APP.ORDERS WHERE PLACED BETWEEN " + n + " AND " + n + " + 30;\n";
    s += "CREATE TABLE APP.LEDGER" + n + " (ID INTEGER NOT NULL, AMOUNT DECIMAL(11, 2) NOT NULL, TAX DECIMAL(11, 2) DEFAULT 0, "
         "NOTE VARCHAR(40), PRIMARY KEY (ID));\n";
    s += "SELECT TABLE_NAME, TABLE_TYPE FROM QSYS2.SYSTABLES WHERE TABLE_SCHEMA = 'APP' AND TABLE_NAME LIKE 'LEDGER%';\n";
    s += "SELECT ID, TOTAL FROM APP.ORDERS WHERE TOTAL > 100 ORDER BY ID OFFSET " + n + " ROWS FETCH NEXT 20 ROWS ONLY;\n";
    s += "INSERT INTO APP.ORDERS (ID, CUSTOMER, TOTAL, NOTE) VALUES (" + n + ", 7, 12.50, 'new');\n";
    count += kSharedStatementsPerCycle;
  }
  if (statements) *statements = count;
  return s;
}

} // namespace sqlbench
