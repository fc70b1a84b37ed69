// The statement methods against the TEV test host over TLS: the results of queries, updates and
// DDL, paging through cursors, run ids, the cancel of a run, the SQL connection lost or replaced
// under its cursors, and the host's SQL errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/sql_area.hpp"
#include "tev-client/session/host_backend.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace {

using namespace std::chrono_literals;
using tev::RequestKind;

// The real host client, with SQL connections whose closed check a test can make report a lost
// link once: the loss is seen at the serve mode's next use, whenever the link itself went.
class LinkCheckConnection final : public tev::SqlConnection {
public:
  // Takes over the real connection but only refers to the flag, which lives in LinkCheckFactory,
  // so the factory has to outlive the connections made through it.
  LinkCheckConnection(std::unique_ptr<tev::SqlConnection> real, std::atomic<bool>& lost)
      : real_(std::move(real)), lost_(lost) {}
  std::expected<void, tev::HostError> set_options(const tev::SqlOptions& o) override { return real_->set_options(o); }
  bool has_uncommitted_work() override { return real_->has_uncommitted_work(); }
  // The real call comes first, so its own result and effects are kept. Only when it returns false
  // does the exchange read the flag and clear it in one step. One set flag therefore gives one
  // reported loss: the next call sees false again unless the real link is lost.
  bool forget_lost_statements() override { return real_->forget_lost_statements() || lost_.exchange(false); }
  bool has_ended() override { return real_->has_ended(); }
  std::expected<tev::PreparedStatement, tev::HostError> prepare(std::string_view sql) override {
    return real_->prepare(sql);
  }
  std::expected<tev::PendingReply, tev::HostError> start_execute(std::uint32_t s, std::vector<ipc::SqlRow> rows) override {
    return real_->start_execute(s, std::move(rows));
  }
  std::expected<tev::ExecutionResult, tev::HostError> finish_execute(std::expected<tev::Frame, tev::HostError> reply,
                                                                     std::uint32_t s) override {
    return real_->finish_execute(std::move(reply), s);
  }
  std::expected<tev::PendingReply, tev::HostError> start_fetch(std::uint32_t c, std::uint32_t n) override {
    return real_->start_fetch(c, n);
  }
  std::expected<tev::FetchPage, tev::HostError> finish_fetch(std::expected<tev::Frame, tev::HostError> reply,
                                                             std::uint32_t c) override {
    return real_->finish_fetch(std::move(reply), c);
  }
  std::expected<void, tev::HostError> close_cursor(std::uint32_t c) override { return real_->close_cursor(c); }
  std::expected<void, tev::HostError> release(std::uint32_t s) override { return real_->release(s); }
  std::expected<void, tev::HostError> commit() override { return real_->commit(); }
  std::expected<void, tev::HostError> rollback() override { return real_->rollback(); }
  void close() override { real_->close(); }

private:
  std::unique_ptr<tev::SqlConnection> real_;
  std::atomic<bool>& lost_;
};

// Exists to get hold of the connections as they are opened; the catalogue calls go straight to the
// real interface.
class LinkCheckSql final : public tev::SqlInterface {
public:
  LinkCheckSql(tev::SqlInterface& real, std::atomic<bool>& lost) : real_(real), lost_(lost) {}
  std::expected<std::unique_ptr<tev::SqlConnection>, tev::HostError> open_sql_connection() override {
    auto opened = real_.open_sql_connection();
    // A failed open is passed on as it came. The flag is left untouched, so a loss that is still
    // pending waits for a connection that does open.
    if (!opened) return std::unexpected(std::move(opened.error()));
    return std::make_unique<LinkCheckConnection>(std::move(*opened), lost_);
  }
  std::expected<tev::ListPage<tev::SchemaItem>, tev::HostError> list_schemas(const tev::SchemaQuery& q) override {
    return real_.list_schemas(q);
  }
  std::expected<tev::ListPage<tev::TableItem>, tev::HostError> list_tables(const tev::TableQuery& q) override {
    return real_.list_tables(q);
  }
  std::expected<std::vector<tev::SqlColumn>, tev::HostError> list_columns(std::string_view s, std::string_view t) override {
    return real_.list_columns(s, t);
  }
  std::expected<tev::ListPage<tev::RoutineItem>, tev::HostError> list_routines(const tev::RoutineQuery& q) override {
    return real_.list_routines(q);
  }
  std::expected<std::vector<tev::IndexItem>, tev::HostError> list_indexes(std::string_view s, std::string_view t) override {
    return real_.list_indexes(s, t);
  }

private:
  tev::SqlInterface& real_;
  std::atomic<bool>& lost_;
};

