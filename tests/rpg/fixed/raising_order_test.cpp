// The order in which the fixed-form parsers raise their messages, before the analysis sorts them
// by position: each table lists the messages of one group as the parser raised them.
#include <gtest/gtest.h>

#include "rpg/parse/driver.hpp"
#include "rpg/parse/parse_fixture.hpp"

namespace {

using rpgtest::fixed;

// Stops after parsing. The full analysis would sort the messages by position and hide the order
// under test.
std::vector<std::string> raised(const std::vector<std::string>& lines) {
  rpg::ReaderOutput read = rpgtest::read(rpgtest::join(lines));
  std::vector<std::string> out;
  for (const rpg::CompileMessage& m : rpg::parse_program(read.lines).messages)
    out.push_back(std::to_string(m.line) + ":" + std::to_string(m.column) + " " + m.id);
  return out;
}

struct Case {
  const char* what;
  std::vector<std::string> lines;
  // Written "line:column id"; the message text is left out because only the order matters here.
  std::vector<std::string> messages;
};

TEST(FixedRaisingOrder, EachParserInItsOrder) {
  const std::vector<Case> cases = {
      {"file: record length, key length, column 43, then the keywords",
       {fixed('F', {{7, "F1"}, {17, "IF"}, {24, "80"}, {29, "5"}, {36, "DISK"}, {43, "X"}, {44, "RENAME(A"}})},
       {"1:24 RNF0263", "1:29 RNF0263", "1:43 RNF2016", "1:44 RNF0202"}},
      {"definition: from, to, decimals, the keywords, then the type",
       {fixed('D', {{7, "x"}, {24, "X"}, {31, "1"}, {38, "5"}, {41, "2"}, {44, "DIM(3"}})},
       {"1:31 RNF0263", "1:38 RNF0263", "1:41 RNF0263", "1:44 RNF0202", "1:24 RNF3304"}},
      {"definition: the keywords before the container search",
       {fixed('D', {{7, "x"}, {24, "S"}}), fixed('D', {{7, "y"}, {44, "DIM(3"}})},
       {"2:44 RNF0202", "2:7 RNF3703"}},
      {"procedure: the keywords before RNF1502",
       {fixed('P', {{7, "ONE"}, {24, "B"}}), fixed('P', {{7, "TWO"}, {24, "B"}, {44, "EXPORT(1"}}), fixed('P', {{24, "E"}})},
       {"2:44 RNF0202", "1:7 RNF1502"}},
      {"calculation: conditioning, extender, factor 1, length, decimals, resulting indicators, level",
       {fixed('C', {{7, "L1"}, {26, "SETON"}, {71, "50"}}),
        fixed('C', {{9, "X1P"}, {12, "A"}, {26, "SETON(Q)"}, {66, "5"}, {69, "99"}, {71, "1P"}})},
       {"2:9 RNF5006", "2:10 RNF5007", "2:26 RNF5048", "2:12 RNF5010", "2:66 RNF0263", "2:69 RNF5044", "2:71 RNF5270",
        "2:71 RNF5053", "2:7 RNF5002"}},
      {"output: record type, record indicators, then each field's indicators, end, format",
       {fixed('O', {{7, "QPRINT"}, {17, "X"}, {21, "X01"}}), fixed('O', {{21, "Q01"}, {30, "A"}, {50, "5"}, {52, "X"}})},
       {"1:17 RNF6005", "1:21 RNF6003", "2:21 RNF6003", "2:50 RNF0263", "2:52 RNF6028"}},
  };
  for (const Case& c : cases) EXPECT_EQ(raised(c.lines), c.messages) << c.what;
}

} // namespace
