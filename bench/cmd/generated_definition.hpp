// The generated command definition both command benchmarks read: 99 parameters, 90 of them
// lists of labelled element groups with qualified elements, DEP and PMTCTL statements, comments
// and continuations, padded with comment lines to the length asked for.
#pragma once

#include <string>

namespace cmdbench {

struct DefinitionShape {
  int lines = 10000;
  int deps = 500;
  // Every tenth decimal parameter gets its RANGE the wrong way round, so the analysis has
  // messages to place by their keyword.
  bool wrong_ranges = false;
  // The decimal parameters carry a SPCVAL list.
  bool special_values = true;
};

inline std::string generated_definition(const DefinitionShape& shape) {
  std::string s = "/* generated */\n"
                  "             CMD        PROMPT('Generated command') MODE(*ALL) ALLOW(*BATCH *INTERACT) +\n"
                  "                          MAXPOS(3) THDSAFE(*COND) MSGF(MYLIB/MYMSGF)\n"
                  " QN:          QUAL       TYPE(*NAME) LEN(10)\n"
                  "             QUAL       TYPE(*NAME) LEN(10) DFT(*LIBL) SPCVAL((*LIBL) (*CURLIB))\n";
  int lines = 5;
  constexpr int kParms = 99, kGroups = 90, kPmtctls = 50;
  for (int p = 0; p < kParms; ++p) {
    std::string n = std::to_string(p);
    if (p < kGroups) {
      s += "             PARM       KWD(P" + n + ") TYPE(G" + n + ") MAX(20) PMTCTL(C" + std::to_string(p % kPmtctls) +
           ") +\n                          PROMPT('List " + n + "' " + std::to_string(p + 1) + ")\n";
      lines += 2;
    } else {
      s += "             PARM       KWD(P" + n + ") TYPE(*DEC) LEN(9 2) " +
           (shape.wrong_ranges && p % 10 == 0 ? "RANGE(99999.25 -1000.5)" : "RANGE(-1000.5 99999.25)") + " DFT(0)" +
           (shape.special_values ? " SPCVAL((*MAX 99999.25))" : "") + "\n";
      ++lines;
    }
  }
  const int per_group = (shape.lines - lines - shape.deps - 4 * kPmtctls) / kGroups;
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
  for (int d = 0; d < shape.deps; ++d) {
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
  while (lines < shape.lines) {
    s += "/* padding */\n";
    ++lines;
  }
  return s;
}

} // namespace cmdbench