// Passes everything to the real backend except sql(), which hands out the wrapped interface. That
// is the one route by which the serve mode gets a LinkCheckConnection.
class LinkCheckBackend final : public tev::HostBackend {
public:
  // The initialiser has to read the member real_, because the parameter has already been moved
  // from by the time sql_ is built.
  LinkCheckBackend(std::shared_ptr<tev::HostBackend> real, std::atomic<bool>& lost)
      : real_(std::move(real)), sql_(real_->sql(), lost) {}
  std::expected<std::string, tev::HostError> sign_on(std::string_view u, std::string_view p) override {
    return real_->sign_on(u, p);
  }
  std::expected<std::string, tev::HostError> change_password(std::string_view u, std::string_view o,
                                                             std::string_view n) override {
    return real_->change_password(u, o, n);
  }
  std::expected<tev::HostInfo, tev::HostError> system_info() override { return real_->system_info(); }
  std::expected<std::optional<tev::JobInfo>, tev::HostError> job_info() override { return real_->job_info(); }
  std::expected<void, tev::HostError> sign_off() override { return real_->sign_off(); }
  std::expected<bool, tev::HostError> reconnect() override { return real_->reconnect(); }
  bool is_alive() override { return real_->is_alive(); }
  tev::DevelopmentInterface& development() override { return real_->development(); }
  tev::IfsInterface& ifs() override { return real_->ifs(); }
  tev::CommandInterface& command() override { return real_->command(); }
  tev::SqlInterface& sql() override { return sql_; }
  tev::WorkInterface& work() override { return real_->work(); }

private:
  // Must stay declared before sql_: members are initialised in declaration order, and sql_ takes a
  // reference into the object that this pointer keeps alive.
  std::shared_ptr<tev::HostBackend> real_;
  LinkCheckSql sql_;
};

// Wraps each backend of the real factory and holds the flag that a test sets to fake a lost link.
struct LinkCheckFactory final : codehost::BackendFactory {
  std::shared_ptr<tev::HostBackend> make_backend(codehost::BackendRequest request) override {
    // The flag goes down by reference through backend, interface and connection, so a test that
    // sets it here reaches connections that are already open.
    return std::make_shared<LinkCheckBackend>(real->make_backend(std::move(request)), link_lost);
  }
  std::shared_ptr<codehost::BackendFactory> real = codehost::host_client_factory();
  // One flag serves all connections of this factory, and the first one to check it uses it up. It
  // is atomic so that it can be set in the test while the serve mode reads it on another thread.
  std::atomic<bool> link_lost{false};
};

