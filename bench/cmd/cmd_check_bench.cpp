// The definition analysis of a generated 10,000-line command definition: 99 parameters, most of
// them lists of labelled element groups with qualified elements, DEP and PMTCTL statements,
// comments and continuations. The source is clean, so every stage runs.
#include <benchmark/benchmark.h>

#include <string>

#include "cmd/check/check_definition.hpp"
#include "cmd/generated_definition.hpp"

namespace {

void BM_CmdCheckDefinition10000Lines(benchmark::State& state) {
  const std::string text = cmdbench::generated_definition({.lines = 10000, .deps = 500});
  auto first = cmd::cmd_check_definition("GENCMD", text);
  if (!first) {
    state.SkipWithError((first.error().front().msgid + " " + first.error().front().text).c_str());
    return;
  }
  for (auto _ : state) {
    auto result = cmd::cmd_check_definition("GENCMD", text);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  std::size_t records = 0;
  for (char c : text) records += c == '\n';
  state.counters["records"] = static_cast<double>(records);
  state.counters["parms"] = static_cast<double>(first->parms.size());
}
BENCHMARK(BM_CmdCheckDefinition10000Lines)->Unit(benchmark::kMillisecond);

} // namespace
