// The large tree records have a provided default constructor, so that making one in its slot
// does not zero the whole record first. That is only sound while every member starts from a value
// of its own: a member that does not would take whatever the memory held. A record made over
// zeroed memory must equal one made over memory full of other bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "sql/tree/query.hpp"
#include "sql/tree/statement.hpp"
#include "sql/tree/table.hpp"

namespace {

template <class Record>
class RecordStart : public ::testing::Test {};

using Records = ::testing::Types<sql::ColumnDefinition, sql::Subselect, sql::table::Table, sql::stmt::CreateTable, sql::stmt::Insert,
                                 sql::stmt::Update, sql::stmt::Delete>;
TYPED_TEST_SUITE(RecordStart, Records);

template <class Record>
struct Made {
  template <class... Args>
  explicit Made(unsigned char fill, Args&&... args) {
    std::memset(bytes, fill, sizeof bytes);
    record = ::new (static_cast<void*>(bytes)) Record(std::forward<Args>(args)...);
  }
  ~Made() { std::destroy_at(record); }
  alignas(Record) unsigned char bytes[sizeof(Record)];
  Record* record;
};

TYPED_TEST(RecordStart, DoesNotDependOnWhatTheMemoryHeld) {
  const Made<TypeParam> over_zeros(0x00), over_ones(0xFF), over_pattern(0xA5);
  EXPECT_TRUE(*over_zeros.record == *over_ones.record);
  EXPECT_TRUE(*over_zeros.record == *over_pattern.record);
  EXPECT_TRUE(*over_zeros.record == TypeParam{});
}

} // namespace

namespace {

// A query has no empty form; it is made around the body it will hold.
TEST(RecordStart, AQueryDoesNotDependOnWhatTheMemoryHeld) {
  auto body = [] { return sql::QueryBody(sql::body::Values{}); };
  const Made<sql::Query> over_zeros(0x00, body()), over_ones(0xFF, body()), over_pattern(0xA5, body());
  EXPECT_TRUE(*over_zeros.record == *over_ones.record);
  EXPECT_TRUE(*over_zeros.record == *over_pattern.record);
  EXPECT_FALSE(over_zeros.record->read_only);
  EXPECT_FALSE(over_zeros.record->offset.has_value());
}

} // namespace

namespace {

// A query and a SELECT statement made in place around an empty subselect, as the statement
// reader makes them before the first SELECT fills that subselect.
template <class Record>
void expect_empty_subselect_query(const sql::Query& (*query_of)(const Record&)) {
  const auto args = [](unsigned char fill) {
    return Made<Record>(fill, std::in_place, std::in_place_type<support::Box<sql::Subselect>>, std::in_place);
  };
  const Made<Record> over_zeros = args(0x00), over_ones = args(0xFF), over_pattern = args(0xA5);
  EXPECT_TRUE(*over_zeros.record == *over_ones.record);
  EXPECT_TRUE(*over_zeros.record == *over_pattern.record);
  const sql::Query& q = query_of(*over_ones.record);
  const auto* subselect = std::get_if<support::Box<sql::Subselect>>(&q.body.node);
  ASSERT_NE(subselect, nullptr);
  EXPECT_TRUE(**subselect == sql::Subselect{});
  EXPECT_TRUE(q.order_by.empty());
  EXPECT_FALSE(q.fetch.has_value());
  EXPECT_FALSE(q.isolation.has_value());
}

TEST(RecordStart, AQueryAroundAnEmptySubselectDoesNotDependOnWhatTheMemoryHeld) {
  expect_empty_subselect_query<sql::Query>([](const sql::Query& q) -> const sql::Query& { return q; });
  expect_empty_subselect_query<sql::stmt::Select>([](const sql::stmt::Select& s) -> const sql::Query& { return s.query; });
}

} // namespace

namespace {

// Statements made in place around an empty record of their kind, as the statement readers
// make them.
template <class Record>
void expect_statement_in_place() {
  const Made<sql::Statement> over_zeros(0x00, std::in_place_type<Record>), over_ones(0xFF, std::in_place_type<Record>);
  EXPECT_TRUE(*over_zeros.record == *over_ones.record);
  EXPECT_TRUE(std::holds_alternative<Record>(over_ones.record->node));
  EXPECT_TRUE(std::get<Record>(over_ones.record->node) == Record{});
}

TEST(RecordStart, AStatementMadeInPlaceDoesNotDependOnWhatTheMemoryHeld) {
  expect_statement_in_place<sql::stmt::CreateTable>();
  expect_statement_in_place<sql::stmt::Insert>();
  expect_statement_in_place<sql::stmt::Update>();
  expect_statement_in_place<sql::stmt::Delete>();
}

} // namespace