// Joins a test host, its demo SQL area and a serve mode. The member order matters: host is built
// before the area whose callback uses it, and serve is destroyed before both. The callback
// captures this, so a Fixture must stay where it was built.
struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model(),
                   std::shared_ptr<codehost::BackendFactory> factory = codehost::host_client_factory())
      : host(std::move(model)),
        area(std::make_shared<testhost::SqlArea>(testhost::SqlModel::demo(), [this](const tev::SessionToken& token) {
          // The area asks the host whose session a token belongs to, so host must live as long as
          // the area can call back.
          return host.host.session_user(token);
        })),
        serve(std::move(factory)) {
    host.host.add_area(area);
  }
  testhost::HostFixture host;
  std::shared_ptr<testhost::SqlArea> area;
  servetest::Serve serve;
  // Raised before use, so the first request started through start() has id 101.
  long long next_id = 100;

  // A failed ASSERT returns from this method only; the test that called it goes on, with the
  // failure recorded.
  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  // Returns without waiting for the answer. A test can so keep a run open, send other requests,
  // and collect the answer later with serve.answer_to(id).
  long long start(std::string_view method, const std::string& params) {
    const long long id = ++next_id;
    serve.start(method, params, id);
    return id;
  }
  std::string later(std::string_view method, const std::string& params) { return serve.answer_to(start(method, params)); }
  // The statement is written as a JSON string, so quotes in it are escaped. The extra text is raw
  // JSON put before the closing brace and must start with a comma: ,"maxRows":1 gives
  // {"name":"dev","sql":"...","maxRows":1}.
  std::string run(const std::string& sql, const std::string& extra = "") {
    return later("sql.run", R"({"name":"dev","sql":)" + json::write(json::Value(sql)) + extra + "}");
  }
  json::Value run_value(const std::string& sql, const std::string& extra = "") {
    auto parsed = json::parse(run(sql, extra));
    EXPECT_TRUE(parsed);
    // An answer that is not JSON fails the test without stopping it, and the caller gets a default
    // value to go on with.
    return parsed ? std::move(*parsed) : json::Value();
  }
  std::string fetch(std::uint64_t cursor, const std::string& extra = "") {
    return later("sql.fetch", R"({"name":"dev","cursor":)" + std::to_string(cursor) + extra + "}");
  }
  std::string close(std::uint64_t cursor) {
    return later("sql.close", R"({"name":"dev","cursor":)" + std::to_string(cursor) + "}");
  }
  // Counts over all requests the host has recorded, so the number is a running total for the test
  // and not the requests since the last check. A frame matches when it is a request with the
  // service and opcode of the kind.
  std::size_t count(RequestKind kind) const {
    const auto& info = tev::request_kind_info(kind);
    std::size_t n = 0;
    for (const auto& r : host.host.requests())
      n += r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode;
    return n;
  }
  // Gives the statement texts as they reached the host, in order of arrival, which shows what the
  // serve mode trimmed before sending.
  std::vector<std::string> prepared_texts() const {
    std::vector<std::string> out;
    const auto& info = tev::request_kind_info(RequestKind::Prepare);
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(*ipc::decode_record<std::string>(r.frame.payload.bytes()));
    return out;
  }
  // A cancel has a frame kind of its own, so no service or opcode is compared.
  std::size_t cancels() const {
    std::size_t n = 0;
    for (const auto& r : host.host.requests()) n += r.frame.kind == tev::FrameKind::Cancel;
    return n;
  }
  // Blocks until the host has received at least n requests of the kind, counted from the start of
  // the test, and returns false if that does not happen. Tests call it before a cancel, so that
  // the cancel meets a request that is already at the host.
  bool wait_for_sent(RequestKind kind, std::size_t n) {
    const auto& info = tev::request_kind_info(kind);
    return host.host.wait_for([&](const std::vector<testhost::ReceivedFrame>& frames) {
      return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [&](const testhost::ReceivedFrame& r) {
               return r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service &&
                      r.frame.opcode == info.opcode;
             })) >= n;
    });
  }
  // Signs the host session on again: the host forgets its sessions and drops every connection,
  // and session.connect revives the stale session with a new sign-on.
  void sign_on_again() {
    serve.start_watcher();
    // Taken before the session is broken, so the wait below cannot miss a stale note that arrives
    // at once, nor take an older one for it.
    const std::size_t before = serve.note_count();
    // The sessions go before the connections: when the client notices the drop, the host no longer
    // knows its session.
    host.host.expire_sessions();
    host.host.drop_connections();
    // The new sign-on has to wait for the stale state, since the connect below is meant to revive
    // a session already known to be stale.
    ASSERT_TRUE(serve.wait_for_state("stale", before, 3s));
    ASSERT_NE(serve.answer("session.connect", host.connect("")).find("\"connected\""), std::string::npos);
  }
};

// The demo table behind this query has ten columns and three rows: ID 1 with values, ID -2 with
// mostly empty values, and ID 3 with null in every other column. Many counts below rest on those
// three rows.
const std::string kEvery = "SELECT * FROM DEMO.EVERY_KIND";
// The answer for a cursor whose connection was lost or replaced. A closed or unknown number gets
// the same code with another text, "no result" and the number.
const std::string kGone = R"({"code":-32031,"message":"the cursor went with its connection; run the statement again"})";
const std::string kEnd = R"({"end":true,"rows":[]})";

