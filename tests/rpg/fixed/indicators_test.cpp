// Conditioning indicators: one three-column entry, the two tables of valid indicators (output
// lines; calculations), and the three conditioning entries of an output line with their grouping.
#include "rpg/fixed/indicators.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lsp-common/annotated_source.hpp"
#include "rpg/specs/columns.hpp"

namespace {

using rpg::CompileMessage;
using rpg::IndicatorCond;
using rpg::IndicatorGroups;

TEST(IndicatorEntry, ReadsNotAndTheIndicator) {
  struct Case {
    // The three columns as they stand in the record, shorter where the line ends early.
    std::string entry;
    // Empty when the two indicator columns hold nothing, even if the first column has an N.
    std::optional<IndicatorCond> expected;
  };
  // The first column only decides negation, and the rest is trimmed and upper-cased: "n01" gives
  // 01 negated, " 1 " gives a plain 1. Whether the indicator exists is not judged here. In the
  // last entry É takes two bytes, so cutting after one byte would leave half a character in front
  // of KA.
  for (const Case& c : std::vector<Case>{
           {"N01", IndicatorCond{"01", true}},
           {" 01", IndicatorCond{"01", false}},
           {"n01", IndicatorCond{"01", true}},
           {" lr", IndicatorCond{"LR", false}},
           {"X01", IndicatorCond{"01", false}}, // read as written; the caller checks the first column
           {" 1 ", IndicatorCond{"1", false}},
           {"N  ", std::nullopt},
           {"   ", std::nullopt},
           {"", std::nullopt},
           {"N", std::nullopt},
           {"\u00C9KA", IndicatorCond{"KA", false}}, // a character of two bytes is the first column
       })
    EXPECT_EQ(rpg::indicator_entry(c.entry), c.expected) << "[" << c.entry << "]";
}

// Every two-character indicator, by first character; '1P' is valid on output lines only.
TEST(IndicatorTables, OutputAndCalculationLists) {
  // The accepted set is built from its rules and then compared with the tables in both directions,
  // so an extra entry fails just as a lacking one does.
  std::vector<std::string> valid;
  // 01 to 99; 00 is left out.
  for (char a = '0'; a <= '9'; ++a)
    for (char b = '0'; b <= '9'; ++b)
      if (a != '0' || b != '0') valid.push_back({a, b});
  for (char b = '1'; b <= '9'; ++b) valid.insert(valid.end(), {std::string{'H', b}, std::string{'L', b}});
  // KA to KY without KO, which makes 24.
  for (char b = 'A'; b <= 'Y'; ++b)
    if (b != 'O') valid.push_back({'K', b});
  for (char b = 'A'; b <= 'G'; ++b) valid.push_back({'O', b});
  for (char b = '1'; b <= '8'; ++b) valid.push_back({'U', b});
  valid.insert(valid.end(), {"LR", "MR", "OV", "RT"});
  // Guards the loops above: a wrong bound would change the sum of 160 before it could blur the
  // comparison below.
  EXPECT_EQ(valid.size(), 99u + 9 + 9 + 24 + 7 + 8 + 4);

  // The copy for calculations is taken before 1P is added in the next statement; in the other
  // order calculations would be expected to accept 1P as well.
  std::set<std::string> output_valid(valid.begin(), valid.end()), calc_valid = output_valid;
  output_valid.insert("1P");
  // Every pair of printable ASCII characters.
  for (char a = ' '; a <= '~'; ++a)
    for (char b = ' '; b <= '~'; ++b) {
      // The braces build a string of the two characters; parentheses would mean a count and a fill
      // character.
      std::string indicator{a, b};
      EXPECT_EQ(rpg::output_indicator_valid(indicator), output_valid.count(indicator) == 1) << indicator;
      EXPECT_EQ(rpg::calculation_indicator_valid(indicator), calc_valid.count(indicator) == 1) << indicator;
    }
  // Anything that is not exactly two bytes long must be refused, including a valid indicator with
  // a digit in front, and É1, which is two characters but three bytes.
  for (const char* other : {"", "1", "011", "L0 ", "\u00C91"}) {
    EXPECT_FALSE(rpg::output_indicator_valid(other)) << other;
    EXPECT_FALSE(rpg::calculation_indicator_valid(other)) << other;
  }
}

// An output line's columns 21-29: "‸" marks each entry expected to be refused with RNF6003.
struct LineCase {
  const char* what;
  // Starts at column 21, so each group of three characters is one entry.
  const char* line;
  // The lists collected from earlier lines. Indicators within one list are joined by AND, the
  // lists among each other by OR.
  IndicatorGroups before;
  // Decides where this line's indicators go: exactly "AND" extends the last list, anything else
  // starts a new one.
  const char* relation;
  IndicatorGroups after;
};

IndicatorCond on(const char* indicator) { return {indicator, false}; }
IndicatorCond off(const char* indicator) { return {indicator, true}; }

// A refused entry is left out and the others on the line still count: "X01 02" reports the X and
// keeps 02. If nothing usable remains, no list is added, since an empty list would stand as a
// condition of its own. An N without an indicator counts as blank and raises nothing.
TEST(OutputIndicators, ReadsChecksAndGroupsTheThreeEntries) {
  for (const LineCase& c : std::vector<LineCase>{
           {"three valid entries", "N01 02N1P", {}, "", {{off("01"), on("02"), off("1P")}}},
           {"lower-case n", "n03", {}, "", {{off("03")}}},
           {"letter other than N before a valid indicator", "\u2038X01 02", {}, "", {{on("02")}}},
           {"refused indicators", "\u2038 00\u2038 KO\u2038 KZ", {}, "", {}},
           {"more refused", "\u2038 U9\u2038 H0\u2038 OH", {}, "", {}},
           {"valid specials", " LR MR RT", {}, "", {{on("LR"), on("MR"), on("RT")}}},
           {"more valid", " OV KY 1P", {}, "", {{on("OV"), on("KY"), on("1P")}}},
           {"one-character indicator", "\u2038 1 ", {}, "", {}},
           {"N alone", "N  ", {}, "", {}},
           {"AND joins the last list", " 01 02", {{on("03")}}, "AND", {{on("03"), on("01"), on("02")}}},
           {"OR starts a list", " 01 02", {{on("03")}}, "OR", {{on("03")}, {on("01"), on("02")}}},
           {"AND without a list starts one", " 01", {}, "AND", {{on("01")}}},
           {"relation compared exactly", " 01", {{on("03")}}, "and", {{on("03")}, {on("01")}}},
           {"all blank adds nothing", "", {{on("03")}}, "OR", {{on("03")}}},
           {"all invalid adds nothing", "\u2038XX \u2038001\u2038N9", {{on("03")}}, "OR", {{on("03")}}},
           {"line ends inside an entry", "\u2038 0", {}, "", {}},
       }) {
    // Twenty blanks bring the first entry to column 21, where the function expects it.
    lsptest::AnnotatedSource source = lsptest::annotate(std::string(20, ' ') + c.line);
    std::vector<CompileMessage> expected{{{}, "RNF0000", 1, 1, 0}};
    // Copied before the expected messages are added, so both lists start with the same earlier
    // message and the test shows that it is kept.
    std::vector<CompileMessage> messages = expected;
    for (std::size_t point : source.points) {
      // The marks stand before each entry's first column, blank or not, so with three refused
      // entries the byte offsets 20, 23 and 26 become columns 21, 24 and 27.
      std::uint64_t column = rpg::column_count(std::string_view(source.text).substr(0, point)) + 1;
      expected.push_back(CompileMessage{{}, "RNF6003", 4, static_cast<std::uint16_t>(column), 20});
    }
    // The call changes the groups in place, so it gets a copy and the case stays as written.
    IndicatorGroups groups = c.before;
    rpg::output_indicators(messages, source.text, 4, groups, c.relation);
    EXPECT_EQ(messages, expected) << c.what;
    EXPECT_EQ(groups, c.after) << c.what;
  }
}

} // namespace
