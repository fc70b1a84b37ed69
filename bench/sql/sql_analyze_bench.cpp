// The SQL tokeniser and the whole document analysis over a generated 1 MB script.
#include <benchmark/benchmark.h>

#include "sql/analysis/analysis.hpp"
#include "sql/generated_script.hpp"
#include "sql/lex/tokenize.hpp"

namespace {

constexpr std::size_t kScriptBytes = 1 << 20;

void BM_SqlTokenize1MB(benchmark::State& state) {
  const std::string text = sqlbench::generated_script(kScriptBytes);
  std::size_t tokens = 0;
  for (auto _ : state) {
    auto parser = sql::tokenize(text, sql::Naming::system);
    tokens = parser ? parser->tokens.size() : 0;
    benchmark::DoNotOptimize(parser);
  }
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
    sql::Analysis a = sql::analyze_sql(text, lsp::At());
    benchmark::DoNotOptimize(a);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["statements"] = static_cast<double>(first.statements.size());
  state.counters["symbols"] = static_cast<double>(first.symbols.size());
  state.counters["references"] = static_cast<double>(first.references.size());
  state.counters["messages"] = static_cast<double>(first.messages.size());
}
BENCHMARK(BM_SqlAnalyze1MB)->Unit(benchmark::kMillisecond);

} // namespace
