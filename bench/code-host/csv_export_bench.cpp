// The CSV export's writing: 1,000,000 rows by 10 columns of every value kind written through the
// row writer into a new file beside the target, which then replaces it, as sql.export does with
// the rows it holds and those it fetches. Rows per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "code-host/serve/replacing_file.hpp"
#include "code-host/serve/sql/csv_rows.hpp"

#include "sql_bench_rows.hpp"

namespace {

constexpr std::size_t kRows = 1'000'000;

using benchrows::columns;
std::vector<ipc::SqlRow> rows() { return benchrows::rows(kRows); }

void BM_ExportCsv(benchmark::State& state) {
  const auto cols = columns();
  const auto data = rows();
  const std::string to =
      (std::filesystem::temp_directory_path() / ("orvex-csv-bench-" + std::to_string(::getpid()) + ".csv")).string();
  for (auto _ : state) {
    auto file = codehost::ReplacingFile::create(to);
    if (!file) {
      state.SkipWithError("cannot create the file");
      break;
    }
    codehost::sql::RowWriter writer([&](std::string_view bytes) { return file->write(bytes); },
                                    codehost::sql::timestamp_rules(cols));
    (void)writer.write(codehost::sql::csv_header(cols));
    for (const auto& row : data) (void)codehost::sql::write_csv_row(writer, row);
    (void)writer.flush();
    (void)file->commit();
  }
  std::filesystem::remove(to);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

} // namespace
