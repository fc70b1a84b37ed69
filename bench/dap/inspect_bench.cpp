// The adapter's own work on big answers, with a scripted host that answers at once:
// - `variables` over 10,000 host variables: the display names, the names map, the containers of
//   the structures and the written answer;
// - `setBreakpoints` finding its source among 2,000 registered modules.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "dap/fake_session.hpp"
#include "dap/requests/dispatch.hpp"
#include "support/io.hpp"

namespace {

// Output that goes nowhere: the cost of writing is the framing and the JSON.
class NullSink final : public support::ByteSink {
public:
  std::expected<void, support::IoError> write_all(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    return {};
  }
  std::expected<void, support::IoError> flush() override { return {}; }
};

struct Adapter {
  std::shared_ptr<daptest::CallLog> log = std::make_shared<daptest::CallLog>();
  std::shared_ptr<dap::AdapterState> state =
      dap::new_adapter_state(std::make_shared<dap::OutputWriter>(std::make_unique<NullSink>()));
  dap::Adapter adapter{state, nullptr};
  daptest::FakeDebugSession* session = nullptr;
  Adapter() {
    auto owned = std::make_unique<daptest::FakeDebugSession>(log);
    session = owned.get();
    *state->session.lock() = std::move(owned);
  }
  void run(const char* command, const char* arguments) {
    dap::handle_request(adapter, dap::Incoming{1, "request", command, *json::parse(arguments)});
  }
};

void VariablesOf10000(benchmark::State& state) {
  Adapter a;
  std::vector<dap::HostVariable> variables;
  for (int i = 0; i < 10000; ++i) {
    // A structure now and then, with its members named after it.
    if (i % 100 == 0) variables.push_back({"DS" + std::to_string(i), "DS", "", true});
    else variables.push_back({"DS" + std::to_string(i / 100 * 100) + ".FIELD" + std::to_string(i), "PACKED(9:2)",
                              std::to_string(i) + ".50", false});
  }
  a.run("scopes", R"({"frameId":1})");
  for (auto _ : state) {
    state.PauseTiming();
    a.state->view.lock()->containers.resize(1);
    a.session->variables.push_back(variables);
    state.ResumeTiming();
    a.run("variables", R"({"variablesReference":1})");
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(VariablesOf10000)->Unit(benchmark::kMillisecond);

void SetBreakpointsAmong2000Modules(benchmark::State& state) {
  Adapter a;
  {
    auto view = a.state->view.lock();
    for (int i = 0; i < 2000; ++i) {
      std::string name = "MOD" + std::to_string(i);
      dap::DebugModule module{"DEVLIB", "APP", name, {name, "C:\\Src\\App\\" + name + ".rpgle", {}, {}}, false};
      view->modules.put(dap::module_key({"DEVLIB", "APP"}, name), std::move(module));
    }
  }
  // The last module registered, named the way another editor would.
  const char* arguments = R"({"source":{"path":"file:///c%3A/src/app/mod1999.rpgle"},"breakpoints":[{"line":3},{"line":9}]})";
  for (auto _ : state) a.run("setBreakpoints", arguments);
}
BENCHMARK(SetBreakpointsAmong2000Modules)->Unit(benchmark::kMicrosecond);

} // namespace
