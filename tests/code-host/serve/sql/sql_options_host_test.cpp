// The option and transaction methods and the catalogue against the TEV test host over TLS: when
// options reach the host, a connection that could not take them, a commit on a lost link, what a
// disconnect does to the SQL session and its cursors, and the catalogue's paging, texts, kinds and
// versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code-host/serve/sql/sql_fixture.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/sql/sql_catalog_records.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace {

using sqltest::SqlFixture;
using tev::RequestKind;

// The statement these tests run whenever they need a query with rows; its content does not matter
// to them.
const std::string kEvery = "SELECT * FROM DEMO.EVERY_KIND";

// Options travel to the host in two ways: with the opening of the SQL connection if they differ
// from the defaults, and at once if they are set while it is open.
TEST(SqlOptions, OptionsGoToTheHostAtOpenOnlyWhenNotDefault) {
  SqlFixture f;
  f.connect();
  (void)f.run(kEvery);
  // The first statement opened the SQL connection with the default options, so there was nothing
  // to send.
  EXPECT_EQ(f.count(RequestKind::SetOptions), 0u);
  // Set on an open connection: sent at once.
  EXPECT_EQ(f.later("sql.options.set", R"({"name":"dev","commit":"readCommitted","defaultSchema":" APP "})"),
            R"({"commit":"readCommitted","defaultSchema":"APP","naming":"sql","uncommitted":false})");
  auto sent = f.requests<tev::SqlOptions>(RequestKind::SetOptions);
  // ASSERT and not EXPECT, because the next line reads the first element.
  ASSERT_EQ(sent.size(), 1u);
  // The blanks around APP were removed before sending, so host and client hold the same text.
  EXPECT_EQ(sent[0], (tev::SqlOptions{tev::CommitLevel::ReadCommitted, tev::Naming::Sql, "APP"}));
  // Reading them back sends nothing.
  const std::size_t before = f.all_requests();
  // The get is answered from what the session has stored, hence the unchanged request count below.
  EXPECT_EQ(f.later("sql.options.get", R"({"name":"dev"})"),
            R"({"commit":"readCommitted","defaultSchema":"APP","naming":"sql","uncommitted":false})");
  EXPECT_EQ(f.all_requests(), before);
}

// A connected session has no SQL connection until its first statement. Up to then the option and
// transaction methods work on stored values alone.
TEST(SqlOptions, ASessionWithoutAConnectionStoresThemAndTheNextStatementSendsThem) {
  SqlFixture f;
  f.connect();
  // Taken after connecting, so that the requests of the connection itself are not counted.
  const std::size_t before = f.all_requests();
  EXPECT_EQ(f.later("sql.options.set", R"({"name":"dev","naming":"system"})"),
            R"({"commit":"none","naming":"system","uncommitted":false})");
  // With no SQL connection there is nothing to commit, so no request goes out and the stored
  // options are the answer.
  EXPECT_EQ(f.later("sql.commit", R"({"name":"dev"})"), R"({"commit":"none","naming":"system","uncommitted":false})");
  EXPECT_EQ(f.later("sql.rollback", R"({"name":"dev"})"), R"({"commit":"none","naming":"system","uncommitted":false})");
  EXPECT_EQ(f.all_requests(), before);
  (void)f.run(kEvery);
  // The stored options went out once, with the first statement. No schema was set, so that field
  // is nullopt and not an empty text.
  EXPECT_EQ(f.requests<tev::SqlOptions>(RequestKind::SetOptions),
            (std::vector<tev::SqlOptions>{{tev::CommitLevel::None, tev::Naming::System, std::nullopt}}));
}

