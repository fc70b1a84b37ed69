// SQL connections against the test host over TLS: opening one attaches a second connection with
// the session token, the options reach the host only when they change and after a reattach, a
// lost connection is reattached and its loss reported once, cancelled and failed statements,
// and the end of the session under the connection.
#include <gtest/gtest.h>

#include <thread>

#include "tev-client/sql/sql_fixture.hpp"
#include "tev-client/sql/attached_sql_connection.hpp"

namespace {

using namespace tevtest;
using tev::HostError;
using tev::RequestKind;
using testhost::Bytes;
using V = ipc::SqlValue;

// Returns null after recording a failure, since a helper that returns a value cannot use ASSERT.
// Callers have to check the pointer before they use it.
std::unique_ptr<tev::SqlConnection> open(tev::HostClient& client) {
  auto sql = client.sql().open_sql_connection();
  if (!sql) {
    ADD_FAILURE() << sql.error().text();
    return nullptr;
  }
  return std::move(*sql);
}

// Gives access to the generation and the connection, which the interface does not show. The
// reference cast throws std::bad_cast if the object is of another class.
tev::AttachedSqlConnection& attached(tev::SqlConnection& sql) { return dynamic_cast<tev::AttachedSqlConnection&>(sql); }

// Ids count from 1 in the order of opening. With a signed-on client, 1 is its own connection and 2
// is the first SQL connection.
std::vector<testhost::ReceivedFrame> on_connection(const std::vector<testhost::ReceivedFrame>& frames, std::size_t id) {
  std::vector<testhost::ReceivedFrame> out;
  for (const auto& f : frames)
    if (f.connection == id) out.push_back(f);
  return out;
}

bool is_ping(const testhost::ReceivedFrame& f) {
  return f.frame.kind == tev::FrameKind::Request && f.frame.service == tev::Service::Connection && f.frame.opcode == 2;
}

// Execute, waited for here, then finished.
std::expected<tev::ExecutionResult, HostError> execute(tev::SqlConnection& sql, std::uint32_t statement,
                                                       std::vector<ipc::SqlRow> rows = {}) {
  // Starting can fail by itself, for example with NotFound for an unknown statement, and then
  // there is no reply to wait for. Otherwise the pending request is consumed by await_reply, and
  // finish_execute turns the reply or its error into the result.
  auto pending = sql.start_execute(statement, std::move(rows));
  if (!pending) return std::unexpected(pending.error());
  return sql.finish_execute(std::move(*pending).await_reply(5s), statement);
}

// The same two steps as execute. The cursor is passed to both, so that the connection can relate
// the reply to the cursor it was fetched from.
std::expected<tev::FetchPage, HostError> fetch(tev::SqlConnection& sql, std::uint32_t cursor, std::uint32_t rows) {
  auto pending = sql.start_fetch(cursor, rows);
  if (!pending) return std::unexpected(pending.error());
  return sql.finish_fetch(std::move(*pending).await_reply(5s), cursor);
}

// Drops every connection and waits until the SQL connection has noticed.
void drop_and_wait(SqlHost& h, tev::SqlConnection& sql) {
  h.host.drop_connections();
  // Taken before any further SQL call, because such a call may reattach and replace the
  // connection. The wait below keeps the next call from racing with the loss.
  auto* c = attached(sql).connection();
  ASSERT_TRUE(c);
  ASSERT_TRUE(wait_closed(*c));
}

TEST(OpenSqlConnection, AttachesASecondConnectionWithTheSessionToken) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  LogCapture log;
  auto sql = open(*client);
  ASSERT_TRUE(sql);
  EXPECT_EQ(h.host.connections(), 2u);
  auto attaches = frames_of(h.host.received(), RequestKind::Attach);
  ASSERT_EQ(attaches.size(), 1u);
  EXPECT_EQ(attaches[0].connection, 2u);
  auto issued = h.host.issued_token(0);
  auto token = issued.bytes();
  // The length leaves out its own four bytes: 17 bytes of header and a 32-byte token make 49. The
  // token stands bare in the payload, without a length of its own. Id 2 follows the greeting,
  // which was the first request on this connection.
  Bytes expect = bytes_of({/*length*/ 49, 0, 0, 0, 0, /*id*/ 2, 0, 0, 0, /*service SignOn*/ 1, /*opcode*/ 7, 0, 0, 0, 0,
                           0, 0, /*payload length*/ 32, 0, 0, 0});
  expect.insert(expect.end(), token.begin(), token.end());
  EXPECT_EQ(attaches[0].bytes, expect);
  // The new connection greets, attaches and asks which job it reached, in that order.
  auto second = on_connection(h.host.requests(), 2);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[2].frame.service, tev::Service::Connection);
  EXPECT_EQ(second[2].frame.opcode, 3); // JobInfo
  EXPECT_TRUE(log.has("tev: 127.0.0.1: attached job 654321/QUSER/QZDASOINIT"));
  // Counts the attaches of this object: 1 after opening, and one more for each reattach.
  EXPECT_EQ(attached(*sql).generation(), 1u);
  // Default options are in force on a new job: nothing was set.
  EXPECT_TRUE(frames_of(h.host.received(), RequestKind::SetOptions).empty());
  EXPECT_FALSE(sql->has_ended());
  // The first attach is not a loss, so there is nothing to report.
  EXPECT_FALSE(sql->forget_lost_statements());
}

