// ifs.download and ifs.upload of a 64 MiB file against the test host over loopback TLS: the
// whole method, from the params to the answer, with its transfer thread, the chunks and the local
// file. Rates are in bytes of the file per second; the transport's own rate is transport_bench's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "code-host/serve/backend_factory.hpp"
#include "testhost/host_fixture.hpp"
#include "code-host/serve/serve_fixture.hpp"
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
  testhost::HostFixture host;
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
  for (auto _ : state) {
    long long id = ++b.id;
    if (download)
      b.serve.start("ifs.download", R"({"name":"dev","path":"/bench.bin","to":")" + (b.dir / "down.bin").string() + "\"}", id);
    else
      b.serve.start("ifs.upload", R"({"name":"dev","from":")" + (b.dir / "up.bin").string() + R"(","path":"/up.bin","mode":"replace"})", id);
    if (b.serve.answer_to(id, std::chrono::minutes(2)) != expected) {
      state.SkipWithError("the transfer failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void BM_IfsDownload64MiB(benchmark::State& state) { run(state, true); }
void BM_IfsUpload64MiB(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_IfsDownload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_IfsUpload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