// When the host refuses the options during the opening, the half-made connection is given up.
// Keeping it would let later statements run under options other than the ones the user set.
TEST(SqlOptions, OptionsRefusedAtOpenLeaveNoConnectionAndTheNextStatementTriesAgain) {
  SqlFixture f;
  // Makes the host refuse options that name this schema. Setting them succeeds at first because no
  // SQL connection exists yet to send them on.
  f.area->change([](testhost::SqlModel& m) { m.refused_schemas = {"SECRET"}; });
  f.connect();
  (void)f.later("sql.options.set", R"({"name":"dev","defaultSchema":"SECRET"})");
  const std::string refused = f.run(kEvery);
  // The refusal surfaces as the answer to the statement, the first call that needed the host.
  EXPECT_NE(refused.find("\"code\":-32010"), std::string::npos) << refused;
  // The statement itself was never executed under the wrong options.
  EXPECT_EQ(f.area->model().executions.size(), 0u);
  // No connection is kept: the options are set without host traffic, and the next statement
  // opens a connection and sends them.
  const std::size_t before = f.count(RequestKind::SetOptions);
  EXPECT_EQ(f.later("sql.options.set", R"({"name":"dev","defaultSchema":"APP"})"),
            R"({"commit":"none","defaultSchema":"APP","naming":"sql","uncommitted":false})");
  // An unchanged count shows that the set was only stored, which it would not be if the failed
  // connection had been kept.
  EXPECT_EQ(f.count(RequestKind::SetOptions), before);
  EXPECT_NE(f.run(kEvery).find("\"kind\":\"query\""), std::string::npos);
  // Exactly one more request: the new connection sends the corrected options once.
  EXPECT_EQ(f.count(RequestKind::SetOptions), before + 1);
  // One execution in all, from the second run; the refused one is not replayed.
  EXPECT_EQ(f.area->model().executions.size(), 1u);
}

// On an open connection the host decides first and the stored options follow, so a refusal must
// leave them untouched.
TEST(SqlOptions, ARefusalOnAnOpenConnectionChangesNothing) {
  SqlFixture f;
  f.area->change([](testhost::SqlModel& m) { m.refused_schemas = {"SECRET"}; });
  f.connect();
  (void)f.run(kEvery);
  // Two options change in one call and the host objects to the schema alone. The commit level must
  // not be kept either, or the stored options would no longer match those of the host.
  const std::string refused = f.later("sql.options.set", R"({"name":"dev","commit":"serializable","defaultSchema":"SECRET"})");
  EXPECT_NE(refused.find("\"code\":-32010"), std::string::npos) << refused;
  EXPECT_EQ(f.later("sql.options.get", R"({"name":"dev"})"), R"({"commit":"none","naming":"sql","uncommitted":false})");
}

// The counterpart to the session without a connection: the answers look the same, so the counters
// of the host model are what prove that the requests arrived.
TEST(SqlTransaction, CommitAndRollbackOnAnOpenConnectionReachTheHost) {
  SqlFixture f;
  f.connect();
  (void)f.run(kEvery);
  EXPECT_EQ(f.later("sql.commit", R"(["dev"])"), R"({"commit":"none","naming":"sql","uncommitted":false})");
  EXPECT_EQ(f.later("sql.rollback", R"(["dev"])"), R"({"commit":"none","naming":"sql","uncommitted":false})");
  EXPECT_EQ(f.area->model().commits, 1u);
  EXPECT_EQ(f.area->model().rollbacks, 1u);
}

TEST(SqlTransaction, ACommitOnALinkThatClosedUnderHeldWorkIsAnnouncedLostThenAnswered) {
  SqlFixture f;
  f.connect();
  (void)f.run_cursor(kEvery, R"(,"maxRows":1)"); // a statement and cursor held on the connection
  // The host drops the connection in place of a reply to the commit, so the client learns of the
  // lost link while it waits.
  f.host.host.script(RequestKind::Commit, testhost::DropConnection{});
  const std::string answer = f.later("sql.commit", R"({"name":"dev"})");
  auto error = json::parse(answer);
  // The answer must be an error object with a message before the text can be taken from it.
  ASSERT_TRUE(error && error->find("message")) << answer;
  // Taken from the answer instead of being written out here, because what matters is that the
  // notification carries the same text.
  const std::string text = *error->find("message")->if_string();
  // Comparing the whole list also proves that the loss is announced once and not repeated.
  EXPECT_EQ(f.serve.notes("sql.lost"),
            (std::vector<std::string>{json::write(json::Value::object({{"message", json::Value(text)}, {"name", json::Value("dev")}}))}));
}

