// The wire forms of the SQL records: option bytes, column order, Execute and Fetch replies with
// every value kind, and the failures of replies that do not decode.
#include <gtest/gtest.h>

#include "tev-client/sql/sql_catalog_records.hpp"
#include "tev-client/sql/sql_records.hpp"
#include "tev-client/tev_fixture.hpp"

namespace {

using namespace tevtest;
using testhost::Bytes;
using V = ipc::SqlValue;

// Checks the byte layout of the SQL records without a host. Values go through encoded,
// hand-written bytes go through decode_record, and malformed input is judged by the exact text of
// its error. Numbers in these layouts have the low byte first, and a text is a four-byte length
// followed by its bytes.
template <class T> Bytes encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return Bytes(secret.bytes().begin(), secret.bytes().end());
}

// Built member by member: brace-initialising the optional schema inside a case table trips a false
// "may be used uninitialized" warning of g++ 12.
tev::SqlOptions options_of(tev::CommitLevel commit, tev::Naming naming, std::optional<std::string> schema) {
  tev::SqlOptions options;
  options.commit = commit;
  options.naming = naming;
  options.default_schema = std::move(schema);
  return options;
}

TEST(SqlOptions, TravelAsCommitNamingThenTheOptionalSchema) {
  struct Case {
    tev::SqlOptions options;
    Bytes bytes;
  };
  // Without a schema the record ends at option byte 0, three bytes in all. In the last row option
  // byte 1 announces the schema, and 4, 0, 0, 0 is the length of QGPL.
  const Case cases[] = {
      {{}, bytes_of({0, 0, 0})},
      {options_of(tev::CommitLevel::Serializable, tev::Naming::System, std::nullopt), bytes_of({4, 1, 0})},
      {options_of(tev::CommitLevel::ReadCommitted, tev::Naming::Sql, "QGPL"), bytes_of({2, 0, 1, 4, 0, 0, 0, 'Q', 'G', 'P', 'L'})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encoded(c.options), c.bytes);
    EXPECT_EQ(ipc::decode_record<tev::SqlOptions>(c.bytes), c.options);
  }
  // 4 is accepted above as Serializable and 5 is refused, so an unknown level is an error and does
  // not fall back to a default.
  EXPECT_EQ(ipc::decode_record<tev::SqlOptions>(bytes_of({5, 0, 0})).error().text(), "unknown tag 5 for CommitLevel");
}

TEST(SqlOptions, JsonTextsOfTheValues) {
  EXPECT_EQ(tev::commit_level_text(tev::CommitLevel::RepeatableRead), "repeatableRead");
  EXPECT_EQ(tev::commit_level_from_text("readUncommitted"), tev::CommitLevel::ReadUncommitted);
  // The texts are camel case, and one in capitals gives nullopt rather than the nearest match.
  EXPECT_EQ(tev::commit_level_from_text("READCOMMITTED"), std::nullopt);
  EXPECT_EQ(tev::naming_text(tev::Naming::System), "system");
  EXPECT_EQ(tev::naming_from_text("sql"), tev::Naming::Sql);
}

TEST(SqlColumn, TravelsAsNameLabelTypeLengthScaleNullableCcsid) {
  Bytes expect;
  append_text(expect, "ID");
  append_text(expect, "Identifier");
  append_text(expect, "DECIMAL");
  // The length takes four bytes, scale and CCSID two each, and nullable one byte between them;
  // 0x25, 0 is CCSID 37.
  for (int b : {9, 0, 0, 0, /*scale*/ 2, 0, /*nullable*/ 1, /*ccsid*/ 0x25, 0}) expect.push_back(std::uint8_t(b));
  tev::SqlColumn column{"ID", "Identifier", "DECIMAL", 9, 2, true, 37};
  EXPECT_EQ(encoded(column), expect);
  EXPECT_EQ(ipc::decode_record<tev::SqlColumn>(expect), column);
}

TEST(ExecuteReply, ASignedCountAndAnOptionalCursor) {
  // Eight 0xFF bytes are -1 as a signed 64-bit count. Option byte 1 and the four-byte cursor 7
  // follow.
  Bytes with_cursor = bytes_of({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 7, 0, 0, 0});
  EXPECT_EQ(ipc::decode_record<tev::ExecuteReply>(with_cursor), (tev::ExecuteReply{-1, 7}));
  // A count of 3, then option byte 2: a non-zero byte other than 1 is not taken to mean that a
  // cursor is present.
  Bytes bad_option = bytes_of({3, 0, 0, 0, 0, 0, 0, 0, 2});
  EXPECT_EQ(ipc::decode_record<tev::ExecuteReply>(bad_option).error().text(), "unknown tag 2 for Option");
}

