// The definition analysis of a generated 10,000-line command definition: 99 parameters, most of
// them lists of labelled element groups with qualified elements, DEP and PMTCTL statements,
// comments and continuations. The source is clean, so every stage runs.
#include <benchmark/benchmark.h>

#include <string>

#include "cmd/check/check_definition.hpp"

namespace {

std::string generated_definition(int lines_wanted) {
  std::string s = "/* generated */\n"
                  "             CMD        PROMPT('Generated command') MODE(*ALL) ALLOW(*BATCH *INTERACT) +\n"
                  "                          MAXPOS(3) THDSAFE(*COND) MSGF(MYLIB/MYMSGF)\n"
                  " QN:          QUAL       TYPE(*NAME) LEN(10)\n"
                  "             QUAL       TYPE(*NAME) LEN(10) DFT(*LIBL) SPCVAL((*LIBL) (*CURLIB))\n";
  int lines = 5;
  constexpr int kParms = 99, kGroups = 90;
  for (int p = 0; p < kParms; ++p) {
    std::string n = std::to_string(p);
    if (p < kGroups) {
      s += "             PARM       KWD(P" + n + ") TYPE(G" + n + ") MAX(20) PMTCTL(C" + std::to_string(p % 50) +
           ") +\n                          PROMPT('List " + n + "' " + std::to_string(p + 1) + ")\n";
    } else {
      s += "             PARM       KWD(P" + n + ") TYPE(*DEC) LEN(9 2) RANGE(-1000.5 99999.25) DFT(0) " +
           "SPCVAL((*MAX 99999.25))\n";
    }
    lines += p < kGroups ? 2 : 1;
  }
  // The groups share what is left between them with the DEP and PMTCTL statements.
  int budget = lines_wanted - lines - 2 * 50 * 2 - 2;
  int deps = 500;
  int per_group = (budget - deps) / kGroups;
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
  for (int d = 0; d < deps; ++d) {
    std::string a = std::to_string(d % kParms), b = std::to_string((d + 1) % kParms);
    s += "             DEP        CTL(&P" + a + " *GT 0) PARM((&P" + b + " *NE 1) &P" + a + ") NBRTRUE(*GE 1)\n";
    ++lines;
  }
  for (int c = 0; c < 50; ++c) {
    std::string n = std::to_string(c);
    s += " C" + n + ":         PMTCTL     CTL(P" + n + ") COND((*EQ 1) *SPCFD) NBRTRUE(*EQ 1)\n";
    s += "             PMTCTL     CTL(P" + std::to_string(c + 1) + ") COND((*NE *NONE)) LGLREL(*OR)\n";
    s += "/* a comment between PMTCTL groups */\n";
    s += "\n";
    lines += 4;
  }
  while (lines < lines_wanted) {
    s += "/* padding */\n";
    ++lines;
  }
  return s;
}

void BM_CmdCheckDefinition10000Lines(benchmark::State& state) {
  const std::string text = generated_definition(10000);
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