TEST(SqlRun, AQueryAnswersItsColumnsFirstPageAndCursor) {
  Fixture f;
  f.connect();
  // One row of three is asked for, which leaves the result open: end is false and the cursor can
  // be fetched from.
  json::Value result = f.run_value(kEvery, R"(,"maxRows":1)");
  EXPECT_EQ(*result.find("kind")->if_string(), "query");
  EXPECT_EQ(json::write(result.find("columns")->if_array()->at(7)),
            R"({"ccsid":0,"label":"STAMP","length":26,"name":"STAMP","nullable":true,"scale":12,"type":"TIMESTAMP"})");
  // Shows how values are written: fixed-length text keeps its trailing blanks, binary data becomes
  // an object with upper-case hex, and a timestamp has a T and twelve fraction digits, matching
  // the scale of 12 above.
  EXPECT_EQ(json::write(*result.find("rows")),
            R"([[1,"Ada","A1  ","first note é",{"hex":"00FF10"},"2023-11-15","12:34:56",)"
            R"("2023-11-14T22:13:20.123456000000",true,null]])");
  EXPECT_EQ(*result.find("end"), json::Value(false));
  EXPECT_EQ(*result.find("cursor"), json::Value(2)); // the run took q1
  EXPECT_EQ(json::write(*result.find("messages")), "[]");
  EXPECT_EQ(*result.find("uncommitted"), json::Value(false));
  // These keys are left out when they do not apply, instead of being sent as false or null.
  EXPECT_EQ(result.find("cancelled"), nullptr);
  EXPECT_EQ(result.find("updated"), nullptr);
}

TEST(SqlRun, UpdatesCarryTheirCountAndDdlOnlyItsKind) {
  Fixture f;
  f.connect();
  // Answers are compared as whole strings, with their keys in alphabetical order, so a key added
  // to an answer breaks these checks.
  EXPECT_EQ(f.run("delete from demo.every_kind;"), R"({"kind":"update","messages":[],"uncommitted":false,"updated":3})");
  EXPECT_EQ(f.run("CREATE TABLE DEMO.NEW_TABLE (ID INTEGER)"), R"({"kind":"ddl","messages":[],"uncommitted":false})");
  // Every statement is released at once; no cursor was opened.
  EXPECT_EQ(f.count(RequestKind::Release), 2u);
  EXPECT_EQ(f.count(RequestKind::Fetch), 0u);
}

TEST(SqlRun, TheHostsMessageIsReported) {
  Fixture f;
  f.area->change([](testhost::SqlModel& m) {
    // Of this message only id, severity and text reach the answer; the empty third field and the
    // blank last one leave no trace.
    m.statements["DELETE FROM DEMO.EVERY_KIND"].message = tev::ServerMessage{"SQL7957", 0, {}, "3 rows deleted.", "  "};
  });
  f.connect();
  EXPECT_EQ(f.run("DELETE FROM DEMO.EVERY_KIND"),
            R"({"kind":"update","messages":[{"id":"SQL7957","severity":0,"text":"3 rows deleted."}],)"
            R"("uncommitted":false,"updated":3})");
}

TEST(SqlRun, ATextEndingInTwoSemicolonsIsSentWithOne) {
  Fixture f;
  f.connect();
  (void)f.run(kEvery + ";; ");
  (void)f.run(" " + kEvery + " ; ");
  // Blanks at the ends and one semicolon are removed, then the blanks before that semicolon. The
  // query with ";; " therefore keeps one semicolon, and the query with " ; " keeps none.
  EXPECT_EQ(f.prepared_texts(), (std::vector<std::string>{kEvery + ";", kEvery}));
}

TEST(SqlRun, AQueryThatFitsOnePageEndsWithACursorAndNoHostCursorLeftOpen) {
  Fixture f;
  f.connect();
  json::Value result = f.run_value(kEvery, R"(,"maxRows":null)");
  EXPECT_EQ(result.find("rows")->if_array()->size(), 3u);
  EXPECT_EQ(*result.find("end"), json::Value(true));
  // The client gets a cursor number even though the result is complete and the host side is
  // already closed and released, so it can treat results of any size alike.
  ASSERT_NE(result.find("cursor"), nullptr);
  EXPECT_EQ(f.count(RequestKind::CloseCursor), 1u);
  EXPECT_EQ(f.count(RequestKind::Release), 1u);
  EXPECT_EQ(f.fetch(*result.find("cursor")->as_u64()), kEnd);
  // The single Fetch is the first page taken by the run itself. The later sql.fetch was answered
  // without asking the host.
  EXPECT_EQ(f.count(RequestKind::Fetch), 1u);
}

