// spool.download against the test host over loopback TLS: the whole method, from the params to
// the answer, with its thread, the host requests and the local file. A 1,000-page SCS file comes
// in 40 batches of 25 pages (one request at a time, 100 KiB each); a 4,000-page text file comes
// whole, in one reply of 16 parts. Items are pages, bytes those of the file written. Next to the
// download's rate each run measures, in the same process and between the downloads, the
// transport's own rate the same way (bulk bytes over one TLS connection to the test host), and
// reports the ratio; the other counters split the time (request_split.hpp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "code-host/request_split.hpp"
#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kPageBytes = 4096; // about a page of 132 columns by 30 lines with its controls

struct Bench {
  explicit Bench(std::size_t pages) {
    auto model = testhost::WorkModel::demo();
    for (std::size_t n = 0; n < pages; ++n) model.spooled_files[0].pages.push_back(std::string(kPageBytes, static_cast<char>('A' + n % 26)));
    area = std::make_shared<testhost::WorkArea>(std::move(model));
    host.host.add_area(area);
    fs::create_directories(dir);
    ok = serve.call("session.connect", host.connect()).has_value();
  }
  ~Bench() { fs::remove_all(dir); }
  std::shared_ptr<testhost::WorkArea> area;
  testhost::HostFixture host{bench::bench_model()};
  servetest::Serve serve{codehost::host_client_factory()};
  fs::path dir = fs::temp_directory_path() / ("spool-download-bench-" + std::to_string(::getpid()));
  bool ok = false;
  long long id = 100;
};

void run(benchmark::State& state, const char* format, std::size_t pages) {
  Bench b(pages);
  if (!b.ok) {
    state.SkipWithError("session.connect failed");
    return;
  }
  const std::size_t bytes = pages * kPageBytes;
  const fs::path to = b.dir / "f.out";
  const std::string params = R"({"name":"dev","id":{"job":["100000","DEVELOPER","QPADEV0"],"file":"QSYSPRT","number":1},)"
                             R"("format":")" + std::string(format) + R"(","to":")" + to.string() + "\"}";
  const std::string expected = R"({"pages":)" + std::to_string(pages) + R"(,"size":)" + std::to_string(bytes) + "}";
  auto download = [&] {
    long long id = ++b.id;
    b.serve.start("spool.download", params, id);
    return b.serve.answer_to(id, std::chrono::minutes(2)) == expected;
  };
  if (!download()) { // untimed, as the first of the runs below would be
    state.SkipWithError("the download failed");
    return;
  }
  bench::RequestSplit split(b.host.host, tev::RequestKind::ReadSpooledFile, false);
  // The last download's file goes beforehand: removing it is the file system's work.
  bench::measure_transfer(state, split, true, bytes, [&] { fs::remove(to); }, download);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pages));
}

void BM_SpoolDownloadScs1000Pages(benchmark::State& state) { run(state, "scs", 1000); }
void BM_SpoolDownloadText4000Pages(benchmark::State& state) { run(state, "text", 4000); }
BENCHMARK(BM_SpoolDownloadScs1000Pages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_SpoolDownloadText4000Pages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

} // namespace
