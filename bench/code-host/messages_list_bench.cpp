// messages.list of a queue of 10,000 messages from the test host over loopback TLS: the whole
// method, from the params to the JSON array, with its twenty ListMessages pages of 500. The rate
// is in messages per second.
#include <benchmark/benchmark.h>

#include <string>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"

namespace {

constexpr std::size_t kMessages = 10'000;

void BM_MessagesList10000(benchmark::State& state) {
  testhost::HostFixture host;
  auto area = std::make_shared<testhost::WorkArea>();
  const ipc::MessageQueue queue{ipc::MessageQueue::Named{ipc::ObjectName{"QGPL", "BENCHQ"}}};
  area->change([&](testhost::WorkModel& m) {
    for (std::size_t i = 0; i < kMessages; ++i)
      m.post(queue, "Message " + std::to_string(i) + " of the benchmark queue, with some first-level text.");
  });
  host.host.add_area(area);
  servetest::Serve serve{codehost::host_client_factory()};
  if (!serve.call("session.connect", host.connect())) {
    state.SkipWithError("session.connect failed");
    return;
  }
  for (auto _ : state) {
    auto answer = serve.call("messages.list", R"({"name":"dev","queue":{"library":"QGPL","queue":"BENCHQ"}})");
    if (!answer || !answer->if_array() || answer->if_array()->size() != kMessages) {
      state.SkipWithError("messages.list did not give every message");
      return;
    }
    benchmark::DoNotOptimize(answer);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMessages));
}
BENCHMARK(BM_MessagesList10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