TEST(SqlRun, AQueryWithoutAHostCursorHasNoCursor) {
  Fixture f;
  f.connect();
  // Replaces the reply to the next Execute with one that names no host cursor, so the run has
  // nothing to fetch from and ends at once.
  f.host.host.script(RequestKind::Execute,
                     testhost::ScriptedReply{tev::Status::Ok, std::nullopt, [] {
                                               auto bytes = ipc::encode_record(tev::ExecuteReply{0, std::nullopt});
                                               return testhost::Bytes(bytes.bytes().begin(), bytes.bytes().end());
                                             }()});
  json::Value result = f.run_value(kEvery);
  EXPECT_EQ(json::write(*result.find("rows")), "[]");
  EXPECT_EQ(*result.find("end"), json::Value(true));
  EXPECT_EQ(result.find("cursor"), nullptr);
  // The columns are still complete although the scripted Execute reply carries none and no page
  // was fetched.
  EXPECT_EQ(result.find("columns")->if_array()->size(), 10u);
}

TEST(SqlFetch, PagesAppendUntilTheEndAndThenAnswerNoRows) {
  Fixture f;
  f.connect();
  // The run takes row 1, the first fetch row 2 and the second fetch row 3, which is where the end
  // is reported and the host cursor closed.
  json::Value result = f.run_value(kEvery, R"(,"maxRows":1)");
  const std::uint64_t cursor = *result.find("cursor")->as_u64();
  EXPECT_EQ(f.fetch(cursor, R"(,"maxRows":1)"),
            R"({"end":false,"rows":[[-2,"","B2  ","second",{"hex":""},"1970-01-01","00:00:00",)"
            R"("1970-01-01T00:00:00.000000000000",false,null]]})");
  // The cursor is found by its number alone, whatever session name comes with it.
  EXPECT_EQ(f.later("sql.fetch", R"({"name":"elsewhere","cursor":)" + std::to_string(cursor) + "}"),
            R"({"end":true,"rows":[[3,null,null,null,null,null,null,null,null,null]]})");
  EXPECT_EQ(f.count(RequestKind::CloseCursor), 1u);
  EXPECT_EQ(f.fetch(cursor), kEnd);
  EXPECT_EQ(f.fetch(cursor), kEnd);
  // One Fetch came from the run and two from the paging calls. The two fetches after the end sent
  // nothing to the host.
  EXPECT_EQ(f.count(RequestKind::Fetch), 3u);
  // Closing twice answers null twice, and the host cursor was closed only once.
  EXPECT_EQ(f.close(cursor), "null");
  EXPECT_EQ(f.close(cursor), "null");
  EXPECT_EQ(f.count(RequestKind::CloseCursor), 1u);
  // After the close the number is forgotten, so a fetch is now an error, while a second close was
  // still answered with null. Here the run took 1 and the cursor 2, so the text is "no result 2".
  EXPECT_EQ(f.fetch(cursor), R"({"code":-32031,"message":"no result )" + std::to_string(cursor) + "\"}");
}

TEST(SqlFetch, ClosingAnOpenCursorReleasesItOnTheHost) {
  Fixture f;
  f.connect();
  // Two rows are still unread, so the host cursor is open and the close itself has to send
  // CloseCursor and Release.
  const std::uint64_t cursor = *f.run_value(kEvery, R"(,"maxRows":1)").find("cursor")->as_u64();
  EXPECT_EQ(f.close(cursor), "null");
  EXPECT_EQ(f.count(RequestKind::CloseCursor), 1u);
  EXPECT_EQ(f.count(RequestKind::Release), 1u);
}