// A disconnect ends the SQL session: the options return to the defaults and unfinished cursors are
// cut off, yet their numbers stay known so that a later fetch gets a telling answer.
TEST(SqlSessionClosed, ADisconnectResetsTheOptionsAndCutsOffTheCursorsWithoutHostTraffic) {
  SqlFixture f;
  f.connect();
  (void)f.later("sql.options.set", R"({"name":"dev","commit":"readCommitted"})");
  // One row of several is taken, so this cursor still has rows waiting at the host.
  const std::uint64_t open = f.run_cursor(kEvery, R"(,"maxRows":1)");
  // Without maxRows the result is read to its end, so this cursor needs nothing more from the
  // host.
  const std::uint64_t ended = f.run_cursor(kEvery);
  EXPECT_EQ(f.serve.answer("session.disconnect", R"({"name":"dev"})"), "null");
  // Counted after the disconnect, whose own requests are allowed. From here on nothing may be
  // sent.
  const std::size_t before = f.all_requests();
  EXPECT_EQ(f.later("sql.options.get", R"({"name":"dev"})"), R"({"commit":"none","naming":"sql","uncommitted":false})");
  const std::string gone = R"({"code":-32031,"message":"the cursor went with its connection; run the statement again"})";
  // Fetched twice on purpose: the first answer must not use up the mark, or the second would say
  // that there is no such result.
  EXPECT_EQ(f.fetch(open), gone);
  EXPECT_EQ(f.fetch(open), gone);
  // A result that had ended is still complete.
  EXPECT_EQ(f.fetch(ended), R"({"end":true,"rows":[]})");
  // Closing a cursor that was cut off succeeds, so a client can tidy up as usual.
  EXPECT_EQ(f.later("sql.close", R"({"name":"dev","cursor":)" + std::to_string(open) + "}"), "null");
  EXPECT_EQ(f.all_requests(), before);
  // A disconnect the user asked for is not a lost link, so nothing is announced.
  EXPECT_EQ(f.serve.notes("sql.lost"), std::vector<std::string>{});
}

// Cutting off cursors goes by session: ending one must not reach the cursors of another.
TEST(SqlSessionClosed, ASessionThatRanNoSqlLeavesOtherCursorsAlone) {
  SqlFixture f;
  f.connect();
  const std::uint64_t open = f.run_cursor(kEvery, R"(,"maxRows":1)");
  auto other = f.host.connect();
  // Reuses the connect params under a second name. The five characters replaced are dev and its
  // two quotes; if the text were not found, replace would throw and fail the test.
  other.replace(other.find("\"dev\""), 5, "\"two\"");
  ASSERT_NE(f.serve.answer("session.connect", other).find("\"connected\""), std::string::npos);
  EXPECT_EQ(f.serve.answer("session.disconnect", R"({"name":"two"})"), "null");
  // The cursor of dev still delivers rows after two has gone.
  EXPECT_NE(f.fetch(open).find("\"rows\":[["), std::string::npos);
}

// --- the catalogue ---

std::vector<tev::TableItem> tables(std::size_t n) {
  // Names start at T10000, so they all have five digits and sort as text in the same order as by
  // number. Odd positions are views and even ones tables, which makes T10001 a view.
  std::vector<tev::TableItem> out;
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({"BIG", "T" + std::to_string(10000 + i), i % 2 ? tev::TableKind::View : tev::TableKind::Table, ""});
  return out;
}

