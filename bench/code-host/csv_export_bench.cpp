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

namespace {

constexpr std::size_t kRows = 1'000'000;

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
                   V{V::Text{4, i % 10 ? "a note, of some length" : "a \"quoted\" note"}},
                   V{V::Binary{{0x00, 0xFF, static_cast<std::uint8_t>(i), 0x10}}}, V{V::Date{n * 86'400'000}},
                   V{V::Time{(n * 1000) % 86'400'000}}, V{V::Timestamp{1'700'000'000'000 + n, 456'000'000}},
                   V{V::Boolean{(i & 1) != 0}}, V{V::Null{}}});
  }
  return out;
}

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
