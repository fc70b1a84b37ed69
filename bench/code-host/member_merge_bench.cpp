// The line merge of a deployment over a 100,000-line member with 1% of its lines edited: once
// as one edited stretch (the common ends taken off, a table for the middle), once spread over
// the whole member (a middle too large for a table, replaced in one block). Lines per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "code-host/serve/deploy/member_merge.hpp"

namespace {

constexpr std::size_t kLines = 100'000;

std::vector<codehost::MemberLine> old_member() {
  std::vector<codehost::MemberLine> out;
  out.reserve(kLines);
  for (std::size_t i = 0; i < kLines; ++i)
    out.push_back({codehost::format_sequence_number(static_cast<std::uint32_t>((i + 1) * 9)), "240131",
                   "     C                   EVAL      TOTAL = TOTAL + QTY(" + std::to_string(i) + ")"});
  return out;
}

void run(benchmark::State& state, bool spread) {
  const auto old_lines = old_member();
  std::vector<std::string> texts;
  texts.reserve(kLines);
  for (const auto& l : old_lines) texts.push_back(l.text);
  for (std::size_t k = 0; k < kLines / 100; ++k) {
    const std::size_t at = spread ? k * 100 + 50 : kLines / 2 + k;
    texts[at] += " // edited";
  }
  bool renumber = false;
  for (auto _ : state) {
    auto merged = codehost::merge_member_lines(old_lines, texts);
    renumber = merged.renumber;
    benchmark::DoNotOptimize(merged);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
  state.counters["renumber"] = renumber ? 1 : 0;
}

void BM_MergeOneEditedStretch(benchmark::State& state) { run(state, false); }
void BM_MergeSpreadEditsBlockReplace(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_MergeOneEditedStretch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeSpreadEditsBlockReplace)->Unit(benchmark::kMillisecond);

} // namespace