// A caller gets one complete list, however many requests it took to collect it.
TEST(SqlCatalogue, ALongListIsPagedBy500) {
  SqlFixture f;
  f.area->change([](testhost::SqlModel& m) { m.catalog.tables = tables(1200); });
  f.connect();
  auto answer = json::parse(f.later("sql.tables", R"({"name":"dev","schema":"BIG"})"));
  ASSERT_TRUE(answer && answer->if_array());
  EXPECT_EQ(answer->if_array()->size(), 1200u);
  EXPECT_EQ(json::write(answer->if_array()->at(1)), R"({"kind":"view","name":"T10001","schema":"BIG","text":""})");
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pages;
  for (const auto& q : f.requests<tev::TableQuery>(RequestKind::ListTables)) pages.emplace_back(q.offset, q.limit);
  // 1200 tables need three requests. Each asks for the full 500, the last one gets the remaining
  // 200, and no fourth follows.
  EXPECT_EQ(pages, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0, 500}, {500, 500}, {1000, 500}}));
}

TEST(SqlCatalogue, AnEmptyPageEndsTheListAndAFailedPageGivesItsErrorAlone) {
  SqlFixture f;
  f.connect();
  // A host that promises 900 but sends 2, then nothing.
  auto page = [](tev::ListPage<tev::SchemaItem> p) {
    auto bytes = ipc::encode_record(p);
    return testhost::ScriptedReply{tev::Status::Ok, std::nullopt, testhost::Bytes(bytes.bytes().begin(), bytes.bytes().end())};
  };
  // The scripted replies are used in order, one for each request. The claimed total of 900 is
  // never reached, so a loop that trusted it alone would not end; the empty second page has to
  // stop it.
  f.host.host.script(RequestKind::ListSchemas, page({900, {{"A", "a"}, {"B", ""}}}));
  f.host.host.script(RequestKind::ListSchemas, page({900, {}}));
  EXPECT_EQ(f.later("sql.schemas", R"(["dev"])"), R"([{"name":"A","text":"a"},{"name":"B","text":""}])");
  // The second page of 1200 tables fails.
  f.area->change([](testhost::SqlModel& m) { m.catalog.tables = tables(1200); });
  auto gate = std::make_shared<testhost::ReplyGate>();
  // Opened before use, so the first request is not delayed and gets its ordinary page from the
  // model. It serves to fill the first place in the script, so that the refusal below meets the
  // second page.
  gate->release();
  f.host.host.script(RequestKind::ListTables, testhost::HoldBack{gate});
  f.host.host.script(RequestKind::ListTables, testhost::ScriptedReply{tev::Status::NotAuthorized, std::nullopt, {}});
  const std::string failed = f.later("sql.tables", R"({"name":"dev","schema":"BIG"})");
  EXPECT_NE(failed.find("\"code\":-32010"), std::string::npos) << failed;
  // The names of the first page run from T10000 to T10499, so this text would appear if the rows
  // already received were given along with the error.
  EXPECT_EQ(failed.find("T1000"), std::string::npos);
}

