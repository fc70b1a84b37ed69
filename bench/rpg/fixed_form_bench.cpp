// The RPG analysis of a generated 20,000-line fixed-form program: control and file
// specifications, data structures with subfields, stand-alone fields and constants, input
// records, calculations with factors, resulting indicators and extended factor 2 over
// continuation lines, output records with constants, and subprocedures with interfaces.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "rpg/analysis/analyze.hpp"

namespace {

// A fixed-form line: the letter in column 6 and each text placed from its column.
std::string fixed(char letter, std::vector<std::pair<std::size_t, std::string>> pieces) {
  std::string line(5, ' ');
  line += letter;
  for (auto& [column, text] : pieces) {
    // Columns count from 1, so "30" at column 38 starts at index 37 and needs a line of 39
    // characters. Padding first keeps replace within the line. Where pieces overlap, the later one
    // overwrites the earlier.
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
  }
  return line + "\n";
}

std::string fixed_program(int lines) {
  std::string s = fixed('H', {{7, "DATEDIT(*YMD) OPTION(*SRCSTMT : *NODEBUGIO)"}});
  int budget = lines - 1;
  // Sections by share of the lines: files 2%, definitions 38%, input 6%, calculations 34%,
  // output 6%, procedures 14%.
  for (int i = 0; i < budget * 2 / 100; i += 2) {
    std::string n = std::to_string(i);
    s += fixed('F', {{7, "FILE" + n}, {17, "IF"}, {22, "E"}, {34, "K"}, {36, "DISK"}, {44, "RENAME(R" + n + ":X" + n + ")"}});
    // Everything before column 44 is blank, so these keywords continue the file specification
    // above instead of starting another.
    s += fixed('F', {{44, "USROPN INFDS(FDS" + n + ")"}});
  }
  // The counter advances by the ten lines each block adds, so the section rounds up to whole
  // blocks: for 20000 lines the limit is 7599, and 760 blocks give 7600 lines.
  for (int i = 0; i < budget * 38 / 100; i += 10) {
    std::string n = std::to_string(i);
    s += fixed('D', {{7, "cust" + n}, {24, "DS"}, {44, "QUALIFIED INZ"}});
    s += fixed('D', {{7, "name"}, {38, "30"}, {40, "A"}});
    // Lengths are right-aligned to end in column 39, so a single digit goes at 39 and two digits
    // at 38.
    s += fixed('D', {{7, "amount"}, {39, "7"}, {40, "P"}, {42, "2"}});
    s += fixed('D', {{7, "count"}, {38, "10"}, {40, "I"}, {42, "0"}, {44, "DIM(12)"}});
    s += fixed('D', {{7, "fld" + n}, {24, "S"}, {38, "10"}, {40, "A"}, {44, "INZ('abc')"}});
    s += fixed('D', {{7, "num" + n}, {24, "S"}, {39, "9"}, {40, "P"}, {42, "2"}});
    s += fixed('D', {{7, "title" + n}, {24, "C"}, {44, "'Customer list'"}});
    s += fixed('D', {{7, "max" + n}, {24, "C"}, {44, "CONST(500)"}});
    // The trailing "..." carries the name over to the next line, so both lines make one
    // definition.
    s += fixed('D', {{7, "averyveryverylongname" + n + "..."}});
    s += fixed('D', {{7, "tail"}, {24, "S"}, {39, "5"}, {40, "A"}, {44, "LIKE(fld" + n + ")"}});
  }
  for (int i = 0; i < budget * 6 / 100; i += 4) {
    std::string n = std::to_string(i);
    s += fixed('I', {{7, "REC" + n}, {17, "01"}, {21, "10"}, {27, "1"}, {29, "C"}, {30, "A"}});
    // AND adds a second identification test to the record above, so the two lines describe one
    // record type.
    s += fixed('I', {{16, "AND"}, {27, "2"}, {28, "N"}, {29, "Z"}, {30, "B"}});
    s += fixed('I', {{37, "1"}, {42, "30"}, {49, "IN" + n}});
    s += fixed('I', {{37, "31"}, {42, "37"}, {48, "2"}, {49, "AMT" + n}});
  }
  for (int i = 0; i < budget * 34 / 100; i += 8) {
    // Definitions step by 10 and calculations by 8, so a name such as num40 occurs in both
    // sections only at multiples of 40.
    std::string n = std::to_string(i);
    s += fixed('C', {{10, "01"}});
    // AN joins this line's indicator to the one above: the ADD is conditioned on 01 being on and
    // 02 being off.
    s += fixed('C', {{7, "AN"}, {9, "N02"}, {12, "num" + n}, {26, "ADD(H)"}, {36, "1"}, {50, "num" + n}, {71, "50"}});
    s += fixed('C', {{12, "fld" + n}, {26, "IFEQ"}, {36, "'X'"}});
    s += fixed('C', {{26, "EVAL"}, {36, "cust" + n + ".amount = cust" + n + ".amount +"}});
    // The blank operation code makes this the rest of the EVAL expression, which the line above
    // leaves open with "+".
    s += fixed('C', {{36, "%dec(num" + n + " : 7 : 2) * 3"}});
    s += fixed('C', {{26, "ENDIF"}});
    s += fixed('C', {{12, "KEY" + n}, {26, "CHAIN"}, {36, "FILE" + n}, {73, "90"}});
    s += fixed('C', {{26, "CALLP"}, {36, "proc" + n + "(fld" + n + " : *OMIT)"}});
  }
  for (int i = 0; i < budget * 6 / 100; i += 4) {
    std::string n = std::to_string(i);
    s += fixed('O', {{7, "QPRINT"}, {17, "E"}, {21, "N01"}, {30, "LINE" + n}, {40, "1"}});
    s += fixed('O', {{30, "fld" + n}, {50, "40"}});
    s += fixed('O', {{30, "num" + n}, {44, "J"}, {50, "60"}, {52, "P"}});
    s += fixed('O', {{50, "80"}, {53, "'Page total'"}});
  }
  // The earlier sections round up, so the lines are counted rather than computed; this relies on
  // fixed ending each line with one newline.
  int used = 0;
  for (char c : s) used += c == '\n';
  // Procedures fill the remainder in whole blocks of eight, never exceeding the request. For 20000
  // lines, 17201 are used before this loop, 349 procedures fit, and the program ends at 19993.
  for (int i = 0; used + 8 <= lines; ++i, used += 8) {
    std::string n = std::to_string(i);
    s += fixed('P', {{7, "proc" + n}, {24, "B"}, {44, "EXPORT"}});
    s += fixed('D', {{24, "PI"}, {38, "10"}, {40, "I"}, {42, "0"}});
    s += fixed('D', {{7, "p1"}, {38, "10"}, {40, "A"}, {44, "CONST"}});
    s += fixed('D', {{7, "p2"}, {39, "5"}, {40, "P"}, {42, "0"}, {44, "OPTIONS(*OMIT)"}});
    s += fixed('D', {{7, "local"}, {24, "S"}, {38, "10"}, {40, "I"}, {42, "0"}});
    s += fixed('C', {{26, "EVAL"}, {36, "local = %len(%trim(p1)) + p2"}});
    s += fixed('C', {{26, "RETURN"}, {36, "local * 2"}});
    s += fixed('P', {{7, "proc" + n}, {24, "E"}});
  }
  return s;
}

void analyze_fixed_document(benchmark::State& state) {
  const std::string text = fixed_program(static_cast<int>(state.range(0)));
  const rpg::Document document{text, rpg::At::member("APPLIB", "QRPGLESRC", "FIXED"), std::nullopt};
  // The generated text has no /COPY, so no fetch callback is set.
  rpg::AnalyzeOptions options;
  for (auto _ : state) benchmark::DoNotOptimize(rpg::analyze(document, options));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  // The size is fixed by lines, not bytes, so the label shows how much text each run really
  // analysed.
  state.SetLabel(std::to_string(text.size()) + " bytes");
}

BENCHMARK(analyze_fixed_document)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