TEST(OpenSqlConnection, RefusalsThatOpenNoSecondConnection) {
  // Builds a host that offers the services with tags 0 to 11 except the given one. Its version
  // stays high enough, so only the absent service can cause the refusal.
  auto without = [](tev::Service gone) {
    testhost::TevModel m;
    for (std::uint8_t s = 0; s < 12; ++s)
      if (s != std::uint8_t(gone)) m.services.push_back(tev::Service(s));
    return m;
  };
  testhost::TevModel v3;
  v3.version = 3;
  // The rows also show the order of the checks: support for Prepare is tested before Attach, and a
  // host that supports both is refused only for want of a sign-on. The host without SignOn is used
  // by a client that is not signed on.
  struct Case {
    const char* name;
    testhost::TevModel model;
    bool sign_on;
    const char* text;
  } cases[] = {
      {"version 3", v3, true, "Prepare needs TEV version 4; the system has version 3"},
      {"no Sql service", without(tev::Service::Sql), true, "Prepare needs TEV version 4; the system has version 9"},
      {"no SignOn service", without(tev::Service::SignOn), false, "Attach needs TEV version 4; the system has version 9"},
      {"not signed on", {}, false, "NotSignedOn"},
  };
  for (auto& c : cases) {
    SqlHost h(c.model);
    std::unique_ptr<tev::HostClient> client =
        c.sign_on ? signed_on_client(h.host) : std::make_unique<tev::HostClient>(host_settings(h.host));
    auto sql = client->sql().open_sql_connection();
    ASSERT_FALSE(sql) << c.name;
    EXPECT_EQ(sql.error().text(), c.text) << c.name;
    // The one connection is the client's own. The refusals name the host's version, so the client
    // must have reached the host, even when it is not signed on.
    EXPECT_EQ(h.host.connections(), 1u) << c.name;
    EXPECT_TRUE(frames_of(h.host.received(), RequestKind::Attach).empty()) << c.name;
  }
}

TEST(OpenSqlConnection, BusyOnAttachFailsAtOnceAndExpiredSessionsAreRefused) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  // Busy for one request only: a second attempt would have succeeded. The error and the single
  // Attach frame show that none is made.
  h.host.busy(RequestKind::Attach, 1);
  auto busy = client->sql().open_sql_connection();
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().text(), "Busy");
  EXPECT_EQ(frames_of(h.host.received(), RequestKind::Attach).size(), 1u);

  // The client still holds its token and believes itself signed on, so the refusal has to come
  // from the host.
  h.host.expire_sessions();
  auto expired = client->sql().open_sql_connection();
  ASSERT_FALSE(expired);
  EXPECT_EQ(expired.error().text(), "SessionExpired");
}