TEST(SqlCatalogue, TextsAreTrimmedPatternsDefaultAndKindsGoAsGiven) {
  SqlFixture f;
  f.connect();
  (void)f.later("sql.tables", R"({"name":"dev","schema":" DEMO ","pattern":"  ORD%  ","kinds":["view","table","view"]})");
  (void)f.later("sql.tables", R"(["dev","DEMO",null])");
  (void)f.later("sql.tables", R"({"name":"dev","schema":"DEMO","pattern":"   ","kinds":[]})");
  // The three requests in the order of the calls above, as the host received them.
  auto sent = f.requests<tev::TableQuery>(RequestKind::ListTables);
  ASSERT_EQ(sent.size(), 3u);
  using K = tev::TableKind;
  // Kinds are passed on with their order and repeats, while blanks around schema and pattern are
  // cut. A pattern that is null or blank becomes "%", which matches everything, and an empty list
  // of kinds is sent just like an absent one.
  EXPECT_EQ(sent[0], (tev::TableQuery{"DEMO", "ORD%", {K::View, K::Table, K::View}, 0, 500}));
  EXPECT_EQ(sent[1], (tev::TableQuery{"DEMO", "%", {}, 0, 500}));
  EXPECT_EQ(sent[2], (tev::TableQuery{"DEMO", "%", {}, 0, 500}));
  (void)f.later("sql.routines", R"({"name":"dev","schema":"DEMO","kinds":["function",{"procedure":null}]})");
  // The string and the map spelling of a kind may stand in one list and give the same values.
  EXPECT_EQ(f.requests<tev::RoutineQuery>(RequestKind::ListRoutines),
            (std::vector<tev::RoutineQuery>{{"DEMO", "%", {tev::RoutineKind::Function, tev::RoutineKind::Procedure}, 0, 500}}));
  (void)f.later("sql.columns", R"({"name":"dev","schema":" DEMO","table":"EVERY_KIND "})");
  EXPECT_EQ(f.requests<tev::TableName>(RequestKind::ListColumns), (std::vector<tev::TableName>{{"DEMO", "EVERY_KIND"}}));
  (void)f.later("sql.schemas", R"({"name":"dev","pattern":" Q% "})");
  EXPECT_EQ(f.requests<tev::SchemaQuery>(RequestKind::ListSchemas), (std::vector<tev::SchemaQuery>{{"Q%", 0, 500}}));
}

TEST(SqlCatalogue, TheAnswersCarryEveryMember) {
  SqlFixture f;
  // Gives the model known entries so that whole answers can be compared. Columns are stored under
  // the pair of schema and table.
  f.area->change([](testhost::SqlModel& m) {
    m.catalog.routines = {{"DEMO", "ADD_ONE", "ADD_ONE_1", tev::RoutineKind::Function, "Adds one"}};
    m.catalog.indexes = {{"DEMO", "EVERY_IX", true, {"ID", "NAME"}}};
    m.catalog.columns[{"DEMO", "T"}] = {{"ID", "Id", "INTEGER", 4, 0, false, 0}};
  });
  f.connect();
  // The JSON members come out in alphabetical order, not in the order of the record, so the texts
  // must be written that way here.
  EXPECT_EQ(f.later("sql.routines", R"(["dev","DEMO","ADD%"])"),
            R"([{"kind":"function","name":"ADD_ONE","schema":"DEMO","specific":"ADD_ONE_1","text":"Adds one"}])");
  EXPECT_EQ(f.later("sql.indexes", R"(["dev","DEMO","EVERY_KIND"])"),
            R"([{"columns":["ID","NAME"],"name":"EVERY_IX","schema":"DEMO","unique":true}])");
  EXPECT_EQ(f.later("sql.columns", R"(["dev","DEMO","T"])"),
            R"([{"ccsid":0,"label":"Id","length":4,"name":"ID","nullable":false,"scale":0,"type":"INTEGER"}])");
  // A schema without tables is an empty list and not an error.
  EXPECT_EQ(f.later("sql.tables", R"(["dev","NONE"])"), "[]");
}

TEST(SqlCatalogue, Tev7ListsTablesButNotRoutinesOrIndexes) {
  auto model = testhost::host_model();
  // Has to be set before the fixture is built from the model, since the version is settled when
  // connecting.
  model.version = 7;
  SqlFixture f(model);
  f.connect();
  // A list with at least one object begins this way; its content is covered by other tests.
  EXPECT_EQ(f.later("sql.tables", R"(["dev","DEMO","EVERY_KIND"])").substr(0, 2), "[{");
  const std::string refused = R"({"code":-32001,"data":{"version":7},"message":"TEV version 8 not available on this server"})";
  EXPECT_EQ(f.later("sql.routines", R"(["dev","DEMO"])"), refused);
  EXPECT_EQ(f.later("sql.indexes", R"(["dev","DEMO","EVERY_KIND"])"), refused);
  // The client refuses by the version it knows: neither request was ever sent to the older host.
  EXPECT_EQ(f.count(RequestKind::ListRoutines) + f.count(RequestKind::ListIndexes), 0u);
}

} // namespace
