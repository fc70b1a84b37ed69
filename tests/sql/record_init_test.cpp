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
