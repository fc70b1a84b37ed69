// A generated 20,000-line command definition: its analysis alone, and from the editor's didOpen
// to the diagnostics the server hands its writer (the message decoded, the document stored and
// analysed, the diagnostics built and written as JSON).
#include <benchmark/benchmark.h>

#include <string>

#include "cmd/analysis/cmd_analysis.hpp"
#include "cmd/generated_definition.hpp"
#include "lsp-bench/did_open.hpp"
#include "lsp-cmd/cmd_support.hpp"

namespace {

// 20,000 lines with 1,000 DEP statements; every tenth decimal parameter has a RANGE the wrong way
// round, so the messages are placed by their keyword.
const cmdbench::DefinitionShape kShape{.lines = 20000, .deps = 1000, .wrong_ranges = true, .special_values = false};

void BM_CmdAnalyze20000Lines(benchmark::State& state) {
  const std::string text = cmdbench::generated_definition(kShape);
  const lsp::At at = lsp::At::path("/home/me/big.cmd");
  const cmd::CmdAnalysis first = cmd::cmd_analyze(text, at);
  for (auto _ : state) {
    cmd::CmdAnalysis a = cmd::cmd_analyze(text, at);
    benchmark::DoNotOptimize(a);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["symbols"] = static_cast<double>(first.symbols.size());
  state.counters["references"] = static_cast<double>(first.references.size());
  state.counters["messages"] = static_cast<double>(first.messages.size());
}
BENCHMARK(BM_CmdAnalyze20000Lines)->Unit(benchmark::kMillisecond);

void BM_DidOpenToDiagnostics20000Lines(benchmark::State& state) {
  lspcmd::CmdSupport support;
  lspbench::did_open_to_diagnostics(state, support, cmdbench::generated_definition(kShape), "file:///home/me/big.cmd", "cmd");
}
BENCHMARK(BM_DidOpenToDiagnostics20000Lines)->Unit(benchmark::kMillisecond);

} // namespace
