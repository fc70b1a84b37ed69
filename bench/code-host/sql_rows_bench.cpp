// rows_to_json over a page of 100,000 rows by 10 columns of every value kind, as sql.run and
// sql.fetch turn a host page into the editor's rows; then the same rows written as JSON text.
// Rows per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "code-host/serve/sql/value_forms.hpp"
#include "support/json.hpp"

#include "sql_bench_rows.hpp"

namespace {

constexpr std::size_t kRows = 100'000;

using benchrows::columns;
std::vector<ipc::SqlRow> rows() { return benchrows::rows(kRows); }

void BM_RowsToJson(benchmark::State& state) {
  const auto cols = columns();
  const auto data = rows();
  for (auto _ : state) benchmark::DoNotOptimize(codehost::sql::rows_to_json(cols, data));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_RowsToJson)->Unit(benchmark::kMillisecond);

void BM_RowsToJsonText(benchmark::State& state) {
  const auto cols = columns();
  const auto data = rows();
  for (auto _ : state) benchmark::DoNotOptimize(json::write(codehost::sql::rows_to_json(cols, data)));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_RowsToJsonText)->Unit(benchmark::kMillisecond);

} // namespace