TEST(OpenSqlConnection, NoPingBeforeTheAttachReplyThenPingsWhenQuiet) {
  SqlHost h;
  auto settings = host_settings(h.host);
  // The reply timeout of 300 ms spans fifteen ping intervals of 20 ms. The silent attach therefore
  // leaves ample time for a ping to show up if the connection sent one too early.
  settings.connect.ping_interval = 20ms;
  settings.connect.reply_timeout = 300ms;
  auto client = signed_on_client(h.host, settings);
  h.host.script(RequestKind::Attach, testhost::Silence{});
  auto silent = client->sql().open_sql_connection();
  ASSERT_FALSE(silent);
  EXPECT_EQ(silent.error().text(), "no reply in time");
  // Connection 2 is the abandoned attempt; the successful one that follows is number 3.
  auto attaching = on_connection(h.host.received(), 2);
  EXPECT_TRUE(std::ranges::none_of(attaching, is_ping)) << "an attaching connection pinged";

  auto sql = open(*client);
  ASSERT_TRUE(sql);
  // Pings start only after a quiet interval, so the test waits for one instead of looking at once.
  EXPECT_TRUE(h.host.wait_for([](const auto& frames) { return std::ranges::any_of(on_connection(frames, 3), is_ping); }));
}

TEST(SqlConnection, OptionsAreSentOnlyWhenTheyChangeAndAgainAfterAReattach) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto sql = open(*client);
  ASSERT_TRUE(sql);
  // Returns the running total of SetOptions frames on this host, not the number for this call. An
  // unchanged total therefore means that the call sent nothing.
  auto set = [&](const tev::SqlOptions& o) {
    auto r = sql->set_options(o);
    EXPECT_TRUE(r) << r.error().text();
    return frames_of(h.host.received(), RequestKind::SetOptions).size();
  };
  tev::SqlOptions chosen{tev::CommitLevel::ReadCommitted, tev::Naming::System, "DEMO"};
  EXPECT_EQ(set({}), 0u);
  EXPECT_EQ(set(chosen), 1u);
  // Commit level 2 and naming 1 take one byte each. The next 1 says that a schema is present, and
  // its text follows with a four-byte length of 4.
  EXPECT_EQ(payload_bytes(frames_of(h.host.received(), RequestKind::SetOptions)[0]),
            bytes_of({2, 1, 1, 4, 0, 0, 0, 'D', 'E', 'M', 'O'}));
  EXPECT_EQ(set(chosen), 1u);
  // The host keeps options per connection, and the first SQL connection is number 2.
  EXPECT_EQ(h.area->options_on(2), chosen);

  // After a reattach what is in force is unknown: the options go out again, defaults included.
  drop_and_wait(h, *sql);
  // set_options reattaches by itself. The new job knows nothing of the earlier options, so equal
  // values must be sent again or the statements would run under the wrong ones.
  EXPECT_EQ(set(chosen), 2u);
  EXPECT_EQ(attached(*sql).generation(), 2u);
  drop_and_wait(h, *sql);
  // On the first connection the defaults were not sent, but after a reattach they are, once. The
  // repeated call then adds nothing.
  EXPECT_EQ(set({}), 3u);
  EXPECT_EQ(set({}), 3u);

  // A refusal keeps the options that were in force.
  h.area->change([](testhost::SqlModel& m) { m.refused_schemas = {"SECRET"}; });
  auto refused = sql->set_options({tev::CommitLevel::None, tev::Naming::Sql, "SECRET"});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text(), "CPF9802: Not authorized to SECRET.");
  // Three earlier frames and the refused one make 4. Had the refused options been remembered as in
  // force, returning to the defaults would have sent a fifth.
  EXPECT_EQ(set({}), 4u); // the refused request, and nothing more: the defaults are still in force
}

