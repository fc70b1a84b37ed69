// ifs.download and ifs.upload of a 64 MiB file against the test host over loopback TLS: the
// whole method, from the params to the answer, with its transfer thread, the chunks and the local
// file. Next to the transfer's rate each run measures, in the same process and between the
// transfers, the transport's own rate the same way (bulk bytes over one TLS connection to the test
// host), and reports the ratio; the other counters split the time (request_split.hpp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "code-host/request_split.hpp"
#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/ifs_tree.hpp"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kFileSize = 64 * 1024 * 1024;

struct Bench {
  Bench() {
    std::vector<std::uint8_t> content(kFileSize);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 31 + i / 977);
    tree->add_file("/bench.bin", content);
    host.host.add_area(tree);
    fs::create_directories(dir);
    std::ofstream(dir / "up.bin", std::ios::binary).write(reinterpret_cast<const char*>(content.data()), kFileSize);
    ok = serve.call("session.connect", host.connect()).has_value();
  }
  ~Bench() { fs::remove_all(dir); }
  std::shared_ptr<testhost::IfsTree> tree = std::make_shared<testhost::IfsTree>();
  testhost::HostFixture host{bench::bench_model()};
  servetest::Serve serve{codehost::host_client_factory()};
  fs::path dir = fs::temp_directory_path() / ("ifs-transfer-bench-" + std::to_string(::getpid()));
  bool ok = false;
  long long id = 100;
};

void run(benchmark::State& state, bool download) {
  Bench b;
  if (!b.ok) {
    state.SkipWithError("session.connect failed");
    return;
  }
  const std::string expected = R"({"size":)" + std::to_string(kFileSize) + "}";
  const fs::path to = b.dir / "down.bin";
  auto transfer = [&] {
    long long id = ++b.id;
    if (download)
      b.serve.start("ifs.download", R"({"name":"dev","path":"/bench.bin","to":")" + to.string() + "\"}", id);
    else
      b.serve.start("ifs.upload", R"({"name":"dev","from":")" + (b.dir / "up.bin").string() + R"(","path":"/up.bin","mode":"replace"})", id);
    return b.serve.answer_to(id, std::chrono::minutes(2)) == expected;
  };
  // One transfer first, untimed: the host's file store has grown to the file's size, and the
  // local file's pages have been in the cache once.
  if (!transfer()) {
    state.SkipWithError("the transfer failed");
    return;
  }
  bench::RequestSplit split(b.host.host, download ? tev::RequestKind::ReadFile : tev::RequestKind::WriteFile, !download);
  // The last download's file goes beforehand: removing it is the file system's work, which the
  // next download would otherwise pay for when it replaces the file.
  bench::measure_transfer(state, split, download, kFileSize, [&] { fs::remove(to); }, transfer);
}

void BM_IfsDownload64MiB(benchmark::State& state) { run(state, true); }
void BM_IfsUpload64MiB(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_IfsDownload64MiB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
BENCHMARK(BM_IfsUpload64MiB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

} // namespace
