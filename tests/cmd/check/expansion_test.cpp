// Label groups that expand into many members: ordinary lists pass, chains that would multiply
// into millions of members stop with one message.
#include <gtest/gtest.h>

#include "check_helpers.hpp"
#include "cmd/check/type_labels.hpp"

namespace {

using cmdtest::Messages;
using cmdtest::messages_of;

// A PARM whose TYPE names G1; groups G1 .. Gn of `width` elements, each element of Gi of type
// Gi+1 and those of the last one *CHAR.
std::string chain(int groups, int width, int parms = 1) {
  std::string out = "CMD\n";
  for (int p = 1; p <= parms; ++p) out += "PARM KWD(P" + std::to_string(p) + ") TYPE(G1)\n";
  for (int g = 1; g <= groups; ++g) {
    std::string type = g == groups ? "*CHAR" : "G" + std::to_string(g + 1);
    for (int e = 0; e < width; ++e)
      out += (e == 0 ? "G" + std::to_string(g) + ": " : std::string()) + "ELEM TYPE(" + type + ")\n";
  }
  return out;
}

TEST(LabelExpansion, AChainOfGroupsThatWouldMultiplyIntoMillionsGivesOneMessage) {
  // 30 + 900 + 27,000 + 810,000 + ... members
  EXPECT_EQ(messages_of(chain(5, 30)), (Messages{{"CPD0221", "Line 2: A list has at most 300 elements; G1 has more."}}));
}

TEST(LabelExpansion, TheBudgetCountsTheMembersOfEveryParameter) {
  // 16 + 256 + 4,096 + 65,536 > 65,536 for one parameter; 8 + 64 + 512 + 4,096 = 4,680 for each of
  // 14 parameters is 65,520 and passes, a 15th passes the budget.
  EXPECT_EQ(messages_of(chain(4, 16)), (Messages{{"CPD0221", "Line 2: A list has at most 300 elements; G1 has more."}}));
  EXPECT_EQ(messages_of(chain(4, 8, 14)), Messages{});
  // On the parameter whose members pass it.
  EXPECT_EQ(messages_of(chain(4, 8, 15)), (Messages{{"CPD0221", "Line 16: A list has at most 300 elements; G1 has more."}}));
}

TEST(LabelExpansion, MessagesMetBeforeTheBudgetRunsOutStay) {
  std::string source = chain(5, 30);
  source.replace(source.find("PARM KWD(P1)"), 0, "PARM KWD(P0) TYPE(NONE)\n");
  EXPECT_EQ(messages_of(source), (Messages{{"CPD0217", "Line 2: TYPE(NONE) names no ELEM or QUAL statement."},
                                           {"CPD0221", "Line 3: A list has at most 300 elements; G1 has more."}}));
}

TEST(LabelExpansion, ListsOf300ElementsPassAnd301AreTooMany) {
  EXPECT_EQ(messages_of(chain(1, 300, 99)), Messages{});
  EXPECT_EQ(messages_of(chain(1, 301)), (Messages{{"CPD0221", "Line 2: A list has at most 300 elements; G1 has more."}}));
}

TEST(LabelExpansion, ParametersOfOneGroupShareItsResolvedMembers) {
  auto result = cmd::cmd_check_definition("X", chain(3, 4, 2));
  ASSERT_TRUE(result);
  const auto& parms = result->parms;
  ASSERT_EQ(parms[0].members.size(), 4u);
  EXPECT_EQ(parms[0].members.begin(), parms[1].members.begin());
  EXPECT_EQ(parms[0].members[0].members[3].members[2].type.code, cmd::kChar);
  EXPECT_EQ(parms[0].members[0].members[0].type, (cmd::ParmType{cmd::kElemLabel, "G3"}));
}

} // namespace