TEST(SqlConnection, AQueryIsPreparedExecutedAndFetchedInPages) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto sql = open(*client);
  ASSERT_TRUE(sql);
  auto prepared = sql->prepare("select * from demo.every_kind");
  ASSERT_TRUE(prepared) << prepared.error().text();
  EXPECT_EQ(prepared->columns.size(), 10u);
  auto result = execute(*sql, prepared->statement);
  ASSERT_TRUE(result) << result.error().text();
  ASSERT_TRUE(result->cursor);
  EXPECT_FALSE(result->cancelled);

  // The expected rows come from a fresh copy of the demo model. Its key is in upper case although
  // the query was typed in lower case, so the host matches statements regardless of case.
  auto rows = testhost::SqlModel::demo().statements["SELECT * FROM DEMO.EVERY_KIND"].rows;
  auto first = fetch(*sql, *result->cursor, 2);
  ASSERT_TRUE(first) << first.error().text();
  EXPECT_EQ(first->rows, std::vector<ipc::SqlRow>(rows.begin(), rows.begin() + 2));
  // Rows remain after the first two, so the page must not claim the end; the second page brings
  // the rest and does.
  EXPECT_FALSE(first->end);
  auto last = fetch(*sql, *result->cursor, 2);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->rows, std::vector<ipc::SqlRow>(rows.begin() + 2, rows.end()));
  EXPECT_TRUE(last->end);

  EXPECT_TRUE(sql->close_cursor(*result->cursor));
  // Closing makes the connection forget the cursor, so the fetch already fails when it is started.
  auto closed = sql->start_fetch(*result->cursor, 10);
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.error().text(), "NotFound");
  EXPECT_TRUE(sql->release(prepared->statement));
  EXPECT_EQ(frames_of(h.host.received(), RequestKind::Fetch).size(), 2u); // the refusal sent nothing
}

TEST(SqlConnection, UpdatesCarryTheirParametersAndLeaveWorkUncommitted) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto sql = open(*client);
  ASSERT_TRUE(sql);
  ASSERT_TRUE(sql->set_options({tev::CommitLevel::ReadCommitted, tev::Naming::Sql, std::nullopt}));
  auto update = sql->prepare("UPDATE DEMO.EVERY_KIND SET NAME = ?");
  ASSERT_TRUE(update) << update.error().text();
  EXPECT_EQ(update->parameters.size(), 1u);
  // One row with one value, to match the single parameter marker of the statement.
  std::vector<ipc::SqlRow> rows{{V{V::Text{2, "Grace"}}}};
  auto result = execute(*sql, update->statement, rows);
  ASSERT_TRUE(result) << result.error().text();
  EXPECT_EQ(result->rows_affected, 3);
  EXPECT_FALSE(result->cursor);
  EXPECT_EQ(h.area->model().executions.back().parameter_rows, rows);
  // The update ran under ReadCommitted, so its changes stay pending until the commit clears the
  // mark.
  EXPECT_TRUE(sql->has_uncommitted_work());
  ASSERT_TRUE(sql->commit());
  EXPECT_FALSE(sql->has_uncommitted_work());
  EXPECT_EQ(h.area->model().commits, 1u);

  // Without commitment control nothing stays uncommitted.
  ASSERT_TRUE(sql->set_options({}));
  // The statement prepared earlier is still valid after the options have changed, so it is
  // executed again without another prepare.
  ASSERT_TRUE(execute(*sql, update->statement, rows));
  EXPECT_FALSE(sql->has_uncommitted_work());
  // Reaches the host although nothing is marked as uncommitted, as its rollback count shows.
  ASSERT_TRUE(sql->rollback());
  EXPECT_EQ(h.area->model().rollbacks, 1u);
}

TEST(SqlConnection, CancelledExecutionsAndFetchesAreResultsNotErrors) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto sql = open(*client);
  ASSERT_TRUE(sql);
  auto slow = sql->prepare("CALL DEMO.WAIT_FOREVER()");
  ASSERT_TRUE(slow) << slow.error().text();
  auto result = execute(*sql, slow->statement);
  // The outer result is a success. Callers have to look at cancelled, because a missing cursor and
  // zero affected rows also fit an ordinary statement that changed nothing.
  ASSERT_TRUE(result) << result.error().text();
  EXPECT_TRUE(result->cancelled);
  EXPECT_FALSE(result->cursor);
  EXPECT_EQ(result->rows_affected, 0);

  auto query = sql->prepare("SELECT * FROM DEMO.EVERY_KIND");
  ASSERT_TRUE(query);
  auto opened = execute(*sql, query->statement);
  ASSERT_TRUE(opened && opened->cursor);
  // A Cancelled status without a payload, so the page cannot be decoded from the reply and has to
  // be made up from the status.
  h.host.script(RequestKind::Fetch, testhost::ScriptedReply{tev::Status::Cancelled, std::nullopt, {}, 1});
  auto page = fetch(*sql, *opened->cursor, 500);
  ASSERT_TRUE(page) << page.error().text();
  EXPECT_TRUE(page->cancelled);
  // A cancelled page also counts as the end, so a loop that fetches until the end stops here.
  EXPECT_TRUE(page->end);
  EXPECT_TRUE(page->rows.empty());
}

