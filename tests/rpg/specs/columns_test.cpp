// Cutting records into columns: characters, not bytes, blank-padded past the record's end.
#include "rpg/specs/columns.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "msgcat/text_chars.hpp"
#include "rpg/specs/spec_table.hpp"

namespace {

using rpg::columns;

TEST(Columns, CutsCharactersAndPadsWithBlanks) {
  struct Case {
    std::string record;
    std::uint64_t from, to;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{
           {"ABC", 2, 5, "BC  "},
           {"ABC", 1, 3, "ABC"},
           {"ABC", 3, 3, "C"},
           {"", 7, 80, std::string(74, ' ')},
           {"ABC", 4, 3, ""},        // from = to + 1: the empty text
           {"ABC", 1, 0, ""},
           {"ABC", 9, 10, "  "},      // wholly past the end
           {"\u00E9t\u00E9", 2, 3, "t\u00E9"}, // two-byte characters are one column each
           {"\u20AC\u20AC\u20AC", 3, 4, "\u20AC "},
           {"\U0001F600x", 2, 2, "x"}, // a four-byte character
           {"a\tb", 2, 3, "\tb"},        // a tab is one column
           {"ab\n", 3, 4, "\n "},        // a line feed left in the record is a character too
       }) {
    std::string got = columns(c.record, c.from, c.to);
    EXPECT_EQ(got, c.expected) << c.record << " " << c.from << "-" << c.to;
    EXPECT_EQ(rpg::column_count(got), c.from > c.to ? 0 : c.to - c.from + 1) << c.record;
  }
}

// A byte that is no UTF-8 character is still one column, so the cut keeps its length.
TEST(Columns, BrokenUtf8BytesAreOneColumnEach) {
  std::string record = "A\xC3" "B\xFF" "C";
  EXPECT_EQ(columns(record, 2, 4), "\xC3" "B\xFF");
  EXPECT_EQ(columns(record, 5, 6), "C ");
  EXPECT_EQ(rpg::column_count(record), 5u);
  // A sequence cut short by the record's end.
  EXPECT_EQ(columns("x\xE2\x82", 2, 4), "\xE2\x82 ");
}

// The range is the record's own bytes of the columns; trimmed, it must equal the trimmed cut for
// every record and range, since the fixed-form parsers use one in place of the other; the blank
// test must agree with both.
TEST(Columns, RangeTrimsLikeTheCut) {
  const std::vector<std::string> records = {
      "",
      "     C                   Z-ADD     1             COUNT             5 0",
      "     D  name  \t  S            10A   ",
      "     D N\xC3\xA4me           S             5P 0",
      "A\xC3" "B\xFF" "C  ",
      "x\xE2\x82",
      "\xE2\x82\xAC\xE2\x82\xAC  \xE2\x82\xAC",
      " \t\x0B\x0C\r \xC2\xA0  \x01 x"};
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges = {
      {0, 0}, {0, 3}, {1, 1}, {1, 80}, {2, 4}, {6, 6}, {7, 21}, {26, 35}, {44, 80}, {60, 70}, {81, 100}, {5, 4}, {9, 2}};
  for (const std::string& record : records) {
    for (auto [from, to] : ranges) {
      SCOPED_TRACE(record + " " + std::to_string(from) + "-" + std::to_string(to));
      std::string cut = columns(record, from, to);
      EXPECT_EQ(msgcat::trim(rpg::column_range(record, from, to)), msgcat::trim(cut));
      // Before column 1 the cut has a leading blank the range lacks; trim_end is used from column 1.
      if (from >= 1) {
        EXPECT_EQ(msgcat::trim_end(rpg::column_range(record, from, to)), msgcat::trim_end(cut));
      }
      // The columns are blank exactly when their cut trims to nothing.
      EXPECT_EQ(rpg::blank_columns(record, from, to), msgcat::trim(cut).empty());
    }
  }
}

TEST(FieldText, CutsTheNamedFieldOfAForm) {
  const auto& calc = rpg::spec_form("C").fields;
  std::string record = "     C                   Z-ADD     1             COUNT             5 0";
  EXPECT_EQ(rpg::field_text(calc, record, "len"), "    5");
  EXPECT_EQ(rpg::field_text(calc, record, "decimals"), " 0");
  EXPECT_EQ(rpg::field_text(calc, record, "opcode"), "Z-ADD     ");
  // The record is shorter than the field: padded.
  EXPECT_EQ(rpg::field_text(calc, record, "hi"), "  ");
  EXPECT_EQ(rpg::field_text(calc, "", "eq"), "  ");
  // No such field in the form; names compare exactly.
  EXPECT_EQ(rpg::field_text(calc, record, "factor3"), "");
  EXPECT_EQ(rpg::field_text(calc, record, "LEN"), "");
}

} // namespace
