// A generated 20,000-line command definition: its analysis alone, and from the editor's didOpen
// to the diagnostics the server hands its writer (the message decoded, the document stored and
// analysed, the diagnostics built and written as JSON).
#include <benchmark/benchmark.h>

#include <string>

#include "cmd/analysis/cmd_analysis.hpp"
#include "lsp-bench/did_open.hpp"
#include "lsp-cmd/cmd_support.hpp"

namespace {

// 99 parameters, 90 of them lists of 200-element groups with qualified elements, DEP and PMTCTL
// statements, comments and continuations; every tenth parameter has a RANGE the wrong way round,
// so the messages are placed by their keyword.
std::string generated_definition(int lines_wanted) {
  std::string s = "/* generated */\n"
                  "             CMD        PROMPT('Generated command') MODE(*ALL) ALLOW(*BATCH *INTERACT) +\n"
                  "                          MAXPOS(3) THDSAFE(*COND) MSGF(MYLIB/MYMSGF)\n"
                  " QN:          QUAL       TYPE(*NAME) LEN(10)\n"
                  "             QUAL       TYPE(*NAME) LEN(10) DFT(*LIBL) SPCVAL((*LIBL) (*CURLIB))\n";
  int lines = 5;
  constexpr int kParms = 99, kGroups = 90, kPmtctls = 50, kDeps = 1000;
  for (int p = 0; p < kParms; ++p) {
    std::string n = std::to_string(p);
    if (p < kGroups) {
      s += "             PARM       KWD(P" + n + ") TYPE(G" + n + ") MAX(20) PMTCTL(C" + std::to_string(p % kPmtctls) +
           ") +\n                          PROMPT('List " + n + "' " + std::to_string(p + 1) + ")\n";
      lines += 2;
    } else {
      s += "             PARM       KWD(P" + n + ") TYPE(*DEC) LEN(9 2) " +
           (p % 10 == 0 ? "RANGE(99999.25 -1000.5)" : "RANGE(-1000.5 99999.25)") + " DFT(0)\n";
      ++lines;
    }
  }
  int per_group = (lines_wanted - lines - kDeps - 4 * kPmtctls) / kGroups;
  for (int g = 0; g < kGroups; ++g) {
    std::string n = std::to_string(g);
    s += " G" + n + ":         ELEM       TYPE(*CHAR) LEN(20) PROMPT('First of " + n + "') DFT('x y')\n";
    for (int e = 1; e < per_group; ++e) {
      if (e % 7 == 0) s += "             ELEM       TYPE(QN) PROMPT('Object') /* qualified */\n";
      else if (e % 5 == 0) s += "             ELEM       TYPE(*INT4) REL(*GE 0)\n";
      else s += "             ELEM       TYPE(*NAME) LEN(10) VALUES(A" + std::to_string(e) + " *ALL) RSTD(*NO)\n";
    }
    lines += per_group;
  }
  for (int d = 0; d < kDeps; ++d) {
    std::string a = std::to_string(d % kParms), b = std::to_string((d + 1) % kParms);
    s += "             DEP        CTL(&P" + a + " *GT 0) PARM((&P" + b + " *NE 1) &P" + a + ") NBRTRUE(*GE 1)\n";
    ++lines;
  }
  for (int c = 0; c < kPmtctls; ++c) {
    std::string n = std::to_string(c);
    s += " C" + n + ":         PMTCTL     CTL(P" + n + ") COND((*EQ 1) *SPCFD) NBRTRUE(*EQ 1)\n";
    s += "             PMTCTL     CTL(P" + std::to_string(c + 1) + ") COND((*NE *NONE)) LGLREL(*OR)\n";
    s += "/* a comment between PMTCTL groups */\n\n";
    lines += 4;
  }
  while (lines < lines_wanted) {
    s += "/* padding */\n";
    ++lines;
  }
  return s;
}

void BM_CmdAnalyze20000Lines(benchmark::State& state) {
  const std::string text = generated_definition(20000);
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
  lspbench::did_open_to_diagnostics(state, support, generated_definition(20000), "file:///home/me/big.cmd", "cmd");
}
BENCHMARK(BM_DidOpenToDiagnostics20000Lines)->Unit(benchmark::kMillisecond);

} // namespace
