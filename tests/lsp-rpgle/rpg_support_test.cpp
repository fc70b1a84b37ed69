// The RPG instance on a scripted transport: its settings, the document as the analysis's only
// source, and the diagnostics request while a change waits for its debounce (injected clock).
#include <gtest/gtest.h>

#include "lsp-common/json_compare.hpp"
#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "lsp-common/run.hpp"
#include "lsp-common/scripted_transport.hpp"
#include "lsp-rpgle/rpg_support.hpp"
#include "lsp-rpgle/rpg_view.hpp"
#include "rpg/messages/qrpglemsg.hpp"

namespace {

using namespace lsptest;

// Runs the RPG support inside the shared LanguageServer code, with a fake clock in place of real
// time. The tests of the analysis pass one decoded message to handle_message() and read the stored
// AnalyzedDocument. The tests of fetching and timing queue messages with at(), let
// run_language_server() work through them and then search what the transport was sent. The URI
// names a source member, and its last three parts become library, file and member.
constexpr const char* kUri = "orvexmbr://dev/MYLIB/QRPGLESRC/PROG.rpgle";

// The trigger characters are the ones the initialize answer lists, the quoting setting goes with
// the quoted names in rename errors, and 216 counts the built-in words before a document adds its
// own names.
TEST(RpgSupport, Settings) {
  lsprpgle::RpgSupport rpg;
  EXPECT_EQ(rpg.id(), "orvex-rpgle");
  EXPECT_EQ(std::vector<std::string_view>(rpg.trigger_characters().begin(), rpg.trigger_characters().end()),
            (std::vector<std::string_view>{"%", ","}));
  EXPECT_EQ(rpg.rename_name_quoting(), lsp::NameQuoting::Quoted);
  EXPECT_EQ(rpg.completion_words().size(), 216u);
}

TEST(RpgSupport, ADocumentWithoutIncludesIsItsOnlySource) {
  FakeClock clock;
  ScriptedTransport transport{clock};
  lsprpgle::RpgSupport rpg;
  lsp::LanguageServer server{rpg, transport, clock};
  const std::string text = "**free\ndcl-s n int(10);\n";
  auto message = lsp::decode_message(did_open(kUri, text));
  ASSERT_TRUE(message);
  // The open is analysed within this call: the clock is not moved, and the analysis is looked up
  // straight afterwards.
  ASSERT_TRUE(lsp::handle_message(server, std::move(*message)));
  const lsp::AnalyzedDocument& d = server.analyses.at(kUri);
  ASSERT_EQ(d.sources.size(), 1u);
  EXPECT_EQ(d.sources[0].text, text);
  // Taken from the URI: the .rpgle ending is dropped, and dev is not part of the place.
  EXPECT_EQ(d.sources[0].at, lsp::At::member("MYLIB", "QRPGLESRC", "PROG"));
  // The symbol takes all six numbers of the front end's span; it stands in no procedure.
  EXPECT_EQ(d.symbols, (std::vector<lsp::Symbol>{{"N", "S INT", std::nullopt, 0, lsp::Span{13, 14, 2, 7, 2, 8},
                                                   lsp::NameKind::Variable}}));
  EXPECT_TRUE(d.includes.empty());
  EXPECT_TRUE(d.messages.empty());
  EXPECT_TRUE(transport.requests("orvex/fetchInclude").empty());
  EXPECT_TRUE(rpg.folding_ranges(d).empty());
  const auto* view = dynamic_cast<const lsprpgle::RpgView*>(d.language_data.get());
  ASSERT_NE(view, nullptr);
  // Each entry is the index of a source and a line in it, counted from 1. The line break at the
  // end of the text does not start a third line.
  EXPECT_EQ(view->line_map, (std::vector<lsprpgle::LinePlace>{{0, 1}, {0, 2}}));
}

// A reference takes its target's kind, or "variable" when it has none; a procedure's own names
// have the procedure as their container.
TEST(RpgSupport, SymbolsAndReferencesInTheFrameworkRecords) {
  FakeClock clock;
  ScriptedTransport transport{clock};
  lsprpgle::RpgSupport rpg;
  lsp::LanguageServer server{rpg, transport, clock};
  // x is not declared, so it becomes the reference without a target, while k resolves to the
  // constant on the line before it.
  const std::string text = "**free\ndcl-proc p;\n  dcl-c k 1;\n  x = k;\nend-proc;\n";
  auto message = lsp::decode_message(did_open(kUri, text));
  ASSERT_TRUE(message);
  ASSERT_TRUE(lsp::handle_message(server, std::move(*message)));
  const lsp::AnalyzedDocument& d = server.analyses.at(kUri);
  ASSERT_EQ(d.symbols.size(), 2u);
  EXPECT_EQ(d.symbols[0].container, std::nullopt);
  EXPECT_EQ(d.symbols[0].kind, lsp::NameKind::Procedure);
  EXPECT_EQ(d.symbols[1].container, "P");
  EXPECT_EQ(d.symbols[1].kind, lsp::NameKind::Constant);
  ASSERT_EQ(d.references.size(), 2u);
  EXPECT_EQ(d.references[0].name, "X");
  EXPECT_EQ(d.references[0].target, std::nullopt);
  EXPECT_EQ(d.references[0].kind, lsp::NameKind::Variable);
  // A target is an index into symbols: 1 is the constant K.
  EXPECT_EQ(d.references[1].target, 1u);
  EXPECT_EQ(d.references[1].kind, lsp::NameKind::Constant);
}

// Without **free this is fixed form, so the D must stand in column 6 and the leading blanks count.
// The directive names no library, which is why the fetch asks for *LIBL.
constexpr const char* kCopying = "     D a               S              1\n"
                                 "      /COPY QCPYSRC,DEFS\n"
                                 "     D b               S              1\n";

// The result a client returns for a fetch. It names the library where the member was found, MYLIB,
// and the member's messages are reported under that place, not under *LIBL.
std::string defs_answer(std::string_view text) {
  return R"({"uri":"orvexmbr://dev/MYLIB/QCPYSRC/DEFS.rpgleinc","at":{"kind":"member","library":"MYLIB","file":"QCPYSRC","member":"DEFS"},"text":)" +
         quoted(text) + "}";
}

// Nothing is published while the member is fetched; its answer brings it in, with its line map.
TEST(RpgSupport, ACopiedMemberIsFetchedThenSplicedIn) {
  FakeClock clock;
  ScriptedTransport transport(clock);
  lsprpgle::RpgSupport rpg;
  // Two sets of ids meet here: response(1) answers the server's own fetch, not the diagnostics
  // request that also has id 1. That request falls while the fetch is open; request 2 comes 1 ms
  // after the fetch is answered.
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, kCopying))
      .at(5ms, request(1, "orvex/diagnostics", std::string("[\"") + kUri + "\"]"))
      .at(6ms, response(1, defs_answer("      /ENDIF\n     D c               S              1\n")))
      .at(7ms, request(2, "orvex/diagnostics", std::string("[\"") + kUri + "\"]"));
  EXPECT_EQ(lsp::run_language_server(rpg, transport, clock), std::nullopt);
  auto fetches = transport.requests("orvex/fetchInclude");
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_EQ(fetches[0], parse(R"({"jsonrpc":"2.0","id":1,"method":"orvex/fetchInclude",
      "params":{"uri":"orvexmbr://dev","library":"*LIBL","file":"QCPYSRC","member":"DEFS"}})"));
  EXPECT_EQ(*transport.answers_to(1)[0].find("result"), json::Value());
  EXPECT_EQ(*transport.answers_to(2)[0].find("result"), parse(R"([{"at":{"kind":"member","library":"MYLIB","file":"QCPYSRC",
      "member":"DEFS"},"line":1,"column":7,"endLine":0,"endColumn":0,"severity":30,"id":"RNF0706",
      "text":"/ELSE, /ELSEIF or /ENDIF has no matching /IF.","help":)" +
      lsptest::quoted(rpg::qrpglemsg_catalog().find("RNF0706")->help) + "}]"));
  // One publication, after the answer: the member's message as a summary on the directive line.
  std::vector<json::Value> published;
  // Answers have no method, so the pointer is tested before the value is compared.
  for (const auto& sent : transport.sent)
    if (const json::Value* method = sent.message.find("method"); method && *method == json::Value("textDocument/publishDiagnostics"))
      published.push_back(sent.message);
  ASSERT_EQ(published.size(), 1u) << json::write(transport.sent.back().message);
  const json::Array& list = *published[0].find("params")->find("diagnostics")->if_array();
  ASSERT_EQ(list.size(), 1u);
  // LSP lines count from 0, so 1 is the second line of kCopying, the /COPY.
  EXPECT_EQ(*list[0].find("range")->find("start")->find("line"), json::Value(1));
  EXPECT_NE(json::write(list[0]).find("1 message in MYLIB/QCPYSRC(DEFS)"), std::string::npos) << json::write(list[0]);
}

