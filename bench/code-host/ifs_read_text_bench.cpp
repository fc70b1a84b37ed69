// ifs.readText of a 10 MiB file from the test host over loopback TLS: the whole method, from the
// params to the JSON result, with its ten ReadFile requests and the conversion to text. The rate
// is in bytes of the file per second.
#include <benchmark/benchmark.h>

#include <string>

#include "code-host/serve/backend_factory.hpp"
#include "testhost/host_fixture.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/ifs_tree.hpp"

namespace {

constexpr std::size_t kFileSize = 10 * 1024 * 1024;

void BM_IfsReadText10MiB(benchmark::State& state) {
  testhost::HostFixture host;
  auto tree = std::make_shared<testhost::IfsTree>();
  std::vector<std::uint8_t> content(kFileSize);
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>('a' + i % 26);
  tree->add_file("/bench.txt", std::move(content));
  host.host.add_area(tree);
  servetest::Serve serve{codehost::host_client_factory()};
  if (!serve.call("session.connect", host.connect())) {
    state.SkipWithError("session.connect failed");
    return;
  }
  for (auto _ : state) {
    auto answer = serve.call("ifs.readText", R"({"name":"dev","path":"/bench.txt"})");
    if (!answer) {
      state.SkipWithError(answer.error().message.c_str());
      return;
    }
    benchmark::DoNotOptimize(answer);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_IfsReadText10MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
