/*
 * Checks how numbered variables in a message text are replaced by a list of values, counted from
 * 1.
 */
#include "msgcat/substitute.hpp"

#include <gtest/gtest.h>

namespace {

// At most two digits belong to a variable: &123 is value 12 followed by "3". A number without a
// value, &0 included, becomes nothing, while an ampersand with no digit after it stays. Values
// lose white space at their end only.
TEST(Substitute, FillsVariables) {
  using V = std::vector<std::string>;
  struct Case {
    std::string_view text;
    V values;
    std::string out;
  } cases[] = {
      {"Copy member &1 cannot be opened; the directive is ignored.", {"QRPGLESRC,MYCOPY  "},
       "Copy member QRPGLESRC,MYCOPY cannot be opened; the directive is ignored."},
      {"&1 and &2", {" a ", "b\t\n"}, " a and b"},          // leading white space stays
      {"&10", {"one"}, ""},                                   // variable 10, not value 1 then "0"
      {"&123", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "twelve"}, "twelve3"},
      {"&0 gone", {"x"}, " gone"},
      {"no value &3.", {"a"}, "no value ."},
      {"ends with &", {"a"}, "ends with &"},
      {"&&1", {"v"}, "&v"},
      {"& 1 &a", {"v"}, "& 1 &a"},
      {"&1", {"trailing\u3000"}, "trailing"},                // Unicode white space is trimmed too
      {"caf\u00e9 &1", {"\u00e9"}, "caf\u00e9 \u00e9"},
      {"", {"x"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(msgcat::substitute(c.text, c.values), c.out) << c.text;
}

} // namespace