TEST(FetchReply, RowsOfEveryValueKindThenTheEndFlag) {
  tev::FetchReply reply;
  // The three texts differ in their first member, 2 to 4, which has to survive the trip. The empty
  // second row shows that each row carries its own cell count.
  reply.rows = {{V{V::Null{}}, V{V::Integer{-5}}, V{V::Text{2, "a"}}, V{V::Text{3, "b"}}, V{V::Text{4, "\xC3\xA9"}},
                 V{V::Binary{{0xFF, 0xFE}}}, V{V::Date{86'400'000}}, V{V::Time{1000}}, V{V::Timestamp{-1, 999}},
                 V{V::Boolean{true}}},
                {}};
  reply.end = true;
  auto bytes = encoded(reply);
  EXPECT_EQ(ipc::decode_record<tev::FetchReply>(bytes), reply);
  // Binary bytes are not text: bytes that are not UTF-8 pass.
  EXPECT_TRUE(ipc::decode_record<tev::FetchReply>(bytes_of({1, 0, 0, 0, 1, 0, 0, 0, 5, 1, 0, 0, 0, 0xFF, 1})));
}

TEST(FetchReply, ValuesThatDoNotDecode) {
  // A reply is a four-byte row count, then for each row a four-byte cell count and its tagged
  // cells, then the end flag. So 1, 0, 0, 0, 1, 0, 0, 0, 10 is one row of one cell with tag 10.
  // The truncated case announces three rows, reads the first as empty and runs out of data at byte
  // 8.
  struct Case {
    const char* name;
    Bytes bytes;
    const char* text;
  } cases[] = {
      {"tag above 9", bytes_of({1, 0, 0, 0, 1, 0, 0, 0, 10, 0}), "unknown tag 10 for SqlValue"},
      {"boolean byte 2", bytes_of({1, 0, 0, 0, 1, 0, 0, 0, 9, 2, 0}), "unknown tag 2 for SqlValue"},
      {"text that is not UTF-8", bytes_of({1, 0, 0, 0, 1, 0, 0, 0, 4, 1, 0, 0, 0, 0xFF, 0}), "string is not UTF-8"},
      {"end flag 2", bytes_of({0, 0, 0, 0, 2}), "unknown tag 2 for bool"},
      {"a row count past the data", bytes_of({3, 0, 0, 0, 0, 0, 0, 0}), "message truncated at byte 8"},
      {"a byte after the flag", bytes_of({0, 0, 0, 0, 1, 0}), "1 byte(s) after the message"},
  };
  for (const auto& c : cases) {
    auto decoded = ipc::decode_record<tev::FetchReply>(c.bytes);
    // ASSERT rather than EXPECT, because error() must not be called on a result that holds a
    // value.
    ASSERT_FALSE(decoded) << c.name;
    EXPECT_EQ(decoded.error().text(), c.text) << c.name;
  }
}

TEST(CatalogueRecords, WireOrderAndKindTags) {
  Bytes query;
  append_text(query, "DEMO");
  append_text(query, "%");
  // The first four zeros are the empty third member. The limit 0xF4, 1 is 244 + 256 = 500.
  for (int b : {0, 0, 0, 0, /*offset*/ 0, 0, 0, 0, /*limit*/ 0xF4, 1, 0, 0}) query.push_back(std::uint8_t(b));
  EXPECT_EQ(encoded(tev::TableQuery{"DEMO", "%", {}, 0, 500}), query);

  Bytes routine;
  for (auto text : {"DEMO", "P", "P1"}) append_text(routine, text);
  routine.push_back(1);
  append_text(routine, "t");
  EXPECT_EQ(ipc::decode_record<tev::RoutineItem>(routine),
            (tev::RoutineItem{"DEMO", "P", "P1", tev::RoutineKind::Function, "t"}));
  // The record ends with the kind byte, four length bytes and the letter t, so size() - 6 is the
  // kind byte; the rest stays valid.
  routine[routine.size() - 6] = 2;
  EXPECT_EQ(ipc::decode_record<tev::RoutineItem>(routine).error().text(), "unknown tag 2 for RoutineKind");

  EXPECT_EQ(tev::table_kind_text(tev::TableKind::PhysicalFile), "physicalFile");
  EXPECT_EQ(tev::routine_kind_text(tev::RoutineKind::Procedure), "procedure");
}

} // namespace
