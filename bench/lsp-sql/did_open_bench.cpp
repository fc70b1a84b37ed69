// From the editor's didOpen of a generated 1 MB SQL script to the diagnostics the server hands
// its writer: the message decoded, the document stored and analysed, the diagnostics built and
// written as JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "lsp-bench/did_open.hpp"
#include "lsp-sql/sql_support.hpp"
#include "sql/generated_script.hpp"

namespace {

void BM_SqlDidOpenToDiagnostics1MB(benchmark::State& state) {
  lspsql::SqlSupport sql;
  lspbench::did_open_to_diagnostics(state, sql, sqlbench::generated_script(1 << 20), "file:///home/me/big.sql", "sql");
}
BENCHMARK(BM_SqlDidOpenToDiagnostics1MB)->Unit(benchmark::kMillisecond);

} // namespace
