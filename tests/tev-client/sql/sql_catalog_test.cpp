// The SQL catalogue requests of the host client against the test host: pages with their totals,
// kind filters, the version checks that send nothing, replies that do not decode, and the one
// second attempt after a lost connection.
#include <gtest/gtest.h>

#include "tev-client/sql/sql_fixture.hpp"

namespace {

using namespace tevtest;
using tev::HostError;
using tev::RequestKind;
using testhost::Bytes;

TEST(SqlCatalogue, SchemasArePagedWithTheHostsTotal) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  // The request holds a name pattern, the offset of the first item and the largest number of
  // items. The total counts all matches, so it stays 3 on a page of 2.
  auto first = client->sql().list_schemas({"%", 0, 2});
  ASSERT_TRUE(first) << first.error().text();
  EXPECT_EQ(first->total, 3u);
  ASSERT_EQ(first->items.size(), 2u);
  EXPECT_EQ(first->items[0], (tev::SchemaItem{"DEMO", "Demonstration data"}));
  // Starts after the two items already read. Two are asked for, but only 3 - 2 = 1 is left, and
  // the short page is no error.
  auto rest = client->sql().list_schemas({"%", 2, 2});
  ASSERT_TRUE(rest);
  ASSERT_EQ(rest->items.size(), 1u);
  EXPECT_EQ(rest->items[0].name, "QSYS2");
  // A pattern that matches nothing gives an empty page with total 0, not NotFound.
  auto none = client->sql().list_schemas({"NOPE%", 0, 500});
  ASSERT_TRUE(none);
  EXPECT_EQ(none->total, 0u);
  EXPECT_TRUE(none->items.empty());

  auto sent = frames_of(h.host.received(), RequestKind::ListSchemas);
  ASSERT_EQ(sent.size(), 3u);
  // The second request's payload: the pattern as a text, then offset 2 and limit 2, each as four
  // bytes with the lowest first.
  Bytes expect;
  append_text(expect, "%");
  for (int b : {2, 0, 0, 0, 2, 0, 0, 0}) expect.push_back(std::uint8_t(b));
  EXPECT_EQ(payload_bytes(sent[1]), expect);
}

TEST(SqlCatalogue, TablesRoutinesColumnsAndIndexes) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  auto& sql = client->sql();

  // An empty list of kinds means no filter, so all five objects of the schema are counted.
  auto all = sql.list_tables({"DEMO", "%", {}, 0, 500});
  ASSERT_TRUE(all) << all.error().text();
  EXPECT_EQ(all->total, 5u);
  // Pattern and kinds both have to match: of the names that begin with EVERY, only the view and
  // the alias remain.
  auto views = sql.list_tables({"DEMO", "EVERY%", {tev::TableKind::View, tev::TableKind::Alias}, 0, 500});
  ASSERT_TRUE(views);
  ASSERT_EQ(views->items.size(), 2u);
  EXPECT_EQ(views->items[0], (tev::TableItem{"DEMO", "EVERY_VIEW", tev::TableKind::View, "A view over it"}));

  auto functions = sql.list_routines({"DEMO", "%", {tev::RoutineKind::Function}, 0, 500});
  ASSERT_TRUE(functions) << functions.error().text();
  ASSERT_EQ(functions->items.size(), 1u);
  EXPECT_EQ(functions->items[0].specific, "DOUBLE_IT");

  // Columns and indexes come as a whole list without paging, so the result is a plain vector with
  // no total.
  auto columns = sql.list_columns("DEMO", "EVERY_KIND");
  ASSERT_TRUE(columns) << columns.error().text();
  ASSERT_EQ(columns->size(), 10u);
  EXPECT_EQ((*columns)[1], (tev::SqlColumn{"NAME", "NAME", "VARCHAR", 40, 0, true, 37}));

  auto indexes = sql.list_indexes("DEMO", "EVERY_KIND");
  ASSERT_TRUE(indexes) << indexes.error().text();
  ASSERT_EQ(indexes->size(), 2u);
  EXPECT_EQ((*indexes)[1], (tev::IndexItem{"DEMO", "EVERY_KIND_NAME", false, {"NAME", "CODE"}}));

  // Naming one table that does not exist is an error, whereas a search pattern without matches is
  // an empty page.
  auto missing = sql.list_columns("DEMO", "NOPE");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text(), "NotFound");
}