TEST(SqlConnection, HostRefusalsOfStatements) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto sql = open(*client);
  ASSERT_TRUE(sql);

  auto missing = sql->prepare("SELECT * FROM DEMO.MISSING");
  ASSERT_FALSE(missing);
  // get returns a pointer that is null when the error is of another kind, so it is checked before
  // the SQL state and code are read.
  auto* failure = missing.error().get<HostError::SqlError>();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->failure, (tev::SqlFailure{"42704", -204, 1}));
  EXPECT_EQ(missing.error().text(), "SQL0204: MISSING in DEMO type *FILE not found.");

  auto query = sql->prepare("SELECT * FROM DEMO.EVERY_KIND");
  ASSERT_TRUE(query);
  // Each reply is scripted for the next Execute of the same statement, which stays prepared
  // through these failures. In the first row the ninth byte stands where an option byte is
  // expected, and 2 is not a valid one. The other two have no message, so the status name is the
  // text.
  struct Case {
    const char* name;
    testhost::ScriptedReply reply;
    const char* text;
  } cases[] = {
      {"an option byte 2", {tev::Status::Ok, std::nullopt, bytes_of({0, 0, 0, 0, 0, 0, 0, 0, 2}), 1},
       "unknown tag 2 for Option"},
      {"SqlError without a payload", {tev::Status::SqlError, std::nullopt, {}, 1}, "SqlError"},
      {"Busy", {tev::Status::Busy, std::nullopt, {}, 1}, "Busy"},
  };
  for (const auto& c : cases) {
    h.host.script(RequestKind::Execute, c.reply);
    auto result = execute(*sql, query->statement);
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error().text(), c.text) << c.name;
  }
  // No statement has this number. It is refused at the start, before there is anything to wait
  // for.
  auto unknown = sql->start_execute(999, {});
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().text(), "NotFound");
}

TEST(SqlConnection, ALostConnectionIsReattachedAndItsLossReportedOnce) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto sql = open(*client);
  ASSERT_TRUE(sql);
  auto query = sql->prepare("SELECT * FROM DEMO.EVERY_KIND");
  ASSERT_TRUE(query);

  drop_and_wait(h, *sql);
  // A statement belongs to the job that prepared it, so running it on a new job would make no
  // sense. The call fails with the closing reason instead of reattaching.
  auto gone = sql->start_execute(query->statement, {});
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().text(), "connection closed (by the system)");
  EXPECT_FALSE(sql->has_uncommitted_work());
  // Reading the report also clears it: the first call returns true, the second false.
  EXPECT_TRUE(sql->forget_lost_statements());
  EXPECT_FALSE(sql->forget_lost_statements());

  LogCapture log;
  // Prepare needs nothing from the old job, so it may reattach and goes on as if the connection
  // had never been lost.
  auto again = sql->prepare("SELECT * FROM DEMO.EVERY_KIND");
  ASSERT_TRUE(again) << again.error().text();
  EXPECT_EQ(attached(*sql).generation(), 2u);
  // The capture began after the drop, so this line is written when the connection is replaced, not
  // when it is lost.
  EXPECT_TRUE(log.has("tev: 127.0.0.1: job 654321/QUSER/QZDASOINIT closed (by the system)"));
  auto attaches = frames_of(h.host.received(), RequestKind::Attach);
  ASSERT_EQ(attaches.size(), 2u);
  EXPECT_EQ(payload_bytes(attaches[1]), payload_bytes(attaches[0])); // the same token
  EXPECT_FALSE(sql->forget_lost_statements());                      // nothing was held when it reattached
  ASSERT_TRUE(execute(*sql, again->statement));

  // A loss noticed by the reattach itself is reported too, once.
  drop_and_wait(h, *sql);
  // No failed call comes first this time. The statement prepared before the drop is still held
  // when prepare reattaches, so the loss has to be reported although prepare itself succeeds.
  ASSERT_TRUE(sql->prepare("SELECT * FROM DEMO.EVERY_KIND"));
  EXPECT_TRUE(sql->forget_lost_statements());
  EXPECT_FALSE(sql->forget_lost_statements());
  EXPECT_EQ(attached(*sql).generation(), 3u);
}

