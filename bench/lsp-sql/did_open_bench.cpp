// From the editor's didOpen of a generated 1 MB SQL script to the diagnostics the server hands
// its writer: the message decoded, the document stored and analysed, the diagnostics built and
// written as JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "lsp-bench/did_open.hpp"
#include "lsp-sql/sql_support.hpp"
#include "sql/generated_script.hpp"
#include "sql/shared_script.hpp"

namespace {

void BM_SqlDidOpenToDiagnostics1MB(benchmark::State& state) {
  lspsql::SqlSupport sql;
  lspbench::did_open_to_diagnostics(state, sql, sqlbench::generated_script(1 << 20), "file:///home/me/big.sql", "sql");
}
BENCHMARK(BM_SqlDidOpenToDiagnostics1MB)->Unit(benchmark::kMillisecond);

// The script of ordinary statements that the side-by-side benchmark shares with the C parser.
void BM_SqlDidOpenSharedScript1MB(benchmark::State& state) {
  lspsql::SqlSupport sql;
  std::size_t statements = 0;
  const std::string text = sqlbench::shared_script(1 << 20, &statements);
  lspbench::did_open_to_diagnostics(state, sql, text, "file:///home/me/shared.sql", "sql");
  state.counters["statements/s"] = benchmark::Counter(static_cast<double>(statements) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SqlDidOpenSharedScript1MB)->Unit(benchmark::kMillisecond);

} // namespace
