// CL folding: blocks from the statement that opens them to the one that closes them.
#include <gtest/gtest.h>

#include "cl/analysis.hpp"
#include "lsp-cl/cl_folding.hpp"

namespace {

// "start-end" per range, 0-based.
std::string folds(std::string_view program) {
  cl::Analysis analysis = cl::analyze(program, lsp::At());
  std::string out;
  for (const lsp::FoldingRange& r : lspcl::cl_folding_ranges(analysis.program.statements))
    out += (out.empty() ? "" : " ") + std::to_string(r.start_line) + "-" + std::to_string(r.end_line);
  return out;
}

TEST(ClFolding, Blocks) {
  struct Case {
    std::string program;
    const char* folds;
  };
  std::string long_program = "PGM\n";
  for (int i = 2; i < 30; ++i) long_program += "  CHGVAR VAR(&A) VALUE(1)\n";
  long_program += "ENDPGM\n";
  const Case cases[] = {
      {long_program, "0-29"},
      {"PGM\nDCL VAR(&A) TYPE(*DEC)\n\n\nIF COND(&A *EQ 1) THEN(DO)\n  CHGVAR &A 2\n\n\nENDDO\nENDPGM\n", "0-9 4-8"},
      // ELSE CMD(DO) opens a block at the ELSE; MONMSG ... EXEC(GOTO) opens nothing.
      {"PGM\nIF COND(&A) THEN(CHGVAR &A 1)\nELSE CMD(DO)\n  CHGVAR &A 2\nENDDO\nMONMSG MSGID(CPF0000) EXEC(GOTO END)\nEND: ENDPGM\n",
       "0-6 2-4"},
      // A nested IF that opens a DO opens the block at the outer statement.
      {"IF COND(&A) THEN(IF COND(&B) THEN(DO))\n  CHGVAR &A 1\nENDDO\n", "0-2"},
      {"WHEN COND(&A) THEN(IF COND(&B) THEN(CHGVAR &A 1))\nENDDO\n", ""},
      // A close without an open block is ignored; a close ends the latest block whatever its kind.
      {"ENDDO\nSELECT\nWHEN COND(&A) THEN(DO)\nCHGVAR &A 1\nENDSELECT\nOTHERWISE CMD(DO)\nENDDO\n", "2-4 5-6"},
      // Loops, selections and subroutines; nested blocks sorted by their start.
      {"PGM\nDOWHILE COND(&A)\nDOUNTIL COND(&B)\nENDDO\nENDDO\nDOFOR VAR(&I) FROM(1) TO(3)\nENDDO\nSUBR SUBR(S1)\nENDSUBR\nENDPGM\n",
       "0-9 1-4 2-3 5-6 7-8"},
      // Blocks that are never closed give nothing.
      {"PGM\nDO\nCHGVAR &A 1\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(folds(c.program), c.folds) << c.program;
}

} // namespace
