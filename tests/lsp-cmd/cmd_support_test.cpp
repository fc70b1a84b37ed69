/*
 * Checks how command definition source is folded and what the language support object offers and
 * answers. The folding table runs each source through the analysis and compares the resulting line
 * ranges. The other tests query the support object directly, then drive it through the language
 * server loop with a fake clock and a scripted transport, so debouncing depends on the time given
 * with each message.
 */
#include <gtest/gtest.h>

#include "cmd/analysis/cmd_analysis.hpp"
#include "lsp-cmd/cmd_folding.hpp"
#include "lsp-cmd/cmd_support.hpp"
#include "lsp-common/json_compare.hpp"
#include "lsp-common/line_index.hpp"
#include "lsp-common/run.hpp"
#include "lsp-common/scripted_transport.hpp"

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
  // Stops the test on a wrong count, since index 72 below is the last of 73. The checks pin the
  // order too: PMTCTL occurs twice, as a command at 5 and as a keyword at 35, so a label alone
  // does not identify a word.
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

// A missing label that two parameters copy: two equal messages.
constexpr const char* kTwice = "CMD\nPARM KWD(X) TYPE(G)\nPARM KWD(Y) TYPE(G)\nG: ELEM TYPE(*CHAR)\nELEM TYPE(GONE)\n";

TEST(CmdSupport, StoredMessagesAreNullWhileAChangeIsDebouncedAndKeepTheirRepeats) {
  using namespace lsptest;
  constexpr const char* kUri = "orvexmbr://dev/MYLIB/QCMDSRC/MYCMD.cmd";
  FakeClock clock;
  ScriptedTransport transport(clock);
  lspcmd::CmdSupport support;
  std::string diagnostics = std::string(R"([")") + kUri + R"("])";
  // The change arrives at 10ms, so the requests come 299ms and 301ms after it, one on each side of
  // the end of the debounce. Moving one of these times means moving the others with it.
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, "CMD\nPARM KWD(A)\n"))
      .at(10ms, did_change(kUri, kTwice, 2))
      .at(309ms, request(1, "orvex/diagnostics", diagnostics))
      .at(311ms, request(2, "orvex/diagnostics", diagnostics));
  EXPECT_EQ(lsp::run_language_server(support, transport, clock), std::nullopt);
  ASSERT_EQ(transport.answers_to(1).size(), 1u);
  EXPECT_EQ(*transport.answers_to(1)[0].find("result"), json::Value());
  const std::vector<json::Value> answers = transport.answers_to(2);
  ASSERT_EQ(answers.size(), 1u);
  const json::Value& messages = *answers[0].find("result");
  ASSERT_EQ(messages.if_array()->size(), 2u);
  for (const json::Value& m : *messages.if_array())
    EXPECT_EQ(*m.find("text"), json::Value("TYPE(GONE) names no ELEM or QUAL statement."));
  // The editor gets the message once.
  std::vector<const json::Value*> published;
  // Keeps pointers into transport.sent, which must not change while they are used.
  for (const SentMessage& m : transport.sent)
    if (const json::Value* method = m.message.find("method"); method && *method == json::Value("textDocument/publishDiagnostics"))
      published.push_back(&m.message);
  ASSERT_FALSE(published.empty());
  // The stored list holds the text twice, the published one once; version 2 ties the publication
  // to the change.
  EXPECT_EQ(published.back()->find("params")->find("diagnostics")->if_array()->size(), 1u);
  EXPECT_EQ(*published.back()->find("params")->find("version"), json::Value(2));
}

} // namespace