TEST(SqlRun, RunIdsAreRefusedWhileRunningAndShareTheCounterWithCursors) {
  Fixture f;
  f.connect();
  // Holds the reply to one Execute until a cancel arrives, which keeps the run open for as long as
  // the test needs.
  f.host.host.script(RequestKind::Execute, testhost::UntilCancel{});
  const long long held = f.start("sql.run", R"({"name":"dev","sql":")" + kEvery + "\"}");
  ASSERT_TRUE(f.wait_for_sent(RequestKind::Execute, 1));
  // No id was sent with the held run, so it was given q1. The refused run uses up no number: the
  // next cursor below is still 2.
  EXPECT_EQ(f.run("DELETE FROM DEMO.EVERY_KIND", R"(,"run":"q1")"), R"({"code":-32602,"message":"q1 is running"})");
  EXPECT_EQ(f.serve.answer("sql.cancel", R"({"id":"q1"})"), "null");
  auto cancelled = json::parse(f.serve.answer_to(held));
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(*cancelled->find("cancelled"), json::Value(true));
  EXPECT_EQ(*cancelled->find("end"), json::Value(true));
  EXPECT_EQ(json::write(*cancelled->find("rows")), "[]");
  // The cancel came before the execution had produced a host cursor, so there is none to number. A
  // cancel during the first page does leave a cursor.
  EXPECT_EQ(cancelled->find("cursor"), nullptr);
  // Once q1 has answered its id is free again. It was generated (1); this run's cursor takes 2,
  // the next run's id 3 and its cursor 4.
  EXPECT_EQ(*f.run_value(kEvery, R"(,"run":"q1")").find("cursor"), json::Value(2));
  EXPECT_EQ(*f.run_value(kEvery).find("cursor"), json::Value(4));
}

TEST(SqlCancel, ARepeatedCancelSendsOneHostCancelDuringTheExecution) {
  Fixture f;
  f.connect();
  f.host.host.script(RequestKind::Execute, testhost::UntilCancel{});
  const long long held = f.start("sql.run", R"({"name":"dev","sql":"DELETE FROM DEMO.EVERY_KIND","run":"long"})");
  ASSERT_TRUE(f.wait_for_sent(RequestKind::Execute, 1));
  // The run is found by its id alone, so a null session name does no harm. Repeats are answered
  // with null like the first but send no further cancel to the host.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.serve.answer("sql.cancel", R"({"name":null,"id":"long"})"), "null");
  EXPECT_EQ(f.serve.answer_to(held), R"({"cancelled":true,"kind":"update","messages":[],"uncommitted":false,"updated":0})");
  // By now the run has ended. Cancelling an id that no longer runs is no error either, so a client
  // need not care whether its cancel came too late.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.serve.answer("sql.cancel", R"({"id":"long"})"), "null");
  EXPECT_EQ(f.cancels(), 1u);
}

TEST(SqlCancel, ACancelDuringTheFirstPageEndsTheResult) {
  Fixture f;
  f.connect();
  // Execute is answered normally and only the first page is held, so the cancel falls after the
  // host cursor was opened.
  f.host.host.script(RequestKind::Fetch, testhost::UntilCancel{});
  const long long held = f.start("sql.run", R"({"name":"dev","sql":")" + kEvery + R"(","run":"page"})");
  ASSERT_TRUE(f.wait_for_sent(RequestKind::Fetch, 1));
  EXPECT_EQ(f.serve.answer("sql.cancel", R"({"id":"page"})"), "null");
  EXPECT_EQ(f.serve.answer("sql.cancel", R"({"id":"page"})"), "null");
  auto result = json::parse(f.serve.answer_to(held));
  ASSERT_TRUE(result);
  EXPECT_EQ(*result->find("cancelled"), json::Value(true));
  EXPECT_EQ(*result->find("end"), json::Value(true));
  EXPECT_EQ(json::write(*result->find("rows")), "[]");
  // The result has a cursor number because the execution had finished, and the client can fetch
  // from it and close it as usual.
  ASSERT_NE(result->find("cursor"), nullptr);
  EXPECT_EQ(f.cancels(), 1u);
  // A cancelled result is complete as far as it goes: no rows, the end.
  EXPECT_EQ(f.fetch(*result->find("cursor")->as_u64()), kEnd);
}

TEST(SqlRun, AnotherMethodOfTheSessionIsAnsweredWhileARunWaits) {
  Fixture f;
  f.connect();
  f.host.host.script(RequestKind::Execute, testhost::UntilCancel{});
  const long long held = f.start("sql.run", R"({"name":"dev","sql":")" + kEvery + R"(","run":"slow"})");
  ASSERT_TRUE(f.wait_for_sent(RequestKind::Execute, 1));
  // The script held one Execute only, so this one completes. It is answered before the cancel is
  // sent; if runs of a session waited for each other, the test would hang here.
  EXPECT_EQ(f.run("DELETE FROM DEMO.EVERY_KIND"), R"({"kind":"update","messages":[],"uncommitted":false,"updated":3})");
  EXPECT_EQ(f.serve.answer("sql.cancel", R"({"id":"slow"})"), "null");
  EXPECT_NE(f.serve.answer_to(held).find(R"("cancelled":true)"), std::string::npos);
}

