// The SQL instance: its settings and words, and `orvex/sqlStatements` on a scripted transport
// with an injected clock (a change still waiting for its debounce is analysed and published first).
#include <gtest/gtest.h>

#include <set>

#include "lsp-common/json_compare.hpp"
#include "lsp-common/run.hpp"
#include "lsp-common/scripted_transport.hpp"
#include "lsp-sql/sql_support.hpp"

namespace {

using namespace lsptest;

// Two tests exercise the SQL support object. The first reads its settings and word list directly.
// The second runs the language server over a timed message script, then searches what was sent for
// the order, time and content of the replies. The fake clock stamps each sent message, so exact
// times can be compared.
constexpr const char* kUri = "file:///home/me/q.sql";

// Indexes 0 to 91 are keywords and 92 to 110 special registers, 92 + 19 = 111; adding a word moves
// these bounds.
TEST(SqlSupport, SettingsAndWords) {
  lspsql::SqlSupport sql;
  EXPECT_EQ(sql.id(), "orvex-sql");
  EXPECT_TRUE(sql.trigger_characters().empty());
  EXPECT_EQ(sql.rename_name_quoting(), lsp::NameQuoting::Plain);
  auto words = sql.completion_words();
  // An assertion, because the checks below index up to 110.
  ASSERT_EQ(words.size(), 111u);
  for (std::size_t i = 0; i < words.size(); ++i)
    EXPECT_EQ(words[i].kind, i < 92 ? lsp::WordKind::Keyword : lsp::WordKind::SpecialRegister) << words[i].label;
  EXPECT_EQ(words[0].label, "ADD");
  EXPECT_EQ(words[91].label, "WITH");
  EXPECT_EQ(words[92].label, "CURRENT DEGREE");
  EXPECT_EQ(words[110].label, "SYSIBM.ROUTINE_TYPE");
  // A repeated label would leave fewer than 111 entries, also among the registers, which the order
  // check below does not reach.
  std::set<std::string_view> distinct;
  for (const auto& w : words) distinct.insert(w.label);
  EXPECT_EQ(distinct.size(), 111u);
  // The keywords stand in byte order.
  for (std::size_t i = 1; i < 92; ++i) EXPECT_LT(words[i - 1].label, words[i].label);
}

std::string statements_params(std::string_view uri) {
  return R"({"textDocument":{"uri":)" + quoted(uri) + "}}";
}

TEST(SqlSupport, StatementsAnalyseAWaitingChangeFirst) {
  FakeClock clock;
  ScriptedTransport transport(clock);
  lspsql::SqlSupport sql;
  // The request at 20ms comes 10ms after the change. Ids 3 to 5 carry a numeric uri, no uri and an
  // array.
  transport.at(0ms, initialize())
      .at(0ms, initialized())
      .at(0ms, did_open(kUri, "COMMIT;"))
      .at(10ms, did_change(kUri, "COMMIT;\nfoo;\n", 2))
      .at(20ms, request(1, "orvex/sqlStatements", statements_params(kUri)))
      .at(30ms, request(2, "orvex/sqlStatements", statements_params("file:///other.sql")))
      .at(30ms, request(3, "orvex/sqlStatements", R"({"textDocument":{"uri":1}})"))
      .at(30ms, request(4, "orvex/sqlStatements", R"({"textDocument":{}})"))
      .at(30ms, request(5, "orvex/sqlStatements", "[]"))
      .at(30ms, request(6, "orvex/sqlOther", statements_params(kUri)));
  EXPECT_EQ(lsp::run_language_server(sql, transport, clock), std::nullopt);

  // The change is published (version 2, one diagnostic) before the answer, which covers both
  // statements of the new text.
  std::size_t publish = transport.sent.size(), answer = transport.sent.size();
  // Both indexes start at size(), meaning not found; min keeps the earliest publication.
  for (std::size_t i = 0; i < transport.sent.size(); ++i) {
    const json::Value& m = transport.sent[i].message;
    // The version is looked up only once the method matches, since other messages may lack params.
    if (const json::Value* method = m.find("method"); method && *method == json::Value("textDocument/publishDiagnostics") &&
                                                        *m.find("params")->find("version") == json::Value(2))
      publish = std::min(publish, i);
    if (const json::Value* id = m.find("id"); id && *id == json::Value(1)) answer = i;
  }
  ASSERT_LT(answer, transport.sent.size());
  EXPECT_LT(publish, answer);
  // Equal to the request's own time: the answer did not wait.
  EXPECT_EQ(transport.sent[answer].time, 20ms);
  // The semicolons stay outside: COMMIT ends at 6, foo at 3.
  EXPECT_EQ(*transport.sent[answer].message.find("result"),
            parse(R"([{"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":6}}},
                      {"range":{"start":{"line":1,"character":0},"end":{"line":1,"character":3}}}])"));

  // An unopened document gets a result, not an error.
  const std::vector<json::Value> unknown = transport.answers_to(2);
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(*unknown[0].find("result"), json::Value());
  for (int id : {3, 4, 5}) {
    const std::vector<json::Value> answers = transport.answers_to(id);
    ASSERT_EQ(answers.size(), 1u) << id;
    const json::Value& error = *answers[0].find("error");
    EXPECT_EQ(*error.find("code"), json::Value(-32803)) << id;
    EXPECT_EQ(*error.find("message"), json::Value("bad params: textDocument.uri missing")) << id;
  }
  // The method-not-found code of JSON-RPC.
  const std::vector<json::Value> other = transport.answers_to(6);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(*other[0].find("error")->find("code"), json::Value(-32601));
}

} // namespace
