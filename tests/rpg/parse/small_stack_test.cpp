// Editor text that nests deeply or chains long is analysed on a 1 MiB stack without a crash: the
// nesting is refused once with RNF0386, the chain is read in full.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rpg/analysis/analysis_harness.hpp"
#include "testkit/small_stack.hpp"

namespace {

using testkit::on_small_stack;

std::string repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct Case {
  const char* what;
  std::string statement;
  int nesting_messages;
  std::size_t statements;
};

TEST(SmallStack, DeepNestingAndLongChains) {
  const std::vector<Case> cases = {
      {"100,000 levels of parentheses", "x = " + repeat("(", 100000) + "1" + repeat(")", 100000) + ";", 1, 0},
      {"a run of 100,000 signs", "x = " + repeat("- ", 100000) + "1;", 1, 0},
      {"a run of 100,000 NOT", "x = " + repeat("NOT ", 100000) + "a;", 1, 0},
      {"a chain of 50,000 terms", "x = 1" + repeat(" + 1", 49999) + ";", 0, 1},
      {"a chain of 50,000 AND", "if a" + repeat(" and a", 49999) + ";", 0, 1},
      {"100,000 nested argument lists", "f" + repeat("(g", 100000) + repeat(")", 100000) + ";", 1, 0},
  };
  for (const Case& c : cases) {
    on_small_stack([&] {
      rpg::AnalyzedProgram p = rpgtest::analyze("**FREE\n" + c.statement + "\n");
      int nesting = 0;
      for (const rpg::RpgDiagnostic& d : p.diagnostics) nesting += d.id == "RNF0386";
      EXPECT_EQ(nesting, c.nesting_messages) << c.what;
      EXPECT_EQ(p.program.statements.size(), c.statements) << c.what;
      // The analysed program is copied and released on the small stack too.
      rpg::AnalyzedProgram copy = p;
      EXPECT_EQ(copy.program, p.program) << c.what;
    });
  }
}

} // namespace
