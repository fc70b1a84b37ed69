/*
 * Checks reading JSON text into a Value, writing it back and editing it in memory. Reading keeps
 * members in document order with their duplicates, while writing sorts them by name and adds no
 * blanks. One test joins both directions by reading, writing and reading again.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/json.hpp"

namespace {

using json::Value;

TEST(JsonRead, KeepsMembersInDocumentOrderWithDuplicates) {
  auto v = json::parse(R"({"b":1,"a":2,"b":3})");
  ASSERT_TRUE(v);
  const json::Object& o = *v->if_object();
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o[0].name, "b");
  EXPECT_EQ(o[1].name, "a");
  EXPECT_EQ(o[2].name, "b");
  EXPECT_EQ(v->count("b"), 2u);
  EXPECT_EQ(*v->find("b")->as_i64(), 1); // the first one
  EXPECT_EQ(*v->find_last("b")->as_i64(), 3);
  EXPECT_EQ(*v->find_last("a")->as_i64(), 2);
  EXPECT_EQ(v->find_last("c"), nullptr);
  // On a value that is not an object the search gives null instead of failing.
  EXPECT_EQ(Value(json::Array{}).find_last("b"), nullptr);
}

// The text decides the kind. Whole numbers are Int up to 9223372036854775807, and the next one up
// is Uint. A point or an exponent makes a Double even when the value is whole, as in 1e3.
TEST(JsonRead, NumbersKeepTheirKind) {
  struct Case {
    const char* text;
    json::Kind kind;
  } cases[] = {
      {"0", json::Kind::Int},
      {"-5", json::Kind::Int},
      {"9223372036854775807", json::Kind::Int},
      {"9223372036854775808", json::Kind::Uint},
      {"18446744073709551615", json::Kind::Uint},
      {"1.5", json::Kind::Double},
      {"1e3", json::Kind::Double},
      {"-0.0", json::Kind::Double},
  };
  for (const auto& c : cases) {
    auto v = json::parse(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(v->kind(), c.kind) << c.text;
  }
  EXPECT_EQ(json::parse("18446744073709551615")->as_u64(), 18446744073709551615ull);
  EXPECT_FALSE(json::parse("-1")->as_u64());
  // The integer getters do not convert a Double, even one without a fraction.
  EXPECT_FALSE(json::parse("1.0")->as_i64());
}

// Lines and columns count from 1. In the second row the column is the start of the broken word,
// not the place where it stops, and for text that ends too early it is one past the last
// character.
TEST(JsonRead, ErrorsCarryLineAndColumn) {
  struct Case {
    const char* text;
    std::size_t line, column;
  } cases[] = {
      {"{\"a\":}", 1, 6},
      {"{\n  \"a\": tru\n}", 2, 8},
      {"[1,2", 1, 5},
      {"1 2", 1, 3},
      {"", 1, 1},
  };
  for (const auto& c : cases) {
    auto v = json::parse(c.text);
    ASSERT_FALSE(v) << c.text;
    EXPECT_EQ(v.error().line, c.line) << c.text;
    EXPECT_EQ(v.error().column, c.column) << c.text;
    EXPECT_NE(v.error().describe().find(" at line "), std::string::npos);
  }
}

// 1e999 is too large for a double and is refused instead of becoming infinity. The byte FF is not
// valid UTF-8, which the reader rejects although the writer replaces it.
TEST(JsonRead, RefusesWhatIsNotJson) {
  for (const char* bad : {"[1,]", "{\"a\":1,}", "// c\n1", "'a'", "\"\xff\"", "1e999", "NaN", "[1] x"})
    EXPECT_FALSE(json::parse(bad)) << bad;
  for (const char* good : {" 1 ", "\t\r\n{}\n", "\"\\u00e9\"", "null"}) EXPECT_TRUE(json::parse(good)) << good;
}

TEST(JsonRead, NestingUpTo128LevelsIsAcceptedDeeperIsAnError) {
  auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(json::parse(nested(128)));
  auto deep = json::parse(nested(129));
  ASSERT_FALSE(deep);
  // Far deeper input is refused the same way, without exhausting the stack.
  EXPECT_FALSE(json::parse(std::string(1000000, '[')));
}

// The same long text is both name and value, so a piece lost from either one is noticed.
TEST(JsonRead, LongStringsSplitAcrossParserBuffersArriveWhole) {
  std::string s(100000, 'x');
  auto v = json::parse("{\"" + s + "\":\"" + s + "\"}");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->if_object()->front().name, s);
  EXPECT_EQ(*v->find(s)->if_string(), s);
}

// Arrays keep their order, but the objects inside them are sorted too.
TEST(JsonWrite, SortsMembersByNameAtEveryLevel) {
  Value v = Value::object({{"z", 1}, {"a", Value::object({{"y", true}, {"b", nullptr}})}, {"m", Value::array({Value::object({{"q", 1}, {"p", 2}})})}});
  EXPECT_EQ(json::write(v), R"({"a":{"b":null,"y":true},"m":[{"p":2,"q":1}],"z":1})");
}

TEST(JsonWrite, EscapesAsTheProtocolExpects) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {std::string(1, '\0'), R"("\u0000")"},
      {"\x7f/é€😀", "\"\x7f/é€😀\""},
      {"bad\xff", "\"bad\xEF\xBF\xBD\""},
      {"cut\xe2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const auto& c : cases) EXPECT_EQ(json::write(Value(c.in)), c.out) << c.in;
}

// A whole double keeps ".0" or an exponent, so it reads back as a Double and not as an Int. JSON
// has no form for infinity or NaN, so both are written as null.
TEST(JsonWrite, NumberForms) {
  struct Case {
    Value v;
    const char* out;
  } cases[] = {
      {Value(0), "0"},
      {Value(-42), "-42"},
      {Value(18446744073709551615ull), "18446744073709551615"},
      {Value(1.5), "1.5"},
      {Value(2.0), "2.0"},
      {Value(-0.25), "-0.25"},
      {Value(0.001), "0.001"},
      {Value(1e-7), "1e-7"},
      {Value(1.5e300), "1.5e300"},
      {Value(123456789.125), "123456789.125"},
      {Value(1e16), "1e16"},
      {Value(std::numeric_limits<double>::infinity()), "null"},
      {Value(std::numeric_limits<double>::quiet_NaN()), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(json::write(c.v), c.out);
}

TEST(JsonWrite, ReadingWhatWasWrittenGivesTheSameValue) {
  // Names are already sorted at each level here, so the comparison does not depend on whether
  // equality minds member order.
  const char* text = R"({"a":[1,-2,3.25,"x\u0001",true,null,{"b":{}}],"c":"é"})";
  auto v = json::parse(text);
  ASSERT_TRUE(v);
  auto again = json::parse(json::write(*v));
  ASSERT_TRUE(again);
  EXPECT_EQ(*v, *again);
}

TEST(JsonValue, TakeAndSet) {
  Value v = Value::object({{"id", 1}, {"x", 2}, {"id", 3}});
  // Removes and returns only the first of the two, so the later find reaches the one holding 3.
  auto id = v.take("id");
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, Value(1));
  EXPECT_EQ(*v.find("id"), Value(3));
  v.set("x", "two");
  EXPECT_EQ(json::write(v), R"({"id":3,"x":"two"})");
  // A default Value is not yet an object; setting a member turns it into one.
  Value n;
  n.set("k", 1);
  EXPECT_TRUE(n.is_object());
}

} // namespace