// No answer within 10 s: the member counts as missing and the document is published with RNF0273.
TEST(RpgSupport, AnUnansweredFetchEndsInRnf0273) {
  FakeClock clock;
  ScriptedTransport transport(clock);
  lsprpgle::RpgSupport rpg;
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, kCopying))
      .at(11s, request(1, "orvex/diagnostics", std::string("[\"") + kUri + "\"]"));
  EXPECT_EQ(lsp::run_language_server(rpg, transport, clock), std::nullopt);
  const std::vector<json::Value> answers = transport.answers_to(1);
  ASSERT_EQ(answers.size(), 1u);
  const json::Value& result = *answers[0].find("result");
  ASSERT_EQ(result.if_array()->size(), 1u);
  EXPECT_EQ(*(*result.if_array())[0].find("id"), json::Value("RNF0273"));
  EXPECT_EQ(*(*result.if_array())[0].find("text"),
            json::Value("Copy member *LIBL/QCPYSRC,DEFS cannot be opened; the directive is ignored."));
  // Counted from 1 here, so 2 is the directive's line, the one a published range would call 1.
  EXPECT_EQ(*(*result.if_array())[0].find("line"), json::Value(2));
}

// An answer that comes after its fetch expired is still used: the document is analysed again.
TEST(RpgSupport, ALateAnswerBringsTheMemberIn) {
  FakeClock clock;
  ScriptedTransport transport(clock);
  lsprpgle::RpgSupport rpg;
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, kCopying))
      .at(12s, response(1, defs_answer("      /ENDIF\n")))
      .at(13s, request(2, "orvex/diagnostics", std::string("[\"") + kUri + "\"]"));
  EXPECT_EQ(lsp::run_language_server(rpg, transport, clock), std::nullopt);
  const std::vector<json::Value> answers = transport.answers_to(2);
  ASSERT_EQ(answers.size(), 1u);
  const json::Array& list = *answers[0].find("result")->if_array();
  // RNF0273, which the expired fetch would have left, is gone; the one message is that of the
  // member's unmatched /ENDIF.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(*list[0].find("id"), json::Value("RNF0706"));
}

TEST(RpgSupport, DiagnosticsAreNullWhileAChangeIsDebounced) {
  FakeClock clock;
  ScriptedTransport transport(clock);
  lsprpgle::RpgSupport rpg;
  std::string diagnostics = std::string(R"([")") + kUri + R"("])";
  // The change comes at 10 ms, so the requests fall 299 ms and 301 ms after it. They enclose a
  // debounce of 300 ms, and a different delay means moving both times.
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, "**free\n"))
      .at(10ms, did_change(kUri, "**free\ndsply 'x';\n", 2))
      .at(309ms, request(1, "orvex/diagnostics", diagnostics))
      .at(311ms, request(2, "orvex/diagnostics", diagnostics));
  EXPECT_EQ(lsp::run_language_server(rpg, transport, clock), std::nullopt);
  ASSERT_EQ(transport.answers_to(1).size(), 1u);
  // The opened text needed no fetch, but a change is waiting, so the answer is null and not a list
  // for the older text.
  EXPECT_EQ(*transport.answers_to(1)[0].find("result"), json::Value());
  ASSERT_EQ(transport.answers_to(2).size(), 1u);
  EXPECT_EQ(*transport.answers_to(2)[0].find("result"), parse("[]"));
}

} // namespace