TEST(SqlConnection, ASignOnAgainReplacesTheConnectionAndCutsOffItsCursors) {
  Fixture f;
  f.connect();
  // A page of one row keeps this cursor open across the new sign-on.
  const std::uint64_t cursor = *f.run_value(kEvery, R"(,"maxRows":1)").find("cursor")->as_u64();
  f.sign_on_again();
  // Signing on again reports nothing by itself. The loss is noticed at the next use of SQL, which
  // is the DELETE below.
  EXPECT_EQ(f.serve.notes("sql.lost"), std::vector<std::string>{});
  EXPECT_EQ(f.run("DELETE FROM DEMO.EVERY_KIND"), R"({"kind":"update","messages":[],"uncommitted":false,"updated":3})");
  EXPECT_EQ(f.serve.notes("sql.lost"),
            (std::vector<std::string>{R"({"message":"the session signed on again","name":"dev"})"}));
  auto shown = f.serve.logs().shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "[warn] dev: the SQL connection was lost (the session signed on again); uncommitted changes "
                      "and open cursors are gone"),
            shown.end());
  // The second statement ran on a new connection.
  auto executions = f.area->model().executions;
  ASSERT_EQ(executions.size(), 2u);
  EXPECT_NE(executions[0].connection, executions[1].connection);
  // The old cursor says it is cut off on every fetch; its close still works.
  EXPECT_EQ(f.fetch(cursor), kGone);
  EXPECT_EQ(f.fetch(cursor), kGone);
  EXPECT_EQ(f.close(cursor), "null");
  // The note belongs to the loss and not to the cursors: neither the failing fetches nor the close
  // sent another.
  EXPECT_EQ(f.serve.notes("sql.lost").size(), 1u);
}

TEST(SqlConnection, ALinkThatClosedUnderACursorIsReportedAndItsCursorsCutOff) {
  // Kept in the test as well as given to the fixture, because the flag is set through it after the
  // connection is open.
  auto factory = std::make_shared<LinkCheckFactory>();
  Fixture f(testhost::host_model(), factory);
  f.connect();
  const std::uint64_t cursor = *f.run_value(kEvery, R"(,"maxRows":1)").find("cursor")->as_u64();
  // From here the next check of the connection reports a loss once, although the real link still
  // works. This is why the DELETE succeeds on the same connection while the older cursor is cut
  // off.
  factory->link_lost = true;
  EXPECT_EQ(f.run("DELETE FROM DEMO.EVERY_KIND"), R"({"kind":"update","messages":[],"uncommitted":false,"updated":3})");
  EXPECT_EQ(f.serve.notes("sql.lost"), (std::vector<std::string>{R"({"message":"the connection closed","name":"dev"})"}));
  EXPECT_EQ(f.fetch(cursor), kGone);
  EXPECT_EQ(f.fetch(cursor), kGone);
  EXPECT_EQ(f.close(cursor), "null");
  // The connection stays in use: both statements ran on it.
  auto executions = f.area->model().executions;
  ASSERT_EQ(executions.size(), 2u);
  EXPECT_EQ(executions[0].connection, executions[1].connection);
  EXPECT_EQ(f.serve.notes("sql.lost").size(), 1u);
}

TEST(SqlRun, AnSqlErrorCarriesTheSqlDetailsAndLosesNoConnection) {
  Fixture f;
  f.connect();
  // The row appears here because the host reported one; the next error has none and its data
  // leaves the key out.
  EXPECT_EQ(f.run("SELECT * FROM DEMO.MISSING"),
            R"({"code":-32010,"data":{"messageId":"SQL0204","row":1,"sqlcode":-204,"sqlstate":"42704",)"
            R"("status":"SqlError","text":"MISSING in DEMO type *FILE not found."},)"
            R"("message":"SQL0204: MISSING in DEMO type *FILE not found."})");
  EXPECT_EQ(f.run("NOT A STATEMENT"),
            R"({"code":-32010,"data":{"messageId":"SQL0104","sqlcode":-104,"sqlstate":"42601","status":"SqlError",)"
            R"("text":"Token was not valid."},"message":"SQL0104: Token was not valid."})");
  // An error in a statement is not a lost link, so the connection stays and no note is sent.
  EXPECT_EQ(f.serve.notes("sql.lost"), std::vector<std::string>{});
}

