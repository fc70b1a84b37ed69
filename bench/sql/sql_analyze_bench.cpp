// The SQL tokeniser and the whole document analysis over generated 1 MB scripts.
#include <benchmark/benchmark.h>

#include <string>

#include "sql/analysis/analysis.hpp"
#include "sql/generated_script.hpp"
#include "sql/lex/tokenize.hpp"

namespace {

// Measures how fast SQL text is tokenised and analysed, over scripts of about 1,048,576 bytes (1
// << 20) that are built in memory before timing starts. The script builders below append whole
// blocks of statements until the wanted size is reached, so a script ends on a complete statement
// and can run a little past that size. The analysis benchmarks make one untimed run first, take
// their counters from its result, and then time repeated runs over the same text. Throughput is
// therefore worked out from the real text size, not from this constant.
constexpr std::size_t kScriptBytes = 1 << 20;

// Times the tokeniser alone, which gives a baseline for how much of the analysis time below goes
// to later stages.
void BM_SqlTokenize1MB(benchmark::State& state) {
  const std::string text = sqlbench::generated_script(kScriptBytes);
  std::size_t tokens = 0;
  for (auto _ : state) {
    auto parser = sql::tokenize(text, sql::Naming::system);
    // Overwritten on each pass with the same count, since the text doesn't change. A failed
    // tokenisation shows up as a counter of 0 rather than stopping the benchmark, so a 0 means
    // that the timing is of the failure path.
    tokens = parser ? parser->tokens.size() : 0;
    // Without this the compiler could drop work whose result is otherwise hardly used.
    benchmark::DoNotOptimize(parser);
  }
  // The library wants the total over the whole run, so the size is multiplied by the iterations,
  // and this has to come after the loop, when their number is final.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["tokens"] = static_cast<double>(tokens);
}
BENCHMARK(BM_SqlTokenize1MB)->Unit(benchmark::kMillisecond);

void BM_SqlAnalyze1MB(benchmark::State& state) {
  const std::string text = sqlbench::generated_script(kScriptBytes);
  // The first analysis loads the message catalogue, once per process.
  const sql::Analysis first = sql::analyze_sql(text, lsp::At());
  for (auto _ : state) {
    // The result is a local of the loop body, so the time includes destroying it as well as
    // building it.
    sql::Analysis a = sql::analyze_sql(text, lsp::At());
    benchmark::DoNotOptimize(a);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  // These sizes describe one analysis, not a sum over the iterations. A change in them between two
  // runs means that the timings no longer compare the same work.
  state.counters["statements"] = static_cast<double>(first.statements.size());
  state.counters["symbols"] = static_cast<double>(first.symbols.size());
  state.counters["references"] = static_cast<double>(first.references.size());
  state.counters["messages"] = static_cast<double>(first.messages.size());
}
BENCHMARK(BM_SqlAnalyze1MB)->Unit(benchmark::kMillisecond);

// A script of statements whose grammar is mostly expressions.
std::string expression_script(std::size_t bytes_wanted) {
  std::string s;
  // The size is tested only before a block, so the last block is always completed. A wanted size
  // of 0 gives an empty script.
  for (int block = 0; s.size() < bytes_wanted; ++block) {
    std::string n = std::to_string(block);
    // The block number goes into both the routine name and an operand: block 7 calls APP.PRICE7
    // and subtracts 7. The arguments mix markers, host variables, nested CASE, predicates and an
    // indexed array to reach many expression forms in one statement.
    s += "CALL APP.PRICE" + n + "(P_ID => ?, P_QTY => (:QTY + 1) * 2 - " + n + ", P_NOTE => 'it''s ' || :NOTE,\n"
         "  P_DUE => DATE '2024-01-31' + 30 DAYS, P_FLAG => CASE WHEN :A IS NULL THEN 0 WHEN :A BETWEEN 1 AND 9 THEN 1 ELSE 2 END,\n"
         "  P_OK => :B NOT IN (1, 2, 3) AND (:C LIKE 'X%' OR :D IS NOT DISTINCT FROM :E), P_ARR => ARRAY[1, 2, 3][2]);\n";
    s += "FETCH RELATIVE -" + n + " FROM C" + n + " INTO :X, :Y:IND, :Z;\n";
    s += "OPEN C" + n + " USING :P1, :P2 || 'x', NEXT VALUE FOR APP/SEQ" + n + ";\n";
    // Adding 100 keeps the number at three digits, so the SQLSTATE has five characters in every
    // block: block 0 gives 75100, block 899 gives 75999 and block 900 starts again at 75100.
    s += "SIGNAL SQLSTATE '75" + std::to_string(100 + block % 900) + "' SET MESSAGE_TEXT = 'order ' || :ID || ' failed';\n";
  }
  return s;
}

void BM_SqlAnalyzeExpressions1MB(benchmark::State& state) {
  const std::string text = expression_script(kScriptBytes);
  // Needed here too, because a benchmark filter can run this one alone, and then the one-time
  // loading would fall into the timed loop.
  const sql::Analysis first = sql::analyze_sql(text, lsp::At());
  for (auto _ : state) {
    sql::Analysis a = sql::analyze_sql(text, lsp::At());
    benchmark::DoNotOptimize(a);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  // Items are statements, so the report also shows statements per second, which is easier to
  // compare between scripts whose statements differ in length.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(first.statements.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["statements"] = static_cast<double>(first.statements.size());
  state.counters["messages"] = static_cast<double>(first.messages.size());
}
BENCHMARK(BM_SqlAnalyzeExpressions1MB)->Unit(benchmark::kMillisecond);

// A script of queries: joins, subqueries, common table expressions, grouping and row limits.
std::string query_script(std::size_t bytes_wanted) {
  std::string s;
  for (int block = 0; s.size() < bytes_wanted; ++block) {
    std::string n = std::to_string(block);
    // Adjacent literals join before any + is applied, and n is a std::string, so each + has a
    // string object on one side. Putting + between two bare literals would not compile.
    s += "SELECT O.ID, O.TOTAL, C.NAME FROM APP.ORDERS" + n + " O JOIN APP.CUSTOMERS C ON C.ID = O.CUSTOMER\n"
         "  LEFT OUTER JOIN APP.NOTES N ON N.ORDER_ID = O.ID WHERE O.TOTAL > (SELECT AVG(TOTAL) FROM APP.ORDERS" + n + ")\n"
         "  AND EXISTS (SELECT 1 FROM APP.LINES L WHERE L.ORDER_ID = O.ID) ORDER BY O.TOTAL DESC FETCH FIRST 10 ROWS ONLY;\n";
    // BIG reads from RECENT, so a common table expression has to be visible to the ones after it
    // as well as to the final SELECT.
    s += "WITH RECENT (ID, TOTAL) AS (SELECT ID, TOTAL FROM APP.ORDERS" + n + " WHERE PLACED > CURRENT DATE - 7 DAYS),\n"
         "  BIG AS (SELECT * FROM RECENT WHERE TOTAL > 1000)\n"
         "SELECT R.ID, B.TOTAL FROM RECENT R, BIG B WHERE R.ID = B.ID OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY;\n";
    s += "SELECT CUSTOMER, COUNT(*) FROM APP.ORDERS" + n + " GROUP BY ROLLUP (CUSTOMER, PLACED) HAVING COUNT(*) > 1\n"
         "  UNION ALL SELECT 'ALL', COUNT(*) FROM APP.ORDERS" + n + " WITH UR;\n";
    // The lateral subquery uses I.ID from the item before it in the same FROM clause, so the order
    // of the two matters.
    s += "SELECT * FROM TABLE (APP.ITEMS(" + n + ")) AS I, LATERAL (SELECT MAX(QTY) FROM APP.LINES WHERE ID = I.ID) M (Q)\n"
         "  WHERE I.KIND IN (SELECT KIND FROM APP.KINDS) LIMIT 5;\n";
  }
  return s;
}

void BM_SqlAnalyzeQueries1MB(benchmark::State& state) {
  const std::string text = query_script(kScriptBytes);
  const sql::Analysis first = sql::analyze_sql(text, lsp::At());
  for (auto _ : state) {
    sql::Analysis a = sql::analyze_sql(text, lsp::At());
    benchmark::DoNotOptimize(a);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(first.statements.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["statements"] = static_cast<double>(first.statements.size());
  state.counters["messages"] = static_cast<double>(first.messages.size());
}
BENCHMARK(BM_SqlAnalyzeQueries1MB)->Unit(benchmark::kMillisecond);

// A script of routines and triggers with SQL PL bodies between ordinary statements.
std::string routine_script(std::size_t bytes_wanted) {
  std::string s;
  for (int block = 0; s.size() < bytes_wanted; ++block) {
    std::string n = std::to_string(block);
    // The table comes first in its block because the routine, trigger and query after it refer to
    // its name and columns.
    s += "CREATE TABLE APP.ORDERS" + n + " (ID INTEGER NOT NULL, CUST INTEGER, AMOUNT DECIMAL(11, 2), PRIMARY KEY (ID));\n";
    // The semicolons inside the body don't end the CREATE statement; only the one after END MAIN
    // does. The declarations keep the order SQL PL demands: variables and conditions, then
    // cursors, then handlers. C1 is opened last and left open, so its rows go back to the caller
    // as the one announced result set.
    s += "CREATE OR REPLACE PROCEDURE APP.TOTAL" + n + " (IN P_CUST INTEGER, OUT P_TOTAL DECIMAL(11, 2))\n"
         "  LANGUAGE SQL MODIFIES SQL DATA DYNAMIC RESULT SETS 1 SET OPTION COMMIT = *NONE, DATFMT = *ISO\n"
         "MAIN: BEGIN\n"
         "  DECLARE V_N INTEGER DEFAULT 0;\n"
         "  DECLARE V_LIMIT CONDITION FOR SQLSTATE '75001';\n"
         "  DECLARE C1 CURSOR WITH RETURN FOR SELECT ID, AMOUNT FROM APP.ORDERS" + n + " WHERE CUST = P_CUST;\n"
         "  DECLARE CONTINUE HANDLER FOR NOT FOUND SET V_N = -1;\n"
         "  SELECT SUM(AMOUNT) INTO P_TOTAL FROM APP.ORDERS" + n + " WHERE CUST = P_CUST;\n"
         "  IF P_TOTAL IS NULL THEN\n    SET P_TOTAL = 0;\n"
         "  ELSEIF P_TOTAL > 1000 THEN\n    SIGNAL V_LIMIT SET MESSAGE_TEXT = 'large';\n"
         "  ELSE\n    SET V_N = V_N + 1;\n  END IF;\n"
         "  FOR R AS SELECT ID FROM APP.ORDERS" + n + " DO\n    SET V_N = V_N + 1;\n  END FOR;\n"
         "  OPEN C1;\n"
         "END MAIN;\n";
    s += "CREATE TRIGGER APP.AUDIT" + n + " AFTER UPDATE OF AMOUNT ON APP.ORDERS" + n + "\n"
         "  REFERENCING OLD AS O NEW AS N FOR EACH ROW MODE DB2ROW\n"
         "  WHEN (N.AMOUNT <> O.AMOUNT)\n"
         "BEGIN ATOMIC\n  INSERT INTO APP.HISTORY (ID, OLD_AMOUNT, NEW_AMOUNT) VALUES (N.ID, O.AMOUNT, N.AMOUNT);\nEND;\n";
    s += "CREATE FUNCTION APP.TAX" + n + " (AMOUNT DECIMAL(11, 2)) RETURNS DECIMAL(11, 2)\n"
         "  LANGUAGE SQL DETERMINISTIC NO EXTERNAL ACTION RETURN AMOUNT * 0.2;\n";
    s += "SELECT ID, AMOUNT FROM APP.ORDERS" + n + " WHERE CUST = 7 ORDER BY AMOUNT DESC;\n";
    // Matches the procedure of the same block: 7 for the IN parameter and a marker for the OUT
    // parameter.
    s += "CALL APP.TOTAL" + n + "(7, ?);\n";
  }
  return s;
}

void BM_SqlAnalyzeRoutines1MB(benchmark::State& state) {
  const std::string text = routine_script(kScriptBytes);
  const sql::Analysis first = sql::analyze_sql(text, lsp::At());
  for (auto _ : state) {
    sql::Analysis a = sql::analyze_sql(text, lsp::At());
    benchmark::DoNotOptimize(a);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(first.statements.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["statements"] = static_cast<double>(first.statements.size());
  state.counters["messages"] = static_cast<double>(first.messages.size());
}
BENCHMARK(BM_SqlAnalyzeRoutines1MB)->Unit(benchmark::kMillisecond);

} // namespace
