// The RPG instance on a scripted transport: its settings, the document as the analysis's only
// source, and the diagnostics request while a change waits for its debounce (injected clock).
#include <gtest/gtest.h>

#include "lsp-common/json_compare.hpp"
#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "lsp-common/run.hpp"
#include "lsp-common/scripted_transport.hpp"
#include "lsp-rpgle/rpg_support.hpp"

namespace {

using namespace lsptest;

constexpr const char* kUri = "orvexmbr://dev/MYLIB/QRPGLESRC/PROG.rpgle";

TEST(RpgSupport, Settings) {
  lsprpgle::RpgSupport rpg;
  EXPECT_EQ(rpg.id(), "orvex-rpgle");
  EXPECT_EQ(std::vector<std::string_view>(rpg.trigger_characters().begin(), rpg.trigger_characters().end()),
            (std::vector<std::string_view>{"%", ","}));
  EXPECT_EQ(rpg.rename_name_quoting(), lsp::NameQuoting::Quoted);
  EXPECT_EQ(rpg.completion_words().size(), 216u);
}

TEST(RpgSupport, TheDocumentIsTheAnalysisOnlySource) {
  FakeClock clock;
  ScriptedTransport transport{clock};
  lsprpgle::RpgSupport rpg;
  lsp::LanguageServer server{rpg, transport, clock};
  const std::string text = "**free\n/copy QRPGLESRC,DEFS\ndcl-s n int(10);\n";
  auto message = lsp::decode_message(did_open(kUri, text));
  ASSERT_TRUE(message);
  ASSERT_TRUE(lsp::handle_message(server, std::move(*message)));
  const lsp::AnalyzedDocument& d = server.analyses.at(kUri);
  ASSERT_EQ(d.sources.size(), 1u);
  EXPECT_EQ(d.sources[0].text, text);
  EXPECT_EQ(d.sources[0].at, lsp::At::member("MYLIB", "QRPGLESRC", "PROG"));
  EXPECT_TRUE(d.symbols.empty());
  EXPECT_TRUE(d.references.empty());
  EXPECT_TRUE(d.includes.empty());
  EXPECT_TRUE(d.messages.empty());
  EXPECT_TRUE(transport.requests("orvex/fetchInclude").empty());
  EXPECT_TRUE(rpg.folding_ranges(d).empty());
}

TEST(RpgSupport, DiagnosticsAreNullWhileAChangeIsDebounced) {
  FakeClock clock;
  ScriptedTransport transport(clock);
  lsprpgle::RpgSupport rpg;
  std::string diagnostics = std::string(R"([")") + kUri + R"("])";
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, "**free\n"))
      .at(10ms, did_change(kUri, "**free\ndsply 'x';\n", 2))
      .at(309ms, request(1, "orvex/diagnostics", diagnostics))
      .at(311ms, request(2, "orvex/diagnostics", diagnostics));
  EXPECT_EQ(lsp::run_language_server(rpg, transport, clock), std::nullopt);
  ASSERT_EQ(transport.answers_to(1).size(), 1u);
  EXPECT_EQ(*transport.answers_to(1)[0].find("result"), json::Value());
  ASSERT_EQ(transport.answers_to(2).size(), 1u);
  EXPECT_EQ(*transport.answers_to(2)[0].find("result"), parse("[]"));
}

} // namespace
