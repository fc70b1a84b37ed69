// From the editor's didOpen of a generated 20,000-line CL program to the diagnostics the server
// hands its writer: the message decoded, the document stored and analysed, the diagnostics built
// and written as JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "lsp-bench/did_open.hpp"
#include "lsp-cl/cl_support.hpp"

namespace {

std::string generated_program(int lines_wanted) {
  std::string s = "PGM PARM(&P1 &P2)\n  DCL VAR(&P1) TYPE(*CHAR) LEN(10)\n  DCL VAR(&P2) TYPE(*DEC) LEN(7 2)\n";
  for (int i = 0; i < 300; ++i) s += "  DCL VAR(&V" + std::to_string(i) + ") TYPE(*CHAR) LEN(32)\n";
  int lines = 303, block = 0;
  while (lines < lines_wanted - 1) {
    std::string n = std::to_string(block++);
    std::string v = "&V" + std::to_string(block % 300);
    s += "L" + n + ": DOWHILE COND(&P2 *LT 100)\n";
    s += "    IF COND(" + v + " *EQ 'X') THEN(DO)\n";
    s += "      CHGVAR VAR(&P2) VALUE(&P2 + 1)   /* count */\n";
    s += "      GOTO CMDLBL(L" + n + ")\n";
    s += "    ENDDO\n";
    s += "    ELSE CMD(CHGVAR VAR(" + v + ") VALUE(%TRIM(&P1) *CAT 'abc'))\n";
    s += "    CALLSUBR SUBR(S" + n + ")\n";
    s += "    CHGVAR &MISSING" + n + " 1\n"; // one message per block
    s += "  ENDDO\n";
    s += "  SUBR SUBR(S" + n + ")\n";
    s += "    SNDPGMMSG MSG('Block " + n + "') TOPGMQ(*EXT)\n";
    s += "  ENDSUBR\n";
    lines += 12;
  }
  s += "ENDPGM\n";
  return s;
}

void BM_DidOpenToDiagnostics20000Lines(benchmark::State& state) {
  lspcl::ClSupport cl;
  lspbench::did_open_to_diagnostics(state, cl, generated_program(20000), "file:///home/me/big.clle", "cl");
  state.counters["lines"] = 20000;
}
BENCHMARK(BM_DidOpenToDiagnostics20000Lines)->Unit(benchmark::kMillisecond);

} // namespace