TEST(SqlConnection, TheEndOfTheSessionEndsTheConnectionForGood) {
  tev::ServerMessage why{"CPF1164", 30, {}, "Job ended.", ""};
  struct Case {
    const char* name;
    tev::Frame event;
    const char* text;
  } cases[] = {
      {"session ended", {}, "CPF1164: Job ended."},
      {"server ending", {}, "connection closed (the server is ending)"},
  };
  // The first event ends the session and carries a message, whose id and text become the error.
  // The second ends the server without a message, so the closing reason is used.
  cases[0].event.kind = tev::FrameKind::Event;
  cases[0].event.service = tev::Service::SignOn;
  cases[0].event.opcode = 100;
  cases[0].event.status = tev::Status::SessionExpired;
  cases[0].event.message = why;
  cases[1].event.kind = tev::FrameKind::Event;
  cases[1].event.service = tev::Service::Connection;
  cases[1].event.opcode = 100;
  for (const auto& c : cases) {
    SqlHost h;
    auto client = signed_on_client(h.host);
    auto sql = open(*client);
    ASSERT_TRUE(sql);
    h.host.send_event(c.event);
    // The event arrives asynchronously. The loop polls every 2 ms for at least a second before the
    // assertion below gives up.
    for (int i = 0; i < 500 && !sql->has_ended(); ++i) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(sql->has_ended()) << c.name;
    // Tried twice, because an ordinary loss would be repaired by the next prepare. This end must
    // give the same error again.
    for (int attempt = 0; attempt < 2; ++attempt) {
      auto refused = sql->prepare("SELECT * FROM DEMO.EVERY_KIND");
      ASSERT_FALSE(refused) << c.name;
      EXPECT_EQ(refused.error().text(), c.text) << c.name;
    }
    EXPECT_FALSE(sql->commit()) << c.name;
    // Both attempts were refused before anything was sent.
    EXPECT_TRUE(frames_of(h.host.received(), RequestKind::Prepare).empty()) << c.name;
  }
}

TEST(SqlConnection, AReattachRefusedAsExpiredEndsTheConnection) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto sql = open(*client);
  ASSERT_TRUE(sql);
  h.host.expire_sessions();
  // The sessions have expired before the drop, so the reattach offers a token that the host no
  // longer accepts.
  drop_and_wait(h, *sql);
  auto expired = sql->prepare("SELECT * FROM DEMO.EVERY_KIND");
  ASSERT_FALSE(expired);
  EXPECT_EQ(expired.error().text(), "SessionExpired");
  EXPECT_TRUE(sql->has_ended());
  ASSERT_FALSE(sql->prepare("SELECT * FROM DEMO.EVERY_KIND"));
  // One Attach from opening and one from the refused reattach. Once the session is known to have
  // expired, the last prepare does not try again.
  EXPECT_EQ(frames_of(h.host.received(), RequestKind::Attach).size(), 2u); // no third attempt
}

TEST(SqlConnection, CommitWithoutAConnectionIsClosedBySystem) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto sql = open(*client);
  ASSERT_TRUE(sql);
  sql->close();
  // Commit does not reattach: a new job would hold none of the work to be committed, and success
  // there would hide its loss.
  auto commit = sql->commit();
  ASSERT_FALSE(commit);
  EXPECT_EQ(commit.error().text(), "connection closed (by the system)");
}

} // namespace
