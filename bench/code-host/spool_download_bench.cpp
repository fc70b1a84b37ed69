// spool.download of a 1,000-page SCS spooled file against the test host over loopback TLS: the
// whole method, from the params to the answer, with its thread, the 40 batches of 25 pages and
// the local file. Items are pages, bytes those of the file written.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kPages = 1000;
constexpr std::size_t kPageBytes = 4096; // about a page of 132 columns by 30 lines with its controls

struct Bench {
  Bench() {
    auto model = testhost::WorkModel::demo();
    for (std::size_t n = 0; n < kPages; ++n) model.spooled_files[0].pages.push_back(std::string(kPageBytes, static_cast<char>('A' + n % 26)));
    area = std::make_shared<testhost::WorkArea>(std::move(model));
    host.host.add_area(area);
    fs::create_directories(dir);
    ok = serve.call("session.connect", host.connect()).has_value();
  }
  ~Bench() { fs::remove_all(dir); }
  std::shared_ptr<testhost::WorkArea> area;
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};
  fs::path dir = fs::temp_directory_path() / ("spool-download-bench-" + std::to_string(::getpid()));
  bool ok = false;
  long long id = 100;
};

void BM_SpoolDownloadScs1000Pages(benchmark::State& state) {
  Bench b;
  if (!b.ok) {
    state.SkipWithError("session.connect failed");
    return;
  }
  const std::string params = R"({"name":"dev","id":{"job":["100000","DEVELOPER","QPADEV0"],"file":"QSYSPRT","number":1},)"
                             R"("format":"scs","to":")" + (b.dir / "f.scs").string() + "\"}";
  const std::string expected = R"({"pages":1000,"size":)" + std::to_string(kPages * kPageBytes) + "}";
  for (auto _ : state) {
    long long id = ++b.id;
    b.serve.start("spool.download", params, id);
    if (b.serve.answer_to(id, std::chrono::minutes(2)) != expected) {
      state.SkipWithError("the download failed");
      return;
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPages));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPages * kPageBytes));
}
BENCHMARK(BM_SpoolDownloadScs1000Pages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