TEST(SqlCatalogue, RequestsTheHostDoesNotOfferAreRefusedBeforeAnythingIsSent) {
  // Each row pairs a host with one request. The rows for version 7 show that the limit belongs to
  // the request: columns are served there while routines and indexes are refused.
  struct Case {
    const char* name;
    std::uint16_t version;
    bool with_sql;
    RequestKind kind;
    const char* text; // empty: the request is served
  } cases[] = {
      {"routines need 8", 7, true, RequestKind::ListRoutines, "ListRoutines needs TEV version 8; the system has version 7"},
      {"indexes need 8", 7, true, RequestKind::ListIndexes, "ListIndexes needs TEV version 8; the system has version 7"},
      {"columns need 4", 7, true, RequestKind::ListColumns, ""},
      {"tables need 4", 3, true, RequestKind::ListTables, "ListTables needs TEV version 4; the system has version 3"},
      {"schemas need the Sql service", 5, false, RequestKind::ListSchemas,
       "ListSchemas needs TEV version 4; the system has version 5"},
  };
  for (const auto& c : cases) {
    testhost::TevModel model;
    model.version = c.version;
    // Lists the services with tags 0 to 11 except Sql. Version 5 would be enough for ListSchemas,
    // so the refusal in that row comes from the absent service alone; its text still names the
    // version.
    if (!c.with_sql)
      for (std::uint8_t s = 0; s < 12; ++s)
        if (s != std::uint8_t(tev::Service::Sql)) model.services.push_back(tev::Service(s));
    SqlHost h(model);
    auto client = signed_on_client(h.host);
    auto& sql = client->sql();
    std::expected<void, HostError> result;
    // The calls return different item types. This keeps only success or the error, so that one set
    // of checks serves every request.
    auto keep = [&](const auto& r) { result = r ? std::expected<void, HostError>() : std::unexpected(r.error()); };
    switch (c.kind) {
    case RequestKind::ListRoutines: keep(sql.list_routines({"DEMO", "%", {}, 0, 500})); break;
    case RequestKind::ListIndexes: keep(sql.list_indexes("DEMO", "EVERY_KIND")); break;
    case RequestKind::ListColumns: keep(sql.list_columns("DEMO", "EVERY_KIND")); break;
    case RequestKind::ListTables: keep(sql.list_tables({"DEMO", "%", {}, 0, 500})); break;
    default: keep(sql.list_schemas({"%", 0, 500})); break;
    }
    if (*c.text == 0) {
      // The text after the macro is evaluated only when the check fails, so error() is not called
      // on a result that has none.
      EXPECT_TRUE(result) << c.name << ": " << result.error().text();
      EXPECT_EQ(frames_of(h.host.received(), c.kind).size(), 1u) << c.name;
    } else {
      ASSERT_FALSE(result) << c.name;
      EXPECT_EQ(result.error().text(), c.text) << c.name;
      // The refusal has to happen in the client: a host that turned the request down would have
      // left a frame here.
      EXPECT_TRUE(frames_of(h.host.received(), c.kind).empty()) << c.name;
    }
  }
}

TEST(SqlCatalogue, RepliesThatDoNotDecodeAreMessages) {
  // A page with one item whose fields are well formed up to the kind byte. Tag 5 is no TableKind,
  // so decoding has to stop there and not hand out an invalid enum value.
  Bytes bad_kind = bytes_of({1, 0, 0, 0, 1, 0, 0, 0});
  for (auto text : {"DEMO", "T"}) append_text(bad_kind, text);
  bad_kind.push_back(5);
  append_text(bad_kind, "");
  // Announces three items but carries one. The two counts take 8 bytes, the text A takes 4 + 1 and
  // the empty text 4, so the data ends at 8 + 5 + 4 = 17, just where the second item should begin.
  Bytes short_page = bytes_of({3, 0, 0, 0, 3, 0, 0, 0});
  append_text(short_page, "A");
  append_text(short_page, "");
  SqlHost h;
  auto client = signed_on_client(h.host);
  h.host.script(RequestKind::ListTables, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, bad_kind, 1});
  h.host.script(RequestKind::ListSchemas, testhost::ScriptedReply{tev::Status::Ok, std::nullopt, short_page, 1});
  auto tables = client->sql().list_tables({"DEMO", "%", {}, 0, 500});
  ASSERT_FALSE(tables);
  // A reply that arrived but cannot be read is of kind Message, not Closed, so it is not taken for
  // a lost connection and sent again.
  EXPECT_EQ(tables.error().kind(), HostError::Kind::Message);
  EXPECT_EQ(tables.error().text(), "unknown tag 5 for TableKind");
  auto schemas = client->sql().list_schemas({"%", 0, 500});
  ASSERT_FALSE(schemas);
  EXPECT_EQ(schemas.error().text(), "message truncated at byte 17");
}

TEST(SqlCatalogue, ALostConnectionIsRetriedOnceOnANewOne) {
  SqlHost h;
  auto client = signed_on_client(h.host);
  LogCapture log;
  // Scripts a single drop, so the second attempt meets a host that answers normally and returns
  // the full total.
  h.host.script(RequestKind::ListSchemas, testhost::DropConnection{});
  auto page = client->sql().list_schemas({"%", 0, 500});
  ASSERT_TRUE(page) << page.error().text();
  EXPECT_EQ(page->total, 3u);
  EXPECT_TRUE(log.has("tev: 127.0.0.1: ListSchemas lost with its connection (connection closed (by the system)); "
                      "sending it once more"));
  auto sent = frames_of(h.host.received(), RequestKind::ListSchemas);
  ASSERT_EQ(sent.size(), 2u);
  // The second attempt must travel on a new connection, since the first one died with the request.
  EXPECT_NE(sent[0].connection, sent[1].connection);

  // The second result is final.
  h.host.script(RequestKind::ListColumns, testhost::DropConnection{});
  // With two drops queued, the first takes the original request and this one takes its second
  // attempt. The caller gets that second error, and the host sees two frames, not three.
  h.host.script(RequestKind::ListColumns, testhost::DropConnection{});
  auto columns = client->sql().list_columns("DEMO", "EVERY_KIND");
  ASSERT_FALSE(columns);
  EXPECT_EQ(columns.error().text(), "connection closed (by the system)");
  EXPECT_EQ(frames_of(h.host.received(), RequestKind::ListColumns).size(), 2u);
}

} // namespace