TEST(SqlRun, AnSqlErrorWithoutSqlstateCarriesNoSqlCode) {
  Fixture f;
  f.area->change([](testhost::SqlModel& m) {
    // The failure still holds the code -7, yet the answer leaves out sqlcode together with
    // sqlstate and row. The message id and text are kept.
    m.statements["SELECT * FROM DEMO.MISSING"].failure = tev::SqlFailure{"", -7, std::nullopt};
  });
  f.connect();
  EXPECT_EQ(f.run("SELECT * FROM DEMO.MISSING"),
            R"({"code":-32010,"data":{"messageId":"SQL0204","status":"SqlError",)"
            R"("text":"MISSING in DEMO type *FILE not found."},)"
            R"("message":"SQL0204: MISSING in DEMO type *FILE not found."})");
}

TEST(SqlRun, PagesAreOf500RowsUnlessMaxRowsSaysOtherwise) {
  Fixture f;
  f.connect();
  // A missing, zero or null maxRows asks for 500 rows. Three rows fit in each of these pages, so
  // every run sends exactly one Fetch.
  for (const char* extra : {"", R"(,"maxRows":0)", R"(,"maxRows":null)", R"(,"maxRows":7)"}) (void)f.run(kEvery, extra);
  const std::uint64_t cursor = *f.run_value(kEvery, R"(,"maxRows":1)").find("cursor")->as_u64();
  (void)f.fetch(cursor, R"(,"maxRows":0)");
  // The sizes are read from the requests the host received, since the answers cannot tell a page
  // limit of 500 from one of 7 with only three rows. Six entries are expected: four runs, the run
  // with 1, and the fetch with 0.
  std::vector<std::uint32_t> sizes;
  const auto& info = tev::request_kind_info(RequestKind::Fetch);
  for (const auto& r : f.host.host.requests())
    if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
      sizes.push_back(ipc::decode_record<tev::FetchRequest>(r.frame.payload.bytes())->max_rows);
  EXPECT_EQ(sizes, (std::vector<std::uint32_t>{500, 500, 500, 7, 1, 500}));
}

TEST(SqlRun, AHostBelowVersion4IsRefused) {
  auto model = testhost::host_model();
  // Connecting still works at version 3; it is the run that is refused, with the host's version in
  // the data.
  model.version = 3;
  Fixture f(model);
  f.connect();
  EXPECT_EQ(f.run(kEvery), R"({"code":-32001,"data":{"version":3},"message":"TEV version 4 not available on this server"})");
}

TEST(SqlRun, SessionErrorsComeBeforeAnyHostWork) {
  Fixture f;
  EXPECT_EQ(f.run(kEvery), R"({"code":-32002,"message":"dev is not connected"})");
  // Nothing is left after trimming. The session is not connected here either, so this answer shows
  // that the text is checked before the session.
  EXPECT_EQ(f.run(" ; "), R"({"code":-32602,"message":"sql is empty"})");
}

TEST(SqlRun, TheRunIdIsFreedWhenTheWorkerCannotStart) {
  Fixture f;
  const std::string ended = R"({"code":-32603,"message":"the method ended without a reply"})";
  // This switch lies outside the fixture, so it has to be set back before the test ends or later
  // tests would fail to start their workers.
  codehost::testing::fail_worker_starts(true);
  EXPECT_EQ(f.run(kEvery, R"(,"run":"mine")"), ended);
  // No cursor 1 exists, but the answer is the same as for the run, because without a worker the
  // lookup that would say "no result 1" is not reached.
  EXPECT_EQ(f.fetch(1), ended);
  EXPECT_EQ(f.close(1), ended);
  codehost::testing::fail_worker_starts(false);
  // The same id is used again on purpose. The answer is the session error and not "mine is
  // running", so the failed start did not keep the id.
  EXPECT_EQ(f.run(kEvery, R"(,"run":"mine")"), R"({"code":-32002,"message":"dev is not connected"})");
}

} // namespace
