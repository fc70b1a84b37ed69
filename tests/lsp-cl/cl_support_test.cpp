// The CL instance: its settings, its words, and the server on a scripted transport with the CL
// front end (debounce and diagnostics on an injected clock).
#include <gtest/gtest.h>

#include <set>

#include "cl/analysis.hpp"
#include "lsp-cl/cl_support.hpp"
#include "lsp-common/json_compare.hpp"
#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "lsp-common/run.hpp"
#include "lsp-common/scripted_transport.hpp"

namespace {

using namespace lsptest;

// The path parts come back as the library, file and member names given to At::member below, and
// the debounce test spells the same URI again inside its JSON parameter, so a change here must be
// made in those places too.
constexpr const char* kUri = "orvexmbr://dev/MYLIB/QCLSRC/PROG.clle";

// The editor offers no built-in that the front end would refuse by name.
TEST(ClSupport, EveryOfferedBuiltInIsKnown) {
  lspcl::ClSupport cl;
  for (const lsp::CompletionWord& w : cl.completion_words()) {
    if (w.kind != lsp::WordKind::BuiltInFunction) continue;
    std::string call = std::string(w.label) + "(&V)";
    // A call with one character argument need not be a correct use of the function. Other messages
    // are let pass and just the refusal by name fails the test, so the searched text has to follow
    // the front end's wording.
    cl::Analysis a = cl::analyze("DCL &V *CHAR 10\nDCL &R *CHAR 10\nCHGVAR &R " + call + "\n", lsp::At());
    for (const lsp::AnalysisMessage& m : a.messages)
      EXPECT_EQ(m.text.find("is not a built-in function"), std::string::npos) << call << ": " << m.text;
  }
}

// The word list is held by position as well as by content: commands, then built-in functions, then
// special registers. A word added to one group changes its count, the start of the groups after it
// and both totals.
TEST(ClSupport, SettingsAndWords) {
  lspcl::ClSupport cl;
  EXPECT_EQ(cl.id(), "orvex-cl");
  EXPECT_EQ(std::vector<std::string_view>(cl.trigger_characters().begin(), cl.trigger_characters().end()),
            (std::vector<std::string_view>{"%", "&"}));
  EXPECT_EQ(cl.rename_name_quoting(), lsp::NameQuoting::Plain);

  auto words = cl.completion_words();
  // The indexes below run up to 85 + 18 - 1 = 102, so a list of another size has to stop the test
  // before it is indexed.
  ASSERT_EQ(words.size(), 103u);
  struct Group {
    std::size_t first, count;
    lsp::WordKind kind;
    std::string_view first_label, last_label;
  };
  // The groups cover the list without gap or overlap: 0 + 61 = 61, 61 + 24 = 85 and 85 + 18 = 103.
  for (const Group& g : {Group{0, 61, lsp::WordKind::Command, "PGM", "CLOF"},
                         Group{61, 24, lsp::WordKind::BuiltInFunction, "%SST", "%PARMS"},
                         Group{85, 18, lsp::WordKind::SpecialRegister, "*CHAR", "*TCAT"}}) {
    EXPECT_EQ(words[g.first].label, g.first_label);
    EXPECT_EQ(words[g.first + g.count - 1].label, g.last_label);
    for (std::size_t i = g.first; i < g.first + g.count; ++i) EXPECT_EQ(words[i].kind, g.kind) << words[i].label;
  }
  // A label offered twice, even by two different groups, enters the set once and leaves it smaller
  // than the list.
  std::set<std::string_view> distinct;
  for (const auto& w : words) distinct.insert(w.label);
  EXPECT_EQ(distinct.size(), 103u);
}

// The order of the members matters. They are constructed from top to bottom, so the clock must
// stand before the transport that takes it, and the server must come last because it is built from
// the other three. Destruction runs the other way and ends the server first.
struct ClSession {
  FakeClock clock;
  ScriptedTransport transport{clock};
  lspcl::ClSupport cl;
  lsp::LanguageServer server{cl, transport, clock};

  // Hands one message straight to the server, without the run loop and without moving the clock.
  // The first check guards the dereference after it. A failed ASSERT returns from this function
  // and not from the test that called it.
  void deliver(std::string_view body) {
    auto message = lsp::decode_message(body);
    ASSERT_TRUE(message) << body;
    ASSERT_TRUE(lsp::handle_message(server, std::move(*message)));
  }
};

// The empty text is the edge case: it too must give one source with one line index, not an empty
// list. A new session for each text keeps the second from being an open of a document that is open
// already.
TEST(ClSupport, AnAnalysedClDocumentHasOneSourceAndNoIncludes) {
  for (const char* text : {"PGM\nDCL VAR(&A) TYPE(*LGL)\nENDPGM\n", ""}) {
    ClSession s;
    s.deliver(did_open(kUri, text));
    // The analysis has to be there as soon as the open has been handled, since nothing moves the
    // clock in between. If it were missing, at() would throw and fail the test.
    const lsp::AnalyzedDocument& d = s.server.analyses.at(kUri);
    ASSERT_EQ(d.sources.size(), 1u) << text;
    EXPECT_EQ(d.sources[0].at, lsp::At::member("MYLIB", "QCLSRC", "PROG"));
    EXPECT_EQ(d.line_indexes.size(), 1u);
    EXPECT_EQ(d.source_uris, std::vector<std::optional<std::string>>{kUri});
    EXPECT_TRUE(d.includes.empty());
    EXPECT_TRUE(s.server.waiting.empty());
    EXPECT_TRUE(s.transport.requests("orvex/fetchInclude").empty());
    EXPECT_NE(dynamic_cast<const lspcl::ClData*>(d.language_data.get()), nullptr);
  }
}

// The change arrives at 10 ms and the two requests at 309 and 311 ms, which is 299 and 301 ms
// after it. They stand on either side of a wait of 300 ms, so a different debounce time means
// different times here. The first text has no fault, so the message in the second answer can come
// just from the changed text.
TEST(ClSupport, DiagnosticsAreNullWhileAChangeIsDebounced) {
  FakeClock clock;
  ScriptedTransport transport(clock);
  lspcl::ClSupport cl;
  std::string diagnostics = R"(["orvexmbr://dev/MYLIB/QCLSRC/PROG.clle"])";
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, "PGM\nENDPGM\n"))
      .at(10ms, did_change(kUri, "PGM\nCHGVAR VAR(&X) VALUE(1)\nENDPGM\n", 2))
      .at(309ms, request(1, "orvex/diagnostics", diagnostics))
      .at(311ms, request(2, "orvex/diagnostics", diagnostics));
  // The script ends without a shutdown or exit message, and the run is expected to return no exit
  // code.
  EXPECT_EQ(lsp::run_language_server(cl, transport, clock), std::nullopt);
  ASSERT_EQ(transport.answers_to(1).size(), 1u);
  EXPECT_EQ(*transport.answers_to(1)[0].find("result"), json::Value());
  // Kept in a local because messages refers into it for the rest of the test.
  const std::vector<json::Value> answers = transport.answers_to(2);
  ASSERT_EQ(answers.size(), 1u);
  const json::Value& messages = *answers[0].find("result");
  ASSERT_EQ(messages.if_array()->size(), 1u);
  EXPECT_EQ(*(*messages.if_array())[0].find("text"), json::Value("&X is not declared"));
}

} // namespace
