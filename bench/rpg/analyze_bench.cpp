// The RPG analysis of a generated 20,000-line document that copies 200 members, and of the same
// document doubled (40,000 lines, the 200 members copied twice). Doubling the document should at
// most double the time. A free-form document of 20,000 statements measures the parsing, and a
// free-form program of declarations and procedures the declarations and the names.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "rpg/analysis/analyze.hpp"

namespace {

constexpr int kMembers = 200;

std::string member_text(int m) {
  std::string s;
  for (int i = 0; i < 20; ++i)
    s += "     D m" + std::to_string(m) + "f" + std::to_string(i) + "            S             10I 0\n";
  return s;
}

// Blocks of 100 lines: fixed-form definitions and calculations, a conditional group, comments, a
// free-form stretch, and one /COPY of the next member.
std::string generated_document(int blocks) {
  std::string s;
  for (int b = 0; b < blocks; ++b) {
    s += "      /COPY QCPYSRC,MBR" + std::to_string(b % kMembers) + "\n";
    s += "      /IF DEFINED(TRACE)\n     C                   DSPLY                   'trace'\n      /ENDIF\n";
    for (int i = 0; i < 40; ++i) s += "     D v" + std::to_string(b) + "_" + std::to_string(i) + "           S             10A\n";
    for (int i = 0; i < 40; ++i) s += "     C                   EVAL      v" + std::to_string(b) + "_" + std::to_string(i) + " = 'x'\n";
    for (int i = 0; i < 8; ++i) s += "      * comment line " + std::to_string(i) + "\n";
    for (int i = 0; i < 8; ++i) s += "        x" + std::to_string(i) + " = %trim(y);\n";
  }
  return s;
}

void analyze_document(benchmark::State& state) {
  std::map<std::string, std::string> members;
  for (int m = 0; m < kMembers; ++m) members["MBR" + std::to_string(m)] = member_text(m);
  const std::string text = generated_document(static_cast<int>(state.range(0)) / 100);
  rpg::AnalyzeOptions options;
  options.fetch = [&](const rpg::IncludeRequest& r) -> std::optional<rpg::Document> {
    auto found = members.find(r.member);
    if (found == members.end()) return std::nullopt;
    return rpg::Document{found->second, rpg::At::member("APPLIB", "QCPYSRC", r.member), std::nullopt};
  };
  const rpg::Document document{text, rpg::At::member("APPLIB", "QRPGLESRC", "BIG"), std::nullopt};
  for (auto _ : state) benchmark::DoNotOptimize(rpg::analyze(document, options));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(analyze_document)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A **FREE document of 20,000 statements: assignments with arithmetic, conditions, calls with
// arguments, file operations and loops, every one lexed and parsed.
void analyze_free_document(benchmark::State& state) {
  std::string text = "**FREE\n";
  for (int i = 0; i < 4000; ++i) {
    std::string n = std::to_string(i);
    text += "total" + n + " += price(" + n + ") * qty - %dec(disc : 7 : 2) / 100;\n";
    text += "if not *in01 and (code = 'A' or code = 'B') and %subst(name : 1 : 3) <> 'XYZ';\n";
    text += "chain (k1 : k2) orders rec" + n + ";\n";
    text += "for i = 1 to %elem(arr) by 2;\n";
    text += "callp(e) process(ds.item(i) : *omit : 'literal text');\n";
  }
  const rpg::Document document{text, rpg::At::member("APPLIB", "QRPGLESRC", "FREE"), std::nullopt};
  rpg::AnalyzeOptions options;
  for (auto _ : state) benchmark::DoNotOptimize(rpg::analyze(document, options));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(analyze_free_document)->Unit(benchmark::kMillisecond);

// A **FREE program of declarations and procedures, in blocks of 20 lines: a qualified data
// structure, a prototype, and a procedure with its interface, a local field, a qualified use and
// a call of the previous block's procedure. Arg: the number of lines (20,000, and doubled).
std::string declared_program(int lines) {
  std::string s = "**FREE\n";
  for (int b = 0; b < lines / 20; ++b) {
    std::string n = std::to_string(b), prev = std::to_string(b ? b - 1 : 0);
    s += "dcl-ds rec" + n + " qualified;\n  id int(10);\n  name char(30);\n  amount packed(9:2);\nend-ds;\n";
    s += "dcl-pr calc" + n + " packed(9:2);\n  value packed(9:2) const;\nend-pr;\n";
    s += "dcl-proc calc" + n + ";\n  dcl-pi *n packed(9:2);\n    value packed(9:2) const;\n  end-pi;\n";
    s += "  dcl-s work packed(9:2);\n  work = value * 2 + rec" + n + ".amount;\n  if work > 100;\n";
    s += "    work = calc" + prev + "(work - 1);\n  endif;\n  return work;\nend-proc;\n";
  }
  return s;
}

void analyze_declared_program(benchmark::State& state) {
  const std::string text = declared_program(static_cast<int>(state.range(0)));
  const rpg::Document document{text, rpg::At::member("APPLIB", "QRPGLESRC", "DECL"), std::nullopt};
  rpg::AnalyzeOptions options;
  for (auto _ : state) benchmark::DoNotOptimize(rpg::analyze(document, options));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["source_bytes"] = static_cast<double>(text.size());
}

BENCHMARK(analyze_declared_program)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
