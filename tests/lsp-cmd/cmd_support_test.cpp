#include <gtest/gtest.h>

#include "cmd/analysis/cmd_analysis.hpp"
#include "lsp-cmd/cmd_folding.hpp"
#include "lsp-cmd/cmd_support.hpp"
#include "lsp-common/line_index.hpp"

namespace {

using lsp::FoldingRange;

std::vector<FoldingRange> folds(const std::string& text) {
  auto analysis = cmd::cmd_analyze(text, lsp::At());
  return lspcmd::cmd_folding_ranges(analysis.statements, lsp::build_line_index(text));
}

TEST(CmdFolding, OneRangePerStatementOverSeveralLines) {
  struct Case {
    std::string what, text;
    std::vector<FoldingRange> expected;
  };
  const Case cases[] = {
      {"no statements", "/* only */\n", {}},
      {"single-line statements", "CMD\nPARM KWD(A)\n", {}},
      {"a continued statement", "CMD PROMPT('x') +\n  MODE(*ALL)\nPARM KWD(A)\n", {{0, 1}}},
      {"blank and comment lines at its end are cut off", "PARM KWD(A) +\n  MIN(1)\n\n  /* note */\nPARM KWD(B)\n", {{0, 1}}},
      {"the last statement runs to the last line that holds something",
       "CMD\nPARM KWD(A) +\n TYPE(*CHAR)\n\n", {{1, 2}}},
      {"a line that fails to parse falls into the statement before it",
       "PARM KWD(A)\n  PARM KWD(B (\nPARM KWD(C)\n", {{0, 1}}},
      {"a comment inside stays", "PARM KWD(A) +\n/* inside */ +\n  MIN(1)\nCMD\n", {{0, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(folds(c.text), c.expected) << c.what;
}

TEST(CmdSupport, TheInstance) {
  lspcmd::CmdSupport support;
  EXPECT_EQ(support.id(), "orvex-cmd");
  EXPECT_TRUE(support.trigger_characters().empty());
  EXPECT_EQ(support.rename_name_quoting(), lsp::NameQuoting::Quoted);
  auto words = support.completion_words();
  ASSERT_EQ(words.size(), 73u);
  EXPECT_EQ(words[0].label, "CMD");
  EXPECT_EQ(words[5].label, "PMTCTL");
  EXPECT_EQ(words[5].kind, lsp::WordKind::Command);
  EXPECT_EQ(words[35].label, "PMTCTL");
  EXPECT_EQ(words[35].kind, lsp::WordKind::Keyword);
  EXPECT_EQ(words[45].label, "*CHAR");
  EXPECT_EQ(words[45].kind, lsp::WordKind::SpecialRegister);
  EXPECT_EQ(words[72].label, "*UNSPFD");
}

} // namespace
