// The CL analysis of a generated 20,000-line program: declarations, loops, conditions with nested
// commands, calls, subroutines, comments and continuations, with a few faults to report.
#include <benchmark/benchmark.h>

#include <string>

#include "cl/analysis.hpp"

namespace {

// Builds one CL source text and times cl::analyze over the whole of it. The text is made once and
// analysed once untimed; that first result gives the counts of statements, messages and
// references, while the timed loop gives the byte rate.
std::string generated_program(int lines_wanted) {
  std::string s = "/* generated */\nPGM PARM(&P1 &P2)\n  DCL VAR(&P1) TYPE(*CHAR) LEN(10)\n"
                  "  DCL VAR(&P2) TYPE(*DEC) LEN(7 2)\n";
  for (int i = 0; i < 200; ++i)
    s += "  DCL &V" + std::to_string(i) + " *CHAR 32 VALUE('init " + std::to_string(i) + "')\n";
  // Counts what is already in the text: 4 fixed lines and 200 declarations. It must keep step with
  // the text, since it alone ends the loop.
  int lines = 204, block = 0;
  // Blocks go in whole, so the length overshoots a little: for 20,000 the loop stops after 1,650
  // blocks at 204 + 1,650 * 12 = 20,004 lines, and ENDPGM makes 20,005.
  while (lines < lines_wanted - 3) {
    std::string n = std::to_string(block++);
    // block is already one ahead of n: block 0 uses &V1, block 199 uses &V0, so the name stays
    // within the 200 declared.
    std::string v = "&V" + std::to_string(block % 200);
    s += "L" + n + ": DOFOR VAR(&P2) FROM(1) TO(10) BY(1)\n";
    s += "    IF COND((" + v + " *EQ 'X') *AND *NOT (&P2 *GT 5)) +\n";
    s += "       THEN(GOTO CMDLBL(L" + n + "))   /* back to the loop */\n";
    s += "    ELSE CMD(CHGVAR VAR(%SST(" + v + " 1 3)) VALUE(%TRIM(&P1) *BCAT 'abc'))\n";
    s += "    CALL PGM(MYLIB/PGM" + n + ") PARM(*N " + v + " (&P2 + 1) X'C1C2')\n";
    s += "    CALLSUBR SUBR(S" + n + ")\n";
    s += "    MONMSG MSGID(CPF0000 CPF9999) EXEC(LEAVE CMDLBL(L" + n + "))\n";
    s += "    CHGVAR &UNDECLARED" + n + " (&P2 * 2 - 1)\n";
    s += "  ENDDO\n";
    s += "  SUBR SUBR(S" + n + ")\n";
    s += "    SNDPGMMSG MSG('Block " + n + " done') TOPGMQ(*EXT)\n";
    s += "  ENDSUBR\n";
    lines += 12;
  }
  s += "ENDPGM\n";
  return s;
}

void BM_ClAnalyze20000Lines(benchmark::State& state) {
  const std::string text = generated_program(20000);
  // The first analysis loads the message catalogue, once per process.
  const cl::Analysis first = cl::analyze(text, lsp::At());
  for (auto _ : state) {
    cl::Analysis a = cl::analyze(text, lsp::At());
    benchmark::DoNotOptimize(a);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["statements"] = static_cast<double>(first.program.statements.size());
  state.counters["messages"] = static_cast<double>(first.messages.size());
  state.counters["references"] = static_cast<double>(first.references.size());
}
BENCHMARK(BM_ClAnalyze20000Lines)->Unit(benchmark::kMillisecond);

} // namespace
