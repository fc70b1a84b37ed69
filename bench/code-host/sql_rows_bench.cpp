// rows_to_json over a page of 100,000 rows by 10 columns of every value kind, as sql.run and
// sql.fetch turn a host page into the editor's rows; then the same rows written as JSON text.
// Rows per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "code-host/serve/sql/value_forms.hpp"
#include "support/json.hpp"

namespace {

constexpr std::size_t kRows = 100'000;

tev::SqlColumn column(std::string name, std::string type, std::uint16_t scale = 0) {
  tev::SqlColumn c;
  c.name = c.label = std::move(name);
  c.type = std::move(type);
  c.scale = scale;
  return c;
}

std::vector<tev::SqlColumn> columns() {
  return {column("ID", "BIGINT"),  column("NAME", "VARCHAR"),      column("CODE", "CHAR"),
          column("NOTE", "CLOB"),  column("DATA", "VARBINARY"),    column("DAY", "DATE"),
          column("AT", "TIME"),    column("STAMP", "TIMESTAMP", 6), column("OK", "BOOLEAN"),
          column("GONE", "INTEGER")};
}

std::vector<ipc::SqlRow> rows() {
  using V = ipc::SqlValue;
  std::vector<ipc::SqlRow> out;
  out.reserve(kRows);
  for (std::size_t i = 0; i < kRows; ++i) {
    const auto n = static_cast<std::int64_t>(i);
    out.push_back({V{V::Integer{n * 7919}}, V{V::Text{2, "customer " + std::to_string(i)}}, V{V::Text{3, "A1  "}},
                   V{V::Text{4, "a note of some length for row " + std::to_string(i)}},
                   V{V::Binary{{0x00, 0xFF, static_cast<std::uint8_t>(i), 0x10}}}, V{V::Date{n * 86'400'000}},
                   V{V::Time{(n * 1000) % 86'400'000}}, V{V::Timestamp{1'700'000'000'000 + n, 456'000'000}},
                   V{V::Boolean{(i & 1) != 0}}, V{V::Null{}}});
  }
  return out;
}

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
