// The JSON and text forms of SQL result values, and the column objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "code-host/serve/sql/value_forms.hpp"
#include "support/json.hpp"

namespace {

using codehost::sql::TimestampRule;
using V = ipc::SqlValue;

// From here on a double can no longer tell neighbouring integers apart, so a JSON reader that uses
// doubles would alter them without notice.
constexpr std::int64_t k2p53 = std::int64_t{1} << 53;
// Milliseconds in a day: 24 * 60 * 60 * 1000.
constexpr std::int64_t kDay = 86'400'000;

// The default rule stands for a value without a timestamp column and has no effect on the other
// kinds.
std::string json_of(const V& value, TimestampRule rule = {}) {
  return json::write(codehost::sql::sql_value_json(value, rule));
}

// A column with just the fields that the timestamp rule depends on; the rest keep their defaults.
tev::SqlColumn typed(std::string type, std::uint16_t scale = 0) {
  tev::SqlColumn c;
  c.name = "C";
  c.type = std::move(type);
  c.scale = scale;
  return c;
}

TEST(SqlValueForms, IntegersAreNumbersUpToTwoToThe53MinusOneAndTextBeyond) {
  struct Case {
    std::int64_t value;
    std::string json;
  };
  // Both sides of the limit in each direction. 2^53 itself fits a double exactly but is already
  // text, because 2^53 + 1 would round to the same number. The extremes of int64 guard against
  // overflow when the sign is handled.
  const Case cases[] = {
      {0, "0"},
      {k2p53 - 1, "9007199254740991"},
      {-(k2p53 - 1), "-9007199254740991"},
      {k2p53, R"("9007199254740992")"},
      {-k2p53, R"("-9007199254740992")"},
      {INT64_MAX, R"("9223372036854775807")"},
      {INT64_MIN, R"("-9223372036854775808")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(json_of(V{V::Integer{c.value}}), c.json) << c.value;
    // The text form is always the plain decimal.
    EXPECT_EQ(codehost::sql::sql_value_text(V{V::Integer{c.value}}, {}), std::to_string(c.value));
  }
}

TEST(SqlValueForms, BinaryIsUpperCaseHexAndEmptyBinaryIsEmpty) {
  // The bytes include 0x0A and 0x00, so a lost leading zero or a stop at the null byte would show.
  EXPECT_EQ(json_of(V{V::Binary{{0x0A, 0xFF, 0x00, 0x5c}}}), R"({"hex":"0AFF005C"})");
  EXPECT_EQ(json_of(V{V::Binary{}}), R"({"hex":""})");
  // Empty binary has an empty text, which keeps it apart from null, whose text form is nullopt.
  EXPECT_EQ(codehost::sql::sql_value_text(V{V::Binary{}}, {}), "");
  EXPECT_EQ(codehost::sql::sql_value_text(V{V::Binary{{0x0A, 0xFF}}}, {}), "0AFF");
}

TEST(SqlValueForms, TextKindsNullAndBooleans) {
  EXPECT_EQ(json_of(V{V::Text{2, "Ada"}}), R"("Ada")");
  // Trailing blanks are part of the value and are not trimmed.
  EXPECT_EQ(json_of(V{V::Text{3, "A1  "}}), R"("A1  ")");
  EXPECT_EQ(json_of(V{V::Text{4, "\xC3\xA9"}}), "\"\xC3\xA9\"");
  EXPECT_EQ(json_of(V{V::Null{}}), "null");
  EXPECT_EQ(codehost::sql::sql_value_text(V{V::Null{}}, {}), std::nullopt);
  EXPECT_EQ(json_of(V{V::Boolean{true}}), "true");
  EXPECT_EQ(json_of(V{V::Boolean{false}}), "false");
}

TEST(SqlValueForms, DatesAreTheCalendarDayThatHoldsTheMillisecond) {
  struct Case {
    std::int64_t millis;
    std::string text;
  };
  // Days are counted by rounding down, not towards zero: -1 ms belongs to day -1, the last of
  // 1969, where plain division would give day 0. Years are padded to four places with the sign
  // included, so the year -1 is "-001", and 10000 simply takes five digits.
  const Case cases[] = {
      {0, "1970-01-01"},
      {-1, "1969-12-31"},
      {kDay - 1, "1970-01-01"},
      {-kDay, "1969-12-31"},
      {-kDay - 1, "1969-12-30"},
      {19'727 * kDay, "2024-01-05"},
      {11'016 * kDay, "2000-02-29"},
      // The years 5, 1, 0 (a leap year), -1 and 10000.
      {-717'642LL * kDay, "0005-03-01"},
      {-719'162LL * kDay, "0001-01-01"},
      {-719'163LL * kDay, "0000-12-31"},
      {-719'528LL * kDay, "0000-01-01"},
      {-719'529LL * kDay, "-001-12-31"},
      {2'932'897LL * kDay, "10000-01-01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codehost::sql::date_text(c.millis), c.text) << c.millis;
    EXPECT_EQ(json_of(V{V::Date{c.millis}}), "\"" + c.text + "\"");
  }
}

TEST(SqlValueForms, TimesShowMillisecondsOnlyWhenThereAreSome) {
  struct Case {
    std::int64_t millis;
    std::string text;
  };
  // 45,030,500 is 12 hours (43,200,000), 30 minutes (1,800,000), 30 seconds (30,000) and 500 ms.
  // The fraction has three digits or is left out, so 7 ms reads ".007".
  const Case cases[] = {
      {0, "00:00:00"},
      {45'030'500, "12:30:30.500"},
      {45'030'000, "12:30:30"},
      {45'030'007, "12:30:30.007"},
      {86'399'999, "23:59:59.999"},
      {86'400'000, "24:00:00"}, // hours are not reduced
  };
  for (const auto& c : cases) EXPECT_EQ(json_of(V{V::Time{c.millis}}), "\"" + c.text + "\"") << c.millis;
}

TEST(SqlValueForms, TimestampsShowTheFractionDigitsOfTheirColumn) {
  // 2024-01-05 13:25:30.123 and 456,000,000 picoseconds.
  const std::int64_t at = 19'727 * kDay + 48'330'123;
  // Without a column rule the fraction is as long as it needs to be: trailing zeros go, and the
  // point with them if nothing is left.
  const TimestampRule none{};
  struct Case {
    std::int64_t millis;
    std::uint32_t picos;
    TimestampRule rule;
    std::string text;
  };
  // The fraction has twelve digits: three from the milliseconds and nine from the picoseconds,
  // here 123 and 456000000. A rule keeps as many as its column has, padded with zeros, so 6 gives
  // ".123456" and 0 drops the point as well. More than 12, such as 40, counts as 12. The cap on
  // picoseconds keeps them from spilling over into the milliseconds.
  const Case cases[] = {
      {at, 456'000'000, {true, 0}, "2024-01-05T13:25:30"},
      {at, 456'000'000, {true, 6}, "2024-01-05T13:25:30.123456"},
      {at, 456'000'000, {true, 9}, "2024-01-05T13:25:30.123456000"},
      {at, 456'000'000, {true, 12}, "2024-01-05T13:25:30.123456000000"},
      {at, 456'000'000, {true, 40}, "2024-01-05T13:25:30.123456000000"},
      {at, 456'000'000, none, "2024-01-05T13:25:30.123456"},
      {at - 123 + 500, 0, {true, 6}, "2024-01-05T13:25:30.500000"},
      {at - 123 + 500, 0, none, "2024-01-05T13:25:30.5"},
      {0, 0, none, "1970-01-01T00:00:00"},
      {0, 0, {true, 6}, "1970-01-01T00:00:00.000000"},
      // A picosecond count above 999,999,999 counts as 999,999,999.
      {0, 1'000'000'000, {true, 12}, "1970-01-01T00:00:00.000999999999"},
      {0, UINT32_MAX, none, "1970-01-01T00:00:00.000999999999"},
      // Before 1970 the time of day still counts forward from midnight.
      {-1, 0, none, "1969-12-31T23:59:59.999"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(json_of(V{V::Timestamp{c.millis, c.picos}}, c.rule), "\"" + c.text + "\"") << c.text;
}

TEST(SqlValueForms, TimestampRulesComeFromTheTypeText) {
  struct Case {
    std::string type;
    std::uint16_t scale;
    TimestampRule rule;
  };
  // The type is recognised by how it begins, in any case, with or without a length in parentheses.
  // The digits come from the scale of the column, as the plain "timestamp" with 3 shows. Every
  // other type gives the default rule.
  const Case cases[] = {
      {"TIMESTAMP", 6, {true, 6}}, {"TIMESTAMP(9)", 9, {true, 9}}, {"timestamp", 3, {true, 3}},
      {"TimeStamp(0)", 0, {true, 0}}, {"TIMESTAM", 6, {}}, {"DATE", 0, {}}, {"TIME", 0, {}}, {"", 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(codehost::sql::timestamp_rule(typed(c.type, c.scale)), c.rule) << c.type;
}

TEST(SqlValueForms, ARowLongerThanItsColumnsShowsItsExtraTimestampsWithoutTrailingZeros) {
  // One column for a row of three values: the extra ones have no rule to follow and must not be
  // looked up past the end of the columns.
  const std::vector<tev::SqlColumn> columns{typed("TIMESTAMP(6)", 6)};
  const std::vector<ipc::SqlRow> rows{{V{V::Timestamp{500, 0}}, V{V::Timestamp{500, 0}}, V{V::Integer{7}}}};
  // The same 500 ms appear twice: with six digits under the column's rule, then as ".5" under the
  // default one.
  EXPECT_EQ(json::write(codehost::sql::rows_to_json(columns, rows)),
            R"([["1970-01-01T00:00:00.500000","1970-01-01T00:00:00.5",7]])");
  // No rows give an empty list even though there are columns.
  EXPECT_EQ(json::write(codehost::sql::rows_to_json(columns, {})), "[]");
}

TEST(SqlValueForms, ColumnObjectsHaveTheirSevenMembers) {
  // Length 40, scale 2 and ccsid 37 all differ, so members that were mixed up would show in the
  // text.
  tev::SqlColumn c{"NAME", "Customer name", "VARCHAR", 40, 2, true, 37};
  EXPECT_EQ(json::write(codehost::sql::column_json(c)),
            R"({"ccsid":37,"label":"Customer name","length":40,"name":"NAME","nullable":true,"scale":2,"type":"VARCHAR"})");
  EXPECT_EQ(json::write(codehost::sql::columns_json({})), "[]");
}

} // namespace
